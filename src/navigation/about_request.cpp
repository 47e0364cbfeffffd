#include "navigation/about_request.h"

#include <QQmlEngine>

AboutRequest::AboutRequest(QObject *parent) : QObject(parent)
{}

AboutRequest *AboutRequest::forEngine(QQmlEngine *engine)
{
    Q_ASSERT(engine);
    auto *alerts = engine->findChild<AboutRequest *>(QString(), Qt::FindDirectChildrenOnly);
    if (!alerts)
        alerts = new AboutRequest(engine);
    return alerts;
}

AboutRequest *AboutRequest::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    AboutRequest *alerts = forEngine(qmlEngine);
    QJSEngine::setObjectOwnership(alerts, QJSEngine::CppOwnership);
    return alerts;
}

void AboutRequest::open(const QObject *context)
{
    QQmlEngine *engine = qmlEngine(context);
    Q_ASSERT_X(engine, "AboutRequest::open", "the context was not created by a QML engine");
    forEngine(engine)->open();
}

void AboutRequest::open()
{
    emit openRequested();
}

QString AboutRequest::aboutUrl()
{
    return QStringLiteral(BRAINHOP_ABOUT_URL);
}

QString AboutRequest::aboutText()
{
    return QStringLiteral("More at ") + aboutUrl();
}
