#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps keyboard focus and what assistive tools see in step with where a page
// stands. While the page is covered (by a page above it, or by a modal drawer or
// dialog) nothing of it is offered to assistive tools, so a screen reader cannot
// read or press what the user cannot see; what is drawn does not change. When the
// page comes on top again, the item that last had focus in it takes focus back, so
// the user lands on the control that opened the screen above. The first time the
// page comes on top, focus goes to `initialFocus`, or else to the page itself, so
// that a screen reader reads the page's name (its title) and the first Tab still
// lands on the first control.
class PageFocus : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The item whose whole subtree is managed.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged REQUIRED)
    // The page is shown and nothing covers it: it is on top.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Where focus goes the first time the page is on top; none: the page itself.
    Q_PROPERTY(
        QQuickItem *initialFocus READ initialFocus WRITE setInitialFocus NOTIFY initialFocusChanged)
    // The item that takes focus when the page is on top again.
    Q_PROPERTY(QQuickItem *lastFocus READ lastFocus NOTIFY lastFocusChanged)

public:
    explicit PageFocus(QObject *parent = nullptr);

    QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    bool active() const { return _active; }
    void setActive(bool active);
    QQuickItem *initialFocus() const { return _initialFocus; }
    void setInitialFocus(QQuickItem *item);
    QQuickItem *lastFocus() const { return _lastFocus; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void pageChanged();
    void activeChanged();
    void initialFocusChanged();
    void lastFocusChanged();

private:
    void apply();
    void followWindow();
    void noteFocus();
    void hideFromAssistiveTools();
    void restoreToAssistiveTools();
    void takeFocus();

    QPointer<QQuickItem> _page;
    QPointer<QQuickItem> _initialFocus;
    QPointer<QQuickItem> _lastFocus;
    // The accessibility objects this page turned off, to turn on again.
    QList<QPointer<QObject>> _silenced;
    QMetaObject::Connection _windowFocus;
    bool _active = false;
    bool _complete = false;
    bool _hidden = false;
};
