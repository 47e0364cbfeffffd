#pragma once

#include "shell/folder_entries.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the "Open…" dialog shows and does: the folder it looks into, what of it is listed, and
// where a chosen entry leads (a folder is entered, a file is handed on through chosen()). The
// folder is read on a worker; a reading that ends after another began is dropped.
class OpenDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The folder listed, as the platform writes paths.
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    // The folder has a parent to go up to.
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(FolderEntries *entries READ entries CONSTANT)
    // The filter in use, in the order of FolderFilter; the view names them.
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterIndexChanged)
    // The folder is being read.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why the folder shows nothing; Shown while it shows something.
    Q_PROPERTY(Empty empty READ empty NOTIFY emptyChanged)

public:
    // The folder does not exist, cannot be read for want of permission or at all, or nothing
    // in it passes the filter.
    enum class Empty { Shown, Missing, NoPermission, Unreadable, NothingToOpen };
    Q_ENUM(Empty)

    explicit OpenDialogState(QObject *parent = nullptr);

    QString folder() const;
    bool canGoUp() const;
    FolderEntries *entries() { return &_entries; }
    int filterIndex() const { return int(_filter); }
    void setFilterIndex(int index);
    bool loading() const { return _loading; }
    Empty empty() const { return _empty; }

    // Lists `path`; the folder a person starts in is their home folder.
    Q_INVOKABLE void showFolder(const QString &path);
    // Reads the folder listed again, as the dialog opens: it may have changed meanwhile.
    Q_INVOKABLE void refresh();
    // The parent folder, with the folder left as the current row (`currentRow`).
    Q_INVOKABLE void goUp();
    // A row chosen (Enter, a double click, "Open"): a folder is entered, a file is chosen.
    Q_INVOKABLE void activate(int row);

signals:
    void folderChanged();
    void filterIndexChanged();
    void loadingChanged();
    void emptyChanged();
    // The entries of the folder are listed; `currentRow` is the row to put the person on.
    void listed(int currentRow);
    // A file was chosen: the dialog closes and the app opens it.
    void chosen(const QUrl &file);

private:
    void read(const QString &selectName);
    void setLoading(bool loading);
    void setEmpty(Empty empty);

    QString _folder;
    FolderFilter _filter = FolderFilter::Openable;
    FolderEntries _entries;
    bool _loading = false;
    Empty _empty = Empty::Shown;
    // Counts the readings begun: only the last one's result is shown.
    quint64 _reading = 0;
};
