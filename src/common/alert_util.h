#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The About dialog. The root view owns the one dialog and opens it when
// alertRequested is emitted; showAlert returns at once.
class AlertUtil : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString aboutUrl READ aboutUrl CONSTANT)
    Q_PROPERTY(QString aboutText READ aboutText CONSTANT)

public:
    static AlertUtil *forEngine(QQmlEngine *engine);
    static AlertUtil *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Shows the About dialog over the window of `context`, a view or state
    // object made by a QML engine.
    static void showAlert(const QObject *context);
    Q_INVOKABLE void showAlert();

    // The web address of the build setting BRAINHOP_ABOUT_URL.
    static QString aboutUrl();
    // "More at " and the address.
    static QString aboutText();

signals:
    void alertRequested();

private:
    explicit AlertUtil(QObject *parent = nullptr);
};
