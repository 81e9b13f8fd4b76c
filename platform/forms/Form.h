// A window built from a form description. Its controls sit on a client area
// that scrolls when the window is smaller than they are; Tab, Shift+Tab and
// the arrows on buttons follow the description's Tab order; Enter clicks the
// default button (the focused button, else the one marked Default) and Esc the
// Cancel button; a close request asks the form's close query first.
#pragma once

#include "FormDescription.h"

#include <QWidget>

#include <functional>
#include <map>

namespace forms {

class FormScrollArea;
class TButton;
class LayoutScale;

class TForm : public QWidget {
    Q_OBJECT

public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    using CloseQueryEvent = std::function<void(QObject *sender, bool &canClose)>;

    // The form's methods by name, for the description's events to bind to.
    struct EventHandlers {
        std::map<QString, NotifyEvent> notify;
        std::map<QString, CloseQueryEvent> closeQuery;
    };

    // Shows the window in the normal state, at the place and size of its description.
    void Show();
    // One close request, the same that the window's close box makes.
    void Close();
    // Asks the form's close query; true if the close may go ahead.
    bool CloseQuery();

    QWidget *ClientArea() const { return client_; }

protected:
    TForm();

    // Creates the controls of the description and binds its events; throws
    // rtl::Exception for a class, property or handler it does not know.
    void LoadDescription(const QString &fileName, const EventHandlers &handlers);

    // The control of that name and class; throws rtl::Exception if there is none.
    template <typename Control>
    Control *FindControl(const QString &name) const
    {
        return static_cast<Control *>(findControl(name, Control::staticMetaObject));
    }

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyFormProperties(const ObjectDescription &form, const EventHandlers &handlers);
    QWidget *createControl(const ObjectDescription &description, const LayoutScale &scale,
                           const EventHandlers &handlers);
    void setTabOrder(const QStringList &names);
    void fitOuterSizeToFrame();
    void markDefaultButton(QWidget *focused);
    TButton *buttonWhere(bool (TButton::*property)() const) const;
    QObject *findControl(const QString &name, const QMetaObject &type) const;

    FormScrollArea *scroller_ = nullptr;
    QWidget *client_ = nullptr;
    QList<QWidget *> tabOrder_;
    CloseQueryEvent onCloseQuery_;
    QFont formFont_;
    QRect outerGeometry_;
    bool outerSizeFitted_ = false;
};

} // namespace forms
