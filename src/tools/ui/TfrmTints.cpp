/*
 * Builds the "Tints and Shades" tool window, which lists a ramp of colours derived from the
 * session's base colour. In Ramp mode they come from TintRamp using steps, light, dark and hue
 * shift. In Contrast mode they come from ContrastRamp against a chosen background; each target
 * there may be unmet and then shows as an empty row. Every control change, base-colour change and
 * background choice goes through rebuild, which refills m_ramp, the status line and the button
 * state, repaints the strip and emits rampChanged. While m_updating is set, rebuild and the
 * background handler do nothing; this lets the constructor and fillBackgrounds set controls
 * without rebuilding midway or overwriting the kept background choice. The controls are read from
 * settings at construction and written back by closingSettings.
 */
#include "TfrmTints.h"

#include "Analyzer.h"
#include "ColorText.h"
#include "Contrast.h"
#include "HSLUtils.h"
#include "OkColor.h"
#include "TFavoritesList.h"
#include "TPaintBox.h"
#include "TSwatchGesture.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "paint/QtColor.h"
#include "paint/SystemColors.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>

namespace {

// Window width; the window is 112 + 360 + 40 = 512 pixels high.
constexpr int kWidth = 420;
// The strip starts below the mode row and the mode-specific controls, which sit at y 80 and are 26
// pixels high.
constexpr int kStripTop = 112;
constexpr int kStripHeight = 360;
constexpr int kHeaderHeight = 18;
// Left edges of the strip's columns: step, hex, oklch(), ratio, APCA Lc.
constexpr int kColumns[5] = {6, 52, 112, 298, 346};

// What one row of the strip shows.
struct Row {
    std::optional<TColor> color;
    QString texts[5];
};

// Rows share the 342 pixels below the header by integer division: 11 rows get 31 pixels each and
// use 341, leaving one pixel line at the bottom. A count of 0 returns the full height, which
// avoids dividing by zero.
int rowHeight(int count) { return count > 0 ? (kStripHeight - kHeaderHeight) / count : kStripHeight; }

// The strip: a header line of column titles on the face colour, then a row
// per colour filled with it, its texts in black or white, whichever reads
// better on it; a target that cannot be met is a face-coloured row that says so.
void renderStrip(QPainter& p, QSize size, const QList<Row>& rows, const QFont& font)
{
    p.fillRect(QRect(QPoint(), size), ToQColor(SystemColors::BtnFace));
    p.setFont(font);
    p.setPen(ToQColor(SystemColors::WindowText));
    static const char* const titles[5] = {"Step", "Hex", "OKLCH", "Ratio", "APCA Lc"};
    for (int c = 0; c < 5; ++c)
        p.drawText(QRect(kColumns[c], 0, size.width(), kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QLatin1String(titles[c]));
    const int h = rowHeight(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QRect box(0, kHeaderHeight + i * h, size.width(), h);
        const Row& row = rows[i];
        TColor ink = SystemColors::BtnShadow;
        if (row.color) {
            // The last pixel line of each row is left in the face colour as a separator; the texts
            // get h - 1 pixels to match.
            p.fillRect(box.adjusted(0, 0, 0, -1), ToQColor(*row.color));
            // Ink is whichever of black and white has the higher WCAG contrast ratio with the row
            // colour; a tie picks black. An unmet row keeps the shadow ink on the face colour.
            ink = Tools::ContrastRatio(*row.color, clBlack) >= Tools::ContrastRatio(*row.color, clWhite) ? clBlack : clWhite;
        }
        p.setPen(ToQColor(ink));
        for (int c = 0; c < 5; ++c)
            p.drawText(QRect(kColumns[c], box.top(), size.width() - kColumns[c], h - 1), Qt::AlignLeft | Qt::AlignVCenter,
                       row.texts[c]);
    }
}

// For example, 4.5 gives "4.5:1".
QString targetText(double ratio) { return QString::number(ratio) + QStringLiteral(":1"); }

} // namespace

TfrmTints::TfrmTints(TStudioSession& session, TStudioViews& views, const SettingsStore& settings, QWidget* parent)
    : TToolWindow(QStringLiteral("TfrmTints"), QStringLiteral("Tints and Shades"),
                  QSize(kWidth, kStripTop + kStripHeight + 40), parent)
    , m_session(session)
    , m_views(views)
{
    addHeaderBand(this, QStringLiteral("tbTints"), QStringLiteral("Tints, shades and contrast steps of the base color, built in OKLCH"))
        ->setGeometry(0, 0, kWidth, 45);

    auto label = [this](const QString& text, QWidget* parent, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->move(x, y);
        return l;
    };
    label(QStringLiteral("Mode:"), this, 8, 55);
    cboMode = new QComboBox(this);
    cboMode->setObjectName(QStringLiteral("cboMode"));
    // Index 0 is Ramp and index 1 is Contrast, as mode() reads them.
    cboMode->addItems({QStringLiteral("Tints and Shades"), QStringLiteral("Contrast Ramp")});
    cboMode->setGeometry(50, 52, 150, 21);
    label(QStringLiteral("Background:"), this, 212, 55);
    cboBackground = new QComboBox(this);
    cboBackground->setObjectName(QStringLiteral("cboBackground"));
    cboBackground->setGeometry(282, 52, kWidth - 8 - 282, 21);

    // The ramp and contrast control rows share one place; modeChanged shows exactly one of them.
    m_rampControls = new QWidget(this);
    m_rampControls->setGeometry(0, 80, kWidth, 26);
    label(QStringLiteral("Steps:"), m_rampControls, 8, 5);
    txtSteps = new QSpinBox(m_rampControls);
    txtSteps->setObjectName(QStringLiteral("txtSteps"));
    txtSteps->setRange(Tools::kMinRampSteps, Tools::kMaxRampSteps);
    txtSteps->setGeometry(50, 2, 50, 21);
    label(QStringLiteral("Light:"), m_rampControls, 110, 5);
    txtLight = new QDoubleSpinBox(m_rampControls);
    txtLight->setObjectName(QStringLiteral("txtLight"));
    txtLight->setGeometry(146, 2, 58, 21);
    label(QStringLiteral("Dark:"), m_rampControls, 212, 5);
    txtDark = new QDoubleSpinBox(m_rampControls);
    txtDark->setObjectName(QStringLiteral("txtDark"));
    txtDark->setGeometry(244, 2, 58, 21);
    for (QDoubleSpinBox* box : {txtLight, txtDark}) {
        box->setRange(0, 1);
        box->setDecimals(2);
        box->setSingleStep(0.01);
    }
    label(QStringLiteral("Hue shift:"), m_rampControls, 310, 5);
    txtHueShift = new QSpinBox(m_rampControls);
    txtHueShift->setObjectName(QStringLiteral("txtHueShift"));
    txtHueShift->setRange(-360, 360);
    txtHueShift->setGeometry(364, 2, kWidth - 8 - 364, 21);

    m_contrastControls = new QWidget(this);
    m_contrastControls->setGeometry(0, 80, kWidth, 26);
    label(QStringLiteral("Targets:"), m_contrastControls, 8, 5);
    txtTargets = new QLineEdit(m_contrastControls);
    txtTargets->setObjectName(QStringLiteral("txtTargets"));
    txtTargets->setToolTip(QStringLiteral("WCAG contrast ratios from 1 to 21, separated by commas"));
    txtTargets->setGeometry(60, 2, kWidth - 8 - 60, 21);

    pbRamp = new TPaintBox(QStringLiteral("pbRamp"), this);
    pbRamp->setGeometry(0, kStripTop, kWidth, kStripHeight);
    // Rows are rebuilt from m_ramp at every paint. In Contrast mode the step column shows the
    // target; QList::value gives 0 for an index past m_targets. In Ramp mode it shows
    // RampNameSuffix without its first character.
    pbRamp->setRenderer([this](QPainter& p, const QSize& size) {
        const bool contrast = mode() == Mode::Contrast;
        const TColor bg = background();
        QList<Row> rows;
        rows.reserve(m_ramp.size());
        for (qsizetype i = 0; i < m_ramp.size(); ++i) {
            Row row;
            row.color = m_ramp[i];
            row.texts[0] = contrast ? targetText(m_targets.value(i)) : Tools::RampNameSuffix(i, m_ramp.size()).mid(1);
            if (const auto c = m_ramp[i]) {
                row.texts[1] = ColorText::HashHexText(*c);
                row.texts[2] = ColorText::OklchText(*c);
                row.texts[3] = Tools::ContrastRatioText(Tools::ContrastRatio(*c, bg));
                row.texts[4] = Tools::ApcaContrastText(Tools::ApcaContrast(*c, bg));
            } else {
                // An unmet target puts its message in the hex column, and the other columns stay
                // empty.
                row.texts[1] = QStringLiteral("cannot be met on this side of the background");
            }
            rows << row;
        }
        renderStrip(p, size, rows, font());
    });
    // Picking goes through rowAt. The header, the area outside the rows and unmet rows all give no
    // colour, so nothing can be clicked or dragged from them.
    new TSwatchGesture(pbRamp, m_session, m_views, [this](QPoint pos) -> std::optional<TColor> {
        const int row = rowAt(pos);
        return row >= 0 ? m_ramp[row] : std::nullopt;
    }, QStringLiteral("tints"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setGeometry(8, kStripTop + kStripHeight + 12, 316, 16);
    cmdAddToFavs = new QPushButton(QStringLiteral("Add to Favs"), this);
    cmdAddToFavs->setObjectName(QStringLiteral("cmdAddToFavs"));
    cmdAddToFavs->setGeometry(kWidth - 8 - 86, kStripTop + kStripHeight + 8, 86, 24);
    connect(cmdAddToFavs, &QPushButton::clicked, this, &TfrmTints::addToFavorites);

    // The stored controls; a value the controls cannot hold falls back to its default.
    const auto storedReal = [&settings](SettingKey key) {
        bool ok = false;
        const double v = settings.readString(key).toDouble(&ok);
        // Only a number from 0 to 1 is kept; anything else, unreadable text included, uses the
        // setting's default text.
        return ok && v >= 0 && v <= 1 ? v : QString::fromLatin1(SettingDefinition(key).defaultText).toDouble();
    };
    {
        // With m_updating set, the rebuild that fillBackgrounds ends with returns early; the first
        // real rebuild comes from modeChanged after the guard is restored.
        QScopedValueRollback guard(m_updating, true);
        // Only a stored 1 selects Contrast; every other value gives Ramp.
        cboMode->setCurrentIndex(settings.readInt(SettingKey::TintsMode) == 1 ? 1 : 0);
        const int steps = settings.readInt(SettingKey::TintsSteps);
        // A step count outside the spin box's range falls back to 11.
        txtSteps->setValue(steps >= Tools::kMinRampSteps && steps <= Tools::kMaxRampSteps ? steps : 11);
        txtLight->setValue(storedReal(SettingKey::TintsLight));
        txtDark->setValue(storedReal(SettingKey::TintsDark));
        txtHueShift->setValue(settings.readInt(SettingKey::TintsHueShift));
        // The targets are stored as text and parsed in rebuild, so an invalid list comes back as
        // it was typed.
        txtTargets->setText(settings.readString(SettingKey::TintsTargets));
        fillBackgrounds();
    }
    connect(cboMode, &QComboBox::currentIndexChanged, this, &TfrmTints::modeChanged);
    connect(cboBackground, &QComboBox::currentIndexChanged, this, [this](int i) {
        // QComboBox reports index -1 when it is cleared, and fillBackgrounds sets m_updating while
        // it refills, so neither case changes the kept choice.
        if (m_updating || i < 0)
            return;
        // The list holds the favourites and then White and Black. With 3 favourites the count is
        // 5, so index 3 is White and index 4 is Black.
        const int favorites = cboBackground->count() - 2;
        m_backgroundBlack = i == favorites + 1;
        m_backgroundFavorite = i < favorites ? i : -1;
        rebuild();
    });
    connect(txtSteps, &QSpinBox::valueChanged, this, &TfrmTints::rebuild);
    connect(txtLight, &QDoubleSpinBox::valueChanged, this, &TfrmTints::rebuild);
    connect(txtDark, &QDoubleSpinBox::valueChanged, this, &TfrmTints::rebuild);
    connect(txtHueShift, &QSpinBox::valueChanged, this, &TfrmTints::rebuild);
    connect(txtTargets, &QLineEdit::textChanged, this, &TfrmTints::rebuild);
    connect(&m_session, &TStudioSession::baseColorSet, this, &TfrmTints::rebuild);
    connect(&m_session.favorites(), &TFavoritesList::changed, this, [this] {
        // A hidden window skips refilling; showEvent refills it before it appears.
        if (isVisible())
            fillBackgrounds();
    });
    // Shows the controls for the stored mode and builds the first ramp.
    modeChanged();
    placeFromSettings(settings, SettingKey::TintsTop, SettingKey::TintsLeft);
}

TfrmTints::Mode TfrmTints::mode() const
{
    return cboMode->currentIndex() == 1 ? Mode::Contrast : Mode::Ramp;
}

TColor TfrmTints::background() const
{
    if (m_backgroundBlack)
        return clBlack;
    const TFavoritesList& favorites = m_session.favorites();
    // The index is checked against the current count, because the favourites can shrink after the
    // list was filled; a missing favourite falls back to White.
    if (m_backgroundFavorite >= 0 && m_backgroundFavorite < favorites.count())
        return favorites.at(m_backgroundFavorite).Color;
    return clWhite;
}

int TfrmTints::rowAt(QPoint pos) const
{
    const int count = int(m_ramp.size());
    // This mirrors the layout of renderStrip. With 11 rows of 31 pixels, y 80 gives (80 - 18) / 31
    // = row 2, and y 359 gives 341 / 31 = 11, which is past the last row and so returns -1 (the
    // unused bottom line).
    if (pos.x() < 0 || pos.x() >= kWidth || pos.y() < kHeaderHeight || count == 0)
        return -1;
    const int row = (pos.y() - kHeaderHeight) / rowHeight(count);
    return row < count ? row : -1;
}

void TfrmTints::showEvent(QShowEvent* event)
{
    // The list is refilled before the window shows, because favourite changes are skipped while it
    // is hidden.
    fillBackgrounds();
    TToolWindow::showEvent(event);
}

// The background list from the favourites, keeping the choice: the same
// favourite position (White when it is gone), or White or Black.
void TfrmTints::fillBackgrounds()
{
    // The entries are the favourites followed by two more entries, White and Black.
    const QList<Tools::AnalyzerEntry> entries = Tools::AnalyzerBackgrounds(m_session.favorites().entries());
    const int favorites = int(entries.size()) - 2;
    // A chosen favourite past the new list's favourites is dropped, so the choice becomes White.
    if (m_backgroundFavorite >= favorites)
        m_backgroundFavorite = -1;
    {
        // QScopedValueRollback restores the earlier value. Inside the constructor's guard
        // m_updating therefore stays set, and the rebuild below still returns early.
        QScopedValueRollback guard(m_updating, true);
        cboBackground->clear();
        for (const Tools::AnalyzerEntry& e : entries) {
            QPixmap swatch(12, 12);
            swatch.fill(ToQColor(e.color));
            cboBackground->addItem(QIcon(swatch), e.name);
        }
        // Restores the kept choice: Black at the last index, a chosen favourite at its position,
        // and otherwise White.
        cboBackground->setCurrentIndex(m_backgroundBlack ? favorites + 1
                                       : m_backgroundFavorite >= 0 ? m_backgroundFavorite
                                                                   : favorites);
    }
    rebuild();
}

void TfrmTints::modeChanged()
{
    const bool contrast = mode() == Mode::Contrast;
    m_rampControls->setVisible(!contrast);
    m_contrastControls->setVisible(contrast);
    rebuild();
}

void TfrmTints::rebuild()
{
    if (m_updating)
        return;
    const TColor base = m_session.baseColor();
    m_ramp.clear();
    QString status;
    if (mode() == Mode::Ramp) {
        const Tools::RampOptions options{txtSteps->value(), txtLight->value(), txtDark->value(),
                                         double(txtHueShift->value())};
        for (TColor c : Tools::TintRamp(base, options))
            m_ramp << c;
        // Empty targets make the strip's step column show ramp names.
        m_targets.clear();
    } else {
        QString error;
        const auto targets = Tools::ParseContrastTargets(txtTargets->text(), error);
        // A list that does not parse gives no targets and so an empty ramp, and its error becomes
        // the status.
        m_targets = targets.value_or(QList<double>());
        const TColor bg = background();
        m_ramp = Tools::ContrastRamp(base, bg, m_targets);
        // Unmet targets are the rows ContrastRamp left without a colour.
        const auto unmet = std::count(m_ramp.begin(), m_ramp.end(), std::nullopt);
        if (!targets)
            status = error;
        else if (unmet > 0)
            status = QStringLiteral("%1 of %2 targets cannot be met on the %3 side")
                         .arg(unmet)
                         .arg(m_targets.size())
                         .arg(Tools::ContrastOnDarkerSide(bg) ? QStringLiteral("darker") : QStringLiteral("lighter"));
    }
    lblStatus->setText(status);
    // The button is enabled only when at least one row has a colour, so an empty ramp or one where
    // every target is unmet disables it.
    cmdAddToFavs->setEnabled(std::any_of(m_ramp.begin(), m_ramp.end(), [](const auto& c) { return c.has_value(); }));
    pbRamp->renderNow();
    emit rampChanged();
}

void TfrmTints::addToFavorites()
{
    TFavoritesList& favorites = m_session.favorites();
    const QString name = Tools::RampBaseName(favorites, m_session.baseColor());
    // The favourites list is only revealed when at least one colour was added.
    const qsizetype added = Tools::AddRampToFavorites(favorites, m_ramp, name);
    if (added > 0)
        m_views.revealAdded(added);
}

QList<QPair<SettingKey, QString>> TfrmTints::closingSettings() const
{
    // The same keys the constructor reads, each control written as text.
    return positionSettings(SettingKey::TintsTop, SettingKey::TintsLeft)
           << QPair{SettingKey::TintsMode, QString::number(cboMode->currentIndex())}
           << QPair{SettingKey::TintsSteps, QString::number(txtSteps->value())}
           << QPair{SettingKey::TintsLight, QString::number(txtLight->value())}
           << QPair{SettingKey::TintsDark, QString::number(txtDark->value())}
           << QPair{SettingKey::TintsHueShift, QString::number(txtHueShift->value())}
           << QPair{SettingKey::TintsTargets, txtTargets->text()};
}
