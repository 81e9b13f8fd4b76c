// Loading a form from its description: what each class may store, and the
// error that names the object and the property when a description is broken.
#include "../support/FixtureForm.h"

#include <forms/Button.h>
#include <forms/Edit.h>
#include <forms/Label.h>
#include <rtl/Exceptions.h>

#include <QApplication>
#include <QTest>

using namespace forms;

namespace {

// Three controls, one of each class. Label1's caption keeps its spaces and its Font.Height is
// negative. Edit1 has no Caption but has a toolkit accessibleName, and Button1 names the handler
// Clicked. Each broken row changes one piece of this text.
const QString kControls = R"(
  <widget class="TLabel" name="Label1">
   <property name="geometry"><rect><x>8</x><y>8</y><width>40</width><height>20</height></rect></property>
   <property name="Caption" stdset="0"><string> a  </string></property>
   <property name="Font.Name" stdset="0"><string>MS Sans Serif</string></property>
   <property name="Font.Height" stdset="0"><number>-16</number></property>
  </widget>
  <widget class="TEdit" name="Edit1">
   <property name="geometry"><rect><x>60</x><y>8</y><width>81</width><height>21</height></rect></property>
   <property name="accessibleName"><string>a</string></property>
  </widget>
  <widget class="TButton" name="Button1">
   <property name="geometry"><rect><x>8</x><y>40</y><width>81</width><height>25</height></rect></property>
   <property name="Caption" stdset="0"><string>OK</string></property>
   <property name="Default" stdset="0"><bool>true</bool></property>
   <property name="OnClick" stdset="0"><string>Clicked</string></property>
  </widget>)";

// The form's own properties, with OnCloseQuery naming the handler Asked. Each row that breaks them
// edits one value here.
const QString kFormProperties = R"(
  <property name="geometry"><rect><x>10</x><y>20</y><width>200</width><height>100</height></rect></property>
  <property name="Caption" stdset="0"><string>Form1</string></property>
  <property name="Color" stdset="0"><string>clBtnFace</string></property>
  <property name="Font.Name" stdset="0"><string>MS Sans Serif</string></property>
  <property name="Font.Height" stdset="0"><number>-11</number></property>
  <property name="PixelsPerInch" stdset="0"><number>96</number></property>
  <property name="TextHeight" stdset="0"><number>13</number></property>
  <property name="OnCloseQuery" stdset="0"><string>Asked</string></property>)";

// Wraps properties and controls in the FixtureForm element and appends the tab stops in order; by
// default Label1 is not one of them. The raw strings carry their newlines, which fixes the line
// numbers that an XML error reports.
QString form(const QString &properties, const QString &controls, const QString &tabStops = "Edit1 Button1")
{
    QString stops;
    for (const QString &name : tabStops.split(' ', Qt::SkipEmptyParts))
        stops += "<tabstop>" + name + "</tabstop>";
    return R"(<widget class="FixtureForm" name="Form">)" + properties + controls + "</widget><tabstops>" + stops +
           "</tabstops>";
}

QString replaced(QString text, const QString &from, const QString &to)
{
    // Without this check, a row whose search text no longer occurs would leave the description
    // intact, load it, and fail for the wrong reason. The assert stops that in debug builds.
    Q_ASSERT(text.contains(from));
    return text.replace(from, to);
}

} // namespace

class FormDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void storesEachClassesProperties();
    void brokenDescriptionsNameTheObjectAndProperty_data();
    void brokenDescriptionsNameTheObjectAndProperty();
    void aMissingControlIsNamed();
};

void FormDescriptionTest::storesEachClassesProperties()
{
    FixtureForm loaded(form(kFormProperties, kControls));
    QCOMPARE(loaded.windowTitle(), QString("Form1"));
    auto *label = loaded.FindControl<TLabel>("Label1");
    QCOMPARE(label->text(), QString(" a  "));
    // A Font.Height of -16 gives a font of 16 pixels.
    QCOMPARE(label->font().pixelSize(), 16);
    auto *edit = loaded.FindControl<TEdit>("Edit1");
    QCOMPARE(edit->accessibleName(), QString("a"));
    // The edit's height follows its font, its metrics' height plus 8, rather than the 21 of its
    // geometry.
    QCOMPARE(edit->height(), edit->fontMetrics().height() + 8);
    auto *button = loaded.FindControl<TButton>("Button1");
    QVERIFY(button->Default());
    // Cancel is not in the description, so it stays false.
    QVERIFY(!button->Cancel());
    button->click(); // without an application object, the handler runs plainly
    // Clicked, the handler named by OnClick, is expected to have run once.
    QCOMPARE(loaded.clicks, 1);
}

void FormDescriptionTest::brokenDescriptionsNameTheObjectAndProperty_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown class") << form(kFormProperties,
                                           replaced(kControls, R"("TEdit" name="Edit1")", R"("TMemo" name="Edit1")"))
                                   << "Form description: unknown class TMemo of Edit1";
    // The root element must be of the class being loaded, FixtureForm.
    QTest::newRow("another form's class") << replaced(form(kFormProperties, kControls), "FixtureForm", "TForm2")
                                          << "Form description: Form is a TForm2, not a FixtureForm";
    QTest::newRow("a caption on a box")
        << form(kFormProperties, replaced(kControls, R"(<property name="accessibleName">)",
                                          R"(<property name="Caption" stdset="0"><string>x</string></property>
                                             <property name="accessibleName">)"))
        << "Form description: no property Caption for a TEdit of Edit1";
    // Where a control has no font at all, the message names the whole Font, not Font.Name.
    QTest::newRow("a font on a box")
        << form(kFormProperties, replaced(kControls, R"(<property name="accessibleName">)",
                                          R"(<property name="Font.Name" stdset="0"><string>x</string></property>
                                             <property name="accessibleName">)"))
        << "Form description: no property Font for a TEdit of Edit1";
    QTest::newRow("Default on a label") << form(kFormProperties,
                                                replaced(kControls, R"(<string> a  </string></property>)",
                                                         R"(<string> a  </string></property>
                                             <property name="Default" stdset="0"><bool>true</bool></property>)"))
                                        << "Form description: no property Default for a TLabel of Label1";
    // A plain toolkit property without stdset is refused, just as a property of another class is.
    QTest::newRow("a toolkit property") << form(kFormProperties,
                                                replaced(kControls, R"(<string> a  </string></property>)",
                                                         R"(<string> a  </string></property>
                                             <property name="enabled"><bool>false</bool></property>)"))
                                        << "Form description: no property enabled for a TLabel of Label1";
    // Font.Size on a label, which does have a font, is named in full and without the class.
    QTest::newRow("an unknown part of the font")
        << form(kFormProperties, replaced(kControls, "Font.Height", "Font.Size"))
        << "Form description: no property Font.Size of Label1";
    // A string where a bool is expected is refused, even though its text reads true.
    QTest::newRow("a text for a flag") << form(kFormProperties,
                                               replaced(kControls, "<bool>true</bool>", "<string>true</string>"))
                                       << "Form description: a value of the wrong kind for Default of Button1";
    QTest::newRow("an unknown colour") << form(replaced(kFormProperties, "clBtnFace", "clRed"), kControls)
                                       << "Form description: unknown value clRed for Color of Form";
    QTest::newRow("a handler the form lacks")
        << form(kFormProperties, replaced(kControls, "<string>Clicked</string>", "<string>Button9Click</string>"))
        << "Form description: the form has no handler Button9Click for OnClick of Button1";
    // Clicked exists as the OnClick handler, yet it is refused for OnCloseQuery: a handler must
    // fit the event it is named for, not only exist.
    QTest::newRow("a close query the form lacks")
        << form(replaced(kFormProperties, "<string>Asked</string>", "<string>Clicked</string>"), kControls)
        << "Form description: the form has no handler Clicked for OnCloseQuery of Form";
    // Each tab stop must name a control in the description.
    QTest::newRow("a tab stop with no control")
        << form(kFormProperties, kControls, "Edit1 Edit9") << "Form description: no QWidget named Edit9";
    QTest::newRow("malformed XML") << replaced(form(kFormProperties, kControls), "</widget><tabstops>",
                                               "</widgt><tabstops>")
                                   << "Form description, line 25: Opening and ending tag mismatch.";
}

void FormDescriptionTest::brokenDescriptionsNameTheObjectAndProperty()
{
    QFETCH(QString, description);
    QFETCH(QString, message);
    // Loading must throw rtl::Exception, and its UTF-16 message is compared in full.
    try {
        FixtureForm loaded(description);
        QFAIL("the description loaded");
    } catch (const rtl::Exception &error) {
        QCOMPARE(QString::fromStdU16String(error.message()), message);
    }
}

void FormDescriptionTest::aMissingControlIsNamed()
{
    FixtureForm loaded(form(kFormProperties, kControls));
    try {
        // Where no control matches, FindControl throws with a message naming the class and the
        // name.
        loaded.FindControl<TLabel>("Label9");
        QFAIL("found a control that is not there");
    } catch (const rtl::Exception &error) {
        QCOMPARE(QString::fromStdU16String(error.message()), QString("Form description: no TLabel named Label9"));
    }
}

QTEST_MAIN(FormDescriptionTest)
#include "tst_formdescription.moc"
