/*
 * Finds items by object name in the visual tree and puts multiple matches in reading order.
 * findItem() stops at its first depth-first match, while itemsNamed() gathers them all and sorts
 * by position, so the two can differ when a name occurs twice. Neither tests the starting object
 * itself.
 */
#include "support/items.h"

#include <QQuickItem>

#include <algorithm>

namespace support {

namespace {

// A match is searched too, so matches nested in one another are both found.
void collectNamed(QQuickItem *root, const QString &name, QList<QQuickItem *> &found)
{
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            found.append(child);
        collectNamed(child, name, found);
    }
}

} // namespace

QString typeOf(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()).section('_', 0, 0)
                  : QString();
}

QQuickItem *findItem(QQuickItem *under, const QString &name)
{
    if (!under)
        return nullptr;
    const auto children = under->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> itemsNamed(const QObject *root, const QString &name)
{
    QList<QQuickItem *> items;
    // An object that is no item has no visual children, so its QObject children are searched
    // instead.
    if (auto *item = qobject_cast<QQuickItem *>(const_cast<QObject *>(root)))
        collectNamed(item, name, items);
    else if (root)
        items = root->findChildren<QQuickItem *>(name);
    // Compares top-left corners in scene coordinates: (50,10), (0,20), (0,10) become (0,10),
    // (50,10), (0,20).
    std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene({0, 0});
        const QPointF pb = b->mapToScene({0, 0});
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return items;
}

} // namespace support
