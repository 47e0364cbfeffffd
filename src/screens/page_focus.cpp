#include "screens/page_focus.h"

#include <QAccessible>
#include <QEvent>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>

namespace {

// Every part alive, so that a modal one can cover the others of its window. All of them
// live on the interface thread.
QList<PageFocus *> &liveParts()
{
    static QList<PageFocus *> parts;
    return parts;
}

quint64 nextRaise()
{
    static quint64 raises = 0;
    return ++raises;
}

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

void announce(QQuickItem *item, QAccessible::Event type)
{
    QAccessibleEvent event(item, type);
    QAccessible::updateAccessibility(&event);
}

// Qt tells assistive tools nothing when `Accessible.ignored` changes, and a tool that keeps
// a copy of the tree (a screen reader does) would go on offering what left it. So the item
// is announced as no longer showing and gone from its parent: the events Qt's bridges turn
// into that (on the accessibility bus: state-changed:showing, children-changed:remove).
// Sent while the item is still in the tree, so that its parent is the one the tools know.
void announceLeaving(QQuickItem *item)
{
    if (!QAccessible::isActive())
        return;
    if (item->isVisible())
        announce(item, QAccessible::ObjectHide);
    announce(item, QAccessible::ObjectDestroyed);
}

// Back in the tree: added to its parent (children-changed:add) and showing again.
void announceComing(QQuickItem *item)
{
    announce(item, QAccessible::ObjectCreated);
    if (item->isVisible())
        announce(item, QAccessible::ObjectShow);
}

} // namespace

PageFocus::PageFocus(QObject *parent) : QObject(parent)
{
    liveParts().append(this);
}

PageFocus::~PageFocus()
{
    liveParts().removeOne(this);
    // The part goes with its page, or stays for good: nothing to tell.
    restoreToAssistiveTools(Tell::Nobody);
    if (_modal && _active) {
        // What this part covered is uncovered once the current event is done with it.
        for (PageFocus *other : std::as_const(liveParts()))
            QMetaObject::invokeMethod(other, &PageFocus::apply, Qt::QueuedConnection);
    }
}

void PageFocus::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    restoreToAssistiveTools();
    if (_page)
        disconnect(_page, nullptr, this, nullptr);
    _page = page;
    _lastFocus = nullptr;
    _onTop = false;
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
    if (_active)
        _raisedAt = nextRaise();
    emit activeChanged();
    apply();
    if (_modal)
        applyToOthers();
}

void PageFocus::setModal(bool modal)
{
    if (_modal == modal)
        return;
    _modal = modal;
    emit modalChanged();
    apply();
    if (_active)
        applyToOthers();
}

void PageFocus::setKeepFocus(bool keep)
{
    if (_keepFocus == keep)
        return;
    _keepFocus = keep;
    if (!_keepFocus)
        forgetFocus();
    emit keepFocusChanged();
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

QQuickWindow *PageFocus::window() const
{
    return _page ? _page->window() : nullptr;
}

bool PageFocus::coveredByModal() const
{
    QQuickWindow *own = window();
    const auto &parts = liveParts();
    return std::any_of(parts.cbegin(), parts.cend(), [this, own](const PageFocus *other) {
        return other != this && other->_modal && other->_active && other->_complete &&
               other->window() == own && (!_modal || other->_raisedAt > _raisedAt);
    });
}

void PageFocus::apply()
{
    if (!_complete || !_page)
        return;
    const bool wasOnTop = _onTop;
    _onTop = _active && !coveredByModal();
    if (_onTop) {
        restoreToAssistiveTools();
        // Only on coming on top: a part that stays there keeps focus where the person put it.
        if (!wasOnTop)
            takeFocus();
    } else {
        hideFromAssistiveTools();
    }
}

// A modal part came, went, or moved to another window (a popup leaves its window while
// it closes): the parts it covered, or now covers, follow.
void PageFocus::applyToOthers()
{
    const QList<PageFocus *> parts = liveParts();
    for (PageFocus *other : parts) {
        if (other != this)
            other->apply();
    }
}

// Focus is noted while it moves, not when the part is covered: by then the part above
// may already hold it.
void PageFocus::followWindow()
{
    disconnect(_windowFocus);
    if (QQuickWindow *own = window())
        _windowFocus =
            connect(own, &QQuickWindow::activeFocusItemChanged, this, &PageFocus::noteFocus);
    apply();
    if (_modal && _active)
        applyToOthers();
}

void PageFocus::noteFocus()
{
    if (!_onTop || !_keepFocus || !window())
        return;
    QQuickItem *focused = window()->activeFocusItem();
    if (focused && focused != _page && _page->isAncestorOf(focused) && focused != _lastFocus) {
        _lastFocus = focused;
        emit lastFocusChanged();
    }
}

void PageFocus::forgetFocus()
{
    if (!_lastFocus)
        return;
    _lastFocus = nullptr;
    emit lastFocusChanged();
}

void PageFocus::hideFromAssistiveTools()
{
    if (_hidden)
        return;
    _hidden = true;
    silenceSubtree(_page, false);
}

// `Accessible.ignored` takes one item out of the tree and leaves its children, so every
// exposed item of the part is turned off, and only those this part turned off are turned
// on again. Only the outermost of those turned off now is announced: tools drop what lies
// inside it with it. Each item is watched while the part is covered: an item enters the
// tree when it is added under one (a list's delegates, the next question's options) or
// when it gets its accessibility object, which a control makes only once it is complete.
void PageFocus::silenceSubtree(QQuickItem *item, bool underSilenced)
{
    if (connect(item, &QQuickItem::childrenChanged, this, &PageFocus::silenceLater,
                Qt::UniqueConnection)) {
        item->installEventFilter(this);
        _watched.append(item);
    }
    QObject *accessible = accessibleOf(item);
    const bool silenceHere = accessible && !accessible->property("ignored").toBool();
    if (silenceHere) {
        if (!underSilenced)
            announceLeaving(item);
        accessible->setProperty("ignored", true);
        _silenced.append(accessible);
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        silenceSubtree(child, underSilenced || silenceHere);
}

bool PageFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded)
        silenceLater();
    return QObject::eventFilter(watched, event);
}

// Once, after the current event: new items are complete by then, and a child object is
// reported while it is still being constructed.
void PageFocus::silenceLater()
{
    if (_silencePending)
        return;
    _silencePending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            _silencePending = false;
            if (_hidden && _page)
                silenceSubtree(_page, false);
        },
        Qt::QueuedConnection);
}

void PageFocus::restoreToAssistiveTools(Tell tell)
{
    if (!_hidden)
        return;
    _hidden = false;
    for (const QPointer<QQuickItem> &item : std::as_const(_watched)) {
        if (item) {
            disconnect(item, &QQuickItem::childrenChanged, this, &PageFocus::silenceLater);
            item->removeEventFilter(this);
        }
    }
    _watched.clear();
    QList<QQuickItem *> restored;
    for (const QPointer<QObject> &accessible : std::as_const(_silenced)) {
        if (!accessible)
            continue;
        accessible->setProperty("ignored", false);
        if (auto *item = qobject_cast<QQuickItem *>(accessible->parent()))
            restored.append(item);
    }
    _silenced.clear();
    if (tell == Tell::Tools)
        announceReturn(restored);
}

// Once every item is back, so that each one has the parent tools will read; only the
// outermost, as tools read what lies inside them with them.
void PageFocus::announceReturn(const QList<QQuickItem *> &restored) const
{
    if (!QAccessible::isActive())
        return;
    const QSet<QQuickItem *> back(restored.cbegin(), restored.cend());
    for (QQuickItem *item : restored) {
        bool outermost = true;
        for (QQuickItem *above = item->parentItem(); above && outermost;
             above = above->parentItem())
            outermost = !back.contains(above);
        if (outermost)
            announceComing(item);
    }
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
