#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Asks for the dialog that opens a quiz folder or a question bank. The root
// view owns the one dialog and opens it when dialogRequested is emitted.
class OpenRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OpenRequest *forEngine(QQmlEngine *engine);
    static OpenRequest *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Shows the dialog over the window of `context`, a view or state object
    // made by a QML engine.
    static void openDialog(const QObject *context);
    Q_INVOKABLE void openDialog();

signals:
    void dialogRequested();

private:
    explicit OpenRequest(QObject *parent = nullptr);
};
