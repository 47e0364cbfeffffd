#include "shell/dialog_part.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The item of the open popup of `window` whose title is `title` (its content item's
// parent), by the properties Qt Quick's Popup and Dialog offer QML; none when there is none.
QQuickItem *openPopupItemTitled(const QQuickWindow *window, const QString &title)
{
    for (QObject *child : window->children()) {
        const auto *contentItem = child->property("contentItem").value<QQuickItem *>();
        if (contentItem && child->property("opened").isValid() &&
            child->property("visible").toBool() && child->property("title").toString() == title)
            return contentItem->parentItem();
    }
    return nullptr;
}

} // namespace

DialogPart::DialogPart(QObject *parent) : QObject(parent)
{
    // Where focus goes is left to the dialog: it puts it on its own controls as it opens.
    _part.setKeepFocus(false);
    _part.componentComplete();
}

void DialogPart::setDialog(QObject *dialog)
{
    if (_dialog == dialog)
        return;
    _dialog = dialog;
    emit dialogChanged();
}

void DialogPart::setOpen(bool open)
{
    if (_open == open)
        return;
    _open = open;
    if (_open)
        findPopup();
    _part.setOpen(_open && _part.item());
    emit openChanged();
}

void DialogPart::findPopup()
{
    auto *window = _dialog ? _dialog->property("parentWindow").value<QQuickWindow *>() : nullptr;
    QQuickItem *item =
        window ? openPopupItemTitled(window, _dialog->property("title").toString()) : nullptr;
    _part.setItem(item);
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    _part.setInitialFocus(item && focused && item->isAncestorOf(focused) ? focused : nullptr);
}
