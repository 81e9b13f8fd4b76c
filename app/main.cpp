// The impeller trimming calculator: creates the main window and runs the
// event loop until the window's close goes ahead.
#include "Application.h"
#include "Unit1.h"

int main(int, char *argv[])
{
    return forms::TApplication::Main(argv[0], [] {
        forms::Application->CreateForm(Form1);
        forms::Application->Run();
    });
}
