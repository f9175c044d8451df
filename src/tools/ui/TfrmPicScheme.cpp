/*
 * Implements the Picturist window: a picture is opened from the toolbar, its preview dialog or a
 * file drop, decoded on a worker through TPictureLoader, and handed to m_model, which holds the
 * sample points, the palette panel and the displayed picture. Each loader answer carries a ticket,
 * and only the answer to the latest request is used, so a newer open, preview or sharpen request
 * overrides an older one. Every visible change goes through repaintFrame, which renders the model
 * into m_frame; TPicDrawLayer only copies that image to the screen. Mouse handlers on the layer
 * move a point, move the panel, or turn a swatch press into a base-colour click or a colour drag.
 * closingSettings hands back the same keys the constructor reads.
 */
#include "TfrmPicScheme.h"

#include "TDragStart.h"
#include "TFavoritesList.h"
#include "TUserDialogs.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "paint/ColorMime.h"
#include "paint/StudioIcons.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QToolButton>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Picture;

namespace {
// The buttons sit at y 2 with height 28 inside this band, and paintEvent draws its lower edge on
// rows 32 and 33.
constexpr int kToolbarHeight = 32;
constexpr int kAreaTop = kToolbarHeight + 2; // under the two lines
// An open that takes longer than this shows its progress and Cancel.
constexpr int kProgressAfterMs = 500;

// Every resize builds a displayed picture and a frame of several megabytes.
// glibc hands a freed block that large back to the system, so the next one
// page-faults in anew, which costs more than drawing it (three times as much
// on a virtual machine). Blocks up to 64 MiB stay in the heap for the next.
void keepPictureSizedBlocks()
{
#ifdef __GLIBC__
    // The static initialiser runs the lambda on the first call only, so later windows do not set
    // the options again; 64 << 20 is 64 MiB and 128 << 20 is 128 MiB of free heap top kept before
    // trimming.
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        return true;
    }();
    (void)once;
#endif
}

// The first local file of a known picture kind among dropped URLs.
QString droppedPicture(const QMimeData* data)
{
    // Null data or a drop without URLs gives the empty string, which every caller reads as no
    // picture.
    if (!data || !data->hasUrls())
        return {};
    // URLs are tried in their given order; remote URLs are skipped, and a local file is judged
    // only by its name's kind.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && KindOfFileName(url.toLocalFile()) != Kind::None)
            return url.toLocalFile();
    return {};
}

// Small pictures for the buttons without a studio icon; decoration only.
QIcon drawnIcon(const QString& name)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (name == QLatin1String("tbMosaic")) {
        const QColor c[4] = {QColor(230, 90, 40), QColor(60, 140, 220), QColor(90, 180, 70), QColor(240, 200, 50)};
        // i % 2 picks the column and i / 2 the row, so i = 3 fills the square at (8, 8), and the
        // 14-pixel frame drawn next outlines all four.
        for (int i = 0; i < 4; ++i)
            p.fillRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7, c[i]);
        p.setPen(QColor(60, 60, 60));
        p.drawRect(1, 1, 13, 13);
    } else if (name == QLatin1String("tbAddFavs")) {
        p.fillRect(7, 2, 3, 12, QColor(40, 130, 40));
        p.fillRect(2, 7, 12, 3, QColor(40, 130, 40));
    } else {
        // Any other name, here tbExtract, gets three dots alternating down and up, centred at (4,
        // 11), (8, 5) and (12, 11).
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 0 ? QColor(200, 60, 60) : i == 1 ? QColor(60, 160, 60) : QColor(60, 90, 200));
            p.drawEllipse(QPointF(4 + 4 * i, 8 + (i % 2 ? -3 : 3)), 2.5, 2.5);
        }
    }
    return QIcon(pm);
}
} // namespace

// The layer keeps a pointer to the owner's frame, not a copy, so the image must outlive the layer
// and is redrawn only by its owner.
TPicDrawLayer::TPicDrawLayer(const QImage* frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("pbDrawLayer"));
    // paintEvent copies a frame that repaintFrame keeps at the layer's size, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events are needed with no button held, for the hover highlight and hand cursor in
    // pbDrawLayerMouseMove.
    setMouseTracking(true);
}

void TPicDrawLayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, *m_frame);
}

TPictureOpenDialog::TPictureOpenDialog(QWidget* parent)
    : QFileDialog(parent, QStringLiteral("Open"))
    , m_preview(new QLabel(this))
    , m_size(new QLabel(this))
{
    setObjectName(QStringLiteral("dlgPic"));
    // The preview column is added to the widget-based dialog's grid layout; a native dialog has no
    // such layout, and the cast below would then add nothing.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({QStringLiteral("All (*.gif *.jpg *.jpeg *.bmp *.png)"), QStringLiteral("GIF Image (*.gif)"),
                    QStringLiteral("JPEG Image File (*.jpg *.jpeg)"), QStringLiteral("Bitmap Image (*.bmp)"),
                    QStringLiteral("PNG Image (*.png)")});
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setFixedSize(164, 164);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_size->setObjectName(QStringLiteral("lblPreviewSize"));
    m_size->setAlignment(Qt::AlignCenter);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_preview);
        column->addWidget(m_size);
        column->addStretch();
        // The box goes into a new column right of the existing ones, spanning every row.
        grid->addWidget(box, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    connect(this, &QFileDialog::currentChanged, this, &TPictureOpenDialog::showPreview);
    connect(&m_loader, &TPictureLoader::loaded, this, &TPictureOpenDialog::previewLoaded);
}

// Each new current file clears the old preview and size and cancels its pending decode before
// asking for the next.
void TPictureOpenDialog::showPreview(const QString& path)
{
    m_preview->clear();
    m_size->clear();
    // The ticket is cleared first so an answer still arriving for the previous file no longer
    // matches in previewLoaded.
    m_ticket = 0;
    m_loader.cancel();
    // Directories and names of no known picture kind show an empty preview and request nothing.
    if (KindOfFileName(path) == Kind::None || !QFileInfo(path).isFile())
        return;
    m_ticket = m_loader.request(path, QSize(160, 160), true);
}

// An answer counts only for the ticket last requested; the size label reports the picture's full
// size, not that of the decoded preview.
void TPictureOpenDialog::previewLoaded(int ticket, const QString&, const LoadedPicture& r)
{
    if (ticket != m_ticket)
        return; // a file the cursor has left
    m_ticket = 0;
    if (!r.ok()) {
        m_preview->setText(QStringLiteral("No preview"));
        return;
    }
    const QSize fit = FitPicture(r.fullSize, QSize(160, 160));
    m_preview->setPixmap(QPixmap::fromImage(BuildDisplayed(r.image, r.fullSize, fit, false)));
    m_size->setText(QStringLiteral("%1 × %2").arg(r.fullSize.width()).arg(r.fullSize.height()));
}

TfrmPicScheme::TfrmPicScheme(TStudioSession& session, TStudioViews& views, const SettingsStore& settings,
                             QWidget* parent)
    : TToolWindow(QStringLiteral("TfrmPicScheme"), QStringLiteral("Picturist"), QSize(600, 450), parent,
                  Frame::Sizeable)
    , m_session(session)
    , m_views(views)
    , m_model(settings.readInt(SettingKey::PicturistNumColors), settings.readInt(SettingKey::PicturistPaletteLeft),
              settings.readInt(SettingKey::PicturistPaletteTop))
{
    // Called before the first picture is built so the malloc thresholds apply to every later
    // frame.
    keepPictureSizedBlocks();
    setMinimumSize(500, 400);
    resize(settings.readInt(SettingKey::PicturistWidth), settings.readInt(SettingKey::PicturistHeight));

    // Buttons are created left to right, because addButton and addSeparator place each one after
    // the extra width that the earlier ones used.
    tbOpen = addButton("tbOpen", QStringLiteral("Open…"), QStringLiteral("Open an image to use as the basis for your scheme"),
                       QRect(2, 2, 64, 28));
    tbOpen->setIcon(StudioIcons::Icon(QStringLiteral("tbOpen")));
    tbOpen->setShortcut(QKeySequence::Open);
    addSeparator(68);
    tbMosaic = addButton("tbMosaic", QStringLiteral("Mosaic Mode"),
                         QStringLiteral("Convert the image to a mosaic (blocks of color)"), QRect(72, 2, 88, 28));
    tbMosaic->setCheckable(true);
    tbMosaic->setIcon(drawnIcon(QStringLiteral("tbMosaic")));
    addSeparator(162);
    tbRandom = addButton("tbRandom", QStringLiteral("Randomize!"), QStringLiteral("Generate a random scheme from your image"),
                         QRect(166, 2, 80, 28));
    tbRandom->setIcon(StudioIcons::Icon(QStringLiteral("tbRandomizeBase")));
    tbAddFavs = addButton("tbAddFavs", QStringLiteral("Add to Favs"), QStringLiteral("Add all colors to your Favorites"),
                          QRect(246, 2, 86, 28));
    tbAddFavs->setIcon(drawnIcon(QStringLiteral("tbAddFavs")));
    addSeparator(334);
    lblColors = new QLabel(QStringLiteral("# Colors:"), this);
    lblColors->setObjectName(QStringLiteral("lblColors"));
    // The label and combo also move by m_toolShift, so they follow any widened button before them.
    lblColors->move(344 + m_toolShift, 10);
    lblColors->adjustSize();
    cboNumColors = new QComboBox(this);
    cboNumColors->setObjectName(QStringLiteral("cboNumColors"));
    cboNumColors->setGeometry(390 + m_toolShift, 6, 37, 21);
    // Item i holds kMinColors + i, with a leading space; cboNumColorsChange trims the text and
    // parses it back.
    for (int n = kMinColors; n <= kMaxColors; ++n)
        cboNumColors->addItem(QStringLiteral(" %1").arg(n));
    cboNumColors->setCurrentIndex(m_model.numColors() - kMinColors);
    addSeparator(431);
    tbExtract = addButton("tbExtract", QStringLiteral("Extract"),
                          QStringLiteral("Place the points on the picture's representative colors"), QRect(435, 2, 62, 28));
    tbExtract->setIcon(drawnIcon(QStringLiteral("tbExtract")));

    connect(tbOpen, &QToolButton::clicked, this, &TfrmPicScheme::tbOpenClick);
    connect(tbMosaic, &QToolButton::clicked, this, &TfrmPicScheme::tbMosaicClick);
    connect(tbRandom, &QToolButton::clicked, this, &TfrmPicScheme::tbRandomClick);
    connect(tbAddFavs, &QToolButton::clicked, this, &TfrmPicScheme::tbAddFavsClick);
    connect(tbExtract, &QToolButton::clicked, this, &TfrmPicScheme::tbExtractClick);
    // Connected only after the initial setCurrentIndex, so building the combo does not call
    // cboNumColorsChange.
    connect(cboNumColors, &QComboBox::currentIndexChanged, this, &TfrmPicScheme::cboNumColorsChange);

    // The layer shows m_frame by pointer and stays hidden behind lblEmpty until a picture opens.
    pbDrawLayer = new TPicDrawLayer(&m_frame, this);
    pbDrawLayer->setGeometry(0, kAreaTop, width(), height() - kAreaTop);
    pbDrawLayer->hide();
    // The model learns the area before any picture, so the first open decodes at the size it will
    // be shown.
    m_model.setArea(pbDrawLayer->size());
    connect(pbDrawLayer, &TPicDrawLayer::mousePressed, this, &TfrmPicScheme::pbDrawLayerMouseDown);
    connect(pbDrawLayer, &TPicDrawLayer::mouseMoved, this, &TfrmPicScheme::pbDrawLayerMouseMove);
    connect(pbDrawLayer, &TPicDrawLayer::mouseReleased, this, &TfrmPicScheme::pbDrawLayerMouseUp);

    lblEmpty = new QLabel(QStringLiteral("Open a picture (Ctrl+O) or drop one here"), this);
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    lblEmpty->setTextFormat(Qt::PlainText);
    lblEmpty->setAlignment(Qt::AlignCenter);
    lblEmpty->setEnabled(false); // drawn in the grey of a hint
    setAcceptDrops(true);

    // A large JPEG is decoded at the size it is shown; once a resize has
    // settled, it is decoded again on a worker when the window grew beyond
    // that (a newer resize cancels the decode still running).
    m_sharpen.setSingleShot(true);
    // start() restarts a running single-shot timer, so the sharper decode waits until resizes have
    // paused for 200 ms.
    m_sharpen.setInterval(200);
    connect(&m_sharpen, &QTimer::timeout, this, [this] {
        // Checked again at timeout, since a picture opened or a later resize may have changed
        // whether a larger decode is wanted.
        if (m_model.wantsSharperPicture())
            m_sharpTicket = m_sharpLoader.request(m_model.path(), m_model.area());
    });
    connect(&m_sharpLoader, &TPictureLoader::loaded, this, &TfrmPicScheme::sharpLoaded);

    // tbOpen is not in the list, so only it works before a picture is loaded.
    setLoadedControls(false);
    placeEmptyHint();
    placeFromSettings(settings, SettingKey::PicturistTop, SettingKey::PicturistLeft);
}

void TfrmPicScheme::placeEmptyHint()
{
    // std::max keeps the height at zero when the window is shorter than the toolbar band.
    lblEmpty->setGeometry(0, kAreaTop, width(), std::max(0, height() - kAreaTop));
}

void TfrmPicScheme::sharpLoaded(int ticket, const QString& path, const LoadedPicture& picture)
{
    // An answer is dropped unless it matches the last sharpen request and the model still shows
    // that file.
    if (ticket != m_sharpTicket || path != m_model.path())
        return;
    m_sharpTicket = 0;
    // The frame is redrawn only when the model takes the decode, keeping the current highlight.
    if (m_model.takeSharper(picture))
        repaintFrame(m_highlighted);
}

void TfrmPicScheme::dragEnterEvent(QDragEnterEvent* event)
{
    // Without a picture file the event is left unaccepted, so the drag shows no drop cursor.
    if (!droppedPicture(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmPicScheme::dropEvent(QDropEvent* event)
{
    const QString path = droppedPicture(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has returned, so the file manager is not kept
    // waiting on the decode.
    QTimer::singleShot(0, this, [this, path] { openPicture(path); });
}

// Returns a flat, unfocusable button placed at place shifted by m_toolShift; the caller sets the
// real icon later.
QToolButton* TfrmPicScheme::addButton(const char* name, const QString& caption, const QString& hint, QRect place)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    QPixmap placeholder(16, 16); // the caller sets the picture; its room counts from now
    placeholder.fill(Qt::transparent);
    b->setIcon(QIcon(placeholder));
    // A caption wider than its place in this font pushes what follows to the right.
    const int width = std::max(place.width(), b->sizeHint().width());
    b->setGeometry(place.x() + m_toolShift, place.y(), width, place.height());
    // For example, a caption needing 70 pixels in a 64-pixel place widens the button by 6, and
    // every later button, separator, label and combo moves 6 to the right.
    m_toolShift += width - place.width();
    return b;
}

void TfrmPicScheme::addSeparator(int x)
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // The x is shifted like the buttons, so separators must be added in the same left-to-right
    // order.
    line->setGeometry(x + m_toolShift, 4, 2, 24);
}

void TfrmPicScheme::setLoadedControls(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(tbRandom), static_cast<QWidget*>(tbAddFavs), static_cast<QWidget*>(tbMosaic),
                       static_cast<QWidget*>(lblColors), static_cast<QWidget*>(cboNumColors),
                       static_cast<QWidget*>(tbExtract)})
        w->setEnabled(on);
}

void TfrmPicScheme::showMessage(const QString& text)
{
    dialogs().inform(this, QStringLiteral("Tintvale Studio"), text, QMessageBox::Warning);
}

void TfrmPicScheme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // The dark and shadow lines lie just above kAreaTop, where the draw layer and empty hint
    // begin, so they are never covered.
    p.drawLine(0, kToolbarHeight, width() - 1, kToolbarHeight);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(0, kToolbarHeight + 1, width() - 1, kToolbarHeight + 1);
}

void TfrmPicScheme::resizeEvent(QResizeEvent* event)
{
    TToolWindow::resizeEvent(event);
    pbDrawLayer->setGeometry(0, kAreaTop, width(), std::max(0, height() - kAreaTop));
    placeEmptyHint();
    // Before a picture is loaded, only the area is stored, for the next open to decode at.
    if (!m_model.loaded()) {
        m_model.setArea(pbDrawLayer->size());
        return;
    }
    // The model rebuilds the displayed picture for the new size, and the sharpen timer is
    // restarted if it now needs a larger decode.
    m_model.resize(pbDrawLayer->size());
    repaintFrame(m_highlighted);
    if (m_model.wantsSharperPicture())
        m_sharpen.start();
}

// Stores the highlighted index (-1 for none) and renders the whole model into m_frame, then
// schedules the layer's paint.
void TfrmPicScheme::repaintFrame(int highlight)
{
    m_highlighted = highlight;
    const QSize size = pbDrawLayer->size();
    // The image is reallocated only when the size changed; expandedTo keeps it at least 1 x 1 when
    // the layer has no area.
    if (m_frame.size() != size)
        m_frame = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&m_frame);
    RenderFrame(p, size, m_model, highlight, palette().color(QPalette::Button));
    p.end();
    pbDrawLayer->update();
}

// Returns once the decode ends, with the open done or refused, by running a nested event loop
// while a worker decodes; another open may start inside that loop and overtake this one.
bool TfrmPicScheme::openPicture(const QString& path)
{
    m_model.setArea(pbDrawLayer->size());
    // A newer open cancels this one's decode (its answer comes back as
    // Cancelled), and so does the progress dialog's Cancel.
    const int ticket = m_openLoader.request(path, m_model.area());
    // m_openTicket names the open still wanted, so the Cancel handlers below stop only their own
    // decode, not a newer one.
    m_openTicket = ticket;
    std::optional<LoadedPicture> answer;
    QEventLoop loop;
    // Only the answer for this ticket ends the loop; the answers of overtaken opens are ignored
    // here.
    connect(&m_openLoader, &TPictureLoader::loaded, &loop, [&](int t, const QString&, const LoadedPicture& r) {
        if (t == ticket) {
            answer = r;
            loop.quit();
        }
    });
    QProgressDialog progress(this);
    progress.setObjectName(QStringLiteral("dlgOpenProgress"));
    progress.setWindowTitle(QStringLiteral("Picturist"));
    auto* label = new QLabel(&progress);
    label->setTextFormat(Qt::PlainText); // it names the file
    label->setTextFormat(Qt::PlainText);
    label->setText(QStringLiteral("Opening \"%1\"…").arg(QFileInfo(path).fileName()));
    progress.setLabel(label);
    // The range 0..1000 matches the loader's permille, and with auto-close and auto-reset off,
    // reaching 1000 neither hides nor resets the dialog.
    progress.setRange(0, 1000);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setValue(0);
    connect(&progress, &QProgressDialog::canceled, &loop, [this, ticket] {
        if (m_openTicket == ticket)
            m_openLoader.cancel();
    });
    // Every 50 ms the timer checks for a cancel that did not come through the canceled signal and
    // moves the bar.
    QTimer tick;
    tick.setInterval(50);
    QElapsedTimer elapsed;
    elapsed.start();
    connect(&tick, &QTimer::timeout, &progress, [&, ticket] {
        if (progress.wasCanceled() && m_openTicket == ticket) // Escape, the close box
            m_openLoader.cancel();
        // Not before the minimum duration: QProgressDialog would show itself
        // at once for an open it guesses to be long.
        if (elapsed.elapsed() >= kProgressAfterMs)
            progress.setValue(std::max(1, m_openLoader.permille()));
    });
    tick.start();
    // The busy cursor is restored right after the loop, whatever the loop ended with.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    loop.exec();
    QApplication::restoreOverrideCursor();
    tick.stop();
    progress.hide();
    if (!answer || answer->error == PictureError::Cancelled)
        return false; // cancelled, overtaken, or the program is ending
    const LoadedPicture& r = *answer;
    if (!r.ok()) {
        showMessage(r.message);
        return false;
    }
    // A sharpen request for the previous picture is dropped before the new picture reaches the
    // model.
    m_sharpTicket = 0;
    m_sharpLoader.cancel();
    m_model.setPicture(r.image, r.fullSize, path);
    if (m_model.wantsSharperPicture()) // the window grew while it was decoded
        m_sharpen.start();
    setLoadedControls(true);
    lblEmpty->hide();
    pbDrawLayer->show();
    // Drag state is reset, since an index or press position from the old picture means nothing for
    // the new one.
    m_dragged = Dragged::None;
    m_colorDrag.cancel();
    // The picture still opens when the mosaic cannot be built; only a warning is shown.
    if (m_model.mosaicFailed())
        showMessage(QStringLiteral("Unable to convert image to mosaic mode."));
    repaintFrame(-1);
    return true;
}

void TfrmPicScheme::tbOpenClick()
{
    TUserDialogs::FileChoice choice;
    choice.title = QStringLiteral("Open");
    // The factory gives chooseFile the preview dialog; an empty path means the user chose nothing.
    choice.makeDialog = [](QWidget* parent) { return std::make_unique<TPictureOpenDialog>(parent); };
    const QString path = dialogs().chooseFile(this, choice);
    if (!path.isEmpty())
        openPicture(path);
}

void TfrmPicScheme::tbMosaicClick(bool down)
{
    // A failed mosaic is reported, and the frame is redrawn either way with the current highlight.
    if (!m_model.setMosaic(down))
        showMessage(QStringLiteral("Unable to convert image to mosaic mode."));
    repaintFrame(m_highlighted);
}

void TfrmPicScheme::tbRandomClick()
{
    m_model.randomize();
    repaintFrame(-1);
}

void TfrmPicScheme::tbExtractClick()
{
    m_model.extract();
    repaintFrame(-1);
}

void TfrmPicScheme::cboNumColorsChange(int index)
{
    // The combo sends -1 when it has no current item.
    if (index < 0)
        return;
    m_model.setNumColors(cboNumColors->itemText(index).trimmed().toInt());
    if (m_model.loaded())
        repaintFrame(-1);
}

void TfrmPicScheme::tbAddFavsClick()
{
    TFavoritesList& favs = m_session.favorites();
    const QList<SamplePoint>& points = m_model.points();
    // The last argument is true only for the final colour of the batch.
    for (qsizetype i = 0; i < points.size(); ++i)
        favs.AddColorsToFavorites(points[i].color, QString(), i == points.size() - 1);
    // Selects the last points.size() rows, the colours just added; for example, a list of 17 after
    // adding 5 selects rows 12 to 16, and i >= 0 skips rows before the start when the list is
    // shorter.
    for (qsizetype i = favs.count() - points.size(); i < favs.count(); ++i)
        if (i >= 0)
            favs.setSelected(i, true);
    m_views.revealAdded(points.size());
    m_views.activateStudio();
}

void TfrmPicScheme::pbDrawLayerMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // A sample point under the press has priority over the panel; dragging it hides the cursor
    // until release.
    const int point = PointUnderPress(m_model.points(), pos);
    if (point >= 0) {
        pbDrawLayer->setCursor(Qt::BlankCursor);
        m_dragged = Dragged::Point;
        m_draggedPoint = point;
        return;
    }
    if (!InsidePanel(m_model.palette(), pos))
        return;
    const int swatch = SwatchAt(m_model.palette(), m_model.numColors(), pos, false);
    // A swatch press arms a colour drag only while the hand cursor is shown, that is, when the
    // last hover found a swatch; swatch i shows the colour of point i.
    if (swatch >= 0) {
        if (m_handShown) {
            m_session.setPendingColor(m_model.points()[swatch].color);
            m_colorDrag.press(pos);
        }
        return;
    }
    // A press on the panel outside its swatches moves the panel; the press position and the
    // panel's rectangle at press are kept so each move is computed from them.
    m_dragged = Dragged::Panel;
    m_panelPressMouse = pos;
    m_panelAtPress = m_model.palette();
}

void TfrmPicScheme::pbDrawLayerMouseMove(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragged == Dragged::Point) {
        m_model.movePoint(m_draggedPoint, pos);
        repaintFrame(m_draggedPoint);
        return;
    }
    // The cursor and hand flag are reset on each move and set again below only if the pointer is
    // over a point or swatch.
    pbDrawLayer->unsetCursor();
    m_handShown = false;
    if (m_dragged == Dragged::Panel) {
        // MovedPalette works from the offset since the press and the rectangle at press, and is
        // also given the colour count and layer size.
        m_model.setPalette(MovedPalette(pos, m_panelPressMouse, m_panelAtPress, m_model.numColors(), pbDrawLayer->size()));
        repaintFrame(-1);
        return;
    }
    if (m_colorDrag.begins(pos, event->buttons())) {
        startColorDrag();
        return;
    }
    const PaletteRect& r = m_model.palette();
    int found = PointUnderHover(m_model.points(), pos);
    // Inside the panel's inner area a swatch is looked up only when no point is under the pointer,
    // and a point found there shows no hand; outside it, a point shows the hand.
    if (InsidePanelInner(r, pos)) {
        if (found < 0) {
            found = SwatchAt(r, m_model.numColors(), pos, true);
            if (found >= 0) {
                pbDrawLayer->setCursor(Qt::PointingHandCursor);
                m_handShown = true;
            }
        }
    } else if (found >= 0) {
        pbDrawLayer->setCursor(Qt::PointingHandCursor);
        m_handShown = true;
    }
    // The frame is redrawn only when the highlighted item changes, not on every move.
    if (found != m_highlighted)
        repaintFrame(found);
}

void TfrmPicScheme::startColorDrag()
{
    // The armed press is cancelled first, so releasing after the drag does not also set the base
    // colour.
    m_colorDrag.cancel();
    const TColor color = m_session.PendingColor();
    ColorMime::ExecDrag(pbDrawLayer, ColorMime::Make(color, QStringLiteral("picture")), color);
    m_views.repaintFavorites();
    m_session.resetPendingColor();
    pbDrawLayer->unsetCursor();
}

void TfrmPicScheme::pbDrawLayerMouseUp(QMouseEvent* event)
{
    // A press that never became a drag, released with the left button, is a click: it makes the
    // pressed swatch's colour the base colour if it differs.
    if (event->button() == Qt::LeftButton && m_colorDrag.armed() && !(event->buttons() & Qt::LeftButton)
        && m_session.PendingColor() != m_session.baseColor())
        m_session.SetBaseColor(m_session.PendingColor());
    m_colorDrag.cancel();
    // After a point drag the pointer is over that point, so the hand cursor comes back at once.
    if (m_dragged == Dragged::Point) {
        pbDrawLayer->setCursor(Qt::PointingHandCursor);
        m_handShown = true;
    }
    m_dragged = Dragged::None;
    m_draggedPoint = -1;
}

QList<QPair<SettingKey, QString>> TfrmPicScheme::closingSettings() const
{
    const PaletteRect& r = m_model.palette();
    // These keys are the ones the constructor reads, so the window reopens with the same size,
    // panel place and colour count.
    return positionSettings(SettingKey::PicturistTop, SettingKey::PicturistLeft)
           << QPair{SettingKey::PicturistWidth, QString::number(width())}
           << QPair{SettingKey::PicturistHeight, QString::number(height())}
           << QPair{SettingKey::PicturistPaletteLeft, QString::number(r.left)}
           << QPair{SettingKey::PicturistPaletteTop, QString::number(r.top)}
           << QPair{SettingKey::PicturistNumColors, QString::number(m_model.numColors())};
}
