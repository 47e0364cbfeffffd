#include "shell/accessible_properties.h"

#include <QAccessible>
#include <QQuickItem>

QObject *accessiblePropertiesOf(QQuickItem *item)
{
    // Settled once it is found once (the lookup works), or once the warning is out.
    static bool settled = false;
    const auto &children = item->children();
    for (QObject *child : children) {
        if (child->inherits("QQuickAccessibleAttached")) {
            settled = true;
            return child;
        }
    }
    // Qt offers an item to assistive tools only once it has that object: an item offered
    // without one means the object is no longer where it used to be. A popup's own item is
    // offered as the popup (a dialog) by the control itself, whether or not it has one.
    if (!settled && !item->inherits("QQuickPopupItem")) {
        QAccessibleInterface *offered = QAccessible::queryAccessibleInterface(item);
        if (offered && offered->object() == item) {
            settled = true;
            qWarning("The accessibility properties of Qt Quick items are not where they were: "
                     "covered pages and dialogs stay within reach of screen readers");
        }
    }
    return nullptr;
}
