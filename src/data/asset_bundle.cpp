#include "data/asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QMutex rootMutex;
QString currentRoot = QStringLiteral(":/");
QString currentFallback;

bool isResourceRoot(const QString &root)
{
    return root.startsWith(QLatin1Char(':'));
}

// The file path that `assetPath` names under `root`, or nothing when the path
// is empty, has a ".." segment or names a place of its own ("C:/x", "file:/x").
// A leading "/" is relative to the root: "/images/back2.png" is ":/images/back2.png".
std::optional<QString> underRoot(const QString &root, const QString &assetPath)
{
    QString relative = assetPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return std::nullopt;
    const QStringList segments = relative.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")) || segments.first().contains(QLatin1Char(':')))
        return std::nullopt;

    const QString cleanRoot = QDir::cleanPath(root);
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + '/';
    const QString joined = QDir::cleanPath(prefix + relative);
    // Belt and braces: the clean result must still lie under the root.
    if (!joined.startsWith(prefix) || joined.size() == prefix.size())
        return std::nullopt;
    return joined;
}

// The real path of the existing file `path` found under `root`, or nothing when
// a symbolic link on its way leads out of the root's real path. Resources hold
// no links.
std::optional<QString> realPathInside(const QString &root, const QString &path)
{
    if (isResourceRoot(root))
        return path;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realPath = QFileInfo(path).canonicalFilePath();
    if (realRoot.isEmpty() || realPath.isEmpty())
        return std::nullopt;
    const QString prefix = realRoot.endsWith(QLatin1Char('/')) ? realRoot : realRoot + '/';
    if (!realPath.startsWith(prefix))
        return std::nullopt;
    return realPath;
}

// The real path of the file that `assetPath` names in `root`, when it is there,
// inside the root, and not too large.
std::optional<QString> fileIn(const QString &root, const QString &assetPath)
{
    const auto path = underRoot(root, assetPath);
    if (!path)
        return std::nullopt;
    const QFileInfo file(*path);
    if (!file.isFile() || file.size() > AssetBundle::maxFileSize)
        return std::nullopt;
    return realPathInside(root, *path);
}

QString fallback()
{
    QMutexLocker lock(&rootMutex);
    return currentFallback;
}

} // namespace

void AssetBundle::setRoot(const QString &root, const QString &pictureFallback)
{
    QMutexLocker lock(&rootMutex);
    currentRoot = root;
    currentFallback = pictureFallback;
}

QString AssetBundle::root()
{
    QMutexLocker lock(&rootMutex);
    return currentRoot;
}

std::optional<QString> AssetBundle::resolve(const QString &assetPath)
{
    const QString base = root();
    auto path = underRoot(base, assetPath);
    if (!path || !QFileInfo(*path).isFile() || !realPathInside(base, *path))
        return std::nullopt;
    return path;
}

std::optional<QString> AssetBundle::locate(const QString &assetPath)
{
    return underRoot(root(), assetPath);
}

QByteArray AssetBundle::read(const QString &assetPath)
{
    AssetReader reader(assetPath);
    QByteArray bytes;
    if (reader.size() >= 0) {
        // A buffer of the file's exact size: readAll() grows its buffer as it goes
        // and can hold close to twice a large file at its peak.
        bytes.resize(qsizetype(reader.size()));
        bytes.truncate(qsizetype(reader.read(bytes.data(), std::size_t(bytes.size()))));
        return bytes;
    }
    constexpr qsizetype chunk = qsizetype{64} * 1024;
    while (true) {
        const qsizetype had = bytes.size();
        bytes.resize(had + chunk);
        const std::size_t got = reader.read(bytes.data() + had, std::size_t(chunk));
        bytes.resize(had + qsizetype(got));
        if (got == 0)
            return bytes;
    }
}

AssetReader::AssetReader(const QString &assetPath) : _assetPath(assetPath)
{
    const QString base = AssetBundle::root();
    const auto path = underRoot(base, assetPath);
    if (!path)
        fail(QStringLiteral("refused, not a path inside the asset folder"));
    QString realPath = *path;
    if (QFileInfo::exists(*path)) {
        const auto inside = realPathInside(base, *path);
        if (!inside)
            fail(QStringLiteral("refused, a symbolic link that leads out of the asset folder"));
        realPath = *inside;
    }
    // Unbuffered: the pieces asked for are large, and a second copy gains nothing.
    if (const auto refused = openRegularFile(_file, realPath, QIODevice::Unbuffered))
        fail(refused->notRegular ? notRegularFile
                                 : QStringLiteral("cannot be read (%1)").arg(refused->reason));
    if (size() > AssetBundle::maxFileSize)
        fail(QStringLiteral("larger than %1 MiB, the most the app reads")
                 .arg(AssetBundle::maxFileSize >> 20));
}

qint64 AssetReader::size() const
{
    return _file.isSequential() ? -1 : _file.size();
}

std::size_t AssetReader::read(char *buffer, std::size_t capacity)
{
    // Short reads happen on pipes and the like; only 0 means the end.
    std::size_t filled = 0;
    while (filled < capacity) {
        const qint64 got = _file.read(buffer + filled, qint64(capacity - filled));
        if (got < 0)
            fail(QStringLiteral("cannot be read (%1)").arg(_file.errorString()));
        if (got == 0)
            break;
        filled += std::size_t(got);
        _total += got;
        // A file that grows while it is read, or a device of no known size.
        if (_total > AssetBundle::maxFileSize)
            fail(QStringLiteral("larger than %1 MiB, the most the app reads")
                     .arg(AssetBundle::maxFileSize >> 20));
    }
    return filled;
}

void AssetReader::fail(const QString &why) const
{
    throw AssetError(QStringLiteral("%1: %2").arg(_assetPath, why).toStdString());
}

std::optional<OpenRefusal> openRegularFile(QFile &file, const QString &path,
                                           QIODevice::OpenMode extraMode)
{
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | extraMode;
    file.setFileName(path);
#ifdef Q_OS_UNIX
    if (!path.startsWith(QLatin1Char(':'))) {
        // Opened without waiting and looked at before anything is read: a named
        // pipe would block the open until a writer came, and a device never ends.
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return OpenRefusal{QString::fromLocal8Bit(std::strerror(errno)), false};
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return OpenRefusal{notRegularFile, true};
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return OpenRefusal{file.errorString(), false};
        }
        return std::nullopt;
    }
#endif
    if (!file.open(mode))
        return OpenRefusal{file.errorString(), false};
    return std::nullopt;
}

QUrl AssetBundle::url(const QString &assetPath)
{
    auto path = fileIn(root(), assetPath);
    if (!path) {
        const QString second = fallback();
        if (second.isEmpty())
            return {};
        path = fileIn(second, assetPath);
        if (!path)
            return {};
    }
    if (path->startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + *path);
    return QUrl::fromLocalFile(*path);
}
