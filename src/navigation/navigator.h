#pragma once

#include "navigation/engine_single.h"
#include "navigation/route.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The one navigation stack of a QML engine (EngineSingle), addressed by route name. The route
// factory it is handed decides what a name shows; the navigator asks the root
// view's StackView to carry it out through the *Requested signals.
class Navigator : public QObject, public EngineSingle<Navigator> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Pages on the root's stack, as the root reports them.
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
    // A navigator of its own; the app's is the engine's (forEngine), a test may make one.
    explicit Navigator(QObject *parent);

    // The factory that turns every named request into a page; the start-up hands
    // the app's route table over before the root view is loaded.
    void setRouteFactory(RouteFactory factory);
    // The page the factory makes for `name` and `argument`.
    Route routeFor(const QString &name, const QVariant &argument = {}) const;

    // Put the page for `name` on top.
    Q_INVOKABLE void push(const QString &name, const QVariant &argument = {});
    // Put the page for `name` in place of the topmost page.
    Q_INVOKABLE void replace(const QString &name, const QVariant &argument = {});
    // Remove the `count` topmost pages at once; the last page is never removed, and a
    // request that would remove it removes nothing.
    Q_INVOKABLE void pop(int count = 1);
    // There are `count` pages above the lowest one.
    bool canPop(int count = 1) const { return count >= 1 && _depth > count; }
    // Put a page built outside the route table in place of the topmost page.
    Q_INVOKABLE void replaceWith(const Route &route);
    // Show the initial route "/" on the empty stack; the root calls it once.
    Q_INVOKABLE void start();

    int depth() const { return _depth; }
    void setDepth(int depth);

signals:
    void pushRequested(const Route &route);
    void replaceRequested(const Route &route);
    void popRequested(int count);
    void depthChanged();

private:
    RouteFactory _routeFactory;
    int _depth = 0;
};
