// Answers the modal boxes that open while it lives, from inside a test, after
// noting what the first one shows.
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

// Polls for a modal message box while it lives and runs answer on each one
// that opens (for instance a key press or a click). Create it before the
// action that opens the box. Its timer dies with it, so a test that returns
// early leaves nothing behind that could answer a later box.
class BoxWatcher : public QObject {
public:
    using Answer = std::function<void(QMessageBox *)>;

    explicit BoxWatcher(Answer answer) : answer_(std::move(answer))
    {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, &BoxWatcher::look);
        poll_.start();
    }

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
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == lastAnswered_)
            return;
        lastAnswered_ = box;
        ++answered_;
        if (!seen_.shown) {
            seen_.active = QTest::qWaitForWindowActive(box);
            record(box);
        }
        answer_(box);
    }

    void record(QMessageBox *box)
    {
        seen_.shown = true;
        seen_.title = box->windowTitle();
        seen_.text = box->text();
        seen_.textFormat = box->textFormat();
        seen_.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen_.buttons << button->text();
        if (auto *focused = qobject_cast<QAbstractButton *>(box->focusWidget()))
            seen_.focused = focused->text();
    }

    Answer answer_;
    QTimer poll_{this};
    QPointer<QMessageBox> lastAnswered_;
    SeenBox seen_;
    int answered_ = 0;
};
