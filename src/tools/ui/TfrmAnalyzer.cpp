/*
 * Builds the analyzer window over a Tools::TAnalyzerModel. Two list views read the model's
 * background and text entries through TAnalyzerListModel, a paint box shows the chosen pair, and a
 * second page lists contrast rows for the chosen background. Data runs from the favourites through
 * refresh() and m_model.refresh into showSelection(), which resets both row models, sets their
 * current rows from the model and repaints. m_updating keeps the selection signals raised during
 * that reset from feeding back into the model. m_shown lets change signals that leave every name
 * and colour as shown skip the refresh.
 */
#include "TfrmAnalyzer.h"

#include "HSLUtils.h"
#include "PlainToolTip.h"
#include "TFavoritesList.h"
#include "TPaintBox.h"
#include "TStudioSession.h"
#include "ToolPictures.h"
#include "paint/QtColor.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// Every row is this tall. sizeHint returns it, and setUniformItemSizes lets the view take one
// row's height for all.
constexpr int kItemHeight = 22;
// The role under which the row model hands the delegate an entry's colour as a packed uint, read
// back with ColorFromValue.
constexpr int kColorRole = Qt::UserRole + 1;

QFont listFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    return f;
}

// Paints an entry as the lists show it: swatch, name, highlight, focus frame.
class TAnalyzerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row itself through RenderListEntry, not through the style's item drawing.
    // Selection and focus come from option.state.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const bool focus = option.state & QStyle::State_HasFocus;
        ToolPictures::RenderListEntry(*p, option.rect, index.data(Qt::DisplayRole).toString(),
                                      ColorFromValue(index.data(kColorRole).toUInt()), selected, focus, option.font);
    }
    // Width follows the view's row rect; only the height is fixed.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), kItemHeight};
    }
    // A name cut short shows whole in a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Help events other than tooltips, such as What's This, go to the base class.
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString name = index.data(Qt::DisplayRole).toString();
        // FittedName gives the name as it fits the row's text width. If it comes back equal,
        // nothing was cut, so any tooltip is hidden instead of shown.
        if (ToolPictures::FittedName(name, option.font, ToolPictures::ListEntryTextWidth(option.rect.width())) == name)
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), PlainToolTip(name), view);
        // Returning true marks the event handled whether a tooltip was shown or hidden.
        return true;
    }
};

} // namespace

// One of the analyzer's lists over the model's entries; reset, not rebuilt
// item by item, so a list of thousands of favourites costs nothing to show.
class TAnalyzerListModel : public QAbstractListModel {
public:
    // Keeps a reference to one of the TAnalyzerModel's lists, not a copy. Changes to that list
    // reach the views only after reset().
    TAnalyzerListModel(const QList<Tools::AnalyzerEntry>& entries, QObject* parent)
        : QAbstractListModel(parent), m_entries(entries)
    {
    }
    // A flat list: only the invalid root index has rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An index past the list's end answers an empty value instead of reading out of range.
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const Tools::AnalyzerEntry& e = m_entries[index.row()];
        if (role == Qt::DisplayRole)
            return e.name;
        if (role == kColorRole)
            return uint(ColorValue(e.color));
        return {};
    }
    // An empty begin/end pair is enough, because the rows are read straight from the referenced
    // list, which has already changed. The reset makes the views drop their indexes and selection
    // and ask again. It also clears the current index, which raises currentChanged with row -1.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const QList<Tools::AnalyzerEntry>& m_entries;
};

namespace {

// Both analyzer lists share this setup: 150 by 136 at y 67 from `left`, one row selected at a
// time, and the delegate painting and sizing each row.
QListView* makeList(const QString& name, QAbstractItemModel* model, QWidget* parent, int left)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setGeometry(left, 67, 150, 136);
    list->setModel(model);
    list->setItemDelegate(new TAnalyzerDelegate(list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(listFont());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

} // namespace

// Builds the two pages of a QStackedWidget that the bottom tab bar switches. It then fills them
// from the favourites and places the window. The connections that follow the favourites are made
// last.
TfrmAnalyzer::TfrmAnalyzer(TStudioSession& session, const SettingsStore& settings, QWidget* parent)
    : TToolWindow(QStringLiteral("TfrmAnalyzer"), QStringLiteral("Color Scheme Analyzer"), QSize(340, 322), parent)
    , m_session(session)
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setGeometry(0, 0, 340, 300);
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pageAnalyzer"));
    m_pages->addWidget(page);

    addHeaderBand(page, QStringLiteral("tbAnalyzer"),
                  QStringLiteral("Use this tool to find the best text/background color combinations."));

    auto* lblBackground = new QLabel(QStringLiteral("Select Background Color:"), page);
    lblBackground->setObjectName(QStringLiteral("lblBackground"));
    lblBackground->move(10, 52);
    auto* lblFont = new QLabel(QStringLiteral("List of Possible Text Colors:"), page);
    lblFont->setObjectName(QStringLiteral("lblFont"));
    lblFont->move(180, 52);
    // The row models read the model's lists by reference, so a later m_model.refresh shows in them
    // after reset().
    m_backgroundRows = new TAnalyzerListModel(m_model.backgrounds(), this);
    m_textRows = new TAnalyzerListModel(m_model.texts(), this);
    lstBackground = makeList(QStringLiteral("lstBackground"), m_backgroundRows, page, 10);
    lstText = makeList(QStringLiteral("lstText"), m_textRows, page, 180);
    // currentChanged also fires while showSelection resets and reselects. backgroundChosen and
    // textChosen return early then, because m_updating is set.
    connect(lstBackground->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { backgroundChosen(current.row()); });
    connect(lstText->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { textChosen(current.row()); });

    pbPreview = new TPaintBox(QStringLiteral("pbPreview"), page);
    pbPreview->setGeometry(10, 212, 320, 60);
    QFont sampleFont(QStringLiteral("Arial"));
    sampleFont.setPixelSize(12);
    // The sample is read from the model at each paint, reversed when chkReverse is ticked, so
    // toggling the box only needs a repaint.
    pbPreview->setRenderer([this, sampleFont](QPainter& p, const QSize& size) {
        const auto sample = m_model.sample(chkReverse->isChecked());
        ToolPictures::RenderSample(p, size, sample.fill, sample.text, sampleFont);
    });
    chkReverse = new QCheckBox(QStringLiteral(" Reverse text/background colors"), page);
    chkReverse->setObjectName(QStringLiteral("chkReverse"));
    chkReverse->move(10, 278);
    connect(chkReverse, &QCheckBox::toggled, pbPreview, &TPaintBox::renderNow);

    auto* contrast = new QWidget(m_pages);
    contrast->setObjectName(QStringLiteral("pageContrast"));
    m_pages->addWidget(contrast);
    m_contrastCaption = new QLabel(contrast);
    m_contrastCaption->setObjectName(QStringLiteral("lblContrastBackground"));
    m_contrastCaption->setTextFormat(Qt::PlainText); // it names a favourite
    m_contrastCaption->setGeometry(10, 8, 320, 16);
    // The list holds what fits a row; the selected row is told in full
    // under it (the verdict and the colour-vision warning do not fit).
    lstContrast = new QTreeWidget(contrast);
    lstContrast->setObjectName(QStringLiteral("lstContrast"));
    // At 196 pixels tall, the tree leaves room below it for the detail label at y 228.
    lstContrast->setGeometry(10, 28, 320, 196);
    lstContrast->setRootIsDecorated(false);
    lstContrast->setUniformRowHeights(true);
    lstContrast->setTextElideMode(Qt::ElideRight);
    lstContrast->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstContrast->setHeaderLabels({QStringLiteral("Text color"), QStringLiteral("Ratio"), QStringLiteral("WCAG"),
                                  QStringLiteral("Lc"), QStringLiteral("")});
    lstContrast->header()->setStretchLastSection(false);
    // Only the name column stretches. The four other columns keep their set widths, and a long
    // name is cut on the right.
    lstContrast->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstContrast->setColumnWidth(1, 44);
    lstContrast->setColumnWidth(2, 56);
    lstContrast->setColumnWidth(3, 44);
    lstContrast->setColumnWidth(4, 16); // "!" where colour-blind viewers may not tell the pair apart
    lblContrastDetail = new QLabel(contrast);
    lblContrastDetail->setObjectName(QStringLiteral("lblContrastDetail"));
    lblContrastDetail->setTextFormat(Qt::PlainText); // it names favourites
    lblContrastDetail->setWordWrap(true);
    lblContrastDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContrastDetail->setFrameShape(QFrame::StyledPanel);
    lblContrastDetail->setMargin(3);
    lblContrastDetail->setGeometry(10, 228, 320, 66);
    // The detail label follows the tree's current row, whether it changed by mouse, keys or
    // fillContrastPage.
    connect(lstContrast, &QTreeWidget::currentItemChanged, this, [this] { showContrastDetail(); });

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabPages"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->addTab(QStringLiteral("Text colors"));
    m_tabs->addTab(QStringLiteral("Contrast"));
    m_tabs->setGeometry(0, 300, 340, 22);
    // fillContrastPage returns at once unless page 1 is showing. The contrast rows are therefore
    // built when the Contrast tab is opened, and rebuilt on each later change while it stays open.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        m_pages->setCurrentIndex(i);
        fillContrastPage();
    });

    // refresh runs before the follow connections, so m_shown holds the favourites from the start
    // and the first signal compares against them.
    refresh();
    placeFromSettings(settings, SettingKey::AnalyzerTop, SettingKey::AnalyzerLeft);
    // Every change of the favourites' names, colours, order or membership,
    // whatever made it (a tool's "Add", an import, a sort, an undo), shows
    // while the window is up; a change of the selection alone does not.
    const auto follow = [this] {
        // Changes are ignored while the window is hidden. shownDiffers also drops signals that
        // leave every name and colour as shown, such as a change of selection alone.
        if (isVisible() && shownDiffers())
            refresh();
    };
    connect(&m_session.favorites(), &TFavoritesList::changed, this, follow);
    connect(&m_session.favorites(), &TFavoritesList::analyzerRefreshRequested, this, follow);
}

TfrmAnalyzer::~TfrmAnalyzer() = default;

// Compares entry by entry, so an added or removed entry, a reorder, a rename or a recolour all
// count. For example, swapping two entries of different colours differs at i = 0.
bool TfrmAnalyzer::shownDiffers() const
{
    const QList<TFavColor>& now = m_session.favorites().entries();
    if (now.size() != m_shown.size())
        return true;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now[i].Color != m_shown[i].first || now[i].Name != m_shown[i].second)
            return true;
    return false;
}

void TfrmAnalyzer::refresh()
{
    const QList<TFavColor>& favorites = m_session.favorites().entries();
    // m_shown records the colour and name pairs that shownDiffers compares against next time.
    m_shown.clear();
    m_shown.reserve(favorites.size());
    for (const TFavColor& f : favorites)
        m_shown.append({f.Color, f.Name});
    m_model.refresh(favorites);
    showSelection();
}

// Puts both lists and the sample in step with the model.
void TfrmAnalyzer::showSelection()
{
    {
        // QScopedValueRollback sets m_updating for this block and restores its earlier value on
        // leaving it. The chosen* handlers therefore ignore the signals the resets and
        // setCurrentIndex raise, while the repaint and contrast fill below run after it is
        // cleared.
        QScopedValueRollback guard(m_updating, true);
        m_backgroundRows->reset();
        m_textRows->reset();
        // The model's indexes decide the rows. A row outside the list gives an invalid
        // QModelIndex, and so no current row.
        lstBackground->setCurrentIndex(m_backgroundRows->index(m_model.backgroundIndex()));
        lstText->setCurrentIndex(m_textRows->index(m_model.textIndex()));
    }
    pbPreview->renderNow();
    fillContrastPage();
}

void TfrmAnalyzer::backgroundChosen(int row)
{
    // Row -1 comes from a cleared current index. Choosing the current background again needs no
    // work.
    if (m_updating || row < 0 || row == m_model.backgroundIndex())
        return;
    // If the model refuses the row, the lists are left as they are.
    if (m_model.selectBackground(row) != ToolsError::None)
        return;
    // The text list is worked out against the background, so both lists are put in step, not only
    // the sample.
    showSelection();
}

void TfrmAnalyzer::textChosen(int row)
{
    // When selectText reports false, nothing is repainted.
    if (m_updating || !m_model.selectText(row))
        return;
    pbPreview->renderNow();
}

void TfrmAnalyzer::fillContrastPage()
{
    // Only page 1 (Contrast) is filled. showSelection calls this on every change and returns here
    // while the first page shows.
    if (m_pages->currentIndex() != 1)
        return;
    const TColor background = m_model.backgroundColor();
    // QList::value gives a default entry, so an empty name, if the background index is outside the
    // list.
    m_contrastCaption->setText(QStringLiteral("As text on ") + m_model.backgrounds().value(m_model.backgroundIndex()).name
                               + QStringLiteral(" (#") + HSLUtils::ColorToHex(background) + QStringLiteral("):"));
    // The current row's position is kept across the rebuild. If the list has grown shorter,
    // items.value falls back to the last row: with 5 rows and keep 7, row 4 is selected.
    const int keep = lstContrast->currentItem() ? lstContrast->indexOfTopLevelItem(lstContrast->currentItem()) : 0;
    lstContrast->clear();
    // m_contrastRows keeps the rows in the same order as the tree's items, so showContrastDetail
    // can look one up by the tree's row number.
    m_contrastRows = Tools::ContrastReport(m_model.backgrounds(), background);
    QList<QTreeWidgetItem*> items;
    for (const Tools::ContrastRow& row : m_contrastRows) {
        auto* item = new QTreeWidgetItem;
        // Outlined as on the other page, so a white swatch shows on white.
        QPixmap swatch(12, 12);
        swatch.fill(ToQColor(row.entry.color));
        {
            QPainter p(&swatch);
            p.setPen(Qt::black);
            // With the default one-pixel pen, drawRect(0, 0, 11, 11) outlines the outermost pixels
            // of the 12 by 12 swatch.
            p.drawRect(0, 0, 11, 11);
        }
        item->setIcon(0, QIcon(swatch));
        item->setText(0, row.entry.name);
        item->setToolTip(0, PlainToolTip(row.entry.name));
        item->setText(1, Tools::ContrastRatioText(row.ratio));
        item->setText(2, Tools::WcagVerdictText(row.verdict));
        item->setText(3, Tools::ApcaContrastText(row.lc));
        // The "!" column only marks that the list of hard-to-tell dichromacies is not empty; the
        // detail text describes it.
        item->setText(4, row.hardToTellApartFor.isEmpty() ? QString() : QStringLiteral("!"));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    // The items are added in one call rather than one at a time.
    lstContrast->addTopLevelItems(items);
    if (!items.isEmpty())
        lstContrast->setCurrentItem(items.value(keep, items.last()));
    // Called directly, so an empty list also clears the detail: with no items to select, no
    // currentItemChanged is raised.
    showContrastDetail();
}

void TfrmAnalyzer::showContrastDetail()
{
    // -1 when there is no current item. The bounds check also covers a current row that
    // m_contrastRows does not hold.
    const int row = lstContrast->currentItem() ? lstContrast->indexOfTopLevelItem(lstContrast->currentItem()) : -1;
    lblContrastDetail->setText(row >= 0 && row < m_contrastRows.size()
                                   ? Tools::ContrastDetailText(m_contrastRows[row])
                                   : QString());
}

// Only the position is stored, under the Analyzer keys.
QList<QPair<SettingKey, QString>> TfrmAnalyzer::closingSettings() const
{
    return positionSettings(SettingKey::AnalyzerTop, SettingKey::AnalyzerLeft);
}
