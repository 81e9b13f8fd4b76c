// The application object's forms at the end: references cleared with the
// forms they point at, and a close of a form other than the main window.
#include "../support/FixtureForm.h"

#include <forms/Application.h>
#include <ui/Unit1.h>

#include <QTimer>

using namespace forms;

namespace {

const char *const kSecondForm = R"(
  <widget class="FixtureForm" name="Second">
   <property name="geometry"><rect><x>10</x><y>10</y><width>120</width><height>80</height></rect></property>
   <widget class="TEdit" name="Edit1">
    <property name="geometry"><rect><x>8</x><y>8</y><width>81</width><height>21</height></rect></property>
   </widget>
  </widget>
  <tabstops><tabstop>Edit1</tabstop></tabstops>)";

class SecondForm : public FixtureForm {
public:
    SecondForm() : FixtureForm(kSecondForm) {}
};

} // namespace

// The toolkit allows one application object in a process's life, so one run
// of the program covers both.
class ShutdownTest : public QObject {
    Q_OBJECT

private slots:
    void anotherFormsCloseHidesItAndReferencesAreClearedAtTheEnd();
};

void ShutdownTest::anotherFormsCloseHidesItAndReferencesAreClearedAtTheEnd()
{
    SecondForm *second = nullptr;
    bool shownBefore = false, hiddenAfter = false, loopWentOn = false;
    const int exitCode = TApplication::Main("impeller", [&] {
        Application->CreateForm(Form1);
        Application->CreateForm(second);
        QTimer::singleShot(0, [&] {
            second->Show();
            shownBefore = second->isVisible();
            second->Close();
            hiddenAfter = !second->isVisible();
        });
        QTimer::singleShot(200, [&] {
            loopWentOn = true;
            Application->Terminate();
        });
        Application->Run();
    });
    QVERIFY(shownBefore);
    QVERIFY(hiddenAfter);
    QVERIFY(loopWentOn); // the close of a form that is not the main window stops nothing
    QCOMPARE(exitCode, 0);
    QCOMPARE(Form1, nullptr);
    QCOMPARE(second, nullptr);
    QCOMPARE(Application, nullptr);
}

QTEST_APPLESS_MAIN(ShutdownTest)
#include "tst_shutdown.moc"
