#pragma once

#include "Ramp.h"
#include "TToolWindow.h"

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPaintBox;
class TStudioSession;
class TStudioViews;

// "Tints and Shades" (420 x 512): ramps of the base colour built in OKLCH.
// `cboMode` chooses between
//   0 "Tints and Shades": `txtSteps` colours (3..25) from lightness
//     `txtLight` to `txtDark`, turning through `txtHueShift` degrees;
//   1 "Contrast Ramp": for each ratio of `txtTargets` ("R1,R2,..."), the
//     colour of the base's hue and chroma nearest that WCAG ratio against the
//     background, on its darker or lighter side.
// The background (`cboBackground`: the favourites, White, Black) is the one
// the ratios and APCA Lc of the rows are taken against. The strip `pbRamp`
// shows a row per colour (its step, hex, oklch() text, ratio and Lc); a click
// on a row makes it the base colour, a drag of 10 pixels carries it to any
// colour drop target, and `cmdAddToFavs` adds the ramp to the favourites
// named after the base ("-50" ... "-950" for 11 colours, "-1" ... otherwise).
//
// The window follows the base colour and, while shown, the favourites. Its
// position and controls come from section Tints when it is built.
class TfrmTints : public TToolWindow {
    Q_OBJECT
public:
    TfrmTints(TStudioSession& session, TStudioViews& views, const SettingsStore& settings, QWidget* parent = nullptr);

    enum class Mode { Ramp = 0, Contrast = 1 };
    Mode mode() const;
    // The ramp shown: a colour per step or target (nothing for a target that
    // cannot be met), lightest first for a tint-and-shade ramp.
    const QList<std::optional<TColor>>& ramp() const { return m_ramp; }
    TColor background() const;
    // The row of the strip under a point, or -1.
    int rowAt(QPoint pos) const;

    // Tints/Top, Left and the controls, as the main window writes them at close.
    QList<QPair<SettingKey, QString>> closingSettings() const;

signals:
    // The ramp was rebuilt (the base colour, a control or the background changed).
    void rampChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillBackgrounds();
    void rebuild();
    void modeChanged();
    void addToFavorites();

    TStudioSession& m_session;
    TStudioViews& m_views;
    QComboBox* cboMode = nullptr;
    QComboBox* cboBackground = nullptr;
    QWidget* m_rampControls = nullptr;
    QWidget* m_contrastControls = nullptr;
    QSpinBox* txtSteps = nullptr;
    QDoubleSpinBox* txtLight = nullptr;
    QDoubleSpinBox* txtDark = nullptr;
    QSpinBox* txtHueShift = nullptr;
    QLineEdit* txtTargets = nullptr;
    TPaintBox* pbRamp = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdAddToFavs = nullptr;
    QList<std::optional<TColor>> m_ramp;
    QList<double> m_targets;
    // The chosen background: a favourite's position, or White / Black,
    // which stay chosen when the favourites change.
    int m_backgroundFavorite = -1;
    bool m_backgroundBlack = false;
    bool m_updating = false;
};
