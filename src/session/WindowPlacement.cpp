/*
 * Places a window that has a stored position. StoredPosition reads top and left with a centred
 * fallback. KeepOnScreen then picks the screen the window overlaps most and clamps each axis into
 * that screen's area.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace {

long long overlapArea(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : (long long)i.width() * i.height();
}

// The start of a span of length `size` moved into [lo, lo + room).
int clampSpan(int start, int size, int lo, int room)
{
    // For example, size 800 in room 1920 at lo 0 allows starts 0..1120, so a start of 1500 becomes
    // 1120.
    if (size >= room)
        return lo;
    return std::clamp(start, lo, lo + room - size);
}

} // namespace

QPoint KeepOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    QRect target = screens.first();
    // best starts at 0 and the test is a strict >, so ties keep the earlier screen and no overlap
    // at all keeps the first screen.
    long long best = 0;
    for (const QRect& s : screens) {
        const long long area = overlapArea(frame, s);
        if (area > best) {
            best = area;
            target = s;
        }
    }
    return {clampSpan(frame.left(), frame.width(), target.left(), target.width()),
            clampSpan(frame.top(), frame.height(), target.top(), target.height())};
}

QPoint StoredPosition(const SettingsStore& settings, SettingKey topKey, SettingKey leftKey, QSize windowSize,
                      const QRect& screen, const QList<QRect>& screens)
{
    // The fallback is used only when the key is missing.
    const int top = settings.readInt(topKey, (screen.height() - windowSize.height()) / 2);
    const int left = settings.readInt(leftKey, (screen.width() - windowSize.width()) / 2);
    return KeepOnScreen(QRect(QPoint(left, top), windowSize), screens);
}
