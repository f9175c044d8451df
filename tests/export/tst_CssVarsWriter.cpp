// The CSS custom-property writer's oklch() values and its names for text
// that CSS cannot hold as it is (lone surrogates), read back by the studio's
// own reader and by tinycss2 (data/checkers/css.py --values, skipped with its
// reason when python3-tinycss2 is absent).
#include "CssVarsWriter.h"
#include "OkColor.h"
#include "PaletteFile.h"
#include "SafeFile.h"
#include "TExportList.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

// tinycss2's reading of the file as JSON rows, or a reason to skip.
QJsonArray tinycss2Rows(const QString& path, QString& skip)
{
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import tinycss2")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        skip = QStringLiteral("python3-tinycss2 is not installed: the tinycss2 reading is skipped");
        return {};
    }
    QProcess p;
    p.start(python, {QFINDTESTDATA("data/checkers/css.py"), QStringLiteral("--values"), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        skip = QStringLiteral("python3 did not finish");
        return {};
    }
    if (p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {QStringLiteral("<tinycss2 refused the file>")};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

QString write(const QTemporaryDir& dir, const TExportList& list, CssVarsWriter::Values values)
{
    const QString path = dir.filePath(QStringLiteral("vars.css"));
    if (!SafeFile::SaveBytes(path, CssVarsWriter::Bytes(list, values)).ok())
        return {};
    return path;
}

} // namespace

class tst_CssVarsWriter : public QObject {
    Q_OBJECT
private slots:
    void oklchValues();
    void everyNameIsRead_data();
    void everyNameIsRead();
};

// Byte for byte, and as tinycss2 reads it: one oklch() function per
// property, a percentage, a number and a number or "none", whose text is
// the colour's own (which reads back to it, tst_OkColor).
void tst_CssVarsWriter::oklchValues()
{
    const QList<TColor> colors{MakeColor(255, 0, 0), MakeColor(0, 128, 0), clWhite, MakeColor(18, 52, 86)};
    const TExportList list(colors, {QStringLiteral("Red"), QStringLiteral("leaf"), QStringLiteral("paper")});
    QCOMPARE(CssVarsWriter::Bytes(list, CssVarsWriter::Values::Oklch),
             QByteArray("@charset \"UTF-8\";\r\n:root {\r\n"
                        "  --Red: oklch(62.80% 0.25768 29.23);\r\n"
                        "  --leaf: oklch(51.98% 0.17686 142.50);\r\n"
                        "  --paper: oklch(100.00% 0.00000 none);\r\n"
                        "  --Color4: " + OkColor::CssOklch(colors[3]).toLatin1() + ";\r\n"
                        "}\r\n"));
    QCOMPARE(CssVarsWriter::Bytes(list), CssVarsWriter::Bytes(list, CssVarsWriter::Values::Hex));

    QTemporaryDir dir;
    const QString path = write(dir, list, CssVarsWriter::Values::Oklch);
    QVERIFY(!path.isEmpty());
    QString skip;
    const QJsonArray rows = tinycss2Rows(path, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QCOMPARE(rows.size(), colors.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonArray value = rows[i].toArray()[1].toArray();
        QCOMPARE(value[0].toString(), QStringLiteral("oklch"));
        const QJsonArray args = value[1].toArray();
        QCOMPARE(args.size(), 3);
        QCOMPARE(args[0].toArray()[0].toString(), QStringLiteral("percentage"));
        QCOMPARE(args[1].toArray()[0].toString(), QStringLiteral("number"));
        const QString hueType = args[2].toArray()[0].toString();
        QVERIFY2(hueType == QLatin1String("number") || args[2].toArray()[1].toString() == QLatin1String("none"),
                 qPrintable(hueType));
        QStringList parts;
        for (const QJsonValue& a : args)
            parts << a.toArray()[1].toString();
        QCOMPARE(QStringLiteral("oklch(%1)").arg(parts.join(u' ')), OkColor::CssOklch(colors[i]));
    }
}

void tst_CssVarsWriter::everyNameIsRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("back");
    const QChar high(0xD83C), low(0xDFA8), fffd(0xFFFD);
    QTest::newRow("a lone high surrogate") << QString(high) + QStringLiteral("lone") << QString(fffd) + QStringLiteral("lone");
    QTest::newRow("a lone low surrogate") << QStringLiteral("a") + low + QStringLiteral("b")
                                          << QStringLiteral("a") + fffd + QStringLiteral("b");
    QTest::newRow("a high surrogate at the end") << QStringLiteral("end") + high << QStringLiteral("end") + fffd;
    QTest::newRow("two highs, then a pair") << QString(high) + high + low << QString(fffd) + high + low;
    QTest::newRow("a pair stays") << QStringLiteral("palette ") + high + low
                                  << QStringLiteral("palette ") + high + low;
}

// Each name between two plain ones: our reader and tinycss2 read all three
// declarations, with the name as CSS takes it (a lone surrogate is U+FFFD).
void tst_CssVarsWriter::everyNameIsRead()
{
    QFETCH(QString, name);
    QFETCH(QString, back);
    const QList<TColor> colors{MakeColor(1, 2, 3), MakeColor(250, 128, 0), MakeColor(0, 255, 7)};
    const TExportList list(colors, {QStringLiteral("before"), name, QStringLiteral("after")});
    QTemporaryDir dir;
    for (const auto values : {CssVarsWriter::Values::Hex, CssVarsWriter::Values::Oklch}) {
        const QString path = write(dir, list, values);
        QVERIFY(!path.isEmpty());
        if (values == CssVarsWriter::Values::Hex) {
            const PaletteFileResult ours = PaletteFile::Read(path);
            QVERIFY2(ours.ok(), qPrintable(ours.message));
            QCOMPARE(ours.colors, colors);
            QCOMPARE(ours.names, (QStringList{QStringLiteral("before"), back, QStringLiteral("after")}));
        }
        QString skip;
        const QJsonArray rows = tinycss2Rows(path, skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].toArray()[0].toString(), back);
    }
}

TV_REGISTER_TEST(tst_CssVarsWriter);
#include "tst_CssVarsWriter.moc"
