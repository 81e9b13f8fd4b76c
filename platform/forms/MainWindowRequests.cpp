/*
 * Watches the X server's events for the main window. A WM_DELETE_WINDOW message that arrives while
 * a modal window shows becomes a deferred Close on the form. The window's DestroyNotify calls
 * onGone. The filter is installed only when an X11 connection exists, and the destructor removes
 * it.
 */
#include "MainWindowRequests.h"

#include "Form.h"
#include "X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace forms {

MainWindowRequests::MainWindowRequests(TForm &mainForm, std::function<void()> onGone)
    : mainForm_(&mainForm), onGone_(std::move(onGone))
{
    xcb_connection_t *connection = x11Connection();
    // Without X11 the ids stay 0 and the filter is never installed.
    if (!connection)
        return;
    window_ = static_cast<xcb_window_t>(mainForm.winId());
    wmProtocols_ = x11Atom(connection, "WM_PROTOCOLS");
    wmDeleteWindow_ = x11Atom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MainWindowRequests::~MainWindowRequests()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool MainWindowRequests::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Masking with 0x7F drops the bit that marks events sent by another client, so a window
    // manager's sent client message matches too.
    switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE: {
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        const bool closeRequest = request->window == window_ && request->type == wmProtocols_ &&
                                  request->format == 32 && request->data.data32[0] == wmDeleteWindow_;
        // With no modal window Qt handles the close itself, so the event is passed on.
        if (!closeRequest || !QGuiApplication::modalWindow() || !mainForm_)
            return false;
        // Asked once the native event has been handled: the question opens a
        // box of its own over the one that is showing.
        QTimer::singleShot(0, mainForm_.data(), [form = mainForm_] {
            if (form)
                form->Close();
        });
        // True keeps Qt from seeing this close request.
        return true;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        if (destroyed->window == window_ && onGone_) {
            // Clearing the id first means a later DestroyNotify no longer matches, so onGone runs
            // once.
            window_ = XCB_WINDOW_NONE;
            onGone_();
        }
        // False lets Qt still handle the destruction itself.
        return false;
    }
    default:
        return false;
    }
}

} // namespace forms
