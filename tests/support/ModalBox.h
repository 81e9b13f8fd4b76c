// Answers the next modal box from inside a test, after noting what it shows.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

struct SeenBox {
    bool shown = false;
    bool active = false; // it became the active window
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString focused; // text of the button with the focus when the box opened
};

// Watches for a modal message box for up to timeoutMs, records it, then runs
// answer on it (for instance a key press or a click). Call before the action
// that opens the box.
class ModalBoxWatcher {
public:
    using Answer = std::function<void(QMessageBox *)>;

    explicit ModalBoxWatcher(Answer answer, int timeoutMs = 10000) : answer_(std::move(answer))
    {
        clock_.start();
        timeoutMs_ = timeoutMs;
        poll();
    }

    const SeenBox &seen() const { return seen_; }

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
    void poll()
    {
        QTimer::singleShot(10, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isVisible() && !seen_.shown) {
                seen_.active = QTest::qWaitForWindowActive(box);
                record(box);
                answer_(box);
                return;
            }
            if (clock_.elapsed() < timeoutMs_)
                poll();
        });
    }

    void record(QMessageBox *box)
    {
        seen_.shown = true;
        seen_.title = box->windowTitle();
        seen_.text = box->text();
        seen_.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen_.buttons << button->text();
        if (auto *focused = qobject_cast<QAbstractButton *>(box->focusWidget()))
            seen_.focused = focused->text();
    }

    Answer answer_;
    SeenBox seen_;
    QElapsedTimer clock_;
    int timeoutMs_ = 0;
};
