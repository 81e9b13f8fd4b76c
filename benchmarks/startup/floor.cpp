// The floor for the start-up benchmark: the calculator's controls in a plain
// Qt window, at the places and with the captions and font sizes of the
// calculator's own form description, in its faces and style, with nothing
// else a program could leave out.
#include <forms/description/FormDescription.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>

namespace {

// The calculator's faces, so that both windows lay out the same text.
QFont font(const QVariantMap &properties)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(-properties.value(QStringLiteral("Font.Height")).toInt());
    return font;
}

QWidget *control(const forms::ObjectDescription &description, QWidget *window)
{
    const QString text = description.properties.value(QStringLiteral("Caption")).toString();
    if (description.className == u"TLabel")
        return new QLabel(text, window);
    if (description.className == u"TButton")
        return new QPushButton(text, window);
    return new QLineEdit(window);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    const forms::FormDescription description = forms::readFormDescription(QStringLiteral(":/ui/Unit1.ui"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The calculator's client area inside openbox's frame (1, 20, 1, 5), which
    // the floor takes as given instead of asking the window manager.
    window.setGeometry(description.form.properties.value(QStringLiteral("geometry")).toRect() -
                       QMargins(1, 20, 1, 5));
    window.setFont(font(description.form.properties));
    for (const forms::ObjectDescription &d : description.controls) {
        QWidget *widget = control(d, &window);
        widget->setGeometry(d.properties.value(QStringLiteral("geometry")).toRect());
        if (d.properties.contains(QStringLiteral("Font.Height")))
            widget->setFont(font(d.properties));
    }
    window.show();
    return application.exec();
}
