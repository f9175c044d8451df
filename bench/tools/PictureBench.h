#pragma once

// What the picture tool's benchmarks share: a stand-in for the main
// window's favourites view, and the 24-megapixel scene they open (6000 x
// 4000: a sky gradient, 40 soft blotches of colour and grain on every
// pixel, so the encoders see photo-like content).
#include "TStudioViews.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace PictureBench {

struct NoViews : TStudioViews {
    void showFavoritesEnd() override {}
    void repaintFavorites() override {}
    void revealAdded(qsizetype) override {}
    void activateStudio() override {}
};

inline QImage Scene24Mp()
{
    const int w = 6000, h = 4000;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(0.6, QColor(230, 180, 140));
    sky.setColorAt(1, QColor(60, 90, 40));
    p.fillRect(img.rect(), sky);
    QRandomGenerator rng(5);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.bounded(w), rng.bounded(h));
        const qreal r = 200 + rng.bounded(900);
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 170, 230));
        g.setColorAt(1, Qt::transparent);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    p.end();
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = int(rng.bounded(11)) - 5;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255), qBound(0, qBlue(c) + d, 255));
        }
    }
    return img;
}

} // namespace PictureBench
