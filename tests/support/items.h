#pragma once

// Finding the pieces of a view by object name.

#include <QList>
#include <QString>

class QObject;
class QQuickItem;

namespace support {

// A QML object's type name without the engine's suffix ("HomeScreen_QMLTYPE_3").
QString typeOf(const QObject *object);

// The first item named `name` below `under`, searched through the visual tree, which also
// holds the delegates of views and repeaters (they are no QObject children of the page).
QQuickItem *findItem(QQuickItem *under, const QString &name);

// Every item named `name` below `root` (an item, or any object whose children are
// searched), top to bottom, then left to right.
QList<QQuickItem *> itemsNamed(const QObject *root, const QString &name);

} // namespace support
