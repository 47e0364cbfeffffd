#include "shell/open_dialog_state.h"

#include "screens/page_state.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

OpenDialogState::OpenDialogState(QObject *parent) : QObject(parent)
{
    showFolder(QDir::homePath());
}

QString OpenDialogState::folder() const
{
    return QDir::toNativeSeparators(_folder);
}

bool OpenDialogState::canGoUp() const
{
    return !QDir(_folder).isRoot();
}

void OpenDialogState::setFilterIndex(int index)
{
    const auto filter =
        index == int(FolderFilter::All) ? FolderFilter::All : FolderFilter::Openable;
    if (filter == _filter)
        return;
    _filter = filter;
    emit filterIndexChanged();
    read({});
}

void OpenDialogState::showFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (folder != _folder) {
        _folder = folder;
        emit folderChanged();
    }
    read({});
}

void OpenDialogState::refresh()
{
    read({});
}

void OpenDialogState::goUp()
{
    if (!canGoUp())
        return;
    const QString left = QFileInfo(_folder).fileName();
    QDir parent(_folder);
    parent.cdUp();
    _folder = parent.absolutePath();
    emit folderChanged();
    read(left);
}

void OpenDialogState::activate(int row)
{
    if (row < 0 || row >= _entries.count())
        return;
    const FolderEntry entry = _entries.entries().at(row);
    if (entry.isFolder)
        showFolder(entry.path);
    else
        emit chosen(QUrl::fromLocalFile(entry.path));
}

void OpenDialogState::read(const QString &selectName)
{
    const quint64 reading = ++_reading;
    setLoading(true);
    const QString folder = _folder;
    const FolderFilter filter = _filter;
    continueWhileAlive(
        this, QtConcurrent::run([folder, filter]() { return readFolder(folder, filter); }),
        [this, reading, folder, selectName](const QList<FolderEntry> &entries) {
            if (reading != _reading)
                return;
            _entries.setEntries(entries);
            setLoading(false);
            const QFileInfo info(folder);
            setEmpty(!info.isDir()        ? Empty::Missing
                     : !info.isReadable() ? Empty::NoPermission
                     : entries.isEmpty()  ? Empty::NothingToOpen
                                          : Empty::Shown);
            const auto left =
                std::find_if(entries.cbegin(), entries.cend(),
                             [&](const FolderEntry &e) { return e.name == selectName; });
            emit listed(left != entries.cend() ? int(left - entries.cbegin()) : 0);
        },
        [this, reading, folder](const std::exception_ptr &) {
            if (reading != _reading)
                return;
            _entries.setEntries({});
            setLoading(false);
            setEmpty(Empty::Unreadable);
        });
}

void OpenDialogState::setLoading(bool loading)
{
    if (_loading == loading)
        return;
    _loading = loading;
    emit loadingChanged();
}

void OpenDialogState::setEmpty(Empty empty)
{
    if (_empty == empty)
        return;
    _empty = empty;
    emit emptyChanged();
}
