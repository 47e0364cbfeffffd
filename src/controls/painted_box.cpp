/*
 * Paints a rounded box as a fill and a border ring, from properties whose setters ask for a
 * repaint only when the value changes. paint() limits border and radius to the current size at
 * each draw, leaving the stored values as they were set, and outline() builds each shape.
 */
#include "controls/painted_box.h"

#include <QPainter>

#include <algorithm>

PaintedBox::PaintedBox(QQuickItem *parent) : ZoomedPaintedItem(parent)
{
    setAntialiasing(true);
}

void PaintedBox::setColor(const QColor &color)
{
    if (_color == color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

void PaintedBox::setBorderColor(const QColor &color)
{
    if (_borderColor == color)
        return;
    _borderColor = color;
    emit borderColorChanged();
    update();
}

void PaintedBox::setBorderWidth(qreal width)
{
    // qFuzzyCompare matches 0 only with 0, so any step away from the default width counts as a
    // change.
    if (qFuzzyCompare(_borderWidth, width))
        return;
    _borderWidth = width;
    emit borderWidthChanged();
    update();
}

void PaintedBox::setRadius(qreal radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    emit radiusChanged();
    update();
}

QPainterPath PaintedBox::outline(const QRectF &box, qreal radius)
{
    const qreal r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    return path;
}

void PaintedBox::paint(QPainter *painter)
{
    const QRectF box(QPointF(), size());
    if (box.isEmpty())
        return;
    const qreal border = std::clamp(_borderWidth, 0.0, std::min(box.width(), box.height()) / 2);
    const qreal radius = std::clamp(_radius, 0.0, std::min(box.width(), box.height()) / 2);
    painter->setRenderHint(QPainter::Antialiasing);

    if (border <= 0) {
        painter->fillPath(outline(box, radius), _color);
        return;
    }
    // The inside reaches half a pixel under the border, so that no seam of the background
    // shows between their antialiased edges.
    const QRectF inside = box.adjusted(border, border, -border, -border);
    // A 100 by 40 box with border 4 and radius 10 has a 92 by 32 inside of radius 6, filled as 93
    // by 33 with radius 6.5.
    const qreal insideRadius = std::max(0.0, radius - border);
    if (_color.alpha() > 0 && !inside.isEmpty()) {
        const qreal under = std::min(0.5, border);
        painter->fillPath(outline(inside.adjusted(-under, -under, under, under),
                                  insideRadius > 0 ? insideRadius + under : 0),
                          _color);
    }
    QPainterPath ring = outline(box, radius);
    ring.addPath(outline(inside, insideRadius));
    // The inner outline lies within the outer one, so odd-even filling leaves it as a hole.
    ring.setFillRule(Qt::OddEvenFill);
    painter->fillPath(ring, _borderColor);
}
