#include "screens/cover_picture.h"

#include <QPainter>
#include <QRect>
#include <QRectF>

#include <cmath>

namespace {

// The part of the picture an Image with PreserveAspectCrop and centred
// alignment shows in `box`, rounded as Qt Quick rounds it.
QRectF shownPart(QSize picture, QSize box)
{
    const qreal widthScale = qreal(box.width()) / picture.width();
    const qreal heightScale = qreal(box.height()) / picture.height();
    if (widthScale > heightScale) {
        const int shown = int(heightScale / widthScale * picture.height());
        const int top = int(std::ceil((picture.height() - shown) / 2.));
        return QRectF(0, top, picture.width(), shown);
    }
    const int shown = int(widthScale / heightScale * picture.width());
    const int left = int(std::ceil((picture.width() - shown) / 2.));
    return QRectF(left, 0, shown, picture.height());
}

} // namespace

QImage CoverPicture::drawnAt(const QImage &picture, QSize box)
{
    if (picture.isNull() || box.isEmpty())
        return picture;
    // Only a part shown at its size or smaller: enlarged, the scene graph's
    // interpolation depends on how the region it repaints is cut up, so the
    // same pixels could not be promised (and little memory would be saved).
    const QRectF shown = shownPart(picture.size(), box);
    if (shown.width() < box.width() || shown.height() < box.height())
        return picture;
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // Only cut, not scaled (a picture as wide as the box, or as tall): the painter
    // would copy these pixels one to one, so they are copied without it.
    const QRect cut = shown.toRect();
    if (QRectF(cut) == shown && cut.size() == box) {
        return cut == picture.rect() ? picture.convertToFormat(format)
                                     : picture.copy(cut).convertToFormat(format);
    }
    QImage drawn(box, format);
    if (drawn.isNull())
        return picture;
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), box), picture, shown);
    return drawn;
}
