// The HTML chart and the CSS sheet read by real parsers: Python's
// html.parser and xml.etree (well-formedness) and tinycss2, from Debian's
// python3 and python3-tinycss2. Each check is skipped when its tool is absent.
#include "ExportFile.h"
#include "ExportFormat.h"
#include "TExportList.h"
#include "OutsideTool.h"
#include "TestRegistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Full path of the interpreter; only its existence is checked before the probe below runs it.
const QString python = QStringLiteral("/usr/bin/python3");

// The script decodes the whole file as ASCII and parses it as XML first, so any non-ASCII byte or
// ill-formed markup makes Python exit non-zero. Only after that does it collect the text inside
// each h3, with character references resolved, and print the list as JSON.
const char* const htmlScript = R"(
import sys, json, html.parser, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
data.decode('ascii')
ET.fromstring(data)
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inh3 = False; self.names = []
    def handle_starttag(self, tag, attrs):
        if tag == 'h3': self.inh3 = True; self.names.append('')
    def handle_endtag(self, tag):
        if tag == 'h3': self.inh3 = False
    def handle_data(self, d):
        if self.inh3: self.names[-1] += d
p = P(); p.feed(data.decode('iso-8859-1')); p.close()
print(json.dumps(p.names))
)";

// Any rule other than a dot followed by one identifier, holding exactly one color declaration,
// stops the script through a failed assertion. tinycss2 gives the identifier already unescaped, so
// the printed list holds the names as they were written.
const char* const cssScript = R"(
import sys, json, tinycss2
rules = tinycss2.parse_stylesheet(open(sys.argv[1], encoding='utf-8').read(), skip_whitespace=True, skip_comments=True)
names = []
for r in rules:
    assert r.type == 'qualified-rule', r
    prelude = [t for t in r.prelude if t.type != 'whitespace']
    assert len(prelude) == 2 and prelude[0] == '.' and prelude[1].type == 'ident', prelude
    decls = tinycss2.parse_declaration_list(r.content, skip_whitespace=True)
    assert len(decls) == 1 and decls[0].type == 'declaration' and decls[0].lower_name == 'color', decls
    names.append(prelude[1].value)
print(json.dumps(names))
)";

// Returns the parsed names, or an empty list with skip set when python or the module is missing. A
// failing script returns one sentinel entry instead of an empty list, so the comparison in the
// caller fails visibly.
QStringList runScript(const char* script, const QString& path, const QString& module, QString& skip)
{
    if (!QFile::exists(python)) {
        skip = QStringLiteral("Debian's python3 is not installed");
        return {};
    }
    QProcess probe;
    // Importing the module on its own tells a missing package apart from a failure of the script
    // itself.
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    probe.waitForFinished(30000);
    if (probe.exitCode() != 0) {
        skip = QStringLiteral("python module %1 is not installed (Debian package python3-%1)").arg(module);
        return {};
    }
    QProcess p;
    // The file path comes after the script and reaches it as sys.argv[1].
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
    p.waitForFinished(30000);
    if (p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {QStringLiteral("<parser failed>")};
    }
    QStringList out;
    // Output that is not a JSON array yields no elements here, and the caller's comparison then
    // fails.
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << v.toString();
    return out;
}

QStringList awkwardNames()
{
    // These names stress escaping: markup and quotes, a leading digit, a leading dash, a lone
    // dash, CSS punctuation, a backslash, accented Latin, a CJK character with an astral
    // character, and a tab.
    return {QStringLiteral("Sky"),
            QStringLiteral("Sky Blue"),
            QStringLiteral("<b>bold</b> & \"quoted\""),
            QStringLiteral("1st place"),
            QStringLiteral("-9 lives"),
            QStringLiteral("-"),
            QStringLiteral("a.b#c{d}:e;f"),
            QStringLiteral("back\\slash"),
            QString::fromUtf8("Gr\u00fcn \u00e9t\u00e9"),
            QString::fromUtf8("\u8272 \U0001F3A8"),
            QStringLiteral("tab\there")};
}

} // namespace

class tst_PeerParsers : public QObject {
    Q_OBJECT

private slots:
    void htmlParsesWithNames()
    {
        const QStringList names = awkwardNames();
        QList<TColor> colors;
        // Two colours more than names, so the last two have no name and fall back to numbered
        // ones.
        for (int i = 0; i < names.size() + 2; ++i)
            colors.append(MakeColor(i * 20, 255 - i * 20, i));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.html"));
        QVERIFY(ExportFile::Write(int(ExportFormat::Html), TExportList(colors, names), path).ok());
        QString skip;
        const QStringList parsed = runScript(htmlScript, path, QStringLiteral("html.parser"), skip);
        if (!skip.isEmpty())
            TV_MISSING_TOOL(qPrintable(skip));
        // With 11 names, the unnamed colours at 0-based indexes 11 and 12 are numbered by their
        // 1-based position: "Color 12" and "Color 13".
        const QStringList expected = names + QStringList{QStringLiteral("Color 12"), QStringLiteral("Color 13")};
        QCOMPARE(parsed, expected);
    }

    void cssParsesWithNames()
    {
        QStringList names = awkwardNames();
        names << QString(); // an unnamed favourite still gets a class
        QList<TColor> colors;
        // Twelve names, including the empty one, plus one colour without any name gives 13
        // colours.
        for (int i = 0; i < names.size() + 1; ++i)
            colors.append(MakeColor(i, i * 2, i * 3));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.css"));
        QVERIFY(ExportFile::Write(int(ExportFormat::Css), TExportList(colors, names), path).ok());
        QString skip;
        const QStringList parsed = runScript(cssScript, path, QStringLiteral("tinycss2"), skip);
        if (!skip.isEmpty())
            TV_MISSING_TOOL(qPrintable(skip));
        QStringList expected = names;
        // The empty name at index 11 becomes "Color12", the CSS form without a space, and the
        // colour past the names becomes "Color13".
        expected.last() = QStringLiteral("Color12");
        expected << QStringLiteral("Color13");
        QCOMPARE(parsed, expected);
    }
};

TV_REGISTER_TEST(tst_PeerParsers);

#include "tst_PeerParsers.moc"
