#pragma once

#include <QString>

// A tooltip that shows `text` letter for letter. Qt shows a tooltip whose
// text looks like HTML as rich text, so a favourite or guide colour named
// "<img src=...>" would draw the picture it names: such a text is escaped
// and kept on its lines; any other text is returned as it is.
QString PlainToolTip(const QString& text);
