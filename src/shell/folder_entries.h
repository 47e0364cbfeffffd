#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of a folder as the "Open…" dialog lists it.
struct FolderEntry {
    QString name;
    QString path;
    bool isFolder = false;
    qint64 size = 0;
    QDateTime modified;

    friend bool operator==(const FolderEntry &, const FolderEntry &) = default;
};

// What the "Open…" dialog shows of a folder.
enum class FolderFilter {
    // The files the app opens: question banks, and a quiz folder's category.json or quiz.json.
    Openable,
    All,
};

// A file the app can open: a question bank by its suffix, or a quiz folder's data file by
// its name.
bool isOpenableFile(const QString &fileName);

// The sub-folders of `path`, then its files that `filter` lets through, each in the order a
// person reads names (case aside, numbers by value); hidden entries are left out. Reads the
// disk: run it on a worker.
QList<FolderEntry> readFolder(const QString &path, FolderFilter filter);

// "12.3 kB": a size in the units people read, decimal as disks are sold; empty below 1000
// bytes, which the view counts in its own words.
QString sizeText(qint64 bytes, const QLocale &locale = {});
// "4 Jan 2027, 07:51": day, month by name, the whole year and a 24-hour time, never a
// number that could be a day or a month.
QString dateText(const QDateTime &date, const QLocale &locale = {});

// The entries of one folder for the dialog's list: each row's name, whether it is a folder, and
// a file's size and date, which the view puts into the line under the name and one sentence
// for a screen reader (ScreenWords.fileDetail, fileSpoken).
class FolderEntries : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialog's state")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, SizeRole, BytesRole, ChangedRole };

    explicit FolderEntries(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setEntries(QList<FolderEntry> entries);
    const QList<FolderEntry> &entries() const { return _entries; }
    int count() const { return int(_entries.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What the roles give of `entry`: its size from 1000 bytes on (sizeText), below that the
    // bytes (-1 from 1000 on), and when it changed (dateText); for a folder, nothing.
    static QString sizeOf(const FolderEntry &entry);
    static int bytesOf(const FolderEntry &entry);
    static QString changedOf(const FolderEntry &entry);

signals:
    void countChanged();

private:
    QList<FolderEntry> _entries;
};
