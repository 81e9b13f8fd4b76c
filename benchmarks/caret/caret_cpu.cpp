// CPU time a focused edit box spends on its blinking caret: it holds a
// text of the given length, shows it, takes the focus and idles; after a
// second to settle, the process's CPU time over the measured seconds is
// printed, in milliseconds and as a share of one core.
//   caret_cpu <characters> [seconds]   (QT_QPA_PLATFORM=offscreen works)
#include <forms/Edit.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: caret_cpu <characters> [seconds]\n");
        return 2;
    }
    const long characters = std::stol(argv[1]);
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 10;

    QWidget window;
    forms::TEdit edit(&window);
    edit.SetText(std::u16string(static_cast<std::size_t>(characters), u'7'));
    edit.setGeometry(8, 8, 200, 24);
    window.resize(216, 40);
    window.show();
    window.activateWindow();
    edit.setFocus();

    double start = 0;
    QTimer::singleShot(1000, &app, [&] { start = cpuMilliseconds(); });
    QTimer::singleShot(1000 + seconds * 1000, &app, [&] {
        const double spent = cpuMilliseconds() - start;
        std::printf("%ld characters: %.0f ms CPU in %d s (%.1f %% of a core)\n", characters, spent, seconds,
                    spent / (seconds * 10.0));
        QApplication::quit();
    });
    return QApplication::exec();
}
