#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// A short note over the window about the content being played: what an
// imported bank skipped, or why a file could not be opened. Set before the
// window exists or while it shows; the person closes it.
class ContentNote : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    static ContentNote *instance();
    static ContentNote *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QString text() const { return _text; }
    void setText(const QString &text);
    Q_INVOKABLE void dismiss() { setText(QString()); }

signals:
    void textChanged();

private:
    explicit ContentNote(QObject *parent = nullptr) : QObject(parent) {}
    QString _text;
};
