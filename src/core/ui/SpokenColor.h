#pragma once

#include "TColor.h"

#include <QString>

class QWidget;

// What a screen reader says for a colour control: "<what>, #RRGGBB" (for
// example "Mixed color 3, #C04000"); the reader is told of the change.
void SetSpokenColor(QWidget* control, const QString& what, TColor color);
