#include "disco_painter.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Qt's own blur, the one behind its blur and drop-shadow effects; it is exported by
// QtWidgets but has no public header. Qt Quick's shader effects would do the same on
// the GPU, but render nothing under the software scene graph (offscreen runs, machines
// without OpenGL), so the shadow is rendered here with the painter.
using BlurImage = void (*)(QImage &blurImage, qreal radius, bool quality, int transposed);

// QtWidgets is loaded the first time a shadow is made, not linked: the start-up and
// the pages without a filled button (the splash and home screens) do without its
// code, about 2 MB resident, and the dynamic linker's work on it. Null, with a
// warning, where the library cannot be loaded.
BlurImage qtBlurImage()
{
    static const BlurImage blur = [] {
        // The library beside Qt's own, then wherever the dynamic linker finds it.
        const QString beside =
            QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/Qt6Widgets");
        for (const QString &name : {beside, QStringLiteral("Qt6Widgets")}) {
            // Stays loaded: the function is used for as long as the process runs.
            QLibrary widgets(name, QT_VERSION_MAJOR);
            if (const auto symbol = widgets.resolve("_Z12qt_blurImageR6QImagedbi"))
                return reinterpret_cast<BlurImage>(symbol);
        }
        qWarning("QtWidgets could not be loaded: buttons are drawn without their shadow");
        return BlurImage(nullptr);
    }();
    return blur;
}

// How the elevation turns into a shadow: a key light from above casts a tighter shadow
// below the blob, and the ambient light a wide, faint one all around it. Both grow
// with the elevation.
struct ShadowLayer {
    qreal offsetY;
    qreal blurRadius;
    qreal opacity;
};
constexpr qreal kE = DiscoPainter::kElevation;
constexpr ShadowLayer kKeyShadow{kE * 0.75, kE * 2, 0.5};
constexpr ShadowLayer kAmbientShadow{kE * 0.25, kE * 3.5, 0.3};

qreal deviceScale(const QPainter *painter)
{
    const QTransform t = painter->deviceTransform();
    return std::max(1.0, std::hypot(t.m11(), t.m12()));
}

} // namespace

DiscoPainter::DiscoPainter(QQuickItem *parent) : ZoomedPaintedItem(parent)
{
    setAntialiasing(true);
}

void DiscoPainter::setColor(const QColor &color)
{
    if (_color == color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

void DiscoPainter::setIsActive(bool isActive)
{
    if (_isActive == isActive)
        return;
    _isActive = isActive;
    emit isActiveChanged();
    update();
}

QPainterPath DiscoPainter::blobPath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const auto at = [w, h](qreal fx, qreal fy) { return QPointF(fx * w, fy * h); };

    QPainterPath path;
    path.moveTo(at(0.123, 0.982));
    path.cubicTo(at(0.02475, 0.9872), at(-0.01525, 0.796), at(0.013, 0.614));
    path.cubicTo(at(0.07452, 0.19366), at(0.0645, -0.0162), at(0.194, 0.04));
    path.cubicTo(at(0.3775, 0.112), at(0.69618, 0.2413), at(0.88668, 0.3113));
    path.cubicTo(at(0.97568, 0.3491), at(1.01347, 0.37316), at(0.99487, 0.69336));
    path.cubicTo(at(0.99632, 0.98126), at(0.96655, 0.9809), at(0.914, 0.98));
    path.cubicTo(at(0.7215, 0.9805), at(0.7005, 0.9805), at(0.123, 0.982));
    path.closeSubpath();
    return path;
}

QImage DiscoPainter::shadowImage(QSizeF size, const QColor &color, qreal scale)
{
    const QSize pixels = ((size + QSizeF(2 * kBleed, 2 * kBleed)) * scale).toSize();
    const QPainterPath path = blobPath(size);
    const auto layer = [&](const ShadowLayer &shadow) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(kBleed, kBleed + shadow.offsetY);
        QColor shade = color;
        shade.setAlphaF(color.alphaF() * float(shadow.opacity));
        // The whole shape casts the shadow, also under the blob: a see-through
        // occluder leaves it visible wherever the blob itself is translucent.
        p.fillPath(path, shade);
        p.end();
        if (const BlurImage blur = qtBlurImage())
            blur(image, shadow.blurRadius * scale, true, 0);
        else
            image.fill(Qt::transparent);
        return image;
    };

    QImage image = layer(kAmbientShadow);
    {
        QPainter p(&image);
        p.drawImage(0, 0, layer(kKeyShadow));
    }
    image.setDevicePixelRatio(scale);
    return image;
}

void DiscoPainter::paint(QPainter *painter)
{
    const QSizeF box = size() - QSizeF(2 * kBleed, 2 * kBleed);
    if (box.width() <= 0 || box.height() <= 0)
        return;

    if (_isActive) {
        const qreal scale = deviceScale(painter);
        if (_shadow.isNull() || _shadowSize != box || _shadowColor != _color ||
            !qFuzzyCompare(_shadow.devicePixelRatio(), scale)) {
            _shadow = shadowImage(box, _color, scale);
            _shadowSize = box;
            _shadowColor = _color;
        }
        painter->drawImage(QPointF(0, 0), _shadow);
    }

    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(kBleed, kBleed);
    const QPainterPath path = blobPath(box);
    if (_isActive) {
        painter->fillPath(path, _color);
    } else {
        painter->strokePath(path, QPen(_color, kStrokeWidth));
    }
}
