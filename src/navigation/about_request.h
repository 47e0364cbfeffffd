#pragma once

#include "navigation/engine_single.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Asks for the About dialog and gives its web address; one per QML engine (EngineSingle). The
// root view owns the one dialog and opens it when openRequested is emitted; open returns at once.
class AboutRequest : public QObject, public EngineSingle<AboutRequest> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString aboutUrl READ aboutUrl CONSTANT)

public:
    explicit AboutRequest(QObject *parent);

    // Shows the About dialog over the window of `context`, a view or state
    // object made by a QML engine.
    static void open(const QObject *context);
    Q_INVOKABLE void open();

    // The web address of the build setting BRAINHOP_ABOUT_URL.
    static QString aboutUrl();

signals:
    void openRequested();
};
