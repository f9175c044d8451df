/*
 * Holds one studio session's colour state and turns each committed base colour into the working,
 * pending and wheel colours, emitting a signal at each stage so windows repaint from the session.
 * The constructor creates the favourites, history and scheme document as Qt children of the
 * session. It also routes the history's apply requests into SetBaseColor. setRybMode sets the
 * history's navigating flag around a re-apply, so that regenerating the wheel is not recorded as a
 * new step.
 */
#include "TStudioSession.h"

#include "HSLUtils.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TSchemeDocument.h"

#include <algorithm>

TStudioSession::TStudioSession(QObject* parent)
    : QObject(parent)
    , m_favorites(new TFavoritesList(this))
    , m_history(new TColorHistory(this))
    , m_document(new TSchemeDocument(this))
{
    // A history step being applied goes through the same SetBaseColor path as any other colour.
    connect(m_history, &TColorHistory::applyRequested, this, &TStudioSession::SetBaseColor);
}

TStudioSession::~TStudioSession() = default;

void TStudioSession::SetBaseColor(TColor color)
{
    // Keeps only the low 24 bits, so 0x01FF6600 becomes 0xFF6600; every stored colour is then a
    // plain RGB value.
    color = ColorFromValue(ColorValue(color) & 0xFFFFFF);
    // m_wheel[0] is the committed base colour, so this skips re-applying the same colour once the
    // window is shown.
    if (color == m_wheel[0] && m_shown && !m_history->isNavigating())
        return;
    m_history->baseColorSet(color); // records unless a history step is applied; clears the flag

    // m_working is set without workingColorChanged here; baseColorCommitted takes its place.
    // settleWorkingColor then emits workingColorChanged only when the regenerated m_wheel[0]
    // differs from color.
    m_working = color;
    emit baseColorCommitted(color);
    m_wheel = Workspace::GenerateWheelColors(m_working, m_ryb);
    emit wheelColorsChanged(m_wheel);
    m_pending = color;
    settleWorkingColor();
    emit baseColorSet(color);
}

void TStudioSession::setWorkingColor(TColor color)
{
    if (color == m_working)
        return;
    m_working = color;
    emit workingColorChanged(color);
}

void TStudioSession::settleWorkingColor()
{
    setWorkingColor(m_wheel[0]);
}

void TStudioSession::setRybMode(bool ryb)
{
    if (ryb == m_ryb)
        return;
    m_ryb = ryb;
    emit rybModeChanged(ryb);
    // With an empty history no base colour has been applied yet, so there is nothing to
    // regenerate.
    if (m_history->count() == 0)
        return; // no base colour yet: the first one is generated in this mode
    // Re-applied without a history record, regenerated in the new mode.
    m_history->setNavigating(true);
    SetBaseColor(m_wheel[0]);
    m_history->setNavigating(false);
}

void TStudioSession::setWebSnapMode(int mode)
{
    // For example, 2 or -1 becomes 0.
    mode = mode == 1 ? 1 : 0;
    if (mode == m_snapMode)
        return;
    m_snapMode = mode;
    emit webSnapModeChanged(mode);
}

void TStudioSession::setVisionMode(int mode)
{
    // The comparison uses the mapper's mode, so two inputs it maps to the same mode emit nothing.
    const TDisplayMapper display(mode);
    if (display.mode() == m_display.mode())
        return;
    m_display = display;
    emit visionModeChanged(m_display);
}

void TStudioSession::setSteps(int lightStep, int saturationStep)
{
    // Stored as given, with no range check and no signal.
    m_lightStep = lightStep;
    m_satStep = saturationStep;
}

void TStudioSession::adjustBase(int saturationPercent, int lightnessPercent)
{
    double h, s, l;
    HSLUtils::RGBToHSL(m_working, h, s, l);
    // Starts from the working colour, not the base colour. For example, s = 0.95 with +10 gives
    // 1.05, which is clamped to 1.0.
    s = double(std::clamp(s + saturationPercent / 100.0L, 0.0L, 1.0L));
    l = double(std::clamp(l + lightnessPercent / 100.0L, 0.0L, 1.0L));
    SetBaseColor(HSLUtils::HSLToRGB(h, s, l));
}

bool TStudioSession::isModified() const
{
    // Only the favourites decide this; the base colour and the modes do not.
    return m_favorites->isModified();
}
