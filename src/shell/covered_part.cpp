#include "shell/covered_part.h"

#include "shell/accessible_properties.h"

#include <QAccessible>
#include <QEvent>
#include <QQuickItem>
#include <QSet>

namespace {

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

// Once every item is back, so that each one has the parent tools will read; only the
// outermost, as tools read what lies inside them with them.
void announceReturn(const QList<QQuickItem *> &restored)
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

} // namespace

CoveredPart::CoveredPart(QQuickItem *part, QObject *parent) : QObject(parent), _part(part)
{
    silenceSubtree(part, false);
}

CoveredPart::~CoveredPart()
{
    restore();
}

void CoveredPart::uncover()
{
    announceReturn(restore());
}

// `Accessible.ignored` takes one item out of the tree and leaves its children, so every
// exposed item of the part is turned off, and only those turned off here are turned on
// again. Only the outermost of those turned off now is announced: tools drop what lies
// inside it with it. Each item is watched while the part is covered: an item enters the
// tree when it is added under one (a list's delegates, the next question's options) or
// when it gets its accessibility object, which a control makes only once it is complete.
void CoveredPart::silenceSubtree(QQuickItem *item, bool underSilenced)
{
    if (connect(item, &QQuickItem::childrenChanged, this, &CoveredPart::silenceLater,
                Qt::UniqueConnection)) {
        item->installEventFilter(this);
        _watched.append(item);
    }
    QObject *accessible = accessiblePropertiesOf(item);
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

bool CoveredPart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded)
        silenceLater();
    return QObject::eventFilter(watched, event);
}

// Once, after the current event: new items are complete by then, and a child object is
// reported while it is still being constructed.
void CoveredPart::silenceLater()
{
    if (_silencePending)
        return;
    _silencePending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            _silencePending = false;
            if (_part)
                silenceSubtree(_part, false);
        },
        Qt::QueuedConnection);
}

// The items put back in the tree.
QList<QQuickItem *> CoveredPart::restore()
{
    for (const QPointer<QQuickItem> &item : std::as_const(_watched)) {
        if (item) {
            disconnect(item, &QQuickItem::childrenChanged, this, &CoveredPart::silenceLater);
            item->removeEventFilter(this);
        }
    }
    _watched.clear();
    _part = nullptr;
    QList<QQuickItem *> restored;
    for (const QPointer<QObject> &accessible : std::as_const(_silenced)) {
        if (!accessible)
            continue;
        accessible->setProperty("ignored", false);
        if (auto *item = qobject_cast<QQuickItem *>(accessible->parent()))
            restored.append(item);
    }
    _silenced.clear();
    return restored;
}
