// Palette files: colors, convert.
#include "CliCommand.h"

#include "CssVarsWriter.h"
#include "ExportFile.h"
#include "ExportFormat.h"
#include "PaletteFile.h"
#include "SafeFile.h"
#include "TExportList.h"

#include <QFileInfo>

namespace {

const QString cssVarsOption = QStringLiteral("--css-vars");

// Takes the --css-vars option out of the arguments; true when it was there.
bool takeCssVars(QStringList& args)
{
    // removeAll takes out every copy, so a repeated flag still counts once as true.
    return args.removeAll(cssVarsOption) > 0;
}

CliStatus runColors(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    // The result is ignored because the reader treats .css the same either way.
    takeCssVars(args); // .css is read as custom properties with or without it
    if (args.size() != 1)
        return CliStatus::fail(QStringLiteral("usage: colors [--css-vars] FILE"));
    const PaletteFileResult r = PaletteFile::Read(args.first());
    if (!r.ok())
        return CliStatus::fail(r.message);
    // The notice goes to stderr, so stdout carries only the colour lines.
    if (!r.notice.isEmpty())
        err << "tintvale colors: " << r.notice << '\n';
    for (qsizetype i = 0; i < r.colors.size(); ++i) {
        out << FormatColor(r.colors[i]);
        // When there are fewer names than colours, the later colours are printed without a tab.
        if (i < r.names.size())
            out << '\t' << r.names[i];
        out << '\n';
    }
    return CliStatus::ok();
}

CliStatus runConvert(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList args = arguments;
    const bool cssVars = takeCssVars(args);
    // --oklch is taken out wherever it stands, like --css-vars.
    const bool oklch = args.removeAll(QStringLiteral("--oklch")) > 0;
    if (args.size() != 2)
        return CliStatus::fail(QStringLiteral("usage: convert [--css-vars [--oklch]] IN OUT"));
    if (oklch && !cssVars)
        return CliStatus::fail(QStringLiteral("--oklch goes with --css-vars"));
    // The output format comes from OUT's extension; a negative value means an unknown one.
    int format = ExportFormatForPath(args[1]);
    if (format < 0)
        return CliStatus::fail(QStringLiteral("unknown output type \"%1\" (expected .html, .css, .gif, .aco, .ai, "
                                              ".acf, .txt, .act, .gpl, .ase or .tokens.json)")
                                   .arg(args[1]));
    if (cssVars) {
        if (format != int(ExportFormat::Css))
            return CliStatus::fail(QStringLiteral("--css-vars needs a .css output, not \"%1\"").arg(args[1]));
        // --css-vars changes a .css output from classes to custom properties.
        format = int(ExportFormat::CssVars);
    }
    // IN is read only after every argument check has passed, so a bad OUT fails without reading
    // IN.
    const PaletteFileResult in = PaletteFile::Read(args[0]);
    if (!in.ok())
        return CliStatus::fail(in.message);
    if (!in.notice.isEmpty())
        err << "tintvale convert: " << in.notice << '\n';
    // The input's colours stand for the favourites group alone: named
    // colours keep their names, the others are numbered.
    const TExportList list(in.colors, in.names);
    if (oklch) {
        // OKLCH values go through CssVarsWriter and SafeFile directly, not ExportFile::Write. A
        // write failure is reported as CreateFailed, using the detail when there is one and the
        // general text otherwise.
        const FileResult saved = SafeFile::SaveBytes(args[1], CssVarsWriter::Bytes(list, CssVarsWriter::Values::Oklch));
        if (!saved.ok())
            return CliStatus::failedWork(ExportErrorText(ExportError::CreateFailed, QFileInfo(args[1]).absoluteFilePath(),
                                                         saved.detail.isEmpty() ? saved.text() : saved.detail));
        return CliStatus::ok();
    }
    const ExportResult r = ExportFile::Write(format, list, args[1]);
    // OUT could not be written (full disk, I/O error, not a regular file):
    // the command's own failure, exit 1; the earlier OUT is left as it was.
    if (r.error == ExportError::CreateFailed)
        return CliStatus::failedWork(r.message);
    // Any other export error counts as bad input and exits with 2.
    if (!r.ok())
        return CliStatus::fail(r.message);
    // Colours the format could not hold are only a warning on stderr; the exit code stays 0.
    if (r.leftOut > 0)
        err << "tintvale convert: " << ExportFile::LeftOutText(r.leftOut) << '\n';
    return CliStatus::ok();
}

// The colors and convert commands register the same way, during static initialisation.
const CliRegistrar colors({"colors", "[--css-vars] FILE",
                           "print the colours of a palette file (.tv, .aco, .act, .gif, .gpl, .ase, .tokens.json, "
                           "and .css custom properties), one a line, with <TAB>name where the file has names",
                           runColors});
const CliRegistrar convert({"convert", "[--css-vars [--oklch]] IN OUT",
                            "write the colours of IN to OUT in the format its extension names (.html, .css, "
                            ".gif, .aco, .ai, .acf, .txt, .act, .gpl, .ase, .tokens.json); with --css-vars a .css "
                            "OUT holds custom properties (:root { --name: #rrggbb; }) instead of classes, with --oklch "
                            "their values as oklch()",
                            runConvert});

} // namespace
