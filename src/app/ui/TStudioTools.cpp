/*
 * Keeps one slot per tool window, holding the toolbar button name it answers to, a factory and
 * optional hooks. A window is built only when show, a button press or an accessor first asks for
 * it. attach must run after the toolbar exists: it finds the toggle buttons by name and wires
 * their clicks. show and buttonClicked then keep button and window in step, and a window's closed
 * signal raises its button. startPicking either hands the pick to the desktop portal, or hides the
 * tool windows and the owner, freezes the desktop into the in-app picker, and brings the windows
 * back afterwards.
 */
#include "TStudioTools.h"

#include "PortalColorPicker.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TStudioSession.h"
#include "TfrmAnalyzer.h"
#include "TfrmMixer.h"
#include "TfrmPantone.h"
#include "TfrmPicScheme.h"
#include "TfrmPreview.h"
#include "TfrmPrint.h"
#include "TfrmScreenPicker.h"
#include "TfrmTints.h"

#include <QTimer>
#include <QToolButton>

TStudioTools::TStudioTools(TStudioSession& session, TStudioViews& views, SettingsStore settings, QWidget* owner)
    : QObject(owner)
    , m_session(session)
    , m_views(views)
    , m_settings(std::move(settings))
    , m_owner(owner)
    , m_startColor(session.baseColor())
{
    // Slot fields are positional: button, factory, beforeShow, fromButton. The analyzer refreshes
    // on every showing. The mixer takes the working colour only when its button shows it. Pantone
    // and Tints have no button, so menus and accessors are their only way in.
    slot(Tool::Analyzer) = {"tbAnalyzer", [this] { return new TfrmAnalyzer(m_session, m_settings, m_owner); },
                            [](TToolWindow* w) { static_cast<TfrmAnalyzer*>(w)->refresh(); }};
    slot(Tool::Mixer) = {"tbColorMixer",
                         [this] { return new TfrmMixer(m_session, m_views, m_settings, m_startColor, m_owner); },
                         {},
                         [this](TToolWindow* w) { static_cast<TfrmMixer*>(w)->setStartColor(m_session.WorkingColor()); }};
    slot(Tool::Pantone) = {nullptr, [this] {
                               return new TfrmPantone(m_session, m_views, m_settings, GuideFolders(), UserGuideFolder(),
                                                      m_owner);
                           }};
    slot(Tool::Picture) = {"tbPhotoScheme", [this] { return new TfrmPicScheme(m_session, m_views, m_settings, m_owner); }};
    // Only the Picturist takes the keyboard focus when it is presented.
    slot(Tool::Picture).activate = true;
    slot(Tool::Preview) = {"tbQuickPreview", [this] { return new TfrmPreview(m_session, m_views, m_settings, m_owner); }};
    slot(Tool::Tints) = {nullptr, [this] { return new TfrmTints(m_session, m_views, m_settings, m_owner); }};
}

TStudioTools::~TStudioTools() = default;

void TStudioTools::setDialogs(TUserDialogs& dialogs)
{
    m_dialogs = &dialogs;
    for (Slot& s : m_slots)
        if (s.window)
            s.window->setDialogs(dialogs);
}

void TStudioTools::attach(const QHash<QString, QToolButton*>& buttons)
{
    // Re-read here because the session's base colour is set during start-up, after this object was
    // constructed.
    m_startColor = m_session.baseColor();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        if (!s.button)
            continue;
        // A button missing from the hash leaves `toggle` null. The window still opens from its
        // menu entry.
        s.toggle = buttons.value(QLatin1String(s.button));
        if (s.toggle)
            connect(s.toggle, &QToolButton::clicked, this, [this, i](bool down) { buttonClicked(Tool(i), down); });
    }
}

TToolWindow* TStudioTools::window(Tool tool)
{
    Slot& s = slot(tool);
    // Built once per lifetime. The QPointer turns null if the window is destroyed, and the next
    // call builds a new one.
    if (!s.window) {
        s.window = s.make();
        if (m_dialogs)
            s.window->setDialogs(*m_dialogs);
        // Capturing the slot by reference is sound because m_slots is a fixed std::array member.
        // setChecked emits toggled, not clicked, so raising the button here does not re-enter
        // buttonClicked.
        connect(s.window, &TToolWindow::closed, this, [&s] {
            if (s.toggle)
                s.toggle->setChecked(false);
        });
    }
    return s.window;
}

template <class W>
W* TStudioTools::typed(Tool tool)
{
    return static_cast<W*>(window(tool));
}

TfrmMixer* TStudioTools::mixer() { return typed<TfrmMixer>(Tool::Mixer); }
TfrmAnalyzer* TStudioTools::analyzer() { return typed<TfrmAnalyzer>(Tool::Analyzer); }
TfrmPantone* TStudioTools::pantone() { return typed<TfrmPantone>(Tool::Pantone); }
TfrmPicScheme* TStudioTools::picture() { return typed<TfrmPicScheme>(Tool::Picture); }
TfrmPreview* TStudioTools::preview() { return typed<TfrmPreview>(Tool::Preview); }
TfrmTints* TStudioTools::tints() { return typed<TfrmTints>(Tool::Tints); }

void TStudioTools::present(Slot& s)
{
    if (s.beforeShow)
        s.beforeShow(s.window);
    s.window->show();
    s.window->raise();
    // Without `activate` the window shows and raises but the main window keeps the focus.
    if (s.activate)
        s.window->activateWindow();
}

void TStudioTools::buttonClicked(Tool tool, bool down)
{
    Slot& s = slot(tool);
    if (!down) {
        // Releasing the button only hides the window, so its state and closing settings survive
        // until it is shown again.
        if (s.window)
            s.window->hide();
        return;
    }
    window(tool);
    // Runs only on the button path: a menu show through show() skips it, and the mixer then keeps
    // its current start colour.
    if (s.fromButton)
        s.fromButton(s.window);
    present(s);
}

void TStudioTools::show(Tool tool)
{
    Slot& s = slot(tool);
    // Pressing the button from code does not emit clicked, so this path builds and presents the
    // window itself.
    if (s.toggle)
        s.toggle->setChecked(true);
    window(tool);
    present(s);
}

ExportGroups TStudioTools::colorGroups()
{
    ExportGroups groups;
    // The groups are read fresh on every call, so each export or print sees the current
    // favourites, wheel, mixer and history.
    for (const TFavColor& f : m_session.favorites().entries())
        groups.favorites.append(ExportFavorite{f.Color, f.Name});
    const TWheelColors& wheel = m_session.WheelColors();
    groups.wheel = QList<TColor>(wheel.begin(), wheel.begin() + 12);
    // Reading the mixer's colours builds the mixer window if it was never opened.
    groups.mixer = mixerColors();
    groups.history = m_session.history().entries();
    return groups;
}

TfrmPrint* TStudioTools::showPrint()
{
    // A new window for every Print command. The callback reads colorGroups whenever the print
    // window asks. WA_DeleteOnClose deletes the window on close, which turns m_print null.
    m_print = new TfrmPrint([this] { return colorGroups(); }, m_owner);
    m_print->setAttribute(Qt::WA_DeleteOnClose);
    m_print->show();
    return m_print;
}

TfrmPrint* TStudioTools::printWindow() const { return m_print; }

TfrmScreenPicker* TStudioTools::screenPicker()
{
    // Built and connected once, so repeated picks reuse one window and one pair of connections.
    if (!m_picker) {
        m_picker = new TfrmScreenPicker(m_owner);
        connect(m_picker, &TfrmScreenPicker::picked, this, [this](TColor c) {
            m_session.SetBaseColor(c);
            showAfterPicking();
        });
        connect(m_picker, &TfrmScreenPicker::cancelled, this, &TStudioTools::showAfterPicking);
    }
    return m_picker;
}

void TStudioTools::startPicking()
{
    // Blocks a second F3 or toolbar click while a pick runs. The flag is cleared by
    // showAfterPicking or by the portal's answer.
    if (m_picking)
        return;
    m_picking = true;
    // On the portal path no window is hidden, so nothing needs showing afterwards.
    if (PortalColorPicker::Needed()) {
        auto* portal = new PortalColorPicker(this);
        connect(portal, &PortalColorPicker::picked, this, [this, portal](TColor c) {
            m_picking = false;
            m_session.SetBaseColor(c);
            portal->deleteLater();
        });
        connect(portal, &PortalColorPicker::cancelled, this, [this, portal] {
            m_picking = false;
            portal->deleteLater();
        });
        portal->pick();
        return;
    }
    hideForPicking();
    // The 150 ms pause lets the screen repaint without the hidden windows before it is grabbed. A
    // null snapshot (no primary screen) brings everything straight back.
    QTimer::singleShot(150, this, [this] {
        QRect desktop;
        const QImage snapshot = TfrmScreenPicker::GrabDesktop(desktop);
        if (snapshot.isNull()) {
            showAfterPicking();
            return;
        }
        screenPicker()->start(snapshot, desktop);
    });
}

void TStudioTools::hideForPicking()
{
    for (const Slot& s : m_slots)
        if (s.window)
            s.window->hide();
    m_owner->hide();
}

// The windows whose toggle button is down come back; those without a button
// (the lookup) stay hidden.
void TStudioTools::showAfterPicking()
{
    m_picking = false;
    // window(Tool(i)) builds a missing window, but only slots whose button is down reach it; slots
    // without a button are skipped.
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].toggle && m_slots[i].toggle->isChecked())
            window(Tool(i))->show();
    m_owner->show();
}

QList<TColor> TStudioTools::mixerColors() { return mixer()->mixedColors(); }

QList<QPair<SettingKey, QString>> TStudioTools::closingSettings() const
{
    QList<QPair<SettingKey, QString>> keys;
    // A fixed order of tools. Slots whose window was never built add no keys, so their stored
    // settings stay as they were.
    for (Tool t : {Tool::Preview, Tool::Analyzer, Tool::Mixer, Tool::Pantone, Tool::Picture, Tool::Tints})
        if (const TToolWindow* w = m_slots[size_t(t)].window)
            keys += w->closingSettings();
    return keys;
}
