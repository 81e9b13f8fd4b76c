// The floor for the start-up benchmark: the calculator's controls in a plain
// Qt window, made by code written at build time from the calculator's form
// description, in the calculator's faces and style, with nothing else a
// program could leave out: it reads nothing when it starts.
#include "floor_window.h"

#include <QApplication>
#include <QStyleFactory>

QFont floorFont(int pixelHeight)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelHeight);
    return font;
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget window;
    // The calculator's client area inside openbox's frame (1, 20, 1, 5), which
    // the floor takes as given instead of asking the window manager.
    setUpFloorWindow(window, QMargins(1, 20, 1, 5));
    window.show();
    return application.exec();
}
