// The impeller trimming calculator: creates the main window and runs the
// event loop until the window's close goes ahead.
#include "Application.h"
#include "Unit1.h"

#include <QtGlobal>

int main(int, char *argv[])
{
    // The window follows the screen's resolution by its own rule; the
    // toolkit's scale factors would enlarge and move it besides.
    for (const char *factor : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(factor);
    return forms::TApplication::Main(argv[0], [] {
        forms::Application->CreateForm(Form1);
        forms::Application->Run();
    });
}
