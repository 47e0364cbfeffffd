#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The zoom the views are drawn at, from the learner's settings: the root lays every page out at
// the window's size divided by `factor` and draws it enlarged by it, so that text, controls and
// pictures grow together and a page that no longer fits scrolls.
class Zoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // 1.0 at 100%.
    Q_PROPERTY(qreal factor READ factor NOTIFY factorChanged)

public:
    static Zoom *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    static qreal factor();

    // Ctrl+Plus, Ctrl+Minus and Ctrl+0: a step up, a step down, back to 100%. Kept, as the
    // settings screen's choices are.
    Q_INVOKABLE static void zoomIn();
    Q_INVOKABLE static void zoomOut();
    Q_INVOKABLE static void reset();

signals:
    void factorChanged();

private:
    explicit Zoom(QObject *parent = nullptr);
};
