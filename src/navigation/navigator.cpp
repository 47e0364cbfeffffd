#include "navigation/navigator.h"

#include <utility>

Navigator::Navigator(QObject *parent) : QObject(parent)
{}

void Navigator::setRouteFactory(RouteFactory factory)
{
    _routeFactory = std::move(factory);
}

Route Navigator::routeFor(const QString &name, const QVariant &argument) const
{
    // Without a factory nothing can be shown; that is a start-up mistake, not a user's.
    Q_ASSERT_X(_routeFactory, "Navigator", "no route factory was handed over");
    if (!_routeFactory) {
        qCritical("Navigator: no route factory for \"%s\"", qUtf8Printable(name));
        return {};
    }
    return _routeFactory({name, argument});
}

void Navigator::push(const QString &name, const QVariant &argument)
{
    emit pushRequested(routeFor(name, argument));
}

void Navigator::replace(const QString &name, const QVariant &argument)
{
    emit replaceRequested(routeFor(name, argument));
}

void Navigator::pop(int count)
{
    if (canPop(count))
        emit popRequested(count);
}

void Navigator::replaceWith(const Route &route)
{
    emit replaceRequested(route);
}

void Navigator::start()
{
    emit pushRequested(routeFor(QStringLiteral("/")));
}

void Navigator::setDepth(int depth)
{
    if (_depth == depth)
        return;
    _depth = depth;
    emit depthChanged();
}
