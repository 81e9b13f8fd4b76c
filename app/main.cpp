// The impeller trimming calculator: creates the main window and runs the
// event loop until the window's close goes ahead.
#include <forms/Application.h>
#include <ui/Unit1.h>

#include <QtGlobal>

namespace {

// The X11 platform wherever an X display is reachable, Xwayland on a Wayland
// desktop included: there the window stands at its designed place in its
// frame and the session manager is heard. Natively on Wayland only without
// one. A platform named in QT_QPA_PLATFORM is taken as named.
void chooseWindowSystem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
}

} // namespace

int main(int, char *argv[])
{
    chooseWindowSystem();
    return forms::TApplication::Main(argv[0], [] {
        forms::Application->CreateForm(Form1);
        forms::Application->Run();
    });
}
