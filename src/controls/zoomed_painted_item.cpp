#include "controls/zoomed_painted_item.h"

#include "data/app_settings.h"
#include "theme/zoom.h"

#include <cmath>

ZoomedPaintedItem::ZoomedPaintedItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setSmooth(false);
    connect(this, &QQuickItem::widthChanged, this, &ZoomedPaintedItem::fitPicture);
    connect(this, &QQuickItem::heightChanged, this, &ZoomedPaintedItem::fitPicture);
    connect(AppSettings::instance(), &AppSettings::zoomPercentChanged, this,
            &ZoomedPaintedItem::fitPicture);
    fitPicture();
}

QSize ZoomedPaintedItem::pictureSize(QSizeF size, qreal zoom)
{
    // A hair under a whole pixel is that pixel: the product of a layout's fractions and the
    // zoom is seldom exact.
    const auto pixels = [zoom](qreal length) {
        return std::max(0, int(std::ceil(length * zoom - 1e-6)));
    };
    return {pixels(size.width()), pixels(size.height())};
}

void ZoomedPaintedItem::fitPicture()
{
    // Qt also makes the picture at the window's device pixel ratio, on top of this.
    const QSize fitted = pictureSize(size(), Zoom::factor());
    if (fitted == textureSize())
        return;
    setTextureSize(fitted);
    update();
}
