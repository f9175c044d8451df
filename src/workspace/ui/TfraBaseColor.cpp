/*
 * Builds and runs the base-colour column: the swatch, five bars with number boxes (R, G, B, S, L),
 * the hex box, the websafe status line and four adjust buttons. An edit sets m_working through
 * setEdited, which emits workingColorEdited; the other boxes are then rewritten under m_updating
 * so their textChanged handlers return at once, and the status and bars are redrawn. Committing is
 * left to the host through commitRequested, raised by Enter, leaving a box, releasing or stepping
 * a bar, or a full hex code; showCommittedColor writes every box back from a colour. The bars read
 * their values from the boxes, so boxes must be written before repaintBars.
 */
#include "TfraBaseColor.h"

#include "HSLUtils.h"
#include "Rounding.h"
#include "TBaseSwatch.h"
#include "TChannelBar.h"
#include "paint/StudioIcons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace HSLUtils;
using BaseColumn::Bar;

namespace {

constexpr int kStatusTop = 212; // the websafe status line

bool isUndoOrRedo(const QKeyEvent* event)
{
    // Ctrl+Y is counted as redo besides the platform's own sequences, so it too is left to the
    // window.
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

bool isFocusMove(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

} // namespace

TfraBaseColor::TfraBaseColor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fraBaseColor"));
    setFixedSize(162, 264);
    move(kOrigin);

    pbBase = new TBaseSwatch(this);
    pbBase->move(8, 6);
    // The swatch's signals are forwarded unchanged, so the host connects only to the column.
    connect(pbBase, &TBaseSwatch::colorPressed, this, &TfraBaseColor::colorPressed);
    connect(pbBase, &TBaseSwatch::contextMenuRequested, this, &TfraBaseColor::contextMenuRequested);
    connect(pbBase, &TBaseSwatch::dragStarted, this, &TfraBaseColor::dragStarted);
    connect(pbBase, &TBaseSwatch::dragFinished, this, &TfraBaseColor::dragFinished);
    connect(pbBase, &TBaseSwatch::colorDropped, this, &TfraBaseColor::colorDropped);

    // One validator for all five boxes: up to three digits, no sign. The range is enforced
    // separately by clampTypedValue.
    auto* digits3 = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    static const char* const names[5][3] = {
        {"pbR", "txtR", "R"}, {"pbG", "txtG", "G"}, {"pbB", "txtB", "B"}, {"pbS", "txtS", "S"}, {"pbL", "txtL", "L"}};
    for (int i = 0; i < 5; ++i) {
        const Bar bar = Bar(i);
        // Rows lie 21 pixels apart: R, G and B at 68, 89 and 110, then a gap, S and L at 136 and
        // 157.
        const int y = i < 3 ? 68 + 21 * i : 136 + 21 * (i - 3);
        auto* label = new QLabel(QLatin1String(names[i][2]), this);
        label->setGeometry(8, y, 12, 15);
        auto* slider = new TChannelBar(QLatin1String(names[i][0]), bar, this);
        slider->setGeometry(19, y, 107, 15);
        // Each box starts at its bar's maximum: 255 for R, G and B, 100 for S and L.
        auto* box = new QLineEdit(BaseColumn::IsChannel(bar) ? QStringLiteral("255") : QStringLiteral("100"), this);
        box->setObjectName(QLatin1String(names[i][1]));
        // Two pixels higher so the 18-pixel box straddles the 15-pixel bar.
        box->setGeometry(131, y - 2, 28, 18);
        box->setMaxLength(3);
        box->setValidator(digits3);
        box->installEventFilter(this);
        m_bars[size_t(i)] = slider;
        m_boxes[size_t(i)] = box;
        // While dragging only the box text changes; that change runs txtRChange or txtSChange,
        // which update the working colour as the bar moves.
        connect(slider, &TChannelBar::sliderMoved, box, [box](int v) { box->setText(QString::number(v)); });
        connect(slider, &TChannelBar::sliderReleased, this, &TfraBaseColor::pbRMouseUp);
        // A keyboard step writes the box and then commits at once, as a mouse release would.
        connect(slider, &TChannelBar::stepped, this, [this, box](int v) {
            box->setText(QString::number(v));
            pbRMouseUp();
        });
        static const char* const spoken[5] = {"Red", "Green", "Blue", "Saturation", "Lightness"};
        slider->setAccessibleName(QLatin1String(spoken[i]));
        // R, G and B boxes are clamped to 255 before the colour is rebuilt, but not during a
        // guarded write, which keeps its text.
        if (i < 3)
            connect(box, &QLineEdit::textChanged, this, [this, box] {
                if (!m_updating)
                    clampTypedValue(box, 255);
                txtRChange();
            });
        else
            connect(box, &QLineEdit::textChanged, this, [this, i] { txtSChange(i - 3); });
    }

    auto* hash = new QLabel(QStringLiteral("#"), this);
    hash->setObjectName(QStringLiteral("lblHash"));
    hash->setGeometry(8, 186, 10, 16);
    txtHex = new QLineEdit(this);
    txtHex->setObjectName(QStringLiteral("txtHex"));
    txtHex->setGeometry(19, 184, 60, 19);
    // Six hex digits and no '#': a pasted '#' is removed in txtHexKeyDown.
    txtHex->setMaxLength(6);
    txtHex->installEventFilter(this);
    connect(txtHex, &QLineEdit::textChanged, this, &TfraBaseColor::txtHexChange);

    imgwebsafe = new QLabel(this);
    imgwebsafe->setObjectName(QStringLiteral("imgwebsafe"));
    imgwebsafe->setPixmap(StudioIcons::WebsafeMark(true));
    imgnotwebsafe = new QLabel(this);
    imgnotwebsafe->setObjectName(QStringLiteral("imgnotwebsafe"));
    imgnotwebsafe->setPixmap(StudioIcons::WebsafeMark(false));
    // Only the not-websafe mark and the label take clicks, through eventFilter; the websafe mark
    // has no filter.
    imgnotwebsafe->installEventFilter(this);
    lblWebsafe = new QLabel(this);
    lblWebsafe->setObjectName(QStringLiteral("lblWebsafe"));
    lblWebsafe->installEventFilter(this);
    for (QLabel* l : {imgwebsafe, imgnotwebsafe})
        l->resize(12, 13);

    auto* adjust = new QToolBar(this);
    adjust->setObjectName(QStringLiteral("tlbAdjust"));
    adjust->setGeometry(19, 234, 110, 26);
    adjust->setIconSize(QSize(16, 16));
    struct Button { const char* name; const char* hint; int saturation; int lightness; };
    // Each button carries a saturation and a lightness step of −1, 0 or 1, passed on through
    // adjustRequested for the host to apply.
    static constexpr Button buttons[] = {{"tbLighten", "Lighten", 0, 1},
                                         {"tbDarken", "Darken", 0, -1},
                                         {"tbSaturate", "Saturate", 1, 0},
                                         {"tbDesaturate", "Desaturate", -1, 0}};
    for (const Button& b : buttons) {
        auto* tb = new QToolButton(adjust);
        tb->setObjectName(QLatin1String(b.name));
        tb->setIcon(StudioIcons::Icon(tb->objectName()));
        tb->setToolTip(QLatin1String(b.hint));
        tb->setAutoRaise(true);
        // Clicking a button leaves the focus in a number box, which would otherwise lose it and
        // emit commitRequested.
        tb->setFocusPolicy(Qt::NoFocus);
        connect(tb, &QToolButton::clicked, this, [this, b] { emit adjustRequested(b.saturation, b.lightness); });
        adjust->addWidget(tb);
    }
}

void TfraBaseColor::showCommittedColor(TColor color)
{
    {
        // Without the guard these writes would run txtHexChange and txtRChange and emit
        // workingColorEdited for a colour the host is already showing.
        QScopedValueRollback guard(m_updating, true);
        txtHex->setText(ColorToHex(color));
        m_boxes[0]->setText(QString::number(RedOf(color)));
        m_boxes[1]->setText(QString::number(GreenOf(color)));
        m_boxes[2]->setText(QString::number(BlueOf(color)));
    }
    // Set before writeHslBoxes and updateWebsafeStatus, which both read m_working.
    m_working = color;
    pbBase->setColor(color);
    writeHslBoxes();
    updateWebsafeStatus();
    repaintBars();
}

void TfraBaseColor::setWorkingColor(TColor color)
{
    // Only the swatch follows; unlike showCommittedColor the boxes, hex and status are left as
    // they are.
    if (color == m_working && pbBase->color() == color)
        return;
    m_working = color;
    pbBase->setColor(color);
}

void TfraBaseColor::setSnapMode(int mode)
{
    m_snapMode = mode;
    updateWebsafeStatus();
}

void TfraBaseColor::setDisplayMapper(const TDisplayMapper& display)
{
    pbBase->setDisplayMapper(display);
    for (TChannelBar* bar : m_bars)
        bar->setDisplayMapper(display);
}

int TfraBaseColor::boxValue(const QLineEdit* box) const
{
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    // Empty or unreadable text counts as 0.
    return ok ? v : 0;
}

TColor TfraBaseColor::boxColor() const
{
    // Clamped because a box can hold up to 999 when text was written under the guard: "300" in R
    // reads as 255 here.
    return MakeColor(std::clamp(boxValue(m_boxes[0]), 0, 255), std::clamp(boxValue(m_boxes[1]), 0, 255),
                     std::clamp(boxValue(m_boxes[2]), 0, 255));
}

QString TfraBaseColor::channelText(int i) const { return m_boxes[size_t(i)]->text(); }

QString TfraBaseColor::hexText() const { return txtHex->text(); }

void TfraBaseColor::repaintBars()
{
    const TColor boxes = boxColor();
    // Each bar gets its own box's value, and all share the R, G, B colour for their gradients.
    for (int i = 0; i < 5; ++i)
        m_bars[size_t(i)]->setState(boxValue(m_boxes[size_t(i)]), boxes);
}

void TfraBaseColor::writeHslBoxes()
{
    double h, s, l;
    // s and l in 0..1 (txtSChange divides by 100 to match) are shown as whole percentages.
    RGBToHSL(m_working, h, s, l);
    // Without the guard the new S and L text would run txtSChange, which would rebuild the colour
    // from the rounded percentage.
    QScopedValueRollback guard(m_updating, true);
    m_boxes[3]->setText(QString::number(RoundToEven(s * 100.0L)));
    m_boxes[4]->setText(QString::number(RoundToEven(l * 100.0L)));
}

void TfraBaseColor::setEdited(TColor color)
{
    m_working = color;
    pbBase->setColor(color);
    // The one place workingColorEdited is emitted; txtRChange and txtSChange both come through
    // here.
    emit workingColorEdited(color);
}

void TfraBaseColor::clampTypedValue(QLineEdit* box, int max)
{
    // While typing: an emptied box becomes 0, a value above max becomes max,
    // selected so that the next digit replaces it.
    QScopedValueRollback guard(m_updating, true);
    const QString t = box->text().trimmed();
    if (t.isEmpty()) {
        box->setText(QStringLiteral("0"));
        // The selection makes the next digit replace the 0, so typing 5 after emptying the box
        // gives "5", not "05".
        box->setSelection(0, 1);
    } else if (t.toInt() > max) {
        box->setText(QString::number(max));
        // Typing 300 in R leaves "255", fully selected so the next digit starts over.
        box->setSelection(0, 3);
    }
}

void TfraBaseColor::txtRChange()
{
    // This early return is what keeps every guarded write from rebuilding the colour.
    if (m_updating)
        return;
    setEdited(boxColor());
    {
        QScopedValueRollback guard(m_updating, true);
        // Written under the guard so txtHexChange does not read it back and rewrite the R, G, B
        // boxes.
        txtHex->setText(ColorToHex(m_working));
    }
    updateWebsafeStatus();
    writeHslBoxes();
    repaintBars();
}

void TfraBaseColor::txtSChange(int which)
{
    if (m_updating)
        return;
    QLineEdit* box = m_boxes[size_t(3 + which)];
    // Clamped first so the value used lies in 0..100; clampTypedValue holds its own guard, so its
    // rewrite does not re-enter here.
    clampTypedValue(box, 100);
    double h, s, l;
    RGBToHSL(m_working, h, s, l);
    const double value = boxValue(box) / 100.0L;
    // Only the edited component changes; the hue and the other component come from m_working.
    // Setting L to 50 keeps h and s and uses lightness 0.5.
    const TColor c = which == 0 ? HSLToRGB(h, value, l) : HSLToRGB(h, s, value);
    setEdited(c);
    {
        QScopedValueRollback guard(m_updating, true);
        txtHex->setText(ColorToHex(c));
        m_boxes[0]->setText(QString::number(RedOf(c)));
        m_boxes[1]->setText(QString::number(GreenOf(c)));
        m_boxes[2]->setText(QString::number(BlueOf(c)));
    }
    updateWebsafeStatus();
    repaintBars();
}

void TfraBaseColor::txtHexChange()
{
    // Shown in upper case whatever was typed or pasted.
    const QString text = txtHex->text();
    // The upper-case rewrite runs under the guard and puts the cursor back, so typing carries on
    // in place.
    if (text != text.toUpper()) {
        const int cursor = txtHex->cursorPosition();
        QScopedValueRollback guard(m_updating, true);
        txtHex->setText(text.toUpper());
        txtHex->setCursorPosition(cursor);
    }
    // Only a full six-character code is read; a partial one leaves the colour alone, and so does a
    // guarded write.
    if (m_updating || txtHex->text().size() != 6)
        return;
    // Each pair as a hexadecimal number; a pair that is not one reads as 0.
    const QString t = txtHex->text();
    {
        QScopedValueRollback guard(m_updating, true);
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            // A pasted "FF80ZZ" reads as 255, 128 and 0.
            const int v = t.mid(2 * i, 2).toInt(&ok, 16);
            m_boxes[size_t(i)]->setText(QString::number(ok ? v : 0));
        }
    }
    // All three boxes are written first, so txtRChange builds the colour once from all of them.
    txtRChange();
}

bool TfraBaseColor::txtRKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit commitRequested();
        return true;
    }
    if (isFocusMove(event))
        return false;
    // Paste and cut are swallowed in the number boxes, which take typed digits only.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true; // typed digits only
    const QString text = event->text();
    // Backspace and keys without text, such as the arrows, go to the box.
    if (text.isEmpty() || event->key() == Qt::Key_Backspace)
        return false;
    const QChar c = text.at(0);
    // A printable or control character is swallowed unless it is a digit or the copy shortcut.
    if (c.isPrint() || c.unicode() < 32)
        return !(c >= u'0' && c <= u'9') && !(event->modifiers() & Qt::ControlModifier && event->matches(QKeySequence::Copy));
    // Any other character goes to the box.
    return false;
}

bool TfraBaseColor::txtHexKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit commitRequested();
        return true;
    }
    // Delete and the focus keys go to the box.
    if (isFocusMove(event) || event->key() == Qt::Key_Delete)
        return false;
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Backspace)
        return false;
    const QChar c = text.at(0);
    const bool hexDigit = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    // Anything that is not a hex digit is swallowed; lower-case letters are turned upper-case
    // afterwards by txtHexChange.
    return !hexDigit;
}

bool TfraBaseColor::txtHexKeyDown(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // The clipboard is trimmed, a leading '#' dropped and six characters kept: "#1a2b3c "
        // becomes "1a2b3c", which txtHexChange then shows as "1A2B3C" and reads.
        QString t = QGuiApplication::clipboard()->text().trimmed();
        if (t.startsWith(u'#'))
            t.remove(0, 1);
        txtHex->setText(t.left(6));
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        // Consumed either way, so copying with nothing selected leaves the clipboard as it was.
        if (txtHex->hasSelectedText())
            QGuiApplication::clipboard()->setText(txtHex->selectedText());
        return true;
    }
    return false;
}

void TfraBaseColor::txtHexKeyUp()
{
    // Any key release while the box holds six characters commits, navigation keys included.
    if (txtHex->text().size() == 6) {
        pbBase->setColor(m_working);
        emit commitRequested();
    }
}

void TfraBaseColor::pbRMouseUp()
{
    // The bars take their values back from the boxes before the commit.
    repaintBars();
    emit commitRequested();
}

bool TfraBaseColor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isBox = std::find(m_boxes.begin(), m_boxes.end(), watched) != m_boxes.end();
    // Ignoring the override while returning true keeps the line edit from claiming the keys for
    // its own undo.
    if ((isBox || watched == txtHex) && type == QEvent::ShortcutOverride && isUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        // Leave the keys to the window: Undo and Redo step through the history.
        event->ignore();
        return true;
    }
    if (watched == txtHex) {
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // Copy and paste are handled first, then the character filter; true consumes the key.
            return txtHexKeyDown(ke) || txtHexKeyPress(ke);
        }
        // The release is seen but not consumed.
        if (type == QEvent::KeyRelease)
            txtHexKeyUp();
        return false;
    }
    if (isBox) {
        if (type == QEvent::KeyPress)
            return txtRKeyPress(static_cast<QKeyEvent*>(event));
        // Leaving a box commits what it holds.
        if (type == QEvent::FocusOut)
            emit commitRequested(); // txtRExit
        return false;
    }
    // The mark and the label take clicks only while the colour is off the grid: the mark is
    // visible, or the label has the hand cursor.
    if ((watched == imgnotwebsafe && imgnotwebsafe->isVisible())
        || (watched == lblWebsafe && lblWebsafe->cursor().shape() == Qt::PointingHandCursor)) {
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The label's click checks the cursor again; the mark's emits directly.
            if (watched == lblWebsafe)
                lblWebsafeClick();
            else
                emit websafeRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfraBaseColor::lblWebsafeClick()
{
    if (lblWebsafe->cursor().shape() == Qt::PointingHandCursor)
        emit websafeRequested();
}

void TfraBaseColor::updateWebsafeStatus()
{
    // On the grid when snapping to the mode's grid leaves the colour unchanged. Mode 1 is worded
    // WebSmart, every other mode websafe.
    const bool onGrid = SnapWebColor(m_working, m_snapMode) == m_working;
    const bool smart = m_snapMode == 1;
    const QString word = smart ? QStringLiteral("WebSmart") : QStringLiteral("websafe");
    imgwebsafe->setVisible(onGrid);
    imgnotwebsafe->setVisible(!onGrid);
    imgwebsafe->setToolTip(QStringLiteral("This color is %1.").arg(word));
    imgnotwebsafe->setToolTip(QStringLiteral("This color is not %1.\n\rClick here to convert to nearest %1 match.").arg(word));
    const QString text = onGrid ? QStringLiteral("Base color is %1.").arg(word) : QStringLiteral("Base color is not %1.").arg(word);
    int iconLeft;
    // The mark's x depends on which of the four texts shows; the label always starts 19 pixels to
    // its right, so an off-grid websafe colour puts the mark at 13 and the label at 32.
    if (onGrid)
        iconLeft = smart ? 18 : 23;
    else
        iconLeft = smart ? 8 : 13;
    imgwebsafe->move(iconLeft, kStatusTop);
    imgnotwebsafe->move(iconLeft, kStatusTop);
    const int left = iconLeft + 19;
    // The column ends where the matching colours begin: a text too wide for
    // the room left is set a pixel size smaller until it fits.
    const int room = width() - left - 1;
    QFont fitted = font();
    // The font shrinks one pixel size at a time, never below 8.
    while (QFontMetrics(fitted).horizontalAdvance(text) > room && fitted.pixelSize() > 8)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    // An unshrunk font is set as a default QFont, so the label keeps following the column's own
    // font.
    lblWebsafe->setFont(fitted == font() ? QFont() : fitted);
    lblWebsafe->setText(text);
    // At most 150 pixels wide and never past the column's right edge.
    lblWebsafe->setGeometry(left, kStatusTop - 1, std::min(150, width() - left), 15);
    // The hand cursor doubles as the clickable flag that eventFilter and lblWebsafeClick read.
    lblWebsafe->setCursor(onGrid ? Qt::ArrowCursor : Qt::PointingHandCursor);
    imgnotwebsafe->setCursor(Qt::PointingHandCursor);
}
