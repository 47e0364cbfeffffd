#pragma once

#include <QJSEngine>
#include <QQmlEngine>
#include <QString>

// The one object of class T of a QML engine: made on first use as a child of the engine, and
// the same whether C++ asks for it (forEngine, forContext) or QML does (T's singleton). T
// derives from EngineSingle<T> beside QObject, declares QML_SINGLETON, and has a constructor
// that takes its parent and no default argument (QML would prefer a default constructor to
// create() and make a second one).
template <typename T> class EngineSingle {
public:
    static T *forEngine(QQmlEngine *engine)
    {
        Q_ASSERT(engine);
        auto *single = engine->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
        if (!single)
            single = new T(engine);
        return single;
    }

    // The one of the engine that made `context`, a view or a state object.
    static T *forContext(const QObject *context)
    {
        QQmlEngine *engine = qmlEngine(context);
        Q_ASSERT_X(engine, "EngineSingle", "the context was not created by a QML engine");
        return forEngine(engine);
    }

    // QML's singleton factory: the same object as forEngine, which the engine owns as its child
    // and QML must not collect.
    static T *create(QQmlEngine *qmlEngine, QJSEngine *)
    {
        T *single = forEngine(qmlEngine);
        QJSEngine::setObjectOwnership(single, QJSEngine::CppOwnership);
        return single;
    }
};
