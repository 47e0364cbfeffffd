#include "controls/modal_part.h"

#include <QQuickWindow>

ModalPartHost *ModalPartHost::of(QQuickWindow *window)
{
    // Declared in a window's view, the host is a child of the window's content item.
    auto *host = window ? window->findChild<ModalPartHost *>() : nullptr;
    return host && host->window() == window ? host : nullptr;
}

ModalPart::~ModalPart()
{
    if (_host)
        _host->partGone(this);
}

void ModalPart::setItem(QQuickItem *item)
{
    if (_item == item)
        return;
    if (_item)
        disconnect(_item, nullptr, this, nullptr);
    _item = item;
    if (_item)
        connect(_item, &QQuickItem::windowChanged, this, &ModalPart::report);
    emit itemChanged();
    report();
}

void ModalPart::setOpen(bool open)
{
    if (_open == open)
        return;
    _open = open;
    emit openChanged();
    report();
}

void ModalPart::setKeepFocus(bool keep)
{
    if (_keepFocus == keep)
        return;
    _keepFocus = keep;
    emit keepFocusChanged();
    report();
}

void ModalPart::setInitialFocus(QQuickItem *item)
{
    if (_initialFocus == item)
        return;
    _initialFocus = item;
    emit initialFocusChanged();
}

void ModalPart::setFocusReason(Qt::FocusReason reason)
{
    if (_focusReason == reason)
        return;
    _focusReason = reason;
    emit focusReasonChanged();
}

void ModalPart::componentComplete()
{
    _complete = true;
    report();
}

void ModalPart::report()
{
    if (!_complete)
        return;
    QQuickWindow *window = _item ? _item->window() : nullptr;
    if (window && (!_host || _host->window() != window)) {
        if (ModalPartHost *found = ModalPartHost::of(window); found && found != _host) {
            if (_host)
                _host->partGone(this);
            _host = found;
        }
    }
    if (_host)
        _host->partChanged(this);
}
