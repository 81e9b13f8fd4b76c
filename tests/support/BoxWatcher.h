// Answers the modal message boxes that open while it lives, from inside a
// test, after noting what the first one shows. The one poller for boxes of
// every test.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

struct SeenBox {
    bool shown = false;
    bool active = false; // it became the active window
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString focused; // text of the button with the focus when the box opened
};

// What the box shows.
inline SeenBox seenBox(const QMessageBox *box)
{
    SeenBox seen;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.textFormat = box->textFormat();
    seen.icon = box->icon();
    for (const QAbstractButton *button : box->buttons())
        seen.buttons << button->text();
    if (const auto *focused = qobject_cast<QAbstractButton *>(box->focusWidget()))
        seen.focused = focused->text();
    return seen;
}

// The modal message box on the screen, if one is.
inline QMessageBox *shownModalBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Polls for a modal message box while it lives and runs answer on each one
// that opens (for instance a key press or a click). Create it before the
// action that opens the box. Its timer dies with it, so a test that returns
// early leaves nothing behind that could answer a later box.
class BoxWatcher : public QObject {
public:
    using Answer = std::function<void(QMessageBox *)>;

    // With a parent, it lives as long as the parent (the application object,
    // for a box that opens after the test's own code has ended).
    explicit BoxWatcher(Answer answer, QObject *parent = nullptr) : QObject(parent), answer_(std::move(answer))
    {
        ++living_;
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, &BoxWatcher::look);
        poll_.start();
    }
    ~BoxWatcher() override { --living_; }
    BoxWatcher(const BoxWatcher &) = delete;
    BoxWatcher &operator=(const BoxWatcher &) = delete;

    // Whether a watcher lives to answer a box that opens.
    static bool watching() { return living_ > 0; }

    // What the first box showed.
    const SeenBox &seen() const { return seen_; }
    int boxesAnswered() const { return answered_; }

    static Answer pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [key, modifiers](QMessageBox *box) {
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key, modifiers);
        };
    }

    static Answer clickButton(const QString &text)
    {
        return [text](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == text)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };
    }

private:
    void look()
    {
        QMessageBox *box = shownModalBox();
        if (!box || box == lastAnswered_)
            return;
        lastAnswered_ = box;
        ++answered_;
        if (!seen_.shown) {
            const bool active = QTest::qWaitForWindowActive(box);
            seen_ = seenBox(box);
            seen_.active = active;
        }
        answer_(box);
    }

    Answer answer_;
    QTimer poll_{this};
    QPointer<QMessageBox> lastAnswered_;
    SeenBox seen_;
    int answered_ = 0;
    inline static int living_ = 0;
};

// Fails the running test and closes the box when a modal message box opens
// that no watcher waits for: the box's own event loop would otherwise hold
// the test until Qt Test's watchdog ends the whole run, minutes later.
class UnexpectedBoxes : public QObject {
public:
    UnexpectedBoxes()
    {
        poll_.setInterval(50);
        connect(&poll_, &QTimer::timeout, this, &UnexpectedBoxes::look);
        poll_.start();
    }

private:
    void look()
    {
        QMessageBox *box = shownModalBox();
        if (!box || BoxWatcher::watching())
            return;
        const QByteArray message = "a box opened that the test did not wait for: " + box->text().toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        box->reject();
    }

    QTimer poll_{this};
};
