// The layout at the resolutions a desktop offers (QT_FONT_DPI): the form's
// font keeps its size in points, the controls' edges and the labels' and
// buttons' fonts grow by the ratio of the form's text height to the designed
// 13, and the window keeps its outer place and size. The resolution is fixed
// for a process, so each row starts this program again at its resolution and
// reads back the layout that the child shows.
#include "../support/WindowTestMain.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr char kReportVariable[] = "IMPELLER_LAYOUT_REPORT";

struct Placed {
    QRect geometry;
    int pixelSize = 0;
    int inkRight = 0; // where the visible text ends, trailing spaces left out
};

// One line a control: name, left, top, width, height, font pixel size, ink's right edge.
QMap<QString, Placed> readReport(const QString &fileName)
{
    QMap<QString, Placed> layout;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return layout;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (f.size() == 7)
            layout[f[0]] = {QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()), f[5].toInt(), f[6].toInt()};
    }
    return layout;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void layoutFollowsTheResolution_data();
    void layoutFollowsTheResolution();
    void reportLayout();
};

void ScalingTest::layoutFollowsTheResolution_data()
{
    // The text height is DejaVu Sans's at the form's font size; the ratio is
    // text height ÷ 13, and every figure after it is worked out by hand.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("formFont");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("labelFont");
    QTest::addColumn<int>("headingFont");
    QTest::addColumn<QRect>("edit3");
    QTest::addColumn<QRect>("button3");
    QTest::addColumn<QPoint>("label7");
    QTest::newRow("96") << 96 << 11 << 13 << 16 << 19 << QRect(192, 144, 81, 21) << QRect(128, 336, 89, 25)
                        << QPoint(32, 280);
    QTest::newRow("120") << 120 << 14 << 16 << 20 << 23 << QRect(236, 177, 100, 24) << QRect(158, 414, 109, 30)
                         << QPoint(39, 345);
    QTest::newRow("144") << 144 << 17 << 20 << 25 << 29 << QRect(295, 222, 125, 28) << QRect(197, 517, 137, 38)
                         << QPoint(49, 431);
    QTest::newRow("192") << 192 << 22 << 25 << 31 << 37 << QRect(369, 277, 156, 33) << QRect(246, 646, 171, 48)
                         << QPoint(62, 538);
}

void ScalingTest::layoutFollowsTheResolution()
{
    QFETCH(int, dpi);
    QFETCH(int, formFont);
    QFETCH(int, textHeight);
    QFETCH(int, labelFont);
    QFETCH(int, headingFont);
    QFETCH(QRect, edit3);
    QFETCH(QRect, button3);
    QFETCH(QPoint, label7);

    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("layout"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
    environment.insert(QString::fromLatin1(kReportVariable), report);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("reportLayout")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QMap<QString, Placed> layout = readReport(report);
    QCOMPARE(layout.size(), 17);

    QCOMPARE(layout[QStringLiteral("Form1")].geometry, QRect(293, 221, 377, 407));
    QCOMPARE(layout[QStringLiteral("Form1")].pixelSize, formFont);
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        QCOMPARE(layout[QLatin1String(edit)].pixelSize, formFont);
        QCOMPARE(layout[QLatin1String(edit)].geometry.height(), textHeight + 8);
    }
    QCOMPARE(layout[QStringLiteral("Edit3")].geometry, edit3);
    QCOMPARE(layout[QStringLiteral("Button3")].geometry, button3);
    QCOMPARE(layout[QStringLiteral("Label7")].geometry.topLeft(), label7);
    QCOMPARE(layout[QStringLiteral("Label9")].pixelSize, headingFont);
    for (const char *control : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                                "Button1", "Button2", "Button3"})
        QCOMPARE(layout[QLatin1String(control)].pixelSize, labelFont);

    // Each caption's text ends before its box, and each unit label starts
    // after it; the captions grow by the layout's ratio (within the rounding
    // of glyph advances) from their widths at 96 pixels per inch.
    const struct {
        const char *caption, *box, *unit;
        int widthAt96; // the caption's advance in the test's faces at 16 pixels
    } rows[] = {{"Label1", "Edit1", "Label3", 121},
                {"Label4", "Edit2", "Label2", 121},
                {"Label5", "Edit3", "Label6", 169},
                {"Label7", "Edit4", "Label8", 185}};
    for (const auto &row : rows) {
        const Placed caption = layout[QLatin1String(row.caption)];
        const QRect box = layout[QLatin1String(row.box)].geometry;
        const QRect unit = layout[QLatin1String(row.unit)].geometry;
        QVERIFY2(caption.inkRight <= box.x(), row.caption);
        QVERIFY2(box.x() + box.width() <= unit.x(), row.unit);
        const double grown = row.widthAt96 * textHeight / 13.0;
        QVERIFY2(qAbs(caption.geometry.width() - grown) <= 1 + grown * 0.02,
                 qPrintable(QStringLiteral("%1 is %2 wide").arg(row.caption).arg(caption.geometry.width())));
    }
}

// The child's part: the layout of Form1 as shown at this process's resolution.
void ScalingTest::reportLayout()
{
    const QString report = qEnvironmentVariable(kReportVariable);
    if (report.isEmpty())
        QSKIP("run by layoutFollowsTheResolution at each resolution");
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCoreApplication::processEvents();
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    const auto write = [&](const QWidget *widget, const QRect &geometry) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        const QString ink =
            label ? label->text().replace(QRegularExpression(QStringLiteral(" +$")), QString()) : QString();
        file.write(QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg(widget->objectName())
                       .arg(geometry.x())
                       .arg(geometry.y())
                       .arg(geometry.width())
                       .arg(geometry.height())
                       .arg(widget->font().pixelSize())
                       .arg(geometry.x() + widget->fontMetrics().horizontalAdvance(ink))
                       .toUtf8());
    };
    write(Form1, Form1->frameGeometry());
    for (const QWidget *control : Form1->ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        write(control, control->geometry());
}

IMPELLER_WINDOW_TEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
