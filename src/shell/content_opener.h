#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

// Opens other content from the running app: a quiz folder, or a question bank
// file, chosen in the dialog or dropped onto the window. The app starts again
// on it (as `brainhop --assets PATH`), so that the pictures, the store and the
// history of the new content are set up exactly as at start-up; what cannot be
// opened is told in the content note and the app stays as it is.
class ContentOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ContentOpener *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // What to give --assets for a chosen local path: a folder as it is; the
    // category.json or quiz.json of a folder's assets/data, the folder; any
    // other file, the file, once it reads as a question bank. Empty, with
    // *error set, when it cannot be opened.
    static QString assetsFor(const QString &localPath, QString *error);

    // Opens a local file or folder; false, with the reason in the content
    // note, when it cannot be.
    Q_INVOKABLE bool open(const QUrl &url);

    // How the app starts again on --assets PATH; tests put their own.
    using Restart = std::function<void(const QString &assets)>;
    static void setRestart(Restart restart);

private:
    explicit ContentOpener(QObject *parent = nullptr) : QObject(parent) {}
};
