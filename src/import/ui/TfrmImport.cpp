/*
 * Builds and drives a three-page import wizard. Page 1 picks a source type, page 2 takes a web
 * address or file path, and page 3 confirms and runs the import. The sources table supplies the
 * list text, description, extension and browse filter for each type. Row 0 is the web source, rows
 * 1 to 3 have their own readers, and rows from 4 map to namedKinds. Colours pass through a
 * TImportFilter built from the two option boxes before reaching m_target. m_stayOpen keeps
 * cmdNextClick from finishing or moving on after a failed or refused import; m_fetching and
 * m_cancelled coordinate the web fetch with Next and Cancel presses.
 */
#include "TfrmImport.h"

#include "ImportWizardError.h"
#include "TTabStopDelegate.h"
#include "WizardFrame.h"

#include "WebImport.h"

#include "AcoReader.h"
#include "ActReader.h"
#include "GifPaletteReader.h"
#include "PaletteFile.h"
#include "TImportFilter.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// One row of the source list. The fields are Latin-1 literals, converted when used; filter is
// passed to askForFile as it stands.
struct SourceType {
    const char* itemText;
    const char* description;
    const char* extension;
    const char* filter;
};

// Row order matters. sourceType() indexes this table, type 0 is the web source throughout, and
// rows 4 to 7 must match namedKinds, which is indexed by type - 4. The tabs in itemText push the
// code into the column TTabStopDelegate lays out.
constexpr SourceType sources[] = {
    {"Website\t\t\t\t\tURL",
     "Import all of the colors from any website on the internet.\r\n\r\nImports all style sheet colors from any "
     "website or style sheet.",
     "", ""},
    {"GIF Image\t\t\t\tGIF", "Import all of the colors found in any GIF image.", ".gif", "GIF Image (*.gif)|*.gif"},
    {"Adobe Photoshop Color Palette\t\tACO", "Import all color swatches from an Adobe Photoshop color palette.",
     ".aco", "Photoshop Color Palette (*.aco)|*.aco"},
    {"Color Table\t\t\t\tACT", "Import all color swatches from a Color Table file.", ".act",
     "Color Table file (*.act)|*.act"},
    {"GIMP Palette\t\t\t\tGPL",
     "Import all colors and their names from a GIMP palette, as GIMP, Inkscape, Krita and many other programs "
     "save them.",
     ".gpl", "GIMP Palette (*.gpl)|*.gpl"},
    {"Adobe Swatch Exchange\t\t\tASE",
     "Import all color swatches and their names from an Adobe Swatch Exchange file. CMYK swatches are converted "
     "without a color profile.",
     ".ase", "Adobe Swatch Exchange (*.ase)|*.ase"},
    {"CSS Custom Properties\t\t\tCSS",
     "Import every custom property (CSS variable) whose value is a color from a style sheet, named after the "
     "property.",
     ".css", "CSS Style Sheet (*.css)|*.css"},
    {"Design Tokens\t\t\t\tJSON",
     "Import all color tokens from a design token file (W3C Design Tokens format), named after their groups and "
     "tokens.",
     ".tokens.json", "Design Tokens (*.tokens.json)|*.tokens.json"},
};

constexpr int sourceCount = int(std::size(sources));

// The reader of each file type from 4 on.
constexpr PaletteKind namedKinds[] = {PaletteKind::Gpl, PaletteKind::Ase, PaletteKind::CssVars, PaletteKind::Tokens};

// The address box starts with this for the web source, and Reset and lstTypeClick restore it.
const QString httpPrefix = QStringLiteral("http://");

// The tab width of the type list, in dialog units.
constexpr int typeListTabWidth = 31;

QString descriptionOf(int type)
{
    // Descriptions are written with "\r\n" breaks; the label gets "\n".
    return QString::fromLatin1(sources[type].description).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TfrmImport::TfrmImport(QWidget* parent)
    : TWizardDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                    "frmImport", QStringLiteral("Import Wizard"),
                    WizardSidePicture({QColor(51, 102, 204), QColor(102, 204, 153), QColor(255, 204, 0), 30, 50, 110}),
                    3)
{
    FormCreate();
}

void TfrmImport::FormCreate()
{
    QWidget* p1 = page(1);
    (new QLabel(QStringLiteral("Import colors from:"), p1))->move(8, 4);
    lstType = new QListWidget(p1);
    lstType->setObjectName(QStringLiteral("lstType"));
    lstType->setGeometry(8, 22, 266, 84);
    lstType->setItemDelegate(new TTabStopDelegate(typeListTabWidth, lstType));
    // As a list box: no sideways scrolling; a code that reaches the edge is cut there.
    lstType->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const SourceType& s : sources)
        lstType->addItem(QString::fromLatin1(s.itemText));
    connect(lstType, &QListWidget::itemClicked, this, &TfrmImport::lstTypeClick);
    // Both signals run lstTypeClick, so a click on the current row also resets the address box.
    connect(lstType, &QListWidget::currentRowChanged, this, &TfrmImport::lstTypeClick);
    // The list shows every type without scrolling: a vertical scroll bar
    // would cover the codes in the second column. With four types this is
    // the list of 84 pixels above a description box of 118 at y = 113; each
    // further type takes a row from the description box, which ends at 231.
    const int listHeight =
        std::max(84, lstType->sizeHintForRow(0) * lstType->count() + 2 * lstType->frameWidth());
    // The list grows with the type count. With eight rows of 16 pixels and a 1-pixel frame the
    // list is 130 high, the description box starts at 159 and is 72 high.
    lstType->setGeometry(8, 22, 266, listHeight);
    const int descriptionTop = 22 + listHeight + 7;
    auto* description = new QGroupBox(QStringLiteral(" Description "), p1);
    description->setGeometry(8, descriptionTop, 266, 231 - descriptionTop);
    lblDescription = new QLabel(description);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // The label fills the group box less its title and margins, so it shrinks along with the box.
    lblDescription->setGeometry(11, 17, 244, description->height() - 28);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* p2 = page(2);
    Label3 = new QLabel(p2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 4, 266, 16);
    txtLocation = new QLineEdit(p2);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setGeometry(8, 22, 266, 21);
    // Lets eventFilter drop some keys typed into the web address.
    txtLocation->installEventFilter(this);
    connect(txtLocation, &QLineEdit::textChanged, this, &TfrmImport::txtLocationChange);
    cmdBrowse = new QPushButton(QStringLiteral("Browse"), p2);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(194, 48, 80, 24);
    cmdBrowse->setAutoDefault(false);
    connect(cmdBrowse, &QPushButton::clicked, this, &TfrmImport::cmdBrowseClick);
    auto* options = new QGroupBox(QStringLiteral(" Import Options "), p2);
    options->setGeometry(8, 113, 266, 118);
    chkRemoveGrey = new QCheckBox(QStringLiteral(" Do not import black, white or grey colors"), options);
    chkRemoveGrey->setObjectName(QStringLiteral("chkRemoveGrey"));
    chkRemoveGrey->move(11, 18);
    // Both filters are on by default.
    chkRemoveGrey->setChecked(true);
    chkDupes = new QCheckBox(QStringLiteral(" Do not import duplicate colors"), options);
    chkDupes->setObjectName(QStringLiteral("chkDupes"));
    chkDupes->move(11, 38);
    chkDupes->setChecked(true);

    auto* finish = new QLabel(QStringLiteral("Press the Finish button below to import your selected colors!"), page(3));
    finish->setGeometry(8, 4, 256, 49);
    finish->setWordWrap(true);
    finish->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The web fetch's progress, over the (disabled) pages while it runs.
    const QRect area = page(3)->geometry();
    // Parented to the dialog rather than a page, so setFetching, which disables every page, leaves
    // it enabled.
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setTextFormat(Qt::PlainText); // names a document of the site
    lblProgress->setGeometry(area.left() + 8, area.top() + 60, area.width() - 16, 32);
    lblProgress->setWordWrap(true);
    lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgress->hide();
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setGeometry(area.left() + 8, area.top() + 96, area.width() - 16, 16);
    pbProgress->setTextVisible(false);
    pbProgress->hide();

    Reset();
}

void TfrmImport::Reset()
{
    // A row change here fires currentRowChanged and so lstTypeClick. The description is also set
    // below for the case where the row was already 0.
    lstType->setCurrentRow(0);
    txtLocation->setText(httpPrefix);
    showPage(1);
    m_stayOpen = false;
    lblDescription->setText(descriptionOf(0));
}

int TfrmImport::sourceType() const
{
    // A missing row (-1) counts as the web source, and sources is never indexed out of range.
    return std::clamp(lstType->currentRow(), 0, sourceCount - 1);
}

void TfrmImport::showPage(int page)
{
    switchPage(page);
    if (page == 2) {
        const int type = sourceType();
        txtLocation->setFocus();
        cmdBrowse->setVisible(type != 0);
        Label3->setText(type == 0 ? QStringLiteral("Import colors from URL:") : QStringLiteral("Import colors from file:"));
        // Puts the cursor after the prefix so the rest of the address can be typed.
        if (type == 0)
            txtLocation->setCursorPosition(int(txtLocation->text().size()));
        // txtLocationChange then applies the type's own check when the current page is 2.
        cmdNext->setEnabled(!txtLocation->text().isEmpty());
        txtLocationChange(txtLocation->text());
    } else {
        cmdNext->setEnabled(true);
    }
}

void TfrmImport::lstTypeClick()
{
    const int type = sourceType();
    lblDescription->setText(descriptionOf(type));
    // Changing type discards what was typed: the web source starts from the prefix, files from
    // empty.
    txtLocation->setText(type == 0 ? httpPrefix : QString());
}

void TfrmImport::txtLocationChange(const QString& text)
{
    // Text set while another page is shown, as by Reset or lstTypeClick, leaves Next alone.
    if (currentPage() != 2)
        return;
    const int type = sourceType();
    // The web source gets a prefix check. A file source needs an existing regular file whose name
    // ends with the type's extension, case-sensitively, so "pal.GPL" is refused for the .gpl type.
    if (type == 0)
        cmdNext->setEnabled(cssparser::IsWebLocationAccepted(text)); // "http://" or "https://"
    else
        cmdNext->setEnabled(QFileInfo(text).isFile()
                            && text.endsWith(QLatin1String(sources[type].extension), Qt::CaseSensitive));
}

bool TfrmImport::eventFilter(QObject* watched, QEvent* event)
{
    // Only single-character key presses are filtered, and only for the web source; returning true
    // swallows the key.
    if (watched == txtLocation && event->type() == QEvent::KeyPress && sourceType() == 0) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && cssparser::IsDiscardedLocationKey(typed.front()))
            return true;
    }
    return TWizardDialog::eventFilter(watched, event);
}

void TfrmImport::cmdBrowseClick()
{
    const int type = sourceType();
    if (type == 0)
        return;
    const QString path = askForFile(QStringLiteral("Import color from..."), QString::fromLatin1(sources[type].filter),
                                    QString::fromLatin1(sources[type].extension), QFileDialog::AcceptOpen);
    // A cancelled file dialog returns an empty path and leaves the text as it was.
    if (!path.isEmpty())
        txtLocation->setText(path);
}

void TfrmImport::reject()
{
    // Marks a running fetch as cancelled so cmdNextClick and importWeb drop its result when the
    // harvester returns, then rejects as usual.
    if (m_fetching)
        m_cancelled = true;
    TWizardDialog::reject();
}

void TfrmImport::cmdNextClick()
{
    // Next can still fire as the default button while a fetch runs; returning here keeps a second
    // harvest from starting.
    if (m_fetching) // the default button while a fetch runs
        return;
    // Checked when leaving page 2 so the user learns before reaching page 3; importWeb repeats the
    // check for the Finish path.
    if (currentPage() == 2 && sourceType() == 0 && !m_harvester) {
        showMessage({QMessageBox::Information, messageCaption(), QStringLiteral("Web import is unavailable in this build.")});
        return;
    }
    if (currentPage() == 3) {
        m_cancelled = false;
        runImport();
        // The import set m_cancelled, so the dialog was rejected meanwhile and must not be
        // finished.
        if (m_cancelled) { // closed while the page was fetched
            m_stayOpen = false;
            return;
        }
        if (!m_stayOpen) {
            finish();
            return;
        }
    }
    // A set m_stayOpen keeps the current page. It is cleared afterwards so the next press acts
    // normally.
    if (!m_stayOpen && currentPage() < 3)
        showPage(currentPage() + 1);
    m_stayOpen = false;
}

void TfrmImport::runImport()
{
    const int type = sourceType();
    if (type == 0)
        importWeb();
    else
        importFile(type);
}

void TfrmImport::showProgress(const THarvestProgress& progress)
{
    // Rounded up to whole KB: 1 byte shows 1 KB, 0 bytes shows 0.
    const qint64 kb = (progress.bytes + 1023) / 1024;
    lblProgress->setText(HarvestProgressText(progress) + QStringLiteral("\n")
                         + QStringLiteral("%1 KB received").arg(kb));
    // The bar counts finished documents: at "3 of 11" it shows 2 of 11.
    pbProgress->setRange(0, std::max(progress.known, progress.document));
    pbProgress->setValue(progress.document - 1);
    lblProgress->show();
    pbProgress->show();
}

void TfrmImport::setFetching(bool fetching)
{
    m_fetching = fetching;
    if (!fetching) {
        lblProgress->hide();
        pbProgress->hide();
    }
    // Back stays off on page 1 after a fetch as well.
    cmdBack->setEnabled(!fetching && currentPage() > 1);
    cmdNext->setEnabled(!fetching);
    // Disabling the pages blocks edits to the address and options while the harvest runs; the
    // progress widgets are outside the pages.
    for (int n = 1; n <= pageCount(); ++n)
        page(n)->setEnabled(!fetching);
}

void TfrmImport::importWeb()
{
    const QString address = cssparser::WebImportAddress(txtLocation->text());
    if (!m_harvester) {
        showMessage({QMessageBox::Information, messageCaption(), QStringLiteral("Web import is unavailable in this build.")});
        m_stayOpen = true;
        return;
    }
    QList<QPair<QString, TColor>> found;
    QString error;
    setFetching(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // If the dialog is rejected before this returns, m_cancelled is set and the result is dropped
    // below.
    const bool ok = m_harvester(address, found, error);
    QApplication::restoreOverrideCursor();
    setFetching(false);
    if (m_cancelled)
        return; // the wizard is closed; what was fetched is dropped
    // The wizard goes back to page 2 with the address selected, ready to be corrected.
    if (!ok) {
        // The harvest's own reason (too large, too slow, busy) when it gave one.
        showMessage({QMessageBox::Critical, cssparser::WebImportErrorCaption(),
                     error.isEmpty() ? cssparser::WebImportErrorText(address) : error, true});
        showPage(2);
        txtLocation->setText(address);
        txtLocation->selectAll();
        m_stayOpen = true;
        return;
    }
    // Each colour is offered with its name; the filter applies the grey and duplicate options.
    TImportFilter filter(chkRemoveGrey->isChecked(), chkDupes->isChecked());
    for (const auto& [name, color] : found)
        filter.offer(color, name);
    addAccepted(filter, address);
}

void TfrmImport::importFile(int type)
{
    const QString path = txtLocation->text();
    TImportFilter filter(chkRemoveGrey->isChecked(), chkDupes->isChecked());
    // Checked before it is opened: a FIFO or device would block, a huge file fill memory.
    QByteArray bytes;
    QString refusal;
    const ImportError read = PaletteFile::ReadBytes(path, bytes, refusal);
    if (read != ImportError::None) {
        // Only OpenFailed gets the wizard's own wording; other refusals use the text ReadBytes
        // gave.
        showFileError(read == ImportError::OpenFailed ? ImportWizardErrorText(ImportWizardError::OpenFailed, path) : refusal);
        // A GIF or named-palette error leaves the wizard open; an ACO or ACT file that cannot be opened closes it.
        m_stayOpen = type == 1 || type >= 4;
        return;
    }
    // The readers work on the bytes already read, through an in-memory device, so the file is
    // opened only once.
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QString notice;
    if (type == 1) {
        const GifPaletteResult r = GifPaletteReader::Read(file);
        if (!r.ok()) {
            // Nothing is imported and the wizard stays.
            showFileError(ImportWizardErrorText(ImportWizardError::DecodeFailed, path, r.message));
            m_stayOpen = true;
            return;
        }
        filter.offerAll(r.colors);
    } else if (type == 2) {
        filter.offerAll(AcoReader::Read(file));
    } else if (type == 3) {
        filter.offerAll(ActReader::Read(file));
    } else {
        // type - 4 selects the kind: type 5 reads as PaletteKind::Ase.
        const PaletteFileResult r = PaletteFile::DecodeNamed(namedKinds[type - 4], bytes, path);
        if (!r.ok()) {
            // A malformed file adds nothing; the wizard stays so that another may be chosen.
            showFileError(r.message);
            m_stayOpen = true;
            return;
        }
        // The names travel with the colours; an empty one takes the favourites' default.
        for (qsizetype i = 0; i < r.colors.size(); ++i)
            filter.offer(r.colors[i], r.names.value(i));
        notice = r.notice;
    }
    addAccepted(filter, path);
    // The notice is shown only when colours were added; addAccepted sets m_stayOpen when none
    // passed the filter.
    if (!notice.isEmpty() && filter.count() > 0 && !m_stayOpen)
        showMessage({QMessageBox::Information, messageCaption(), notice});
}

void TfrmImport::addAccepted(const TImportFilter& filter, const QString& source)
{
    // Counted after filtering: a file of only grey colours, with the grey option on, adds nothing
    // and reports NoColors.
    if (filter.count() == 0) {
        // Nothing changes in the favourites; the user may go back and choose again.
        showFileError(ImportWizardErrorText(ImportWizardError::NoColors, source));
        m_stayOpen = true;
        return;
    }
    filter.addTo(m_target);
}
