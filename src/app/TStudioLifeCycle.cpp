/*
 * Restores the studio session and the main window's settings from the settings store at start-up,
 * and writes them back at close. Both steps work on the same two things: the session, held by
 * reference, and the SettingsStore copy taken at construction. start fills the session directly
 * and returns what only the window uses, with any session-file error as a message rather than
 * showing it. close saves the session file before the settings and returns the error text for the
 * caller to show.
 */
#include "TStudioLifeCycle.h"

#include "FavoritesError.h"
#include "SchemeFile.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TSchemeDocument.h"
#include "TStudioSession.h"
#include "WindowPlacement.h"

#include <QFileInfo>

TStudioLifeCycle::TStudioLifeCycle(TStudioSession& session, SettingsStore settings)
    : m_session(session)
    , m_settings(std::move(settings))
{
}

// The session file sits in the same folder as the settings file, so changing where settings live
// also moves the session file.
QString TStudioLifeCycle::sessionFilePath() const
{
    return SessionFilePath(QFileInfo(m_settings.filePath()).absolutePath());
}

TStudioLifeCycle::StartUp TStudioLifeCycle::start(QSize windowSize, QRect screen, const QList<QRect>& screens)
{
    StartUp out;
    TWindowSettings& w = out.window;
    m_session.setWebSnapMode(m_settings.readInt(SettingKey::WebsafeMode));
    const int blindness = m_settings.readInt(SettingKey::Blindness);
    // Out-of-range values fall back to 0: a stored 9 or -1 both give 0, while 8 is kept.
    m_session.setVisionMode(blindness < 0 || blindness > 8 ? 0 : blindness);
    const int palette = m_settings.readInt(SettingKey::Palette);
    w.palette = palette < 0 || palette > 2 ? 0 : palette;
    m_session.setRybMode(m_settings.readBool(SettingKey::RYBMode));
    // Only 0 selects the wheel; any other stored value means swatches. close writes the value back
    // as 0 or 1.
    w.wheelStyle = m_settings.readInt(SettingKey::WheelStyle) == 0;

    // Only the low 24 bits are kept, so a stored value with high bits set still gives a valid RGB
    // colour: -1 reads as 0xFFFFFFFF and becomes 0xFFFFFF.
    m_session.SetBaseColor(ColorFromValue(std::uint32_t(m_settings.readInt(SettingKey::MainBaseColor)) & 0xFFFFFF));

    w.position = StoredPosition(m_settings, SettingKey::MainTop, SettingKey::MainLeft, windowSize, screen, screens);
    w.selectedTab = m_settings.readInt(SettingKey::MainSelectedTab);
    w.onTop = m_settings.readBool(SettingKey::OnTop);

    if (m_settings.readBool(SettingKey::RememberScheme)) {
        // The favourites are loaded before the steps and name styles are applied, and a failure
        // only adds a message, so start-up carries on with whatever the document holds.
        const FavoritesError e = m_session.document().loadSession(sessionFilePath(), m_session.favorites());
        if (e != FavoritesError::None)
            out.messages << FavoritesErrorText(e);
    }

    // A blank or non-numeric step text gives toInt's 0, so the session receives 0 rather than an
    // error.
    m_session.setSteps(m_settings.readString(SettingKey::LInc).trimmed().toInt(),
                       m_settings.readString(SettingKey::SInc).trimmed().toInt());
    int caption = m_settings.readInt(SettingKey::FavCaption);
    // Only values above 2 are reset: a stored 3 becomes 0.
    if (caption > 2)
        caption = 0;
    TFavoritesList& favorites = m_session.favorites();
    favorites.setNameStyle(caption);
    favorites.setExpandedStyle(m_settings.readBool(SettingKey::FavStyleExp));
    w.deleteWarning = m_settings.readBool(SettingKey::FavDelWarn);

    m_session.history().DisableNavigation();
    // This runs last, after the base colour and the session file may have changed the working
    // colour, so the pending colour matches what the window will show.
    m_session.setPendingColor(m_session.WorkingColor());
    return out;
}

bool TStudioLifeCycle::closeNeedsQuestion() const
{
    return m_settings.readBool(SettingKey::FavExitWarn) && m_session.isModified();
}

QString TStudioLifeCycle::close(const TWindowSettings& w)
{
    // The favourites first: when the desktop session ends, the process may
    // be given little time, and the settings matter less than the scheme.
    QString error;
    if (m_settings.readBool(SettingKey::RememberScheme)) {
        const FavoritesError e
            = m_session.document().saveSession(sessionFilePath(), m_session.favorites(), m_session.baseColor());
        if (e != FavoritesError::None)
            error = FavoritesErrorText(e);
    }
    const auto number = [](int v) { return QString::number(v); };
    // The tool windows' keys go first in the list, and writeAll receives the whole list in one
    // call.
    QList<QPair<SettingKey, QString>> values = w.tools;
    // The working colour, not the base colour saved in the session file, is stored under
    // MainBaseColor, and start reads it back as the base colour. WheelStyle is stored inverted: a
    // true wheelStyle writes 0.
    values << QPair{SettingKey::MainTop, number(w.position.y())} << QPair{SettingKey::MainLeft, number(w.position.x())}
           << QPair{SettingKey::MainBaseColor, number(int(ColorValue(m_session.WorkingColor())))}
           << QPair{SettingKey::MainSelectedTab, number(w.selectedTab)}
           << QPair{SettingKey::RYBMode, number(m_session.rybMode() ? 1 : 0)}
           << QPair{SettingKey::WheelStyle, number(w.wheelStyle ? 0 : 1)}
           << QPair{SettingKey::OnTop, number(w.onTop ? 1 : 0)}
           << QPair{SettingKey::Blindness, number(m_session.visionMode())};
    m_settings.writeAll(values);
    // Empty when RememberScheme is off or the session file was saved; the settings are written
    // either way.
    return error;
}
