/*
 * Builds the mixer window. It has two ends, each made of a TMixEndSwatch, three TChannelBar
 * sliders and three digit boxes, and a strip of mixed swatches that Tools::BuildMixColors makes
 * from the two end colours, the step count and the path. The digit boxes hold each end's value.
 * Every change, whether typed, from a bar, from a drop or from setStartColor or setEndColor, ends
 * in setEndFromBoxes, which reads all three boxes, updates the swatch and the bars and calls
 * rebuild. rebuild refills m_mixed, keeps the keyboard swatch in range, repaints and emits
 * mixedColorsChanged. The strip takes mouse gestures through TSwatchGesture and keys through the
 * event filter.
 */
#include "TfrmMixer.h"

#include "BaseColumnPicture.h"
#include "HSLUtils.h"
#include "SpokenColor.h"
#include "TChannelBar.h"
#include "TFavoritesList.h"
#include "TPaintBox.h"
#include "TSwatchGesture.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "ToolPictures.h"
#include "paint/ColorMime.h"
#include "paint/DevicePicture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

#include <algorithm>
#include <QSlider>
#include <QToolButton>

namespace {
// Channel 0 is red, 1 is green and any other value is blue.
int channelOf(TColor c, int channel)
{
    return channel == 0 ? RedOf(c) : channel == 1 ? GreenOf(c) : BlueOf(c);
}
} // namespace

TMixEndSwatch::TMixEndSwatch(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(149, 50);
    setAcceptDrops(true);
    // The opaque-paint attribute tells Qt the image covers the whole widget, so no background is
    // painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMixEndSwatch::setColor(TColor color)
{
    m_color = color;
    m_dirty = true;
    // The spoken label depends on the object name: buildEnd names the start swatch pbBase and the
    // end swatch pbBase2.
    SetSpokenColor(this, objectName() == QLatin1String("pbBase") ? QStringLiteral("Start color") : QStringLiteral("End color"),
                   color);
    update();
}

const QImage& TMixEndSwatch::image()
{
    // Redraws after a colour change, or when the cached image no longer fits the size or device
    // pixel ratio, for example on a screen with another scale. Otherwise each paint reuses the
    // cached image.
    if (m_dirty || !DevicePicture::Fits(m_image, size(), devicePixelRatioF())) {
        m_image = DevicePicture::Make(size(), devicePixelRatioF());
        QPainter p(&m_image);
        BaseColumn::RenderBaseSwatch(p, size(), m_color, TDisplayMapper());
        m_dirty = false;
    }
    return m_image;
}

void TMixEndSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image());
}

void TMixEndSwatch::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move both go through AcceptColorDrag, so the drop is offered over the whole
    // swatch.
    ColorMime::AcceptColorDrag(event);
}

void TMixEndSwatch::dragMoveEvent(QDragMoveEvent* event)
{
    ColorMime::AcceptColorDrag(event);
}

void TMixEndSwatch::dropEvent(QDropEvent* event)
{
    // A drop without colour data is left unaccepted. A colour goes out through colorDropped, and
    // buildEnd's connection writes it into that end's boxes.
    if (const auto c = ColorMime::ColorOf(event->mimeData())) {
        event->acceptProposedAction();
        emit colorDropped(*c);
    }
}

TfrmMixer::TfrmMixer(TStudioSession& session, TStudioViews& views, const SettingsStore& settings, TColor start,
                     QWidget* parent)
    : TToolWindow(QStringLiteral("TfrmMixer"), QStringLiteral("Color Mixer"), QSize(348, 377), parent)
    , m_session(session)
    , m_views(views)
{
    addHeaderBand(this, QStringLiteral("tbColorMixer"), QStringLiteral("Blend two colors together to create a set of mixed colors"));
    // Each end's widgets are laid out from the given left edge: the start end at 0 and the end end
    // at 183, with the dividing rule at 174.
    buildEnd(0, 0);
    buildEnd(1, 183);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(174, 50, 1, 136);

    pbMixColor = new TPaintBox(QStringLiteral("pbMixColor"), this);
    pbMixColor->setGeometry(0, 192, 348, 149);
    pbMixColor->setRenderer([this](QPainter& p, const QSize& size) {
        ToolPictures::RenderMixStrip(p, size, m_mixed);
        // The dotted keyboard frame shows only while the strip has focus and m_keySwatch names an
        // existing swatch. It starts 2 pixels left of and above that swatch's origin.
        if (pbMixColor->hasFocus() && m_keySwatch < m_mixed.size()) {
            const QPoint o = Tools::MixSwatchOrigin(m_keySwatch, size.width());
            QPen dotted(Qt::black);
            dotted.setStyle(Qt::DotLine);
            p.setPen(dotted);
            p.setBrush(Qt::NoBrush);
            p.drawRect(o.x() - 2, o.y() - 2, Tools::kMixSwatchSize + 3, Tools::kMixSwatchSize + 3);
        }
    });
    // Tab focus only, so a click on the strip leaves focus where it was. Keys reach the strip
    // through the event filter below.
    pbMixColor->setFocusPolicy(Qt::TabFocus);
    pbMixColor->installEventFilter(this);
    // The gesture's QObject parent is the strip. Its lookup maps a point to m_mixed through
    // swatchAt, where -1 means no swatch.
    new TSwatchGesture(pbMixColor, m_session, m_views, [this](QPoint pos) -> std::optional<TColor> {
        const int i = swatchAt(pos);
        return i >= 0 ? std::optional(m_mixed[i]) : std::nullopt;
    }, QStringLiteral("mixer"));

    lblSteps = new QLabel(QStringLiteral("Steps: 1"), this);
    lblSteps->setObjectName(QStringLiteral("lblSteps"));
    lblSteps->setGeometry(8, 352, 50, 16);
    m_steps = new QSlider(Qt::Horizontal, this);
    m_steps->setObjectName(QStringLiteral("steps"));
    m_steps->setGeometry(55, 349, 98, 22);
    m_steps->setRange(Tools::kMinMixSteps, Tools::kMaxMixSteps);
    m_steps->setPageStep(5);
    m_steps->setTickInterval(10);
    m_steps->setTickPosition(QSlider::TicksBelow);
    // Set to 1 to match the label's starting text; the stored steps replace it below.
    m_steps->setValue(1);
    auto* pathLabel = new QLabel(QStringLiteral("Path:"), this);
    cboPath = new QComboBox(this);
    cboPath->setObjectName(QStringLiteral("cboPath"));
    for (const Tools::MixPathInfo& info : Tools::kMixPaths)
        cboPath->addItem(QLatin1String(info.caption));
    layOutPathRow(pathLabel);
    auto* addAll = new QToolButton(this);
    addAll->setObjectName(QStringLiteral("cmdAddAllMixedFavs"));
    addAll->setToolTip(QStringLiteral("Add all Mixed Colors to Favorites"));
    addAll->setAutoRaise(true);
    addAll->setText(QStringLiteral("+"));
    addAll->setGeometry(320, 348, 23, 22);
    connect(addAll, &QToolButton::clicked, this, &TfrmMixer::addAllToFavorites);

    // Creation: the linear path, the base colour into white, the stored steps.
    writeBoxes(0, start);
    // Each writeBoxes already rebuilds the mix, with the slider's steps and path as they stand at
    // this point.
    writeBoxes(1, clWhite);
    m_steps->setValue(settings.readInt(SettingKey::MixerSteps));
    // The combo's rows follow kMixPaths in order, and path() maps a row back through MixPathAt.
    cboPath->setCurrentIndex(int(Tools::MixPathAt(settings.readInt(SettingKey::MixerPath))));
    // Connected only after the stored steps and path are in place, so loading them starts no
    // rebuild. The call below does one rebuild with all values and sets the steps label.
    connect(m_steps, &QSlider::valueChanged, this, &TfrmMixer::stepsOrPathChanged);
    connect(cboPath, &QComboBox::currentIndexChanged, this, &TfrmMixer::stepsOrPathChanged);
    stepsOrPathChanged();
    placeFromSettings(settings, SettingKey::MixerTop, SettingKey::MixerLeft);
}

// The path list is as wide as its longest entry needs (the box, and its
// pop-up list at least as wide), ending before the add button; the steps
// bar gives up the room, keeping 40 pixels at least.
void TfrmMixer::layOutPathRow(QLabel* pathLabel)
{
    constexpr int kRight = 314;
    constexpr int kStepsLeft = 55;
    constexpr int kMinStepsWidth = 40;
    const QFontMetrics metrics(cboPath->font());
    int widest = 0;
    for (int i = 0; i < cboPath->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(cboPath->itemText(i)));
    cboPath->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int needed = std::max(119, cboPath->sizeHint().width());
    const int labelWidth = metrics.horizontalAdvance(pathLabel->text()) + 2;
    // Example: needed 119 and a 30-pixel label give left = max(195, 131) = 195, so the combo spans
    // 195 to 314, the label starts at 163 and the steps bar gets 163 - 4 - 55 = 104. With needed
    // 250, left becomes 131 and the bar keeps its 40 pixels.
    const int left = std::max(kRight - needed, kStepsLeft + kMinStepsWidth + 4 + labelWidth + 2);
    cboPath->setGeometry(left, 350, kRight - left, 21);
    // The pop-up list is at least as wide as the widest entry plus two average characters and 8
    // pixels, so it can be wider than the box.
    cboPath->view()->setMinimumWidth(widest + 2 * metrics.averageCharWidth() + 8);
    pathLabel->setGeometry(left - 2 - labelWidth, 353, labelWidth, 16);
    m_steps->setGeometry(kStepsLeft, 349, pathLabel->x() - 4 - kStepsLeft, 22);
}

void TfrmMixer::buildEnd(int which, int left)
{
    End& end = m_ends[size_t(which)];
    // The end end's object names get a "2" suffix (pbBase2, txtR2 and so on), so the two ends'
    // widgets can be told apart by name.
    const QString suffix = which == 0 ? QString() : QStringLiteral("2");
    auto* caption = new QLabel(which == 0 ? QStringLiteral("Start Color:") : QStringLiteral("End Color:"), this);
    caption->setGeometry(left + 8, 50, 140, 14);
    end.swatch = new TMixEndSwatch(QStringLiteral("pbBase") + suffix, this);
    end.swatch->move(left + 8, 65);
    connect(end.swatch, &TMixEndSwatch::colorDropped, this, [this, which](TColor c) { writeBoxes(which, c); });
    // One validator, owned by the window, serves all three boxes of this end. It allows 0 to 3
    // digits, so an empty box or a value above 255 can be typed, and FixNumberBoxText is left to
    // handle them.
    auto* digits3 = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    static const char* const channels[3] = {"R", "G", "B"};
    for (int c = 0; c < 3; ++c) {
        const int y = 124 + 20 * c;
        auto* label = new QLabel(QLatin1String(channels[c]), this);
        label->setGeometry(left + 8, y, 10, 15);
        auto* bar = new TChannelBar(QStringLiteral("pb") + QLatin1String(channels[c]) + suffix, BaseColumn::Bar(c), this);
        bar->setGeometry(left + 19, y, 107, 15);
        auto* box = new QLineEdit(QStringLiteral("255"), this);
        box->setObjectName(QStringLiteral("txt") + QLatin1String(channels[c]) + suffix);
        box->setGeometry(left + 131, y - 2, 26, 17);
        box->setMaxLength(3);
        box->setValidator(digits3);
        end.bars[size_t(c)] = bar;
        end.boxes[size_t(c)] = box;
        // Setting the box text raises the box's textChanged handler below, so a drag applies the
        // end as it moves.
        connect(bar, &TChannelBar::sliderMoved, box, [box](int v) { box->setText(QString::number(v)); });
        connect(bar, &TChannelBar::sliderReleased, this, [this, which] { setEndFromBoxes(which); });
        // A step writes the box and applies the end at once.
        connect(bar, &TChannelBar::stepped, this, [this, which, box](int v) {
            box->setText(QString::number(v));
            setEndFromBoxes(which);
        });
        static const char* const spoken[3] = {"red", "green", "blue"};
        bar->setAccessibleName((which == 0 ? QStringLiteral("Start ") : QStringLiteral("End ")) + QLatin1String(spoken[c]));
        // Typed text goes through FixNumberBoxText. If it replaces the text, the replacement is
        // written under m_updating, so this handler does not run again for it, and it is selected,
        // so the next keystroke overwrites it.
        connect(box, &QLineEdit::textChanged, this, [this, which, box] {
            if (m_updating)
                return;
            const Tools::NumberBoxFix fix = Tools::FixNumberBoxText(box->text());
            if (fix.replaced) {
                QScopedValueRollback guard(m_updating, true);
                box->setText(fix.text);
                box->selectAll();
            }
            setEndFromBoxes(which);
        });
    }
}

void TfrmMixer::writeBoxes(int which, TColor color)
{
    End& end = m_ends[size_t(which)];
    {
        // m_updating keeps the three textChanged handlers from applying the end after each single
        // box, which would rebuild with a half-written colour. The end is applied once, after all
        // three.
        QScopedValueRollback guard(m_updating, true);
        for (int c = 0; c < 3; ++c)
            end.boxes[size_t(c)]->setText(QString::number(channelOf(color, c)));
    }
    setEndFromBoxes(which);
}

void TfrmMixer::setStartColor(TColor color) { writeBoxes(0, color); }
void TfrmMixer::setEndColor(TColor color) { writeBoxes(1, color); }

void TfrmMixer::setEndFromBoxes(int which)
{
    End& end = m_ends[size_t(which)];
    int v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = Tools::FixNumberBoxText(end.boxes[size_t(c)]->text()).value;
    end.color = MakeColor(v[0], v[1], v[2]);
    end.swatch->setColor(end.color);
    for (int c = 0; c < 3; ++c)
        end.bars[size_t(c)]->setState(v[c], end.color);
    rebuild();
}

void TfrmMixer::rebuild()
{
    // BuildMixColors refills m_mixed in place from both ends, the steps and the path.
    Tools::BuildMixColors(m_mixed, m_ends[0].color, m_ends[1].color, steps(), path());
    // Keeps the keyboard swatch inside the new strip: if m_mixed now holds 5 colours and the key
    // swatch was 9, it becomes 4. An empty strip gives -1, which setKeySwatch raises to 0.
    setKeySwatch(std::min<int>(m_keySwatch, int(m_mixed.size()) - 1));
    pbMixColor->renderNow();
    emit mixedColorsChanged();
}

bool TfrmMixer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pbMixColor) {
        // The focus frame depends on hasFocus, so the strip repaints on focus changes. A key that
        // stripKey handles is consumed here and goes no further.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            pbMixColor->renderNow();
        else if (event->type() == QEvent::KeyPress && stripKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return TToolWindow::eventFilter(watched, event);
}

bool TfrmMixer::stripKey(int key)
{
    const int n = int(m_mixed.size());
    // With no mixed colours, no key is handled and every key passes on.
    if (n == 0)
        return false;
    const int width = pbMixColor->width();
    int perRow = 1;
    // Counts the swatches on the first row by stepping on until a swatch's origin leaves row 0's
    // y. If swatch 7 is the first on the next row, perRow is 7, and Up and Down move by 7.
    while (perRow < n && Tools::MixSwatchOrigin(perRow, width).y() == Tools::MixSwatchOrigin(0, width).y())
        ++perRow;
    int k = m_keySwatch;
    switch (key) {
    case Qt::Key_Left: k = std::max(0, k - 1); break;
    case Qt::Key_Right: k = std::min(n - 1, k + 1); break;
    // Up on the top row and Down on the bottom row leave the key swatch where it is.
    case Qt::Key_Up: k = k >= perRow ? k - perRow : k; break;
    case Qt::Key_Down: k = k + perRow < n ? k + perRow : k; break;
    case Qt::Key_Home: k = 0; break;
    case Qt::Key_End: k = n - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter act on the key swatch without moving it: it becomes the session's base
        // colour.
        m_session.SetBaseColor(m_mixed[m_keySwatch]);
        return true;
    case Qt::Key_Insert:
        // Insert adds the key swatch as one favourite, named from the favourites' name style and
        // the swatch's index, then reveals one added entry.
        m_session.favorites().AddColorsToFavorites(
            m_mixed[m_keySwatch], Tools::MixerFavoriteName(m_session.favorites().nameStyle(), m_keySwatch), true);
        m_views.revealAdded(1);
        return true;
    default: return false;
    }
    // Only the movement keys reach this point.
    setKeySwatch(k);
    pbMixColor->renderNow();
    return true;
}

void TfrmMixer::setKeySwatch(int index)
{
    // Negative values become 0. An index at or past the end of m_mixed is stored, but no spoken
    // colour is set for it.
    m_keySwatch = std::max(0, index);
    if (m_keySwatch >= m_mixed.size())
        return;
    // The spoken label counts from 1, so key swatch 0 is announced as Mixed color 1.
    SetSpokenColor(pbMixColor, QStringLiteral("Mixed color %1").arg(m_keySwatch + 1), m_mixed[m_keySwatch]);
}

int TfrmMixer::steps() const { return m_steps->value(); }

Tools::MixPath TfrmMixer::path() const
{
    const int i = cboPath->currentIndex();
    return Tools::MixPathAt(i);
}

void TfrmMixer::stepsOrPathChanged()
{
    lblSteps->setText(QStringLiteral("Steps: ") + QString::number(steps()));
    rebuild();
}

QList<QPair<SettingKey, QString>> TfrmMixer::closingSettings() const
{
    // Steps and path are stored as numbers: the slider's value and the combo's row, which the
    // constructor reads back through readInt and MixPathAt.
    return positionSettings(SettingKey::MixerTop, SettingKey::MixerLeft)
           << QPair{SettingKey::MixerSteps, QString::number(steps())}
           << QPair{SettingKey::MixerPath, QString::number(cboPath->currentIndex())};
}

void TfrmMixer::addAllToFavorites()
{
    // All mixed colours are added in one call, then that many added entries are revealed in the
    // views.
    Tools::AddAllMixedToFavorites(m_session.favorites(), m_mixed);
    m_views.revealAdded(m_mixed.size());
}
