#include "WindowPlacement.h"

#include "ActiveWindow.h"

#include <x11/Background.h>
#include <x11/Connection.h>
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

WindowPlacement::WindowPlacement(QWidget &window, Target target) : window_(window), target_(target)
{
    window_.installEventFilter(this);
}

WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::prepare()
{
    // A box cannot be resized; said before its frame is asked, so that the
    // window manager tells the frame it draws around such a window (openbox
    // gives a resizable one a handle). Its final size comes as it is shown.
    if (target_ == Target::CentredOnOwner)
        window_.setFixedSize(window_.sizeHint());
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
    if (frame_->request()) {
        state_ = State::FrameAsked;
        asked_ = std::chrono::steady_clock::now();
    }
}

void WindowPlacement::setDesignedGeometry(const QRect &outer)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    designed_ = primary ? outer.translated(primary->geometry().topLeft()) : outer;
    // Until its frame is known, the client area stands where the frame will.
    window_.setGeometry(designed_);
}

void WindowPlacement::awaitFrame()
{
    if (state_ != State::FrameAsked)
        return;
    frame_->awaitUntil(asked_ + kFairChance);
    if (fittingFrame(frame_->told()))
        state_ = State::FrameTold;
}

void WindowPlacement::show()
{
    if (window_.isVisible())
        return;
    awaitFrame();
    if (state_ == State::FrameTold) {
        placeWithin(*frame_->told());
    } else if (frame_ && x11::putOnHiddenDesktop(*window_.windowHandle())) {
        state_ = State::OnHiddenDesktop;
        QTimer::singleShot(kHiddenDesktopTimeout, this, [this] { revealFromHiddenDesktop(); });
    } else {
        state_ = State::AwaitingFrame;
    }
    window_.showNormal();
    // The window manager maps the window while the program goes on.
    x11::flush();
}

// A box is placed when its size is known, after its own show event has laid
// it out and before it is mapped: as its native window is shown.
void WindowPlacement::placeBeforeMapping()
{
    if (target_ != Target::CentredOnOwner)
        return;
    if (state_ == State::FrameTold) {
        placeWithin(*frame_->told());
    } else if (state_ != State::Fitted && state_ != State::AwaitingFrame) {
        window_.setGeometry(targetOuter(QMargins())); // as if it had no frame, until it has one
        state_ = State::AwaitingFrame;
    }
}

void WindowPlacement::revealFromHiddenDesktop()
{
    if (state_ != State::OnHiddenDesktop)
        return;
    state_ = State::AwaitingFrame;
    if (const std::optional<QMargins> frame = fittingFrame(frame_->told()))
        placeWithin(*frame);
    x11::bringToCurrentDesktop(*window_.windowHandle());
    fitToKnownFrame();
}

void WindowPlacement::fitToKnownFrame()
{
    const QWindow *native = window_.windowHandle();
    if (state_ != State::AwaitingFrame || !native || !window_.isVisible())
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
}

// The frame, where it leaves room for a client area of at least a pixel;
// no arithmetic here can overflow, whatever the window manager said.
std::optional<QMargins> WindowPlacement::fittingFrame(const std::optional<QMargins> &frame) const
{
    if (!frame)
        return std::nullopt;
    const QSize room = target_ == Target::DesignedPlace ? designed_.size() : screenOf(&window_)->virtualSize();
    const auto fits = [](int first, int second, int length) {
        return first >= 0 && second >= 0 && first < length && second < length - first;
    };
    if (!fits(frame->left(), frame->right(), room.width()) || !fits(frame->top(), frame->bottom(), room.height()))
        return std::nullopt;
    return frame;
}

QRect WindowPlacement::targetOuter(const QMargins &frame) const
{
    if (target_ == Target::DesignedPlace)
        return designed_;
    const QWidget *parent = window_.parentWidget();
    const QRect area = monitorShowing(parent ? parent->window() : programActiveWindow())->availableGeometry();
    const QSize outer = window_.size().grownBy(frame);
    return QRect(area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2),
                 outer);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_.windowHandle()) {
        if (event->type() == QEvent::Show)
            placeBeforeMapping();
        return false;
    }
    // The frame is known once the window is on the screen: right after it is
    // shown on some platforms, when the window manager has framed it (a move)
    // on others. Fitted once the window has handled the event.
    const QEvent::Type type = event->type();
    if (state_ == State::AwaitingFrame && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
        QTimer::singleShot(0, this, [this] { fitToKnownFrame(); });
    return false;
}

} // namespace forms
