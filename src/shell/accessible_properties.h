#pragma once

class QObject;
class QQuickItem;

// The object behind an item's `Accessible` attached properties (role, name, ignored), if the
// item has one. Items that are not exposed to assistive tools have none, and none is made
// here: making one would expose the item. Qt keeps that object private and names no public
// way to it, so it is found among the item's children by its class. Should a Qt release
// rename or move it, this warns once on standard error for an item that Qt exposes without
// it, and gives none: covered parts would stay in reach of assistive tools.
QObject *accessiblePropertiesOf(QQuickItem *item);
