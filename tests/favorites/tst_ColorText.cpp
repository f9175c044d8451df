/*
 * Checks the text forms ColorText produces for a colour: bare and hash-prefixed hex,
 * comma-separated RGB, the two status-line forms, and the status RGB built from three box strings.
 */
#include "ColorText.h"

#include <QTest>

#include "TestRegistry.h"

// Registers TColor with the meta-type system so it can serve as a QTest data column and be read
// back by QFETCH.
Q_DECLARE_METATYPE(TColor)

using namespace ColorText;

class tst_ColorText : public QObject {
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void statusFromBoxTexts();
};

void tst_ColorText::forms_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("statusRgb");
    QTest::addColumn<QString>("statusHex");
    // The rows show the expected shapes. Hex is upper case with two digits per channel, so 3
    // becomes 03 in 0328FF. RGB is joined by commas. Both status lines start with two spaces; the
    // RGB one puts dots between channels and the hex one a hash before the digits.
    QTest::newRow("orange") << MakeColor(255, 102, 0) << "FF6600" << "#FF6600" << "255,102,0" << "  RGB: 255.102.0" << "  HEX: #FF6600";
    QTest::newRow("copy menu") << MakeColor(3, 40, 255) << "0328FF" << "#0328FF" << "3,40,255" << "  RGB: 3.40.255" << "  HEX: #0328FF";
    QTest::newRow("blue") << MakeColor(0, 0, 255) << "0000FF" << "#0000FF" << "0,0,255" << "  RGB: 0.0.255" << "  HEX: #0000FF";
    QTest::newRow("status") << MakeColor(255, 204, 51) << "FFCC33" << "#FFCC33" << "255,204,51" << "  RGB: 255.204.51" << "  HEX: #FFCC33";
}

void tst_ColorText::forms()
{
    QFETCH(TColor, color);
    QFETCH(QString, hex);
    QFETCH(QString, hash);
    QFETCH(QString, rgb);
    QFETCH(QString, statusRgb);
    QFETCH(QString, statusHex);
    QCOMPARE(HexText(color), hex);
    QCOMPARE(HashHexText(color), hash);
    QCOMPARE(RgbText(color), rgb);
    QCOMPARE(StatusRgbText(color), statusRgb);
    QCOMPARE(StatusHexText(color), statusHex);
}

void tst_ColorText::statusFromBoxTexts()
{
    // The status line joins the number boxes as they stand.
    QCOMPARE(StatusRgbText(QStringLiteral("255"), QStringLiteral("102"), QStringLiteral("0")), QStringLiteral("  RGB: 255.102.0"));
}

TV_REGISTER_TEST(tst_ColorText);
#include "tst_ColorText.moc"
