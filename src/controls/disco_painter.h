#pragma once

#include "controls/zoomed_painted_item.h"
#include "theme/theme_helper.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Paints the lopsided blob behind a DiscoButton: filled with a soft shadow when
// active, a 4-pixel outline with a transparent inside when not.
//
// The item is larger than the blob's box by `bleed` on every side, so that the
// shadow and the outer half of the outline are not cut off at the box's edges;
// a view places it with `anchors.margins: -bleed` around the box.
class DiscoPainter : public ZoomedPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(qreal bleed READ bleed CONSTANT)

public:
    static constexpr qreal kBleed = 24;
    static constexpr qreal kStrokeWidth = 4;
    static constexpr qreal kElevation = 8;

    explicit DiscoPainter(QQuickItem *parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor &color);
    bool isActive() const { return _isActive; }
    void setIsActive(bool isActive);
    static qreal bleed() { return kBleed; }

    // The outline of the blob in a box of `size`, with the box's top-left corner at
    // the origin: one move and six cubic curves, every point a fixed fraction of the
    // width or the height.
    static QPainterPath blobPath(QSizeF size);

    // The blurred shadow of the blob for a box of `size`, as an image that covers the
    // box plus `kBleed` on every side, rendered at `scale` device pixels per logical
    // pixel.
    static QImage shadowImage(QSizeF size, const QColor &color, qreal scale);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void isActiveChanged();

private:
    QColor _color = ThemeHelper::buttonColor();
    bool _isActive = false;

    // The shadow only changes with the size, the colour and the scale.
    QImage _shadow;
    QSizeF _shadowSize;
    QColor _shadowColor;
};
