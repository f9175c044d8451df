/*
 * Gives a colour control a screen-reader name built from a label and the colour's hex code, and
 * tells assistive technology when that name changes.
 */
#include "SpokenColor.h"

#include "HSLUtils.h"

#include <QAccessible>
#include <QWidget>

void SetSpokenColor(QWidget* control, const QString& what, TColor color)
{
    const QString name = what + QStringLiteral(", #") + HSLUtils::ColorToHex(color);
    // An unchanged name returns early, so repeating the same colour sends no NameChanged event.
    if (control->accessibleName() == name)
        return;
    control->setAccessibleName(name);
    QAccessibleEvent changed(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
