#include "shell/top_part.h"

#include "shell/covered_part.h"

#include <QQuickWindow>

#include <algorithm>

TopPart::TopPart(QObject *parent) : ModalPartHost(parent)
{}

// The parts are put back as they are, without telling anyone: the window goes with them.
TopPart::~TopPart() = default;

void TopPart::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    _page = page;
    if (_page && !_pages.contains(_page)) {
        _pages.append(_page);
        // Gone while on top: what it covered comes back once the current event is done.
        connect(_page, &QObject::destroyed, this, &TopPart::applyLater);
    }
    emit pageChanged();
    apply();
}

void TopPart::setPageSettled(bool settled)
{
    if (_pageSettled == settled)
        return;
    _pageSettled = settled;
    emit pageSettledChanged();
    apply();
}

void TopPart::partChanged(ModalPart *part)
{
    if (!_modals.contains(part))
        _modals.append(part);
    const bool wasOpen = _opened.contains(part);
    if (part->open() && !wasOpen)
        _opened.append(part);
    else if (!part->open() && wasOpen)
        _opened.removeAll(part);
    if (!part->keepFocus() && part->item())
        partOf(part->item()).lastFocus = nullptr;
    apply();
}

// The part is put back as it is, without telling anyone: it goes, or stays for good. What it
// covered comes back once the current event is done with it.
void TopPart::partGone(ModalPart *part)
{
    _modals.removeAll(part);
    _opened.removeAll(part);
    const QQuickItem *item = part->item();
    std::erase_if(_parts, [item](const Part &known) { return known.item == item; });
    applyLater();
}

QQuickWindow *TopPart::window() const
{
    if (auto *item = qobject_cast<QQuickItem *>(parent()))
        return item->window();
    return qobject_cast<QQuickWindow *>(parent());
}

// A popup's item leaves its window as the popup closes, before the popup says so.
bool TopPart::covers(const ModalPart *part) const
{
    return part && part->open() && part->item() && part->item()->window() == window();
}

ModalPart *TopPart::topModal() const
{
    const auto found =
        std::find_if(_opened.crbegin(), _opened.crend(),
                     [this](const QPointer<ModalPart> &part) { return covers(part); });
    return found != _opened.crend() ? found->data() : nullptr;
}

TopPart::Part &TopPart::partOf(QQuickItem *item)
{
    auto found = std::find_if(_parts.begin(), _parts.end(),
                              [item](const Part &known) { return known.item == item; });
    if (found != _parts.end())
        return *found;
    _parts.push_back({item, nullptr, nullptr});
    return _parts.back();
}

void TopPart::apply()
{
    if (!_windowFocus && window())
        _windowFocus =
            connect(window(), &QQuickWindow::activeFocusItemChanged, this, &TopPart::noteFocus);
    _pages.removeAll(nullptr);
    _modals.removeAll(nullptr);
    _opened.removeAll(nullptr);

    ModalPart *modal = topModal();
    QQuickItem *top = modal ? modal->item() : (_pageSettled ? _page.data() : nullptr);

    // The parts held now; a part no longer held is put back as it is.
    QList<QQuickItem *> held(_pages.cbegin(), _pages.cend());
    for (const ModalPart *part : std::as_const(_modals)) {
        if (part->item())
            held.append(part->item());
    }
    std::erase_if(_parts, [&held](const Part &known) { return !held.contains(known.item); });

    // Covered first, so that tools hear what leaves before what comes.
    for (QQuickItem *item : std::as_const(held)) {
        Part &part = partOf(item);
        if (item != top && !part.covered)
            part.covered = std::make_unique<CoveredPart>(item);
    }
    const bool cameOnTop = top != _current;
    _current = top;
    if (top) {
        Part &part = partOf(top);
        if (part.covered) {
            part.covered->uncover();
            part.covered.reset();
        }
        // Only on coming on top: a part that stays there keeps focus where the person put it.
        if (cameOnTop)
            takeFocus(part, modal);
    }
    if (cameOnTop)
        emit currentChanged();
}

void TopPart::applyLater()
{
    if (_applyPending)
        return;
    _applyPending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            _applyPending = false;
            apply();
        },
        Qt::QueuedConnection);
}

// Focus is noted while it moves, not when the part is covered: by then the part above may
// already hold it.
void TopPart::noteFocus()
{
    if (!_current || !window())
        return;
    QQuickItem *focused = window()->activeFocusItem();
    // An item keeps focus as it is hidden: its going is watched too.
    if (_focusHolder != focused) {
        if (_focusHolder)
            disconnect(_focusHolder, &QQuickItem::visibleChanged, this, &TopPart::noteFocus);
        _focusHolder = focused;
        if (_focusHolder)
            connect(_focusHolder, &QQuickItem::visibleChanged, this, &TopPart::noteFocus);
    }
    if (focusLost(focused)) {
        takeFocusBackLater();
        return;
    }
    const ModalPart *modal = topModal();
    if (modal && !modal->keepFocus())
        return;
    if (focused != _current && _current->isAncestorOf(focused))
        partOf(_current).lastFocus = focused;
}

// Focus left with what held it: a bar that closed under the control pressed in it, or a
// control that went away. Nothing the person can use has it then, and no key would reach the
// screen.
bool TopPart::focusLost(const QQuickItem *focused) const
{
    return !focused || focused == window()->contentItem() || !focused->isVisible();
}

// Once the current event is done, when focus is still nowhere: the part on top takes it
// back where the person was in it.
void TopPart::takeFocusBackLater()
{
    if (_focusBackPending)
        return;
    _focusBackPending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            _focusBackPending = false;
            if (_current && window() && focusLost(window()->activeFocusItem()))
                takeFocus(partOf(_current), topModal());
        },
        Qt::QueuedConnection);
}

void TopPart::takeFocus(Part &part, const ModalPart *modal)
{
    QQuickItem *target = part.item;
    if (part.lastFocus && part.lastFocus->isVisible() && target->isAncestorOf(part.lastFocus))
        target = part.lastFocus;
    else if (modal && modal->initialFocus() && modal->initialFocus()->isVisible())
        target = modal->initialFocus();
    target->forceActiveFocus(modal ? modal->focusReason() : Qt::OtherFocusReason);
}
