#include "navigation/open_request.h"

#include <QQmlEngine>

OpenRequest::OpenRequest(QObject *parent) : QObject(parent)
{}

OpenRequest *OpenRequest::forEngine(QQmlEngine *engine)
{
    Q_ASSERT(engine);
    auto *request = engine->findChild<OpenRequest *>(QString(), Qt::FindDirectChildrenOnly);
    if (!request)
        request = new OpenRequest(engine);
    return request;
}

OpenRequest *OpenRequest::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    OpenRequest *request = forEngine(qmlEngine);
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    return request;
}

void OpenRequest::openDialog(const QObject *context)
{
    QQmlEngine *engine = qmlEngine(context);
    Q_ASSERT_X(engine, "OpenRequest::openDialog", "the context was not created by a QML engine");
    forEngine(engine)->openDialog();
}

void OpenRequest::openDialog()
{
    emit dialogRequested();
}
