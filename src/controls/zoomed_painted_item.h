#pragma once

#include <QQuickPaintedItem>
#include <QSize>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// A painted item whose picture is made at the size the zoom shows it. Every page and dialog is
// laid out at the window's size divided by the zoom and drawn enlarged by it (see Zoom); a
// painted item's picture would otherwise be made at its own, unzoomed size and enlarged with
// the page, its edges blurred beside the sharp text. Subclasses paint in their own coordinates
// (0, 0 to width, height) as for any painted item.
class ZoomedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ZoomedPaintedItem(QQuickItem *parent = nullptr);

    // The picture's size, in logical pixels, for an item of `size` drawn at `zoom`: whole
    // pixels, none of the item cut off.
    static QSize pictureSize(QSizeF size, qreal zoom);

private:
    void fitPicture();
};
