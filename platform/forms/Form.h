// A window built from a form description. Its controls sit on a client area
// that scrolls when the window is smaller than they are; Tab, Shift+Tab and
// the arrows on buttons follow the description's Tab order; Enter clicks the
// default button (the focused button, else the one marked Default) and Esc the
// Cancel button; a close request asks the form's close query first.
#pragma once

#include "EventHandlers.h"
#include "Font.h"

#include <forms/placement/WindowPlacement.h>

#include <QWidget>

#include <functional>
#include <memory>

namespace x11 {
class ForeignCloseRequests;
}

namespace forms {

class FormScrollArea;
class TButton;

class TForm : public QWidget {
    Q_OBJECT
    // What a description stores for the form itself, besides its outer place
    // and size (`geometry`). PixelsPerInch and TextHeight are the resolution
    // and the font's text height it was designed at.
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(forms::TFont Font MEMBER font_ WRITE SetFont)
    Q_PROPERTY(int PixelsPerInch MEMBER pixelsPerInch_)
    Q_PROPERTY(int TextHeight MEMBER textHeight_)
    Q_PROPERTY(forms::TCloseQueryEvent OnCloseQuery MEMBER onCloseQuery_ WRITE SetOnCloseQuery)

public:
    ~TForm() override;

    // The colours a form can have: the face of the system's buttons, which
    // the form always wears (its palette's window colour); so nothing is kept.
    enum TColor { clBtnFace };
    Q_ENUM(TColor)
    TColor Color() const { return clBtnFace; }
    void SetColor(TColor) {}

    void SetFont(const TFont &font);
    void SetOnCloseQuery(const TCloseQueryEvent &onCloseQuery) { onCloseQuery_ = onCloseQuery; }

    // Shows the window in the normal state, at the place and size of its
    // description; a window already shown stays as it is.
    void Show();
    // One close request, the same that the window's close box makes.
    void Close();
    // Asks the form's close query; true if the close may go ahead.
    bool CloseQuery();

    QWidget *ClientArea() const { return client_; }

    // What a close that goes ahead does, and so does the window's end at
    // another program's hands; without one, the form hides.
    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }

    // Shows a form being made, once its description has been checked and
    // before its controls are made: the window manager frames the window
    // while they are made, and the first paint shows them all. The
    // application sets it while it makes its main window.
    using FormShower = std::function<void(TForm &)>;
    inline static FormShower ShowWhileMaking;

protected:
    TForm();

    // Creates the controls of the description and binds its events; throws
    // rtl::Exception for a class, property, handler or control it does not know.
    void LoadDescription(const QString &fileName, const EventHandlers &handlers);

    // The control of that name and class; throws rtl::Exception if there is none.
    template <typename Control>
    Control *FindControl(const QString &name) const
    {
        return static_cast<Control *>(findControl(name, Control::staticMetaObject));
    }

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyTabOrder(const QStringList &names);
    void markDefaultButton(QWidget *focused);
    TButton *buttonWhere(bool (TButton::*flag)() const) const;
    QObject *findControl(const QString &name, const QMetaObject &type) const;
    void closed();

    FormScrollArea *scroller_ = nullptr;
    QWidget *client_ = nullptr;
    QList<QWidget *> tabOrder_;
    TFont font_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    TCloseQueryEvent onCloseQuery_;
    std::function<void()> closeAction_;
    WindowPlacement placement_{*this};
    // Other programs' close requests that the toolkit drops while a box shows.
    std::unique_ptr<x11::ForeignCloseRequests> foreignCloseRequests_;
};

} // namespace forms
