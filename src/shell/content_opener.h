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
// history of the new content are set up exactly as at start-up; a bank is first
// read into its cache folder here, off the interface thread with its progress
// and "Cancel" shown (BankOpening), so that the app started again finds it
// there. What cannot be opened is told in the content note and the app stays as
// it is; so it does when the reading is cancelled.
class ContentOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ContentOpener *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The quiz folder a chosen local path names: a folder as it is; the
    // category.json or quiz.json of a folder's assets/data, the folder. Empty
    // for any other file: a question bank, when it reads as one.
    static QString folderFor(const QString &localPath);

    // Opens a local file or folder; false, with the reason in the content
    // note, when it cannot be. A bank is read first: what comes of it comes later.
    Q_INVOKABLE bool open(const QUrl &url);

    // How the app starts again on --assets PATH; tests put their own.
    using Restart = std::function<void(const QString &assets)>;
    static void setRestart(Restart restart);

private:
    explicit ContentOpener(QObject *parent = nullptr) : QObject(parent) {}
};
