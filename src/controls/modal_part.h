#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ModalPart;
class QQuickWindow;

// What a window offers its modal parts: the one object among the window's own that decides
// which part of the window is on top. It lives above the views that declare modal parts, so
// they reach it through their window and never name it.
class ModalPartHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The host of `window`, if it has one.
    static ModalPartHost *of(QQuickWindow *window);

    // The window served.
    virtual QQuickWindow *window() const = 0;

    // The part opened, closed, moved to another window or changed how it keeps focus.
    virtual void partChanged(ModalPart *part) = 0;
    // The part is being destroyed.
    virtual void partGone(ModalPart *part) = 0;
};

// A modal drawer or dialog of a window. While open it covers everything else in its window:
// only it is offered to assistive tools and it holds focus. The window's host decides what
// that means; this only says where the part is and how it wants focus.
class ModalPart : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The item that holds all of the part.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged REQUIRED)
    // The part is shown; of two open parts, the one opened later covers the other.
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    // Where focus was is kept for the next time the part comes on top. False forgets it:
    // a drawer the person closed opens again at its first entry.
    Q_PROPERTY(bool keepFocus READ keepFocus WRITE setKeepFocus NOTIFY keepFocusChanged)
    // Where focus goes when nothing was kept; none: the part's item.
    Q_PROPERTY(
        QQuickItem *initialFocus READ initialFocus WRITE setInitialFocus NOTIFY initialFocusChanged)
    // Why the part is given focus as it comes on top: a keyboard reason (Qt.ShortcutFocusReason)
    // shows the focused control's ring, as for a part opened from the keyboard.
    Q_PROPERTY(
        Qt::FocusReason focusReason READ focusReason WRITE setFocusReason NOTIFY focusReasonChanged)

public:
    explicit ModalPart(QObject *parent = nullptr) : QObject(parent) {}
    ~ModalPart() override;

    QQuickItem *item() const { return _item; }
    void setItem(QQuickItem *item);
    bool open() const { return _open; }
    void setOpen(bool open);
    bool keepFocus() const { return _keepFocus; }
    void setKeepFocus(bool keep);
    QQuickItem *initialFocus() const { return _initialFocus; }
    void setInitialFocus(QQuickItem *item);
    Qt::FocusReason focusReason() const { return _focusReason; }
    void setFocusReason(Qt::FocusReason reason);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void itemChanged();
    void openChanged();
    void keepFocusChanged();
    void initialFocusChanged();
    void focusReasonChanged();

private:
    void report();

    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _initialFocus;
    // The host last found; kept while the item is out of any window, as a popup's item is
    // taken out of its window before the popup says it closed.
    QPointer<ModalPartHost> _host;
    Qt::FocusReason _focusReason = Qt::OtherFocusReason;
    bool _open = false;
    bool _keepFocus = true;
    bool _complete = false;
};
