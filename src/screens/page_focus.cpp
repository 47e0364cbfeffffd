#include "screens/page_focus.h"

#include <QQuickWindow>

namespace {

// The object behind an item's `Accessible` attached properties, if the item has one.
// Items that are not exposed to assistive tools have none, and none is made here.
QObject *accessibleOf(QQuickItem *item)
{
    const auto &children = item->children();
    for (QObject *child : children) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

template <typename Visit> void forEachItem(QQuickItem *root, const Visit &visit)
{
    visit(root);
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        forEachItem(child, visit);
}

} // namespace

PageFocus::PageFocus(QObject *parent) : QObject(parent)
{}

void PageFocus::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    restoreToAssistiveTools();
    if (_page)
        disconnect(_page, nullptr, this, nullptr);
    _page = page;
    _lastFocus = nullptr;
    if (_page)
        connect(_page, &QQuickItem::windowChanged, this, &PageFocus::followWindow);
    followWindow();
    emit pageChanged();
    apply();
}

void PageFocus::setActive(bool active)
{
    if (_active == active)
        return;
    _active = active;
    emit activeChanged();
    apply();
}

void PageFocus::setInitialFocus(QQuickItem *item)
{
    if (_initialFocus == item)
        return;
    _initialFocus = item;
    emit initialFocusChanged();
}

void PageFocus::componentComplete()
{
    _complete = true;
    apply();
}

void PageFocus::apply()
{
    if (!_complete || !_page)
        return;
    if (_active) {
        restoreToAssistiveTools();
        takeFocus();
    } else {
        hideFromAssistiveTools();
    }
}

// Focus is noted while it moves, not when the page is covered: by then the page
// above may already hold it.
void PageFocus::followWindow()
{
    disconnect(_windowFocus);
    QQuickWindow *window = _page ? _page->window() : nullptr;
    if (window)
        _windowFocus =
            connect(window, &QQuickWindow::activeFocusItemChanged, this, &PageFocus::noteFocus);
}

void PageFocus::noteFocus()
{
    if (!_active || !_page || !_page->window())
        return;
    QQuickItem *focused = _page->window()->activeFocusItem();
    if (focused && focused != _page && _page->isAncestorOf(focused) && focused != _lastFocus) {
        _lastFocus = focused;
        emit lastFocusChanged();
    }
}

// `Accessible.ignored` takes one item out of the tree and leaves its children, so
// every exposed item of the page is turned off, and only those this page turned off
// are turned on again.
void PageFocus::hideFromAssistiveTools()
{
    if (_hidden)
        return;
    _hidden = true;
    forEachItem(_page, [this](QQuickItem *item) {
        QObject *accessible = accessibleOf(item);
        if (accessible && !accessible->property("ignored").toBool()) {
            accessible->setProperty("ignored", true);
            _silenced.append(accessible);
        }
    });
}

void PageFocus::restoreToAssistiveTools()
{
    if (!_hidden)
        return;
    _hidden = false;
    for (const QPointer<QObject> &accessible : std::as_const(_silenced)) {
        if (accessible)
            accessible->setProperty("ignored", false);
    }
    _silenced.clear();
}

void PageFocus::takeFocus()
{
    QQuickItem *target = nullptr;
    if (_lastFocus && _lastFocus->isVisible() && _page->isAncestorOf(_lastFocus))
        target = _lastFocus;
    else if (_initialFocus && _initialFocus->isVisible())
        target = _initialFocus;
    else
        target = _page;
    target->forceActiveFocus(Qt::OtherFocusReason);
}
