#include "WindowPlacement.h"

#include "ActiveWindow.h"

#include <x11/Background.h>
#include <x11/FrameExtents.h>
#include <x11/HiddenDesktop.h>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

using std::chrono::milliseconds;

// How long the window manager has, from the request, to tell the frame
// before the window is shown without it. Those that answer (openbox, xfwm4)
// do so within 1 to 7 ms, before the form's description has been read.
constexpr milliseconds kFairChance(40);
// How long the main window waits on the hidden desktop for a window manager
// that never tells its frame; it is then fitted on the current one.
constexpr milliseconds kHiddenDesktopTimeout(500);

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The monitor that shows most of the window now. The toolkit moves a window
// to another screen only when the window moves, so a monitor added or moved
// beside a window that stays put would leave it with the wrong one.
QScreen *monitorShowing(const QWidget *window)
{
    QScreen *showing = screenOf(window);
    if (!window)
        return showing;
    const QRect frame = window->frameGeometry();
    qint64 largest = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->geometry() & frame;
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > largest) {
            largest = area;
            showing = screen;
        }
    }
    return showing;
}

} // namespace

WindowPlacement::WindowPlacement(QWidget &window) : window_(window) { window_.installEventFilter(this); }

WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::prepare()
{
    window_.winId();
    QWindow &native = *window_.windowHandle();
    native.installEventFilter(this);
    x11::setBackground(native, window_.palette().color(QPalette::Window));
    frame_ = std::make_unique<x11::FrameExtents>(native);
    // Told while the toolkit is amid the X server's events.
    frame_->onTold([this] {
        QTimer::singleShot(0, this, [this] {
            if (state_ == State::OnHiddenDesktop)
                revealFromHiddenDesktop();
            else
                fitToKnownFrame();
        });
    });
    if (frame_->request())
        asked_ = std::chrono::steady_clock::now();
}

void WindowPlacement::setDesignedGeometry(const QRect &outer)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    designed_ = primary ? outer.translated(primary->geometry().topLeft()) : outer;
    // Until its frame is known, the client area stands where the frame will.
    window_.setGeometry(*designed_);
}

// The window manager's chance comes once: a window shown again has its frame.
void WindowPlacement::awaitFrame()
{
    if (!asked_)
        return;
    frame_->awaitUntil(*asked_ + kFairChance);
    asked_.reset();
}

// The one decision, made as the native window is shown, before it is
// mapped: a box's size is known only then, once it has laid itself out.
void WindowPlacement::place()
{
    if (state_ != State::Unplaced)
        return;
    if (const std::optional<QMargins> frame = fittingFrame(frame_->told())) {
        placeWithin(*frame);
        return;
    }
    window_.setGeometry(targetOuter(QMargins())); // as if it had no frame, until it has one
    if (const std::optional<std::uint32_t> current =
            designed_ ? x11::putOnHiddenDesktop(*window_.windowHandle()) : std::nullopt) {
        currentDesktop_ = *current;
        state_ = State::OnHiddenDesktop;
        QTimer::singleShot(kHiddenDesktopTimeout, this, [this] { revealFromHiddenDesktop(); });
        return;
    }
    state_ = State::AwaitingFrame;
    // Where the toolkit draws the frame itself, it knows it once the window is shown.
    QTimer::singleShot(0, this, [this] { fitToKnownFrame(); });
}

void WindowPlacement::revealFromHiddenDesktop()
{
    if (state_ != State::OnHiddenDesktop)
        return;
    state_ = State::AwaitingFrame;
    fitToKnownFrame(); // at its outer size as it comes into view, where the frame is known by now
    x11::bringToDesktop(*window_.windowHandle(), currentDesktop_);
}

void WindowPlacement::fitToKnownFrame()
{
    if (state_ != State::AwaitingFrame || !window_.isVisible())
        return;
    const std::optional<QMargins> frame = fittingFrame(frame_->frame());
    if (frame && !frame->isNull())
        placeWithin(*frame);
}

// The client area goes where the frame leaves it: the window's place is
// given as its client area's, whether or not the toolkit knows the frame yet.
void WindowPlacement::placeWithin(const QMargins &frame)
{
    window_.setGeometry(targetOuter(frame).marginsRemoved(frame));
    state_ = State::Fitted;
    frame_.reset();
}

// The frame, where it leaves room for a client area of at least a pixel
// within the designed outer size, or for a box within the screen: the one
// bound on what a window manager tells. No arithmetic here can overflow,
// whatever it said.
std::optional<QMargins> WindowPlacement::fittingFrame(const std::optional<QMargins> &frame) const
{
    if (!frame)
        return std::nullopt;
    const QSize room = designed_ ? designed_->size() : screenOf(&window_)->virtualSize();
    const auto fits = [](int first, int second, int length) {
        return first >= 0 && second >= 0 && first < length && second < length - first;
    };
    if (!fits(frame->left(), frame->right(), room.width()) || !fits(frame->top(), frame->bottom(), room.height()))
        return std::nullopt;
    return frame;
}

QRect WindowPlacement::targetOuter(const QMargins &frame) const
{
    if (designed_)
        return *designed_;
    const QWidget *parent = window_.parentWidget();
    const QRect area = monitorShowing(parent ? parent->window() : programActiveWindow())->availableGeometry();
    const QSize outer = window_.size().grownBy(frame);
    return QRect(area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2),
                 outer);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == window_.windowHandle()) {
        if (type == QEvent::Show)
            place();
    } else if (state_ == State::AwaitingFrame && (type == QEvent::Move || type == QEvent::Resize)) {
        // The window manager has framed the window (a move into its frame):
        // fitted once the window has handled the event.
        QTimer::singleShot(0, this, [this] { fitToKnownFrame(); });
    }
    return false;
}

} // namespace forms
