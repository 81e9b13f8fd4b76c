// The floor for the start-up benchmark: the calculator's controls at their
// places, in their fonts and style, in a plain Qt window, with nothing else a program
// could leave out.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>

namespace {

// The calculator's faces and sizes, so that both windows lay out the same text.
QFont font(int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setGeometry(294, 241, 375, 382);
    window.setFont(font(11));
    const struct {
        int x, y, width, height;
        const char *text;
    } labels[] = {{32, 56, 116, 20, " 原叶轮直径：    "}, {280, 56, 38, 20, " mm  "},
                  {32, 96, 116, 20, " 原叶轮扬程：    "}, {280, 96, 21, 20, " m "},
                  {32, 144, 160, 20, " 需要的叶轮扬程：       "}, {280, 144, 21, 20, " m "},
                  {32, 280, 176, 20, " 叶轮直径应切割为：       "}, {296, 280, 34, 20, " mm "},
                  {72, 0, 195, 24, "   叶轮切割的计算        "}};
    for (const auto &l : labels) {
        auto *label = new QLabel(QString::fromUtf8(l.text), &window);
        label->setGeometry(l.x, l.y, l.width, l.height);
        label->setFont(font(l.y == 0 ? 19 : 16));
    }
    for (const QRect &box : {QRect(192, 56, 81, 21), QRect(192, 96, 81, 21), QRect(192, 144, 81, 21),
                             QRect(208, 280, 81, 21)})
        (new QLineEdit(&window))->setGeometry(box);
    const struct {
        int x, y, width, height;
        const char *text;
    } buttons[] = {{208, 208, 81, 25, "OK"}, {72, 208, 81, 25, "取消"}, {128, 336, 89, 25, "退出"}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), &window);
        button->setGeometry(b.x, b.y, b.width, b.height);
        button->setFont(font(16));
    }
    window.show();
    return application.exec();
}
