#include "common/alert_util.h"

#include <QQmlEngine>

AlertUtil::AlertUtil(QObject *parent) : QObject(parent)
{}

AlertUtil *AlertUtil::forEngine(QQmlEngine *engine)
{
    Q_ASSERT(engine);
    auto *alerts = engine->findChild<AlertUtil *>(QString(), Qt::FindDirectChildrenOnly);
    if (!alerts)
        alerts = new AlertUtil(engine);
    return alerts;
}

AlertUtil *AlertUtil::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    AlertUtil *alerts = forEngine(qmlEngine);
    QJSEngine::setObjectOwnership(alerts, QJSEngine::CppOwnership);
    return alerts;
}

void AlertUtil::showAlert(const QObject *context)
{
    QQmlEngine *engine = qmlEngine(context);
    Q_ASSERT_X(engine, "AlertUtil::showAlert", "the context was not created by a QML engine");
    forEngine(engine)->showAlert();
}

void AlertUtil::showAlert()
{
    emit alertRequested();
}

QString AlertUtil::aboutUrl()
{
    return QStringLiteral(BRAINHOP_ABOUT_URL);
}

QString AlertUtil::aboutText()
{
    return QStringLiteral("More at ") + aboutUrl();
}
