/*
 * Packs one colour into a QMimeData in three forms, reads a colour back from any of them, and runs
 * colour drags. The private form is a QDataStream of the 24-bit colour value, the source word and
 * the row. decode() parses it, and ColorOf, SourceOf and RowOf all share it. ExecDrag goes through
 * a replaceable runner held in a function-local static and falls back to a real QDrag when that
 * runner is empty.
 */
#include "paint/ColorMime.h"

#include "HSLUtils.h"
#include "paint/QtColor.h"

#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QIODevice>

namespace ColorMime {

namespace {
struct Payload {
    bool valid = false;
    TColor color{};
    QString source;
    int row = -1;
};

Payload decode(const QMimeData* mime)
{
    Payload p;
    // With no MIME data or no private format, the payload stays invalid; SourceOf then gives an
    // empty string and RowOf gives -1.
    if (!mime || !mime->hasFormat(QLatin1String(kMimeType)))
        return p;
    QByteArray bytes = mime->data(QLatin1String(kMimeType));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    quint32 value = 0;
    qint32 row = -1;
    in >> value >> p.source >> row;
    // A short or damaged payload leaves the stream status not Ok. It then counts as absent, and
    // ColorOf tries the other forms.
    if (in.status() != QDataStream::Ok)
        return p;
    p.valid = true;
    // Only the low 24 bits are kept; the top byte is masked off.
    p.color = ColorFromValue(value & 0xFFFFFF);
    p.row = row;
    return p;
}
} // namespace

QMimeData* Make(TColor color, const QString& source, int row)
{
    auto* mime = new QMimeData;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(ColorValue(color)) << source << qint32(row);
    }
    mime->setData(QLatin1String(kMimeType), bytes);
    mime->setText(QLatin1Char('#') + HSLUtils::ColorToHex(color));
    mime->setColorData(ToQColor(color));
    return mime;
}

// Tries the forms in order: the private one, then Qt's colour data, then text. The text must be
// exactly six characters once one leading '#' is removed, so "#abc" gives no colour.
std::optional<TColor> ColorOf(const QMimeData* mime)
{
    if (!mime)
        return std::nullopt;
    if (const Payload p = decode(mime); p.valid)
        return p.color;
    if (mime->hasColor()) {
        const QColor c = qvariant_cast<QColor>(mime->colorData());
        if (c.isValid())
            return FromQColor(c);
    }
    if (mime->hasText()) {
        QString t = mime->text().trimmed();
        if (t.startsWith(u'#'))
            t.remove(0, 1);
        if (t.size() == 6)
            return HSLUtils::HexToColor(t);
    }
    return std::nullopt;
}

namespace {
DragRunner& runner()
{
    static DragRunner r;
    return r;
}
} // namespace

void SetDragRunner(DragRunner r) { runner() = std::move(r); }

void ExecDrag(QObject* source, QMimeData* data, TColor color, Qt::DropActions actions)
{
    // A test runner replaces the whole drag: no QDrag is made, and the runner owns data.
    if (runner()) {
        runner()(source, data);
        return;
    }
    // The QDrag is parented to source, and setMimeData gives data to the drag.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    // A framed swatch beside the pointer, visible on any background.
    QImage swatch(24, 24, QImage::Format_RGB32);
    swatch.fill(Qt::black);
    {
        QPainter p(&swatch);
        p.fillRect(1, 1, 22, 22, ToQColor(color));
    }
    drag->setPixmap(QPixmap::fromImage(swatch));
    // The negative hot spot places the swatch 8 pixels right of and below the pointer.
    drag->setHotSpot(QPoint(-8, -8));
    drag->exec(actions, Qt::CopyAction);
}

void AcceptColorDrag(QDropEvent* event, bool here)
{
    // When here is false the event is ignored even if it carries a colour.
    if (here && ColorOf(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

QString SourceOf(const QMimeData* mime) { return decode(mime).source; }
int RowOf(const QMimeData* mime) { return decode(mime).row; }

} // namespace ColorMime
