#pragma once

#include "controls/zoomed_painted_item.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// A box with rounded corners and a border inside its edge, as a Rectangle draws it, painted
// at the size the zoom shows it: the markers of the options and the countdown's frame keep
// edges as sharp as the text beside them, where a Rectangle's corners would be enlarged from
// small pictures. The radius is at most half the shorter side; so is the border.
class PaintedBox : public ZoomedPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit PaintedBox(QQuickItem *parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor &color);
    QColor borderColor() const { return _borderColor; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return _borderWidth; }
    void setBorderWidth(qreal width);
    qreal radius() const { return _radius; }
    void setRadius(qreal radius);

    // The outline of a box `box` with corners of `radius` (at most half its shorter side).
    static QPainterPath outline(const QRectF &box, qreal radius);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void borderColorChanged();
    void borderWidthChanged();
    void radiusChanged();

private:
    QColor _color = Qt::white;
    QColor _borderColor = Qt::black;
    qreal _borderWidth = 0;
    qreal _radius = 0;
};
