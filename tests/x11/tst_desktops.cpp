// The message boxes look and answer the same on every desktop: the platform
// theme that XDG_CURRENT_DESKTOP picks for Qt changes nothing of them. Each
// desktop runs in a process of its own, started with --describe-boxes, which
// opens the confirmation box and the error box and prints what they show and
// how they take the keys.
#include "../support/BoxWatcher.h"

#include <forms/Application.h>
#include <forms/MessageDialog.h>
#include <rtl/Exceptions.h>

#include <QCryptographicHash>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

const QString kDescribeBoxes = QStringLiteral("--describe-boxes");

QString iconDigest(const QMessageBox *box)
{
    const QImage image = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bits(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    return QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(12);
}

// The box's title, buttons from left to right, focus and icon; then a plain
// "o" and "c", which answer nothing; then Esc.
QStringList describe(QMessageBox *box)
{
    QStringList facts{"title " + box->windowTitle()};
    QList<QAbstractButton *> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](const QWidget *a, const QWidget *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (const QAbstractButton *button : buttons)
        facts << "button " + button->text() + (button->icon().isNull() ? "" : " with an icon") +
                     (button->shortcut().isEmpty() ? "" : " with the key " + button->shortcut().toString());
    if (const auto *focused = qobject_cast<QAbstractButton *>(box->focusWidget()))
        facts << "focus on " + focused->text();
    facts << QStringLiteral("icon %1 %2").arg(box->icon()).arg(iconDigest(box));
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_C}) {
        QTest::keyClick(box->focusWidget(), key);
        QTest::qWait(300);
        facts << "after " + QKeySequence(key).toString() + (box->isVisible() ? ": open" : ": closed");
        if (!box->isVisible())
            return facts;
    }
    QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    return facts;
}

int describeBoxes(char *executable)
{
    QStringList facts;
    forms::TApplication::Main(executable, [&] {
        // Each box is described once it is the active window: the error box
        // gives its button the focus only then.
        BoxWatcher watcher([&](QMessageBox *box) {
            if (QTest::qWaitForWindowActive(box)) {
                facts << describe(box);
            } else {
                facts << "never active";
                box->reject();
            }
        });
        const forms::TModalResult answer = forms::MessageDlg(QStringLiteral("确定要关闭吗？"), forms::mtConfirmation,
                                                             forms::mbOK | forms::mbCancel, 0);
        facts << QStringLiteral("the confirmation answers %1").arg(answer);
        forms::Application->ShowException(std::make_exception_ptr(rtl::EConvertError(u"'x' is not a number")));
        facts << QStringLiteral("the error box is answered");
    });
    std::fputs(qPrintable(facts.join(u'\n')), stdout);
    return 0;
}

// What the boxes show under the desktop ("" for none), as a child process tells it.
QStringList describedUnder(const QString &desktop)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME"})
        environment.remove(QString::fromLatin1(name));
    if (!desktop.isEmpty())
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kDescribeBoxes});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return {"the boxes did not answer"};
    }
    return QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
}

// The facts without the icons' digests, which only compare between desktops.
QStringList withoutDigests(QStringList facts)
{
    for (QString &fact : facts) {
        if (fact.startsWith(u"icon "))
            fact = fact.section(u' ', 0, 1);
    }
    return facts;
}

} // namespace

class DesktopsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theBoxesAsDesigned();
    void everyDesktopShowsTheSameBoxes_data();
    void everyDesktopShowsTheSameBoxes();

private:
    QStringList withoutDesktop_;
};

void DesktopsTest::initTestCase() { withoutDesktop_ = describedUnder(QString()); }

void DesktopsTest::theBoxesAsDesigned()
{
    const QString question = QString::number(QMessageBox::Question);
    const QString critical = QString::number(QMessageBox::Critical);
    QCOMPARE(
        withoutDigests(withoutDesktop_),
        QStringList({"title Confirm", "button OK", "button Cancel", "focus on OK", "icon " + question, "after O: open",
                     "after C: open", "the confirmation answers 2", "title tst_desktops", "button OK", "focus on OK",
                     "icon " + critical, "after O: open", "after C: open", "the error box is answered"}));
}

void DesktopsTest::everyDesktopShowsTheSameBoxes_data()
{
    QTest::addColumn<QString>("desktop");
    for (const char *desktop : {"GNOME", "XFCE", "MATE", "X-Cinnamon", "Unity", "LXDE", "KDE", "LXQt"})
        QTest::newRow(desktop) << QString::fromLatin1(desktop);
}

void DesktopsTest::everyDesktopShowsTheSameBoxes()
{
    QFETCH(QString, desktop);
    QCOMPARE(describedUnder(desktop), withoutDesktop_);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && QString::fromLocal8Bit(argv[1]) == kDescribeBoxes)
        return describeBoxes(argv[0]);
    QCoreApplication application(argc, argv);
    DesktopsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktops.moc"
