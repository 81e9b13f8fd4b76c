#include "Form.h"

#include "Button.h"
#include "Edit.h"
#include "FontFaces.h"
#include "FormScaling.h"
#include "FormScrollArea.h"
#include "KeyTable.h"
#include "Label.h"

#include <forms/description/StoredProperties.h>
#include <forms/shell/HandlerGuard.h>
#include <rtl/Exceptions.h>
#include <x11/Connection.h>
#include <x11/ForeignCloseRequests.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include <cmath>

namespace forms {
namespace {

constexpr int kDesignPpi = 96;

[[noreturn]] void fail(const QString &what) { throw rtl::Exception(what.toStdU16String()); }

int screenPpi(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPpi;
}

// The classes of control a form description can create.
const QMetaObject *controlClass(const ObjectDescription &control)
{
    for (const QMetaObject *type : {&TLabel::staticMetaObject, &TEdit::staticMetaObject, &TButton::staticMetaObject}) {
        if (descriptionClassName(*type) == control.className)
            return type;
    }
    fail(QStringLiteral("Form description: unknown class %1 of %2").arg(control.className, control.name));
}

} // namespace

TForm::TForm()
{
    // Children are made here, not in the initialiser list: adding one already
    // sends this form events, which read its members.
    scroller_ = new FormScrollArea(this);
    client_ = new QWidget;
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(false);
    scroller_->viewport()->setBackgroundRole(QPalette::Window);
    scroller_->setWidget(client_);
    client_->setBackgroundRole(QPalette::Window);
    client_->setAutoFillBackground(true);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this) {
            markDefaultButton(now);
            if (now->parentWidget() == client_)
                scroller_->scrollIntoView(now);
        }
    });
}

TForm::~TForm() = default;

void TForm::LoadDescription(const QString &fileName, const EventHandlers &handlers)
{
    // Asked first, the window manager tells the frame while the description is read.
    placement_.prepare();
    foreignCloseRequests_ =
        std::make_unique<x11::ForeignCloseRequests>(*windowHandle(), [this] { Close(); }, [this] { closed(); });
    const FormDescription description = readFormDescription(fileName);
    if (description.form.className != descriptionClassName(*metaObject()))
        fail(QStringLiteral("Form description: %1 is a %2, not a %3")
                 .arg(description.form.name, description.form.className, descriptionClassName(*metaObject())));
    const StoredProperties form = resolveStoredProperties(*metaObject(), description.form, handlers);
    if (form.geometry)
        placement_.setDesignedGeometry(*form.geometry);

    // Every control is checked before the first is made.
    std::vector<std::pair<const QMetaObject *, StoredProperties>> controls;
    for (const ObjectDescription &control : description.controls) {
        const QMetaObject *type = controlClass(control);
        controls.emplace_back(type, resolveStoredProperties(*type, control, handlers));
    }

    setObjectName(description.form.name);
    form.writeOthers(*this);
    if (ShowWhileMaking)
        ShowWhileMaking(*this);
    // The form's font keeps its size in points on this screen; the controls
    // follow the change of its text height.
    const int ppi = screenPpi(this);
    if (form.font) {
        TFont onScreen = *form.font;
        onScreen.Height = -scaledFontPixelHeight(form.font->PixelHeight(), pixelsPerInch_, ppi);
        SetFont(onScreen);
    }
    const LayoutScale scale(pixelsPerInch_, ppi, textHeight_, fontMetrics().height());

    QRect extent;
    for (qsizetype i = 0; i < description.controls.size(); ++i) {
        const auto &[type, stored] = controls[i];
        auto *control = qobject_cast<QWidget *>(type->newInstance(Q_ARG(QWidget *, client_)));
        control->setObjectName(description.controls[i].name);
        if (stored.font) {
            TFont onScreen = *stored.font;
            onScreen.Height = -scale.fontPixelHeight(stored.font->PixelHeight());
            control->setProperty("Font", QVariant::fromValue(onScreen));
        }
        if (stored.geometry)
            control->setGeometry(scale.rect(*stored.geometry));
        stored.writeOthers(*control);
        if (type->indexOfMethod("Loaded()") >= 0)
            QMetaObject::invokeMethod(control, "Loaded");
        control->show(); // in a window already on the screen, a new control shows only when told to
        extent |= control->geometry();
    }
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
    applyTabOrder(description.tabOrder);
    markDefaultButton(nullptr);
}

void TForm::SetFont(const TFont &font) { useFormFont(*this, font_, font); }

void TForm::applyTabOrder(const QStringList &names)
{
    for (const QString &name : names)
        tabOrder_.append(static_cast<QWidget *>(findControl(name, QWidget::staticMetaObject)));
    for (qsizetype i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    if (!tabOrder_.isEmpty())
        tabOrder_.first()->setFocus(Qt::OtherFocusReason);
}

QObject *TForm::findControl(const QString &name, const QMetaObject &type) const
{
    QObject *control = client_->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!control || !control->inherits(type.className()))
        fail(QStringLiteral("Form description: no %1 named %2").arg(descriptionClassName(type), name));
    return control;
}

void TForm::Show()
{
    if (isVisible())
        return;
    placement_.awaitFrame();
    showNormal();
    // The window manager maps the window while the program goes on.
    x11::flush();
}

// Decided here, not by the toolkit's close: the toolkit takes a close request
// that comes while the close query still asks about an earlier one as already
// going ahead, and destroys the native window. Each request asks for itself.
void TForm::Close()
{
    if (CloseQuery())
        closed();
}

void TForm::closed()
{
    if (closeAction_)
        closeAction_();
    else
        hide();
}

// The scroll area fills the form. No layout places it: a layout would ask
// its size hint, which loads a font before the window is shown.
void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scroller_->setGeometry(rect());
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    TButton *target = nullptr;
    switch (formKeyAction(*event)) {
    case KeyAction::ClickDefault:
        target = buttonWhere(&TButton::Default);
        break;
    case KeyAction::ClickCancel:
        target = buttonWhere(&TButton::Cancel);
        break;
    default:
        break;
    }
    if (target)
        target->click();
    else
        QWidget::keyPressEvent(event);
}

// The toolkit's own close (the window manager's request) does no more than ask.
void TForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Close();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    const bool answered = runHandler([&] {
        if (onCloseQuery_)
            onCloseQuery_(this, canClose);
    });
    return answered && canClose;
}

bool TForm::focusNextPrevChild(bool next)
{
    const qsizetype count = tabOrder_.size();
    qsizetype at = tabOrder_.indexOf(focusWidget());
    if (at < 0)
        at = next ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        QWidget *candidate = tabOrder_[((at + (next ? step : -step)) % count + count) % count];
        if (candidate->isVisible() && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Exactly one button wears the default frame: the focused button, else the
// Default one.
void TForm::markDefaultButton(QWidget *focused)
{
    auto *target = qobject_cast<TButton *>(focused);
    if (!target)
        target = buttonWhere(&TButton::Default);
    for (TButton *button : client_->findChildren<TButton *>(Qt::FindDirectChildrenOnly))
        button->ShowDefaultFrame(button == target);
}

TButton *TForm::buttonWhere(bool (TButton::*flag)() const) const
{
    for (TButton *button : client_->findChildren<TButton *>(Qt::FindDirectChildrenOnly)) {
        if ((button->*flag)())
            return button;
    }
    return nullptr;
}

} // namespace forms
