// The impeller trimming calculator: creates the main window and runs the
// event loop until the window's close goes ahead.
#include <forms/Application.h>
#include <ui/Unit1.h>

#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {

// The X11 platform wherever an X display is reachable, Xwayland on a Wayland
// desktop included: there the window stands at its designed place in its
// frame and the session manager is heard. Natively on Wayland where there is
// a Wayland display and no X display can be opened. A platform named in
// QT_QPA_PLATFORM is taken as named. False when there is neither a display
// nor a platform named.
bool chooseWindowSystem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
    else
        return false;
    return true;
}

const char *fileName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int, char *argv[])
{
    // Without a display the toolkit would only fail, in several lines of its
    // own and a fatal error; one line tells what is wrong.
    if (!chooseWindowSystem()) {
        std::fprintf(stderr,
                     "%s: no display (DISPLAY and WAYLAND_DISPLAY are unset): start it in a desktop session, "
                     "or name a platform in QT_QPA_PLATFORM\n",
                     fileName(argv[0]));
        return 1;
    }
    return forms::TApplication::Main(argv[0], [] {
        forms::Application->CreateForm(Form1);
        forms::Application->Run();
    });
}
