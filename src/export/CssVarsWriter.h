#pragma once

#include "TExportList.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A style sheet of CSS custom properties, UTF-8 with CR LF line ends:
//   @charset "UTF-8";
//   :root {
//     --<name>: #rrggbb;     per colour, in list order
//   }
// or, with the OKLCH values, "--<name>: oklch(L% C H);" (OkColor::CssOklch,
// which reads back to the same 8-bit colour).
// The name is the colour's export name (a favourite's own, else "Color"
// and its number, as for the CSS classes) made a custom-property name by
// PropertyName(); a name given twice takes "-2", "-3"... so that every
// colour keeps its own property.
namespace CssVarsWriter {

enum class Values { Hex, Oklch };

QByteArray Bytes(const TExportList& list, Values values = Values::Hex);
bool Write(QIODevice& device, const TExportList& list, Values values = Values::Hex);

// "--" and the name with every character outside [A-Za-z0-9_-] and below
// U+0080 escaped: control characters (line breaks included) as "\<hex> ",
// the others with a backslash; NUL and a lone surrogate (which UTF-8 cannot
// hold) become U+FFFD, as a CSS reader takes them. Reading the property
// back and decoding its escapes gives the name again.
QString PropertyName(const QString& name);

} // namespace CssVarsWriter
