#include "shell/history_export.h"

#include "data/error_text.h"
#include "data/history_csv.h"
#include "data/quiz_store.h"
#include "shell/app_startup.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fail(const QString &what)
{
    std::fprintf(stderr, "brainhop: %s\n", qUtf8Printable(what));
    return 1;
}

// The system's reason, in the words of a person rather than of the C library where they
// differ most.
QString reason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("no space left on the device");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    default:
        return QString::fromLocal8Bit(std::strerror(error)).toLower();
    }
}

int cannotWrite(const QString &what, const QString &target, int error)
{
    return fail(QStringLiteral("%1 cannot be written to %2: %3").arg(what, target, reason(error)));
}

// Writes all of `bytes` to `fd`; 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += written;
        left -= written;
    }
    return 0;
}

// The descriptor that a name of one of this process's own open files stands for:
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N (what a shell's ">(…)" gives).
// Written to as the shell opened it: a file opened to be appended to is appended to.
std::optional<int> ownDescriptor(const QString &target)
{
    const QString path = QDir::cleanPath(target);
    if (path == QLatin1String("/dev/stdout"))
        return 1;
    if (path == QLatin1String("/dev/stderr"))
        return 2;
    static const QRegularExpression numbered(QStringLiteral("^/(?:dev|proc/self)/fd/(\\d{1,9})$"));
    const QRegularExpressionMatch match = numbered.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const int fd = match.captured(1).toInt();
    // One that is not open is opened by its name, which then says why not.
    if (::fcntl(fd, F_GETFD) == -1)
        return std::nullopt;
    return fd;
}

// A regular file, or none yet: replaced whole or not at all, so that a file read while it
// is written is never half of one.
int replaceFile(const QString &what, const QString &target, const QByteArray &csv)
{
    const auto cannot = [&](const QString &why) {
        return fail(QStringLiteral("%1 cannot be written to %2: %3").arg(what, target, why));
    };
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return cannot(file.errorString());
    // Written past QSaveFile's buffer, so that the system's own reason is at hand, and
    // made durable before the rename, so that a full disk is found before it.
    int error = writeAll(int(file.handle()), csv);
    if (!error && ::fsync(int(file.handle())) != 0)
        error = errno;
    if (error) {
        file.cancelWriting();
        return cannotWrite(what, target, error);
    }
    if (!file.commit())
        return cannot(file.errorString());
    return 0;
}

// Anything else that is there (a FIFO, a pipe, a terminal, a device): written to in place,
// never replaced.
int writeThrough(const QString &what, const QString &target, int fd, const QByteArray &csv)
{
    if (const int error = writeAll(fd, csv))
        return cannotWrite(what, target, error);
    return 0;
}

} // namespace

int HistoryExport::run(const QString &settingsFile, const QString &target)
{
    if (const auto error = AppStartup::waitFor(QuizStore::initPrefs(settingsFile)))
        return fail(QStringLiteral("cannot open the settings store: %1").arg(*error));
    QByteArray csv;
    try {
        QList<QuizHistory> entries = QuizStore().loadQuizHistoryAsync().result();
        std::reverse(entries.begin(), entries.end()); // in the order played
        csv = HistoryCsv::write(entries);
    } catch (...) {
        QuizStore::closePrefs();
        return fail(QStringLiteral("the history in %1 cannot be read: %2")
                        .arg(settingsFile, errorText(std::current_exception())));
    }
    QuizStore::closePrefs();
    return write(target, csv, QStringLiteral("the history"));
}

int HistoryExport::write(const QString &target, const QByteArray &csv, const QString &what)
{
    if (target == QLatin1String("-"))
        return writeThrough(what, QStringLiteral("standard output"), STDOUT_FILENO, csv);
    if (const auto fd = ownDescriptor(target))
        return writeThrough(what, target, *fd, csv);
    const QByteArray name = QFile::encodeName(target);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0 || S_ISREG(status.st_mode))
        return replaceFile(what, target, csv);
    if (S_ISDIR(status.st_mode))
        return fail(QStringLiteral("%1 cannot be written to %2: it is a folder").arg(what, target));
    // No O_CREAT: it is there; no O_TRUNC: a device or a FIFO has nothing to cut.
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return cannotWrite(what, target, errno);
    const int written = writeThrough(what, target, fd, csv);
    if (::close(fd) != 0 && written == 0)
        return cannotWrite(what, target, errno);
    return written;
}
