#include "shell/folder_entries.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool isOpenableFile(const QString &fileName)
{
    // The suffixes the bank reader knows, and .txt, whose format it tells from the text.
    static const QStringList bankSuffixes{"gift", "aiken", "txt", "xml", "csv"};
    if (fileName == u"category.json" || fileName == u"quiz.json")
        return true;
    return bankSuffixes.contains(QFileInfo(fileName).suffix().toLower());
}

QList<FolderEntry> readFolder(const QString &path, FolderFilter filter)
{
    const QFileInfoList found =
        QDir(path).entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    QList<FolderEntry> folders;
    QList<FolderEntry> files;
    for (const QFileInfo &info : found) {
        if (info.isDir()) {
            folders.append(
                {info.fileName(), info.absoluteFilePath(), true, 0, info.lastModified()});
        } else if (filter == FolderFilter::All || isOpenableFile(info.fileName())) {
            files.append({info.fileName(), info.absoluteFilePath(), false, info.size(),
                          info.lastModified()});
        }
    }
    // The C locale's collator compares code points and ignores the numeric mode.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto byName = [&collator](const FolderEntry &a, const FolderEntry &b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    return folders + files;
}

QString sizeText(qint64 bytes, const QLocale &locale)
{
    if (bytes < 1000)
        return {};
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString dateText(const QDateTime &date, const QLocale &locale)
{
    return locale.toString(date, QStringLiteral("d MMM yyyy, HH:mm"));
}

void FolderEntries::setEntries(QList<FolderEntry> entries)
{
    const bool countChanges = entries.size() != _entries.size();
    beginResetModel();
    _entries = std::move(entries);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int FolderEntries::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FolderEntries::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const FolderEntry &entry = _entries.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case IsFolderRole:
        return entry.isFolder;
    case SizeRole:
        return sizeOf(entry);
    case BytesRole:
        return bytesOf(entry);
    case ChangedRole:
        return changedOf(entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderEntries::roleNames() const
{
    return {{NameRole, "name"},
            {IsFolderRole, "isFolder"},
            {SizeRole, "size"},
            {BytesRole, "bytes"},
            {ChangedRole, "changed"}};
}

// A folder's size on disk says nothing of what it holds, so none is shown.
QString FolderEntries::sizeOf(const FolderEntry &entry)
{
    return entry.isFolder ? QString() : sizeText(entry.size);
}

int FolderEntries::bytesOf(const FolderEntry &entry)
{
    return entry.isFolder || entry.size >= 1000 ? -1 : int(entry.size);
}

QString FolderEntries::changedOf(const FolderEntry &entry)
{
    return entry.isFolder ? QString() : dateText(entry.modified);
}
