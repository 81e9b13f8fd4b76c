#include "Form.h"

#include "Application.h"
#include "Button.h"
#include "Edit.h"
#include "Exceptions.h"
#include "FormScaling.h"
#include "FormScrollArea.h"
#include "FrameExtents.h"
#include "Fonts.h"
#include "Keys.h"
#include "Label.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace forms {
namespace {

constexpr int kDesignPpi = 96;

[[noreturn]] void fail(const QString &what)
{
    throw rtl::Exception(what.toStdU16String());
}

int screenPpi(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPpi;
}

template <typename Handler>
const Handler &handlerNamed(const std::map<QString, Handler> &handlers, const QVariant &name)
{
    const auto found = handlers.find(name.toString());
    if (found == handlers.end())
        fail(QStringLiteral("The form has no handler %1").arg(name.toString()));
    return found->second;
}

// The properties a description may give each class of control.
const QStringList kControlProperties = {
    QStringLiteral("geometry"), QStringLiteral("text"),    QStringLiteral("Font.Name"), QStringLiteral("Font.Height"),
    QStringLiteral("Default"),  QStringLiteral("Cancel"),  QStringLiteral("OnClick"),
    QStringLiteral("accessibleName"), QStringLiteral("accessibleDescription")};

} // namespace

TForm::TForm()
{
    // Children are made here, not in the initialiser list: adding one already
    // sends this form events, which read its members.
    scroller_ = new FormScrollArea(this);
    client_ = new QWidget;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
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
                scroller_->ScrollIntoView(now);
        }
    });
}

void TForm::LoadDescription(const QString &fileName, const EventHandlers &handlers)
{
    const FormDescription description = readFormDescription(fileName);
    applyFormProperties(description.form, handlers);

    // The form's font keeps its size in points on this screen; the controls
    // follow the change of its text height.
    const QVariantMap &form = description.form.properties;
    const int designPpi = form.value(QStringLiteral("PixelsPerInch"), kDesignPpi).toInt();
    const int ppi = screenPpi(this);
    const int designFontHeight = -form.value(QStringLiteral("Font.Height")).toInt();
    formFont_ = formFont(form.value(QStringLiteral("Font.Name")).toString(),
                         scaledFontPixelHeight(designFontHeight, designPpi, ppi));
    setFont(formFont_);
    const int designTextHeight = form.value(QStringLiteral("TextHeight")).toInt();
    const LayoutScale scale(designPpi, ppi, designTextHeight, QFontMetrics(formFont_).height());

    QRect extent;
    for (const ObjectDescription &control : description.controls)
        extent |= createControl(control, scale, handlers)->geometry();
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
    setTabOrder(description.tabOrder);
    markDefaultButton(nullptr);
}

void TForm::applyFormProperties(const ObjectDescription &form, const EventHandlers &handlers)
{
    setObjectName(form.name);
    const QVariantMap &p = form.properties;
    for (auto property = p.begin(); property != p.end(); ++property) {
        const QString &name = property.key();
        if (name == u"geometry") {
            // The window's own place and outer size, frame included; never scaled.
            outerGeometry_ = property->toRect();
            move(outerGeometry_.topLeft());
            resize(outerGeometry_.size());
        } else if (name == u"windowTitle") {
            setWindowTitle(property->toString());
        } else if (name == u"Color") {
            if (property->toString() != u"clBtnFace")
                fail(QStringLiteral("Unknown colour %1").arg(property->toString()));
        } else if (name == u"OnCloseQuery") {
            onCloseQuery_ = handlerNamed(handlers.closeQuery, *property);
        } else if (name != u"Font.Name" && name != u"Font.Height" && name != u"PixelsPerInch" &&
                   name != u"TextHeight") {
            fail(QStringLiteral("Unknown property %1 of %2").arg(name, form.name));
        }
    }
}

QWidget *TForm::createControl(const ObjectDescription &description, const LayoutScale &scale,
                              const EventHandlers &handlers)
{
    const QVariantMap &p = description.properties;
    for (auto property = p.begin(); property != p.end(); ++property) {
        if (!kControlProperties.contains(property.key()))
            fail(QStringLiteral("Unknown property %1 of %2").arg(property.key(), description.name));
    }

    QWidget *control = nullptr;
    if (description.className == u"TLabel")
        control = new TLabel(client_);
    else if (description.className == u"TEdit")
        control = new TEdit(client_);
    else if (description.className == u"TButton")
        control = new TButton(client_);
    else
        fail(QStringLiteral("Unknown class %1 of %2").arg(description.className, description.name));
    control->setObjectName(description.name);
    control->setAccessibleName(p.value(QStringLiteral("accessibleName")).toString());
    control->setAccessibleDescription(p.value(QStringLiteral("accessibleDescription")).toString());
    control->setGeometry(scale.rect(p.value(QStringLiteral("geometry")).toRect()));
    if (p.contains(QStringLiteral("Font.Height"))) {
        const int height = scale.fontPixelHeight(-p.value(QStringLiteral("Font.Height")).toInt());
        control->setFont(formFont(p.value(QStringLiteral("Font.Name")).toString(), height));
    }

    const QString text = p.value(QStringLiteral("text")).toString();
    if (auto *label = qobject_cast<TLabel *>(control)) {
        label->SetCaption(text);
    } else if (auto *edit = qobject_cast<TEdit *>(control)) {
        edit->setText(text);
        edit->AdjustHeight();
    } else if (auto *button = qobject_cast<TButton *>(control)) {
        button->setText(text);
        button->SetDefault(p.value(QStringLiteral("Default")).toBool());
        button->SetCancel(p.value(QStringLiteral("Cancel")).toBool());
        if (p.contains(QStringLiteral("OnClick"))) {
            const NotifyEvent &onClick = handlerNamed(handlers.notify, p.value(QStringLiteral("OnClick")));
            connect(button, &QPushButton::clicked, this, [onClick, button] {
                Application->Guard([&] { onClick(button); });
            });
        }
    }
    return control;
}

void TForm::setTabOrder(const QStringList &names)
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
        fail(QStringLiteral("The form has no %1 named %2").arg(type.className(), name));
    return control;
}

void TForm::Show()
{
    // Where the window manager tells its frame in advance, the window is
    // mapped at its outer size; elsewhere it is fitted once it has been framed.
    winId();
    if (const std::optional<QMargins> frame = frameExtentsBeforeMapping(windowHandle())) {
        outerSizeFitted_ = true;
        setGeometry(outerGeometry_.marginsRemoved(*frame)); // the client area, inside the frame
    }
    showNormal();
}

void TForm::Close()
{
    close();
}

bool TForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (!outerSizeFitted_) {
        // The frame is known once the window is on the screen: right after
        // it is shown on some platforms, when the window manager has framed
        // it (a move) on others.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, &TForm::fitOuterSizeToFrame);
        else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            fitOuterSizeToFrame();
    }
    return handled;
}

void TForm::fitOuterSizeToFrame()
{
    const QWindow *window = windowHandle();
    if (!window || !isVisible())
        return;
    const QMargins frame = window->frameMargins();
    if (frame.isNull())
        return;
    outerSizeFitted_ = true;
    resize(outerGeometry_.width() - frame.left() - frame.right(),
           outerGeometry_.height() - frame.top() - frame.bottom());
    move(outerGeometry_.topLeft());
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    TButton *target = nullptr;
    if (hasNoCommandModifiers(event)) {
        if (isEnter(event))
            target = buttonWhere(&TButton::Default);
        else if (event->key() == Qt::Key_Escape)
            target = buttonWhere(&TButton::Cancel);
    }
    if (target)
        target->click();
    else
        QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The window is never hidden by a close: the main window's close stops the
    // application, which destroys it.
    event->ignore();
    if (CloseQuery())
        Application->Terminate();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    const bool answered = Application->Guard([&] {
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
        button->setDefault(button == target);
}

TButton *TForm::buttonWhere(bool (TButton::*property)() const) const
{
    for (TButton *button : client_->findChildren<TButton *>(Qt::FindDirectChildrenOnly)) {
        if ((button->*property)())
            return button;
    }
    return nullptr;
}

} // namespace forms
