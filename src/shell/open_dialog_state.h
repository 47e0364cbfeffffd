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
    // The names of the filters, in the order of FolderFilter, and the one in use.
    Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterIndexChanged)
    // What the filter in use lets through, in a sentence.
    Q_PROPERTY(QString filterText READ filterText NOTIFY filterIndexChanged)
    // The folder is being read.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why the folder shows nothing: it cannot be read, or nothing in it passes the filter.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)

public:
    explicit OpenDialogState(QObject *parent = nullptr);

    QString folder() const;
    bool canGoUp() const;
    FolderEntries *entries() { return &_entries; }
    QStringList filterNames() const;
    int filterIndex() const { return int(_filter); }
    void setFilterIndex(int index);
    QString filterText() const;
    bool loading() const { return _loading; }
    const QString &emptyText() const { return _emptyText; }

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
    void emptyTextChanged();
    // The entries of the folder are listed; `currentRow` is the row to put the person on.
    void listed(int currentRow);
    // A file was chosen: the dialog closes and the app opens it.
    void chosen(const QUrl &file);

private:
    void read(const QString &selectName);
    void setLoading(bool loading);
    void setEmptyText(const QString &text);

    QString _folder;
    FolderFilter _filter = FolderFilter::Openable;
    FolderEntries _entries;
    bool _loading = false;
    QString _emptyText;
    // Counts the readings begun: only the last one's result is shown.
    quint64 _reading = 0;
};
