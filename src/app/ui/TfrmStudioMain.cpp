/*
 * Builds and runs the main window. The delegating constructor creates the session, settings life
 * cycle, action table, tool windows and help. It then builds actions, menus, toolbar, base column,
 * centre, status bar and favourites, wires the session's signals, and applies the stored start-up
 * settings. Commands are mostly table entries whose handlers call the session, and the session's
 * signals flow back to update the base-colour frame, status line, check marks, navigation buttons
 * and caption. Closing asks to save when needed and writes window and tool settings. Schemes
 * handed over from outside are queued and opened only when no nested loop, modal or popup is
 * active.
 */
#include "TfrmStudioMain.h"

#include "ColorText.h"
#include "DisplayColor.h"
#include "HSLUtils.h"
#include "PalettePicture.h"
#include "TColorHistory.h"
#include "TCopyMenu.h"
#include "TFavoritesList.h"
#include "TFavoritesPanel.h"
#include "TFavoritesView.h"
#include "THistoryCombo.h"
#include "TPaintBox.h"
#include "TPaletteView.h"
#include "TSchemeDocument.h"
#include "TStudioSession.h"
#include "TStudioHelp.h"
#include "TStudioTools.h"
#include "TUserDialogs.h"
#include "TopBarPicture.h"
#include "TWheelView.h"
#include "TfraBaseColor.h"
#include "TfraHarmonies.h"
#include "TfraSuggested.h"
#include "TfrmExport.h"
#include "TfrmImport.h"
#include "TfrmOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <utility>

namespace {
constexpr int kClientWidth = 594;
constexpr int kClientHeight = 412;
// Handed to the top bar's renderer, which draws its column titles at these x positions.
constexpr int kTitleX[2] = {8, 168}; // the favourites panel draws its own title
} // namespace

TfrmStudioMain::TfrmStudioMain(QWidget* parent)
    : TfrmStudioMain(Options{}, parent)
{
}

TfrmStudioMain::TfrmStudioMain(Options options, QWidget* parent)
    : QMainWindow(parent)
    , m_options(std::move(options))
    , m_settings(m_options.settingsPath)
    , m_session(new TStudioSession(this))
    , m_lifeCycle(*m_session, m_settings)
    , m_actions(this)
    , m_toolWindows(new TStudioTools(*m_session, *this, m_settings, this))
    , m_dialogs(m_options.dialogs ? m_options.dialogs : &TUserDialogs::Standard())
    , m_help(new TStudioHelp(m_settings, *m_dialogs, this))
{
    // The tool windows' constructor takes no dialogs, so they are passed here before any window
    // can be built.
    m_toolWindows->setDialogs(*m_dialogs);
    setObjectName(QStringLiteral("TfrmStudioMain"));
    setWindowTitle(QStringLiteral("Tintvale Studio"));
    // A fixed set of title-bar buttons: no maximise button, and a fixed-size frame on Windows.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(UiFont());
    // A 100 ms single-shot timer that retries hand-overs postponed by a dialog. The 150 ms timer
    // below coalesces hand-over failures into one report.
    m_handOverRetry = new QTimer(this);
    m_handOverRetry->setSingleShot(true);
    m_handOverRetry->setInterval(100);
    connect(m_handOverRetry, &QTimer::timeout, this, &TfrmStudioMain::takeHandOvers);
    m_handOverReport = new QTimer(this);
    m_handOverReport->setSingleShot(true);
    m_handOverReport->setInterval(150);
    connect(m_handOverReport, &QTimer::timeout, this, &TfrmStudioMain::reportHandOverFailures);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(m_client);

    // The order matters. fill and group look up actions that buildActions added. buildToolbar
    // attaches mnuEditCopy, which buildMenus creates. buildFavorites filters cmdDummy, created in
    // buildBaseColumn. startUp uses all of them.
    buildActions();
    buildMenus();
    buildToolbar();
    buildBaseColumn();
    buildCentre();
    buildStatusBar();
    buildFavorites();
    // The window then takes its size from the fixed client area plus the menu and status bars, and
    // cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectSession();
    startUp();
}

TfrmStudioMain::~TfrmStudioMain()
{
    // Tearing the window down moves the focus out of the boxes and the
    // views; nothing may react to that any more.
    for (QObject* o : std::initializer_list<QObject*>{m_session, &m_session->history(), &m_session->favorites(),
                                                      &m_session->document(), fraBase, m_favPanel})
        o->blockSignals(true);
}

QFont TfrmStudioMain::UiFont()
{
    // Without the classic UI font, the metric-compatible sans of the desktop
    // stands in. A substitute is only tried when the family itself is missing,
    // so this needs no look-up in the font list first.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Tahoma"));
    // A pixel size rather than a point size, so text matches the fixed pixel geometry of the
    // layout.
    font.setPixelSize(11);
    return font;
}

void TfrmStudioMain::WarmUpFonts()
{
    (void)QFontMetrics(UiFont()).horizontalAdvance(QStringLiteral("Web"));
}

void TfrmStudioMain::SetBaseColor(TColor color) { m_session->SetBaseColor(color); }
TColor TfrmStudioMain::WorkingColor() const { return m_session->WorkingColor(); }
TColor TfrmStudioMain::PendingColor() const { return m_session->PendingColor(); }
const TWheelColors& TfrmStudioMain::WheelColors() const { return m_session->WheelColors(); }
int TfrmStudioMain::WebSnapMode() const { return m_session->WebSnapMode(); }
bool TfrmStudioMain::isModified() const { return m_session->isModified(); }
TFavoritesList& TfrmStudioMain::favorites() const { return m_session->favorites(); }
TColorHistory& TfrmStudioMain::history() const { return m_session->history(); }
TSchemeDocument& TfrmStudioMain::document() const { return m_session->document(); }

void TfrmStudioMain::showFavoritesEnd() { m_favPanel->showEnd(); }
void TfrmStudioMain::repaintFavorites() { m_favPanel->view()->refresh(); }
void TfrmStudioMain::revealAdded(qsizetype count) { m_favPanel->revealAdded(count); }

// Every holder of dialogs is updated. The import and export windows are updated only when they
// exist.
void TfrmStudioMain::setDialogs(TUserDialogs& dialogs)
{
    m_dialogs = &dialogs;
    m_help->setDialogs(dialogs);
    m_toolWindows->setDialogs(dialogs);
    m_favPanel->setDialogs(dialogs);
    if (frmImport)
        frmImport->setDialogs(dialogs);
    if (frmExport)
        frmExport->setDialogs(dialogs);
}
void TfrmStudioMain::activateStudio() { activateWindow(); }

int TfrmStudioMain::ask(const QString& text) { return m_dialogs->ask(this, QStringLiteral("Tintvale Studio"), text); }

void TfrmStudioMain::inform(const QString& text) { m_dialogs->inform(this, QStringLiteral("Tintvale Studio"), text); }

// Every command of the menus, the matching-colours menu and the pop-up menu.
void TfrmStudioMain::buildActions()
{
    TStudioSession& s = *m_session;
    // Entries are positional: name, caption, shortcut, handler, enabled, checkable, everyWindow,
    // bind. Undo and Redo start disabled until updateNavigationEnabling runs. Only Help has
    // everyWindow set, so F1 also works in the tool windows.
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    m_actions.add({
        {"mnuFileNew", "New Scheme", key(Qt::CTRL | Qt::Key_N), [this] { mnuFileNewClick(); }},
        {"mnuFileOpen", "&Open...", key(Qt::CTRL | Qt::Key_O), [this] { mnuFileOpenClick(); }},
        {"mnuFileOpenWeb", "Open from Web...", {}, [this] { m_help->openSitePage(QStringLiteral("/schemes/")); }},
        {"mnuFileSave", "&Save", key(Qt::CTRL | Qt::Key_S), [this] { mnuFileSaveClick(); }},
        {"mnuFileSaveAs", "Save As...", {}, [this] { mnuFileSaveAsClick(); }, true, false, false, &mnuFileSaveAs},
        {"mnuFileImport", "&Import Wizard...", {}, [this] { mnuFileImportClick(); }},
        {"mnuFileExport", "&Export Wizard...", {}, [this] { mnuFileExportClick(); }},
        {"mnuFilePrint", "Print...", {}, [this] { m_toolWindows->showPrint(); }},
        {"mnuFileExit", "E&xit", {}, [this] { close(); }},
        {"mnuEditUndo", "&Undo", key(Qt::CTRL | Qt::Key_Z), [&s] { s.history().Back(); }, false, false, false, &mnuEditUndo},
        {"mnuEditRedo", "&Redo", key(Qt::CTRL | Qt::Key_Y), [&s] { s.history().Forward(); }, false, false, false, &mnuEditRedo},
        {"mnuEditOptions", "&Preferences...", {}, [this] {
             if (!frmOptions)
                 createOptionsWindow(); // built when first asked for: start-up stays short
             frmOptions->exec();
         }},
        {"mnuPopSetBase", "Set as Base Color", {}, [&s] { s.SetBaseColor(s.PendingColor()); }},
        {"mnuAdjustWebsafeSnapSafe", "Snap to Websafe palette", {}, [this] { mnuAdjustWebsafeSnapSmartClick(0); }, true, true, false, &mnuAdjustWebsafeSnapSafe},
        {"mnuAdjustWebsafeSnapSmart", "Snap to WebSmart palette", {}, [this] { mnuAdjustWebsafeSnapSmartClick(1); }, true, true, false, &mnuAdjustWebsafeSnapSmart},
        {"mnuEditWebsafe", "Make &Websafe", key(Qt::CTRL | Qt::Key_W), [this] { tbWebsafeClick(); }, true, false, false, &mnuEditWebsafe},
        {"mnuEditRandomize", "Randomize!", key(Qt::CTRL | Qt::Key_R), [this] { cmdRandomizeClick(); }},
        {"ScreenColorPicker1", "Screen Color &Picker", key(Qt::Key_F3), [this] { m_toolWindows->startPicking(); }},
        {"mnuToolsPicture", "P&icturist...", key(Qt::CTRL | Qt::Key_H), [this] { m_toolWindows->show(TStudioTools::Tool::Picture); }},
        {"ColorMixer1", "Color &Mixer", key(Qt::CTRL | Qt::Key_M), [this] { m_toolWindows->show(TStudioTools::Tool::Mixer); }},
        {"mnuToolsAnalyzer", "Color Scheme &Analyzer", key(Qt::CTRL | Qt::Key_A), [this] { m_toolWindows->show(TStudioTools::Tool::Analyzer); }},
        {"mnuToolsQuickPreview", "Quick&Preview", key(Qt::CTRL | Qt::Key_P), [this] { m_toolWindows->show(TStudioTools::Tool::Preview); }},
        {"mnuToolsPantone", "Pantone Lookup", {}, [this] { m_toolWindows->show(TStudioTools::Tool::Pantone); }},
        {"mnuToolsTints", "Tints and Shades", {}, [this] { m_toolWindows->show(TStudioTools::Tool::Tints); }},
        {"mnuRYB1", "Traditional Color Wheel (RYB)", {}, [&s] { s.setRybMode(true); }, true, true, false, &mnuRYB1},
        {"mnuRGB1", "Computer Color Wheel (RGB)", {}, [&s] { s.setRybMode(false); }, true, true, false, &mnuRGB1},
        {"mnuRYB", "Traditional Color Wheel (RYB)", {}, [&s] { s.setRybMode(true); }, true, true, false, &mnuRYB},
        {"mnuRGB", "Computer Color Wheel (RGB)", {}, [&s] { s.setRybMode(false); }, true, true, false, &mnuRGB},
        {"mnuMPColorWheel1", "Color Wheel", {}, [this] { setWheelStyle(true); }, true, true, false, &mnuMPColorWheel1},
        {"mnuMPColorSwatches1", "Color Swatches", {}, [this] { setWheelStyle(false); }, true, true, false, &mnuMPColorSwatches1},
        {"mnuMPColorWheel", "Color Wheel", {}, [this] { setWheelStyle(true); }, true, true, false, &mnuMPColorWheel},
        {"mnuMPColorSwatches", "Color Swatches", {}, [this] { setWheelStyle(false); }, true, true, false, &mnuMPColorSwatches},
        {"mnuViewSortColor", "by Color", {}, [this] { m_favPanel->sortByColor(); }},
        {"mnuViewSortSaturation", "by Saturation", {}, [this] { m_favPanel->sortBySaturation(); }},
        {"mnuViewSortLightness", "by Lightness", {}, [this] { m_favPanel->sortByLightness(); }},
        {"mnuHelpHelp", "Tintvale Studio Help", key(Qt::Key_F1), [this] { m_help->showHelp(); }, true, false, true},
        {"mnuHelpUpdates", "Check for Updates...", {}, [this] { m_help->checkForUpdates(mnuHelpUpdates); }, true, false, false, &mnuHelpUpdates},
        {"mnuHelpWebsite", "Tintvale Website", {}, [this] { m_help->openSitePage(QStringLiteral("/")); }},
        {"mnuHelpTutorial", "Tintvale Gallery", {}, [this] { m_help->openSitePage(QStringLiteral("/schemes/")); }},
        {"mnuHelpForums", "Tintvale Forums", {}, [this] { m_help->openSitePage(QStringLiteral("/forums")); }},
        {"mnuHelpAbout", "About Tintvale Studio", {}, [this] { m_help->showAbout(); }},
    });
    for (const ColorVision::ModeInfo& info : ColorVision::kModes)
        m_actions.add({{info.menuName, info.caption, {}, [&s, mode = int(info.mode)] { s.setVisionMode(mode); }, true, true,
                        false, &m_visionActions[size_t(info.mode)]}});

    // Each exclusive group starts with its first entry checked. Session signals and startUp then
    // correct the marks.
    m_actions.group({"mnuAdjustWebsafeSnapSafe", "mnuAdjustWebsafeSnapSmart"}, "mnuAdjustWebsafeSnapSafe");
    m_actions.group({"mnuRYB1", "mnuRGB1"}, "mnuRYB1");
    m_actions.group({"mnuRYB", "mnuRGB"}, "mnuRYB");
    m_actions.group({"mnuMPColorWheel1", "mnuMPColorSwatches1"}, "mnuMPColorWheel1");
    m_actions.group({"mnuMPColorWheel", "mnuMPColorSwatches"}, "mnuMPColorWheel");
    // mnuViewBlindNormal must be one of the vision entries added above. The loop then puts every
    // vision action in the same exclusive group.
    QActionGroup* vision = m_actions.group({"mnuViewBlindNormal"}, "mnuViewBlindNormal");
    for (QAction* a : m_visionActions)
        vision->addAction(a);
}

void TfrmStudioMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    // A menu with no parent goes on the menu bar; otherwise it becomes a submenu of `parent`.
    const auto menu = [bar](QMenu* parent, const char* name, const char* caption) {
        return TActionTable::addMenu(bar, parent, QLatin1String(name), QString::fromUtf8(caption));
    };

    m_actions.fill(menu(nullptr, "mnuFile", "&File"),
                   {"mnuFileNew", "-", "mnuFileOpen", "mnuFileOpenWeb", "-", "mnuFileSave", "mnuFileSaveAs", "-",
                    "mnuFileImport", "mnuFileExport", "-", "mnuFilePrint", "-", "mnuFileExit"});

    QMenu* edit = menu(nullptr, "mnuEdit", "&Edit");
    m_actions.fill(edit, {"mnuEditUndo", "mnuEditRedo", "-"});
    mnuEditCopy = new TCopyMenu(QStringLiteral("&Copy Base Color"), QStringLiteral("mnuEditCopy"),
                                {QStringLiteral("mnuEditCopyHex1"), QStringLiteral("mnuEditCopyHex2"), QStringLiteral("mnuEditCopyRGB")}, this);
    // Filled from the editors as they stand when it opens.
    connect(mnuEditCopy, &QMenu::aboutToShow, this, [this] {
        mnuEditCopy->loadTexts(fraBase->hexText(), fraBase->channelText(0), fraBase->channelText(1), fraBase->channelText(2));
    });
    edit->addMenu(mnuEditCopy);
    m_actions.fill(edit, {"-", "mnuEditOptions"});

    mnuColorPop = new QMenu(this);
    mnuColorPop->setObjectName(QStringLiteral("mnuColorPop"));
    mnuPopCopy = new TCopyMenu(QStringLiteral("Copy..."), QStringLiteral("mnuPopCopy"),
                               {QStringLiteral("mnuPopCopyHex1"), QStringLiteral("mnuPopCopyHex2"), QStringLiteral("mnuPopCopyRgb")}, mnuColorPop);
    // The pop-up's Copy menu reads the pending colour, the one the user right-clicked, not the
    // base colour.
    mnuPopCopy->setColorSource([this] { return std::optional<TColor>(m_session->PendingColor()); });
    mnuColorPop->addMenu(mnuPopCopy);
    m_actions.fill(mnuColorPop, {"mnuPopSetBase"});

    QMenu* adjust = menu(nullptr, "mnuAdjust", "&Adjust");
    m_actions.fill(menu(adjust, "mnuAdjustWebsafe", "Websafe Mode"), {"mnuAdjustWebsafeSnapSafe", "mnuAdjustWebsafeSnapSmart"});
    m_actions.fill(adjust, {"-", "mnuEditWebsafe", "mnuEditRandomize"});

    m_actions.fill(menu(nullptr, "mnuTools", "&Tools"),
                   {"ScreenColorPicker1", "-", "mnuToolsPicture", "ColorMixer1", "mnuToolsAnalyzer", "mnuToolsQuickPreview",
                    "-", "mnuToolsPantone", "mnuToolsTints"});

    QMenu* view = menu(nullptr, "mnuView", "&View");
    QMenu* blind = menu(view, "mnuViewBlindness", "Color Blindness Simulation");
    // Vision actions are added directly rather than through fill, so that each can carry its mode
    // as data and take a separator where its info asks for one.
    for (const ColorVision::ModeInfo& info : ColorVision::kModes) {
        QAction* a = m_visionActions[size_t(info.mode)];
        a->setData(int(info.mode));
        blind->addAction(a);
        if (info.separatorAfter)
            blind->addSeparator();
    }
    view->addSeparator();
    m_actions.fill(menu(view, "mnuViewWheelMode", "Color Wheel Mode"), {"mnuRYB1", "mnuRGB1"});
    m_actions.fill(menu(view, "mnuViewWheelStyle", "Color Wheel Style"), {"mnuMPColorWheel1", "mnuMPColorSwatches1"});
    view->addSeparator();
    m_actions.fill(menu(view, "mnuViewSort", "Sort Favorite Colors..."),
                   {"mnuViewSortColor", "mnuViewSortSaturation", "mnuViewSortLightness"});

    m_actions.fill(menu(nullptr, "mnuHelp", "&Help"),
                   {"mnuHelpHelp", "-", "mnuHelpUpdates", "mnuHelpWebsite", "mnuHelpTutorial", "mnuHelpForums", "-",
                    "mnuHelpAbout"});
}

void TfrmStudioMain::buildToolbar()
{
    // The toolbar is a child of the fixed client area with its own fixed geometry, not a
    // QMainWindow toolbar area.
    tlbMain = new QToolBar(m_client);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setGeometry(0, 0, 440, 30);
    tlbMain->setIconSize(QSize(16, 16));
    tlbMain->setMovable(false);
    // Entries are positional: name, hint, handler, enabled, toggle, bind. The four tool-window
    // buttons have no handler here, because TStudioTools::attach connects them by name later.
    m_tools = m_actions.addTools(tlbMain, {
        {"tbNew", "New Scheme", [this] { mnuFileNewClick(); }},
        {"tbOpen", "Open Scheme", [this] { mnuFileOpenClick(); }},
        {"tbSave", "Save Scheme", [this] { mnuFileSaveClick(); }},
        {},
        {"tbCopyBase", "Copy HEX", [this] { CopyTextToClipboard(fraBase->hexText()); }, true, false, &tbCopyBase},
        {"tbBaseWebsafe", "Make Websafe", [this] { tbWebsafeClick(); }, true, false, &tbBaseWebsafe},
        {"tbRandomizeBase", "Randomize!", [this] { cmdRandomizeClick(); }},
        {},
        {"tbPicker", "Screen Color Picker", [this] { m_toolWindows->startPicking(); }},
        {"tbPhotoScheme", "Picturist", {}, true, true},
        {"tbColorMixer", "Color Mixer", {}, true, true},
        {"tbAnalyzer", "Color Scheme Analyzer", {}, true, true},
        {"tbQuickPreview", "QuickPreview", {}, true, true},
        {},
        {"tbOnTop", "Always On Top", {}, true, true, &tbOnTop},
    });
    // With MenuButtonPopup, the main part of the button copies the hex text and the arrow opens
    // the copy menu.
    tbCopyBase->setPopupMode(QToolButton::MenuButtonPopup);
    tbCopyBase->setMenu(mnuEditCopy);
    // setWindowFlag re-creates the native window and hides it, so the position is kept and the
    // window is shown again.
    connect(tbOnTop, &QToolButton::toggled, this, [this](bool down) {
        const QPoint pos = this->pos();
        setWindowFlag(Qt::WindowStaysOnTopHint, down);
        move(pos);
        show();
    });

    // History navigation at the top right.
    auto* historyLabel = new QLabel(QStringLiteral("History:"), m_client);
    historyLabel->setObjectName(QStringLiteral("lblHistory"));
    historyLabel->setGeometry(398, 8, 46, 14);
    TColorHistory& history = m_session->history();
    // Back and Forward are positioned by hand at the top right. Each calls its history step
    // through a member pointer and starts disabled until updateNavigationEnabling runs.
    for (const auto& [name, hint, x, step, bind] :
         {std::tuple{"tbBack", "Back", 444, &TColorHistory::Back, &tbBack},
          std::tuple{"tbForward", "Forward", 466, &TColorHistory::Forward, &tbForward}}) {
        QToolButton* b = TActionTable::makeToolButton(m_client, QLatin1String(name), QLatin1String(hint));
        *bind = b;
        b->setGeometry(x, 4, 22, 22);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [&history, step] { (history.*step)(); });
        // Added to the name map as well, so the hash passed to attach holds every toolbar control.
        m_tools.insert(b->objectName(), b);
    }
    cboHistory = new THistoryCombo(&history, m_client);
    cboHistory->setObjectName(QStringLiteral("cboHistory"));
    cboHistory->setGeometry(492, 5, 100, 20);
}

void TfrmStudioMain::buildBaseColumn()
{
    pbTopBar = new TPaintBox(QStringLiteral("pbTopBar"), m_client);
    pbTopBar->setGeometry(0, 30, kClientWidth, 24);
    pbTopBar->setRenderer([](QPainter& p, const QSize& s) { TopBarPicture::Render(p, s, kTitleX); });

    TStudioSession& s = *m_session;
    fraBase = new TfraBaseColor(m_client);
    // Editing updates the working colour live, and only commitRequested makes it the base colour.
    connect(fraBase, &TfraBaseColor::workingColorEdited, &s, &TStudioSession::setWorkingColor);
    connect(fraBase, &TfraBaseColor::commitRequested, this, [&s] { s.SetBaseColor(s.WorkingColor()); });
    connect(fraBase, &TfraBaseColor::websafeRequested, this, &TfrmStudioMain::tbWebsafeClick);
    connect(fraBase, &TfraBaseColor::adjustRequested, this, [&s](int saturation, int lightness) {
        // The frame sends step counts, which are scaled by the session's step sizes. Were
        // saturationStep() 5, a count of 1 would become adjustBase(5, 0).
        s.adjustBase(saturation * s.saturationStep(), lightness * s.lightStep());
    });
    // Press and drag start set the pending colour, drag end resets it, and a drop makes the
    // dropped colour the base.
    connect(fraBase, &TfraBaseColor::colorPressed, &s, &TStudioSession::setPendingColor);
    connect(fraBase, &TfraBaseColor::contextMenuRequested, this, &TfrmStudioMain::showColorPopup);
    connect(fraBase, &TfraBaseColor::dragStarted, &s, &TStudioSession::setPendingColor);
    connect(fraBase, &TfraBaseColor::dragFinished, &s, &TStudioSession::resetPendingColor);
    connect(fraBase, &TfraBaseColor::colorDropped, &s, &TStudioSession::SetBaseColor);

    cmdDummy = new QPushButton(QStringLiteral("Dummy"), m_client);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    // y 1000 lies beyond the 412 px client height, so the button is never visible yet can hold the
    // focus.
    cmdDummy->setGeometry(0, 1000, 10, 10); // out of sight: it only holds the keyboard focus
}

void TfrmStudioMain::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    const int widths[2] = {110, 90};
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(sb);
        m_statusPanels[i]->setObjectName(QStringLiteral("sbPanel%1").arg(i));
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
        // Two plain-text panels, at least 110 px and 90 px wide, the RGB text then the hex text.
        m_statusPanels[i]->setMinimumWidth(widths[i]);
        sb->addWidget(m_statusPanels[i]);
    }
}

void TfrmStudioMain::buildFavorites()
{
    TStudioSession& s = *m_session;
    m_favPanel = new TFavoritesPanel(&s.favorites(), m_client);
    m_favPanel->setDialogs(*m_dialogs);
    m_favPanel->move(TFavoritesPanel::kOrigin);
    connect(m_favPanel, &TFavoritesPanel::baseColorRequested, &s, &TStudioSession::SetBaseColor);
    connect(m_favPanel, &TFavoritesPanel::importRequested, this, &TfrmStudioMain::mnuFileImportClick);
    connect(m_favPanel, &TFavoritesPanel::exportRequested, this, &TfrmStudioMain::mnuFileExportClick);
    connect(m_favPanel, &TFavoritesPanel::focusDummyRequested, this, [this] { cmdDummy->setFocus(); });
    connect(m_favPanel, &TFavoritesPanel::dropCompleted, &s, &TStudioSession::resetPendingColor);
    // The filter lets Delete reach the favourites only while cmdDummy has the focus; see
    // eventFilter.
    cmdDummy->installEventFilter(this);
    // In the main window the Delete key deletes favourites only while the
    // hidden focus button has the focus (see eventFilter), not from every control.
    m_favPanel->deleteAction()->setShortcutContext(Qt::WidgetShortcut);
}

void TfrmStudioMain::connectSession()
{
    TStudioSession& s = *m_session;
    connect(&s, &TStudioSession::baseColorCommitted, fraBase, &TfraBaseColor::showCommittedColor);
    connect(&s, &TStudioSession::workingColorChanged, fraBase, &TfraBaseColor::setWorkingColor);
    connect(&s, &TStudioSession::wheelColorsChanged, this, &TfrmStudioMain::refreshDerivedView);
    connect(&s, &TStudioSession::baseColorSet, this, [this] {
        refreshStatus();
        // A new base colour refreshes the status line and also the Back and Forward state.
        updateNavigationEnabling();
    });
    // Both wheel-mode pairs are checked, so the two menus showing the mode agree.
    connect(&s, &TStudioSession::rybModeChanged, this, [this](bool ryb) {
        (ryb ? mnuRYB : mnuRGB)->setChecked(true);
        (ryb ? mnuRYB1 : mnuRGB1)->setChecked(true);
    });
    connect(&s, &TStudioSession::webSnapModeChanged, this, &TfrmStudioMain::applyWebsafeWording);
    connect(&s, &TStudioSession::visionModeChanged, this, &TfrmStudioMain::applyDisplay);
    connect(&s.history(), &TColorHistory::navigationChanged, this, &TfrmStudioMain::updateNavigationEnabling);
    connect(&s.document(), &TSchemeDocument::captionChanged, this, &TfrmStudioMain::updateCaption);
    connect(&s.favorites(), &TFavoritesList::modifiedChanged, this, &TfrmStudioMain::updateCaption);
}

void TfrmStudioMain::createOptionsWindow()
{
    TStudioSession& s = *m_session;
    OptionsTarget target;
    target.applySteps = [&s](int lightStep, int satStep) { s.setSteps(lightStep, satStep); };
    // Clearing keeps the current base colour as the history's starting entry.
    target.clearHistory = [&s] { s.history().ClearHistory(s.baseColor()); };
    target.applyNameStyle = [this, &s](int style) {
        s.favorites().setNameStyle(style);
        s.favorites().reapplyNameStyle(style);
        // The remaining favourites settings take effect with the same Apply.
        s.favorites().setExpandedStyle(m_settings.readBool(SettingKey::FavStyleExp));
        m_favPanel->setDeleteWarning(m_settings.readBool(SettingKey::FavDelWarn));
    };
    target.applyPalette = [this](int kind) { pbPalette->setKind(Workspace::PaletteKindFromValue(kind)); };
    target.palettePicture = [](int kind) { return Workspace::BuildPalettePicture(Workspace::PaletteKindFromValue(kind)); };
    target.applyWebsafeMode = [this, &s](int mode) {
        s.setWebSnapMode(mode);
        // The wording follows the mode the session holds after the call, not the raw argument.
        applyWebsafeWording(s.WebSnapMode());
    };
    frmOptions = new TfrmOptions(m_settings, std::move(target), this);
}

void TfrmStudioMain::startUp()
{
    // The websafe wording is set for mode 0 before the stored settings are applied.
    applyWebsafeWording(0);
    // The primary screen's work area comes first in the list, followed by the others. Without a
    // primary screen a 1024 x 768 screen is assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    QList<QRect> areas;
    if (screen)
        areas << screen->availableGeometry();
    for (const QScreen* other : QGuiApplication::screens())
        if (other != screen)
            areas << other->availableGeometry();
    const TStudioLifeCycle::StartUp start =
        m_lifeCycle.start(sizeHint(), screen ? QRect(QPoint(), screen->size()) : QRect(0, 0, 1024, 768), areas);
    const TWindowSettings& w = start.window;
    pbPalette->setKind(Workspace::PaletteKindFromValue(w.palette));
    setWheelStyle(w.wheelStyle);
    move(w.position);
    // A stored tab outside the tab count is ignored. tabDisplayChange runs either way, so the
    // current tab's view is set up.
    if (w.selectedTab >= 0 && w.selectedTab < tabDisplay->count())
        tabDisplay->setCurrentIndex(w.selectedTab);
    tabDisplayChange(tabDisplay->currentIndex());
    if (w.onTop)
        tbOnTop->setChecked(true);
    m_favPanel->setDeleteWarning(w.deleteWarning);
    // Each start-up message is shown as a warning about the session file.
    for (const QString& message : start.messages)
        warnAboutFile(message, m_lifeCycle.sessionFilePath());
    updateNavigationEnabling();
    updateCaption();
    // Attached last, after the toolbar exists and the session's base colour is loaded, which the
    // mixer's start colour is taken from.
    m_toolWindows->attach(m_tools); // the toggle buttons of the tool windows
    mnuFileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

TWindowSettings TfrmStudioMain::windowSettings() const
{
    TWindowSettings w;
    w.position = pos();
    w.selectedTab = tabDisplay->currentIndex();
    w.wheelStyle = wheelStyleShown();
    w.onTop = tbOnTop->isChecked();
    // Only tool windows built in this run add keys; see TStudioTools::closingSettings.
    w.tools = m_toolWindows->closingSettings();
    return w;
}

void TfrmStudioMain::writeClosingSettings(bool quiet)
{
    // An empty string means the settings were written. With `quiet` set, a failure shows no box.
    const QString error = m_lifeCycle.close(windowSettings());
    if (!error.isEmpty() && !quiet)
        inform(error);
}

// The base colour's no-change shortcut applies only while the window is shown.
void TfrmStudioMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_session->setShown(true);
}

void TfrmStudioMain::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // A spontaneous hide, such as a minimise by the window system, leaves the session marked as
    // shown.
    if (!event->spontaneous())
        m_session->setShown(false);
}

void TfrmStudioMain::closeEvent(QCloseEvent* event)
{
    // closeWithoutQuestions has already written the settings quietly, so this close neither asks
    // nor writes again.
    if (m_closedWithoutQuestions) {
        event->accept();
        return;
    }
    // Cancel keeps the window open and No closes without saving. Yes closes unless the save
    // reports Failed.
    if (m_lifeCycle.closeNeedsQuestion()) {
        const int answer = ask(QStringLiteral("Your current color scheme has changed.  Save before exiting?"));
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        // A cancelled Save As still closes (the session file keeps the
        // favourites); a save that failed keeps the window open, since the
        // user chose to keep the scheme in its file.
        if (answer == QMessageBox::Yes && saveScheme() == SaveOutcome::Failed) {
            event->ignore();
            return;
        }
    }
    writeClosingSettings(false);
    event->accept();
}

void TfrmStudioMain::closeWithoutQuestions()
{
    // Guarded so that a second call neither writes the settings twice nor re-enters close.
    if (m_closedWithoutQuestions)
        return;
    m_closedWithoutQuestions = true;
    writeClosingSettings(true);
    close();
}

void TfrmStudioMain::receiveHandOver(const QString& path)
{
    // Queued first, so a path that arrives while a dialog is open waits for the retry timer.
    m_handOvers.append(path);
    takeHandOvers();
}

// While the user is in a dialog, a message box or any other nested event
// loop (a Save As for the scheme now open, a web import), a hand-over would
// replace the favourites underneath it: it waits, and the queue is tried
// again shortly.
void TfrmStudioMain::takeHandOvers()
{
    // askToSaveFirst and openScheme may run nested event loops in which the retry timer fires. The
    // flag keeps that nested call from draining the queue a second time.
    if (m_takingHandOvers || m_handOvers.isEmpty())
        return;
    // A loop level above 1 means a nested event loop is running, such as an exec() or a message
    // box.
    if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()
        || QApplication::activePopupWidget()) {
        m_handOverRetry->start();
        return;
    }
    // Restores the flag to false when the function returns by any path.
    const QScopedValueRollback taking(m_takingHandOvers, true);
    bool opened = false;
    while (!m_handOvers.isEmpty()) {
        const QString path = m_handOvers.takeFirst();
        // Missing files are dropped silently. Declining to save skips only that path, and the loop
        // goes on with the next one.
        if (!QFileInfo::exists(path))
            continue;
        if (!askToSaveFirst(QStringLiteral("Your current color scheme has changed.  Save before opening a new scheme?")))
            continue;
        opened |= openScheme(path, [this](const QString& message, const QString& file) {
            m_handOverFailures.append({message, file});
            // Restarting the 150 ms timer on each failure groups failures that arrive close
            // together into one report.
            m_handOverReport->start(); // a burst of hand-overs is reported in one box
        });
    }
    // The window comes to the front when a scheme opened or when failures are about to be
    // reported.
    if (opened || !m_handOverFailures.isEmpty()) {
        raise();
        activateWindow();
    }
}

void TfrmStudioMain::reportHandOverFailures()
{
    // While a modal is open the report waits and retries every 150 ms.
    if (QApplication::activeModalWidget()) { // after the box or dialog in front
        m_handOverReport->start();
        return;
    }
    // Emptied before any box is shown, so failures during the box start a new batch.
    const QList<QPair<QString, QString>> failures = std::exchange(m_handOverFailures, {});
    // One failure gets the single-file warning. Several get one box whose lines are native
    // absolute paths; three failures read "3 schemes handed over could not be opened." An empty
    // list shows nothing.
    if (failures.size() == 1) {
        warnAboutFile(failures.first().first, failures.first().second);
        return;
    }
    QStringList lines;
    for (const auto& [message, path] : failures)
        lines << QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral(": ") + message;
    if (!lines.isEmpty())
        warnAboutFiles(QStringLiteral("%1 schemes handed over could not be opened.").arg(lines.size()), lines.join(u'\n'));
}

void TfrmStudioMain::wheelEvent(QWheelEvent* event)
{
    // Anywhere over the window the wheel scrolls the favourites.
    m_favPanel->scrollByWheel(event->angleDelta().y());
    event->accept();
}

bool TfrmStudioMain::eventFilter(QObject* watched, QEvent* event)
{
    // Delete deletes favourites only while the hidden button has the focus. All other keys and
    // objects go to the base filter.
    if (watched == cmdDummy && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        m_favPanel->deleteSelectedAsking();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmStudioMain::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Emitted only for the first paint. The quit is queued through a zero-delay timer, so the
    // paint finishes before the event loop ends.
    if (!m_firstPaintSeen) {
        m_firstPaintSeen = true;
        emit firstPainted();
        if (m_options.quitAfterFirstPaint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void TfrmStudioMain::showColorPopup(TColor color, QPoint globalPos)
{
    // Set before the pop-up opens, because its Copy menu and Set as Base Color both read the
    // pending colour.
    m_session->setPendingColor(color);
    mnuColorPop->popup(globalPos);
}

void TfrmStudioMain::refreshStatus()
{
    // The working colour is settled before the channel texts and hex text are read.
    m_session->settleWorkingColor();
    m_statusPanels[0]->setText(ColorText::StatusRgbText(fraBase->channelText(0), fraBase->channelText(1), fraBase->channelText(2)));
    m_statusPanels[1]->setText(ColorText::StatusHexText(m_session->WorkingColor()));
}

void TfrmStudioMain::updateNavigationEnabling()
{
    const TColorHistory& h = m_session->history();
    tbBack->setEnabled(h.backEnabled());
    mnuEditUndo->setEnabled(h.backEnabled());
    tbForward->setEnabled(h.forwardEnabled());
    mnuEditRedo->setEnabled(h.forwardEnabled());
}

// The wording of the snap mode: the websafe buttons' hints, the Adjust
// menu's command, the checked mode, the favourites' marks and the status line.
void TfrmStudioMain::applyWebsafeWording(int mode)
{
    // Only mode 1 is WebSmart; any other value gets the Websafe wording.
    const bool smart = mode == 1;
    tbBaseWebsafe->setToolTip(smart ? QStringLiteral("Make WebSmart") : QStringLiteral("Make Websafe"));
    mnuEditWebsafe->setText(smart ? QStringLiteral("Make &WebSmart") : QStringLiteral("Make &Websafe"));
    (smart ? mnuAdjustWebsafeSnapSmart : mnuAdjustWebsafeSnapSafe)->setChecked(true);
    m_favPanel->setSnapMode(mode);
    fraBase->setSnapMode(mode);
}

void TfrmStudioMain::applyDisplay(const TDisplayMapper& display)
{
    // Checks the vision action at the mode's index, the same index buildActions bound it to.
    m_visionActions[size_t(display.mode())]->setChecked(true);
    // Favourites first, then the base column, then the visible derived view.
    m_favPanel->setDisplayMapper(display);
    fraBase->setDisplayMapper(display);
    picWheel->setDisplayMapper(display);
    // The harmonies and suggested frames are checked for null before use, unlike the other views.
    if (fraHarmonies)
        fraHarmonies->setDisplayMapper(display);
    if (fraSuggested)
        fraSuggested->setDisplayMapper(display);
    pbPalette->setDisplayMapper(display);
}

void TfrmStudioMain::tbWebsafeClick()
{
    // Snaps the colour in the base frame's box, not the committed base colour, using the session's
    // current snap mode.
    m_session->SetBaseColor(HSLUtils::SnapWebColor(fraBase->boxColor(), m_session->WebSnapMode()));
}

void TfrmStudioMain::mnuAdjustWebsafeSnapSmartClick(int mode)
{
    // Choosing the checked mode again changes nothing.
    if (mode == m_session->WebSnapMode())
        return;
    m_settings.writeInt(SettingKey::WebsafeMode, mode);
    m_session->setWebSnapMode(mode);
}

void TfrmStudioMain::cmdRandomizeClick()
{
    // Seeded from the current time in milliseconds. bounded(256) gives each channel a value from 0
    // to 255.
    QRandomGenerator rng(quint32(QDateTime::currentMSecsSinceEpoch()));
    const int r = int(rng.bounded(256)), g = int(rng.bounded(256)), b = int(rng.bounded(256));
    m_session->SetBaseColor(MakeColor(r, g, b));
}
