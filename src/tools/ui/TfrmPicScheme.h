#pragma once

#include "PictureModel.h"
#include "TPictureLoader.h"
#include "TDragStart.h"
#include "TToolWindow.h"

#include <QFileDialog>
#include <QImage>
#include <QTimer>

#include <functional>

class QComboBox;
class QLabel;
class QMouseEvent;
class QToolButton;
class TStudioSession;
class TStudioViews;

// The drawing area `pbDrawLayer`: shows the composed frame it is given and
// forwards the mouse.
class TPicDrawLayer : public QWidget {
    Q_OBJECT
public:
    TPicDrawLayer(const QImage* frame, QWidget* parent);

signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { emit mousePressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { emit mouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { emit mouseReleased(event); }

private:
    const QImage* m_frame;
};

// The picture-open dialog `dlgPic`: an open dialog for existing pictures
// with a preview (`imgPreview`, the picture fitted into 160 x 160, and its
// size under it) of the file under the cursor. Previews are decoded reduced
// on a worker; moving on to the next file cancels the one still decoding.
class TPictureOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TPictureOpenDialog(QWidget* parent);
    void showPreview(const QString& path);
    QLabel* preview() const { return m_preview; }
    TPictureLoader& loader() { return m_loader; }

private:
    void previewLoaded(int ticket, const QString& path, const Picture::LoadedPicture& picture);

    QLabel* m_preview;
    QLabel* m_size;
    TPictureLoader m_loader;
    int m_ticket = 0;
};

// The picture palette tool, "Picturist": a sizeable window (600 x 450 to
// start with, at least 500 x 400, not kept on top) that samples 2 to 9
// colours from a picture with movable points, shows them in a translucent
// panel that can be dragged over the picture, re-rolls them ("Randomize!"),
// places them on the picture's representative colours ("Extract"), shows
// the picture as a mosaic, and hands the colours on: a click on a swatch
// makes it the base colour, a drag carries it, "Add to Favs" adds them all.
//
// Every repaint composes the whole frame into the back buffer and copies it
// once; the picture is scaled only when it is opened, resized or switched
// to or from the mosaic. Section Picturist is read when the window is built
// and returned by closingSettings().
class TfrmPicScheme : public TToolWindow {
    Q_OBJECT
public:
    TfrmPicScheme(TStudioSession& session, TStudioViews& views, const SettingsStore& settings,
                  QWidget* parent = nullptr);

    // Opens a picture as the dialog would; a failure is shown and the
    // previous picture stays. The picture is decoded on a worker while the
    // window goes on: a busy cursor at first, after half a second a
    // progress dialog whose Cancel ends the open. False when it failed, was
    // cancelled or was overtaken by a newer open.
    bool openPicture(const QString& path);
    // The workers of the open and of the re-decode after a resize.
    TPictureLoader& openLoader() { return m_openLoader; }
    TPictureLoader& sharpLoader() { return m_sharpLoader; }

    const TPictureModel& model() const { return m_model; }
    TPictureModel& model() { return m_model; }
    const QImage& frame() const { return m_frame; }
    int highlighted() const { return m_highlighted; }
    // Composes the frame and shows it (`highlight`: the point whose line is
    // drawn, -1 for none).
    void repaintFrame(int highlight);

    QList<QPair<SettingKey, QString>> closingSettings() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Dragged { None, Point, Panel };

    QToolButton* addButton(const char* name, const QString& caption, const QString& hint, QRect place);
    void addSeparator(int x);
    void setLoadedControls(bool on);
    void showMessage(const QString& text);
    void tbOpenClick();
    void tbMosaicClick(bool down);
    void tbRandomClick();
    void tbAddFavsClick();
    void tbExtractClick();
    void cboNumColorsChange(int index);
    void pbDrawLayerMouseDown(QMouseEvent* event);
    void pbDrawLayerMouseMove(QMouseEvent* event);
    void pbDrawLayerMouseUp(QMouseEvent* event);
    void startColorDrag();
    void sharpLoaded(int ticket, const QString& path, const Picture::LoadedPicture& picture);
    void placeEmptyHint();

    TStudioSession& m_session;
    TStudioViews& m_views;
    TPictureModel m_model;
    QImage m_frame;
    int m_toolShift = 0; // how far the toolbar's captions pushed its controls right
    TPicDrawLayer* pbDrawLayer = nullptr;
    QToolButton* tbOpen = nullptr;
    QToolButton* tbMosaic = nullptr;
    QToolButton* tbRandom = nullptr;
    QToolButton* tbAddFavs = nullptr;
    QToolButton* tbExtract = nullptr;
    QLabel* lblColors = nullptr;
    QComboBox* cboNumColors = nullptr;
    QLabel* lblEmpty = nullptr;
    QTimer m_sharpen;
    TPictureLoader m_openLoader;
    TPictureLoader m_sharpLoader;
    int m_sharpTicket = 0;
    int m_openTicket = 0;

    Dragged m_dragged = Dragged::None;
    int m_draggedPoint = -1;
    int m_highlighted = -1;
    QPoint m_panelPressMouse;
    Picture::PaletteRect m_panelAtPress;
    TDragStart m_colorDrag; // a press on a palette swatch: a click or a drag
    bool m_handShown = false;
};
