#include "common/navigator.h"

#include <QQmlEngine>

Navigator::Navigator(QObject *parent) : QObject(parent)
{}

Navigator *Navigator::forEngine(QQmlEngine *engine)
{
    Q_ASSERT(engine);
    auto *navigator = engine->findChild<Navigator *>(QString(), Qt::FindDirectChildrenOnly);
    if (!navigator)
        navigator = new Navigator(engine);
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    Navigator *navigator = forEngine(qmlEngine);
    // The engine owns it as a child; QML must not collect it.
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::push(const QString &name, const QVariant &argument)
{
    emit pushRequested(RouteGenerator::generateRoute({name, argument}));
}

void Navigator::replace(const QString &name, const QVariant &argument)
{
    emit replaceRequested(RouteGenerator::generateRoute({name, argument}));
}

void Navigator::pop()
{
    if (canPop())
        emit popRequested();
}

void Navigator::replaceWith(const Route &route)
{
    emit replaceRequested(route);
}

void Navigator::start()
{
    emit pushRequested(RouteGenerator::generateRoute({QStringLiteral("/"), {}}));
}

void Navigator::setDepth(int depth)
{
    if (_depth == depth)
        return;
    _depth = depth;
    emit depthChanged();
}
