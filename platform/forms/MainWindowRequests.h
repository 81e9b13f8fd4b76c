// What other X clients ask of the main window beyond what Qt passes on: a
// close request (WM_DELETE_WINDOW, which the window manager sends for its
// close box, Alt+F4 or a pager's close) while a modal box is showing, which
// Qt drops, goes to the form as a close request like any other; and the
// window destroyed by another client ends the program.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace forms {

class TForm;

class MainWindowRequests : public QAbstractNativeEventFilter {
public:
    // Watches the main window's native window; onGone is called once it has
    // been destroyed. Does nothing when the program does not run on X11.
    MainWindowRequests(TForm &mainForm, std::function<void()> onGone);
    ~MainWindowRequests() override;
    MainWindowRequests(const MainWindowRequests &) = delete;
    MainWindowRequests &operator=(const MainWindowRequests &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<TForm> mainForm_;
    std::function<void()> onGone_;
    // The X11 ids of the main window and of the close request's atoms; 0 for none.
    std::uint32_t window_ = 0;
    std::uint32_t wmProtocols_ = 0;
    std::uint32_t wmDeleteWindow_ = 0;
};

} // namespace forms
