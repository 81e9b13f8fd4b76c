// Qt's application object as the program runs it: a request to quit (a Quit
// event, as QCoreApplication::quit() posts it) stops the event loop at once,
// without closing the windows first, which would ask their close queries
// again.
#pragma once

#include <QApplication>

namespace forms {

class ToolkitApplication : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

protected:
    bool event(QEvent *event) override;
};

} // namespace forms
