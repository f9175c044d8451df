/*
 * Builds the favourites panel with fixed pixel positions: a title with a count, a menu arrow, the
 * TFavoritesView list with its own scroll bar, and a toolbar of copy, rename, websafe and delete
 * buttons. Buttons, menus and the Delete shortcut all act on the shared TFavoritesList. The list's
 * changed signal refreshes the count and the enabling of the buttons. The view's requests are
 * passed on as the panel's own signals, and questions go through m_dialogs. The delete button also
 * accepts drags that start in the list.
 */
#include "TFavoritesPanel.h"

#include "ColorText.h"
#include "TCopyMenu.h"
#include "TFavoritesList.h"
#include "TFavoritesView.h"
#include "TUserDialogs.h"
#include "paint/StudioIcons.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

TFavoritesPanel::TFavoritesPanel(TFavoritesList* list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_dialogs(&TUserDialogs::Standard())
{
    setObjectName(QStringLiteral("fraFavorites"));
    // The panel is the list's width plus 17 pixels for the scroll bar. Its height adds 28 below
    // the list: a 2-pixel gap, the 24-pixel toolbar and 2 spare pixels.
    const int width = TFavoritesView::kWidth + 17;
    setFixedSize(width, kListTop + TFavoritesView::kHeight + 28);

    m_title = new QLabel(QStringLiteral("Favorite Colors"), this);
    m_title->setObjectName(QStringLiteral("lblFavorites"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->move(2, 4);
    m_title->adjustSize();
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblFavCount"));
    // The count label starts just right of the title, so the title must be sized by adjustSize()
    // first.
    m_count->setGeometry(m_title->geometry().right() + 1, 4, 50, m_title->height());

    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("cmdFavDrop"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setArrowType(Qt::DownArrow);
    // The menu arrow sits at the right edge, just above the top of the list.
    m_menuButton->setGeometry(width - 18, kListTop - 19, 18, 18);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("sbFavs"));
    m_scroll->setGeometry(TFavoritesView::kWidth, kListTop, 17, TFavoritesView::kHeight);

    m_view = new TFavoritesView(m_list, m_scroll, this);
    m_view->move(0, kListTop);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("tlbFavs"));
    m_toolbar->setGeometry(0, kListTop + TFavoritesView::kHeight + 2, width, 24);
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The object name sets both the button's identity and its icon from StudioIcons.
    auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(m_toolbar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setIcon(StudioIcons::Icon(QLatin1String(name)));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    m_tbCopy = button("tbCopy", QStringLiteral("Copy..."), QStringLiteral("Copy HEX"));
    m_tbRename = button("tbRename", QStringLiteral("Rename Color"), QStringLiteral("Rename Color"));
    m_tbWebsafe = button("tbFavWebsafe", QStringLiteral("Make Websafe"), QStringLiteral("Make Websafe"));
    m_tbDelete = button("tbDelete", QStringLiteral("Delete Color"), QStringLiteral("Delete Color"));
    row->addStretch();
    // Drags over the delete button are handled in eventFilter below. That needs both the drop
    // acceptance and the installed filter.
    m_tbDelete->setAcceptDrops(true);
    m_tbDelete->installEventFilter(this);

    // buildMenus() must run before its menus are attached to the copy button and the view.
    buildMenus();
    m_tbCopy->setMenu(m_copyMenu);
    // With MenuButtonPopup, clicking the button copies the hex text and its arrow opens the copy
    // menu.
    m_tbCopy->setPopupMode(QToolButton::MenuButtonPopup);
    m_view->setEntryMenu(m_entryMenu);

    connect(m_tbCopy, &QToolButton::clicked, this, &TFavoritesPanel::copyCurrentHex);
    connect(m_tbRename, &QToolButton::clicked, this, &TFavoritesPanel::renameCurrent);
    connect(m_tbWebsafe, &QToolButton::clicked, this, &TFavoritesPanel::makeSelectedWebsafe);
    connect(m_tbDelete, &QToolButton::clicked, this, &TFavoritesPanel::deleteSelectedAsking);
    // The arrow stays drawn pressed while the list menu is open below it. exec() blocks until the
    // menu closes, and then the arrow is released.
    connect(m_menuButton, &QToolButton::released, this, [this] {
        m_menuButton->setDown(true);
        m_listMenu->exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
        m_menuButton->setDown(false);
    });

    m_deleteAction = new QAction(this);
    m_deleteAction->setObjectName(QStringLiteral("actFavDelete"));
    m_deleteAction->setShortcut(QKeySequence::Delete);
    // WindowShortcut makes Delete work anywhere in the window, not only when the panel has focus.
    m_deleteAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_deleteAction, &QAction::triggered, this, &TFavoritesPanel::deleteSelectedAsking);
    addAction(m_deleteAction);

    connect(m_view, &TFavoritesView::baseColorRequested, this, &TFavoritesPanel::baseColorRequested);
    connect(m_view, &TFavoritesView::focusDummyRequested, this, &TFavoritesPanel::focusDummyRequested);
    connect(m_view, &TFavoritesView::dropCompleted, this, &TFavoritesPanel::dropCompleted);
    connect(m_view, &TFavoritesView::dragFinished, this, &TFavoritesPanel::dragFinished);
    // Every change to the list refreshes the count label and the enabling of the buttons.
    connect(m_list, &TFavoritesList::changed, this, &TFavoritesPanel::updateState);
    // Snap mode 0 sets the "Make Websafe" hint. updateState() then sets the first count and
    // enabling.
    setSnapMode(0);
    updateState();
}

void TFavoritesPanel::buildMenus()
{
    m_copyMenu = new TCopyMenu(QStringLiteral("Copy..."), QStringLiteral("mnuFavPopCopy"),
                               {QStringLiteral("mnuFavPopCopyHex1"), QStringLiteral("mnuFavPopCopyHEX2"), QStringLiteral("mnuFavPopCopyRGB")}, this);
    // The copy menu asks for the current favourite each time it is used; an empty optional means
    // no favourite is current.
    m_copyMenu->setColorSource([this] { return m_list->currentColor(); });
    // "Copy OKLCH": the current favourite as oklch() text, shown in its hint.
    QAction* copyOklch = m_copyMenu->addAction(QStringLiteral("Copy OKLCH"));
    copyOklch->setObjectName(QStringLiteral("mnuFavPopCopyOklch"));
    const auto showOklch = [copyOklch](TColor c) { copyOklch->setToolTip(ColorText::OklchText(c)); };
    // The OKLCH hint is refreshed each time the copy menu opens, and only while a favourite is
    // current.
    connect(m_copyMenu, &QMenu::aboutToShow, copyOklch, [this, showOklch] {
        if (const auto c = m_list->currentColor())
            showOklch(*c);
    });
    connect(copyOklch, &QAction::triggered, this, [this] {
        if (const auto c = m_list->currentColor())
            CopyTextToClipboard(ColorText::OklchText(*c));
    });

    m_entryMenu = new QMenu(this);
    m_entryMenu->setObjectName(QStringLiteral("mnuFavPop"));
    m_entryMenu->addMenu(m_copyMenu);
    m_entryMenu->addSeparator();
    auto add = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add(m_entryMenu, "mnuFavPopWebsafe", QStringLiteral("Make Websafe")), &QAction::triggered, this,
            &TFavoritesPanel::makeSelectedWebsafe);
    connect(add(m_entryMenu, "mnuFavPopSetBase", QStringLiteral("Set As Base Color")), &QAction::triggered, this, [this] {
        if (const auto c = m_list->currentColor())
            emit baseColorRequested(*c);
    });
    m_entryMenu->addSeparator();
    connect(add(m_entryMenu, "mnuFavPopRename", QStringLiteral("Rename")), &QAction::triggered, this, &TFavoritesPanel::renameCurrent);
    connect(add(m_entryMenu, "mnuFavPopDelete", QStringLiteral("Delete")), &QAction::triggered, this,
            &TFavoritesPanel::deleteSelectedAsking);
    // The right-clicked entry is current by now; its texts go into the copy entries.
    connect(m_view, &TFavoritesView::entryMenuRequested, this, [this, showOklch](int row, QPoint) {
        if (row >= 0 && row < m_list->count()) {
            m_copyMenu->load(m_list->at(row).Color);
            showOklch(m_list->at(row).Color);
        }
    });

    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("mnuFavsPop"));
    QMenu* sort = m_listMenu->addMenu(QStringLiteral("Sort..."));
    sort->setObjectName(QStringLiteral("mnuFavsPopSort"));
    connect(add(sort, "mnuGroupColor", QStringLiteral("by Color")), &QAction::triggered, this, &TFavoritesPanel::sortByColor);
    connect(add(sort, "mnuGroupSat", QStringLiteral("by Saturation")), &QAction::triggered, this, &TFavoritesPanel::sortBySaturation);
    connect(add(sort, "mnuGroupLight", QStringLiteral("by Lightness")), &QAction::triggered, this, &TFavoritesPanel::sortByLightness);
    m_listMenu->addSeparator();
    connect(add(m_listMenu, "mnuFavsPopImport", QStringLiteral("Import Wizard...")), &QAction::triggered, this,
            &TFavoritesPanel::importRequested);
    connect(add(m_listMenu, "mnuFavsPopExport", QStringLiteral("Export Wizard...")), &QAction::triggered, this,
            &TFavoritesPanel::exportRequested);
}

void TFavoritesPanel::updateState()
{
    const qsizetype n = m_list->count();
    // The count label is empty for an empty list; otherwise five favourites give " -  5 ".
    m_count->setText(n == 0 ? QString() : QStringLiteral(" -  ") + QString::number(n) + QLatin1Char(' '));
    // An empty list disables the whole toolbar. Rename and copy also follow
    // singleEntryCommandsEnabled(), while websafe and delete follow only the toolbar.
    m_toolbar->setEnabled(n > 0);
    m_tbRename->setEnabled(m_list->singleEntryCommandsEnabled());
    m_tbCopy->setEnabled(m_list->singleEntryCommandsEnabled());
}

void TFavoritesPanel::setSnapMode(int mode)
{
    m_snapMode = mode;
    m_view->setSnapMode(mode);
    // Mode 1 gives the hint "Make WebSmart"; every other mode gives "Make Websafe". The mode is
    // also passed to makeSelectedWebsafe.
    m_tbWebsafe->setToolTip(mode == 1 ? QStringLiteral("Make WebSmart") : QStringLiteral("Make Websafe"));
}

void TFavoritesPanel::setDisplayMapper(const TDisplayMapper& display)
{
    m_view->setDisplayMapper(display);
}

int TFavoritesPanel::scrollPosition() const { return m_view->scrollPosition(); }

void TFavoritesPanel::setScrollPosition(int pos)
{
    // The position is set first, then the view is redrawn at it.
    m_view->setScrollPosition(pos);
    m_view->refresh();
}

void TFavoritesPanel::showEnd()
{
    m_view->scrollToEnd();
    m_view->refresh();
}

void TFavoritesPanel::revealAdded(qsizetype count)
{
    // first is the index of the first new entry, and count is clamped to the list size so first
    // never drops below 0. For example, 10 entries with 3 added give first = 7.
    const qsizetype first = m_list->count() - std::clamp<qsizetype>(count, 0, m_list->count());
    const int before = m_view->rowTop(int(first));
    // If the first new row's top lies more than one view height down, the view scrolls there;
    // otherwise it scrolls to the top. When there is nothing to scroll, the position is left as it
    // is.
    const int remembered = before > TFavoritesView::kHeight ? before : 0;
    if (m_view->scrollMaximum() > 0)
        setScrollPosition(remembered);
    m_view->refresh();
}

void TFavoritesPanel::scrollByWheel(int angleDelta)
{
    // A disabled scroll bar means nothing can scroll. The scroll moves by half the wheel delta in
    // the opposite direction: a notch of +120 moves the position up by 60.
    if (m_scroll->isEnabled())
        m_view->setScrollPosition(m_view->scrollPosition() - angleDelta / 2);
}

void TFavoritesPanel::addColorBatch(const QList<TColor>& colors)
{
    m_list->addColorBatch(colors);
    // The view then scrolls to the end so the new colours are visible.
    showEnd();
}

void TFavoritesPanel::deleteSelectedAsking()
{
    // Focus is moved off the list before the question is asked or anything is deleted.
    emit focusDummyRequested();
    if (m_deleteWarning) {
        // The question appears only while m_deleteWarning is set. No is the default button, and
        // any answer other than Yes leaves the list untouched.
        const auto answer = m_dialogs->ask(window(), QStringLiteral("Tintvale Studio"),
                                           QStringLiteral("Are you sure you want to delete the selected color(s)?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    deleteSelectedWithoutAsking();
}

void TFavoritesPanel::deleteSelectedWithoutAsking()
{
    // An open rename first loses focus, and only then are the selected entries deleted.
    if (m_view->isRenaming())
        emit focusDummyRequested();
    m_list->deleteSelected();
    m_view->refresh();
}

void TFavoritesPanel::copyCurrentHex()
{
    if (!m_list->hasCurrent())
        return;
    // The copied text is the entry's stored Hex field. It also becomes the hint of the first copy
    // entry.
    const QString hex = m_list->at(m_list->currentIndex()).Hex;
    CopyTextToClipboard(hex);
    m_copyMenu->entry(0)->setToolTip(hex);
    m_copyMenu->entry(0)->setStatusTip(hex);
}

void TFavoritesPanel::renameCurrent() { m_view->startRename(); }

void TFavoritesPanel::makeSelectedWebsafe() { m_list->makeSelectedWebsafe(m_snapMode); }

void TFavoritesPanel::sortByColor() { m_list->sortByColor(); }
void TFavoritesPanel::sortBySaturation() { m_list->sortBySaturation(); }
void TFavoritesPanel::sortByLightness() { m_list->sortByLightness(); }

// tbDelete takes drops from the list only, and deletes without asking.
bool TFavoritesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tbDelete) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* e = static_cast<QDragMoveEvent*>(event);
            // Only drags from this list are accepted, and only while the button is enabled.
            // Returning true keeps QToolButton from handling the event.
            if (m_view->dragIsFromList(e) && m_tbDelete->isEnabled())
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            // A drop checks only where the drag came from; enter and move have already refused
            // drags while the button was disabled.
            if (!m_view->dragIsFromList(e)) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            // A drop deletes the selection without the confirmation question.
            deleteSelectedWithoutAsking();
            return true;
        }
        default:
            break;
        }
    }
    // Other events, and events for other watched objects, go on to the default handling.
    return QWidget::eventFilter(watched, event);
}
