// The window colour as the X server paints it before the program draws: each
// 8-bit channel scaled to the width of its mask in the visual and put at the
// mask's place, for the visuals that X servers offer.
#include <x11/detail/PixelValue.h>

#include <QTest>

#include <cstdint>

class PixelValueTest : public QObject {
    Q_OBJECT

private slots:
    void channel_data();
    void channel();
};

void PixelValueTest::channel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<std::uint32_t>("mask");
    QTest::addColumn<std::uint32_t>("pixel");
    // 5-6-5 (16-bit): the channel's high bits are kept.
    QTest::newRow("5-6-5 red full") << 0xff << 0xf800u << 0xf800u;
    QTest::newRow("5-6-5 red high bit") << 0x80 << 0xf800u << 0x8000u;
    QTest::newRow("5-6-5 red below its step") << 0x07 << 0xf800u << 0x0000u;
    QTest::newRow("5-6-5 green") << 0xf0 << 0x07e0u << 0x0780u;
    QTest::newRow("5-6-5 green's lowest kept bit") << 0x04 << 0x07e0u << 0x0020u;
    QTest::newRow("5-6-5 blue") << 0xa5 << 0x001fu << 0x0014u;
    // 8-8-8 (24-bit): the value as it is, at its place.
    QTest::newRow("8-8-8 red") << 0xf0 << 0xff0000u << 0xf00000u;
    QTest::newRow("8-8-8 green") << 0x12 << 0x00ff00u << 0x001200u;
    QTest::newRow("8-8-8 blue") << 0x01 << 0x0000ffu << 0x000001u;
    QTest::newRow("8-8-8 zero") << 0x00 << 0xff0000u << 0x000000u;
    // 10-10-10 (30-bit): the value widened, zeros below.
    QTest::newRow("10-10-10 red full") << 0xff << 0x3ff00000u << 0x3fc00000u;
    QTest::newRow("10-10-10 green") << 0x81 << 0x000ffc00u << 0x00081000u;
    QTest::newRow("10-10-10 blue lowest bit") << 0x01 << 0x000003ffu << 0x00000004u;
    // A visual without the channel.
    QTest::newRow("mask of 0, full value") << 0xff << 0u << 0u;
    QTest::newRow("mask of 0, zero") << 0x00 << 0u << 0u;
}

void PixelValueTest::channel()
{
    QFETCH(int, value);
    QFETCH(std::uint32_t, mask);
    QFETCH(std::uint32_t, pixel);
    QCOMPARE(x11::channel(value, mask), pixel);
}

QTEST_APPLESS_MAIN(PixelValueTest)
#include "tst_pixelvalue.moc"
