#pragma once

#include "navigation/engine_single.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Asks for the dialog that opens a quiz folder or a question bank; one per QML engine
// (EngineSingle). The root view owns the one dialog and opens it when dialogRequested is emitted.
class OpenRequest : public QObject, public EngineSingle<OpenRequest> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OpenRequest(QObject *parent);

    // Shows the dialog over the window of `context`, a view or state object
    // made by a QML engine.
    static void openDialog(const QObject *context);
    Q_INVOKABLE void openDialog();

signals:
    void dialogRequested();
};
