#include "common/asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex rootMutex;
QString currentRoot = QStringLiteral(":/");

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

} // namespace

void AssetBundle::setRoot(const QString &root)
{
    QMutexLocker lock(&rootMutex);
    currentRoot = root;
}

QString AssetBundle::root()
{
    QMutexLocker lock(&rootMutex);
    return currentRoot;
}

std::optional<QString> AssetBundle::resolve(const QString &assetPath)
{
    auto path = underRoot(root(), assetPath);
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    return path;
}

std::optional<QString> AssetBundle::locate(const QString &assetPath)
{
    return underRoot(root(), assetPath);
}

QByteArray AssetBundle::read(const QString &assetPath)
{
    const auto path = underRoot(root(), assetPath);
    if (!path)
        throw AssetError(QStringLiteral("%1: refused, not a path inside the asset folder")
                             .arg(assetPath)
                             .toStdString());
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw AssetError(QStringLiteral("%1: cannot be read (%2)")
                             .arg(assetPath, file.errorString())
                             .toStdString());
    // Read into a buffer of the file's exact size: readAll() grows its buffer
    // as it goes and can hold close to twice a large file at its peak.
    if (!file.isSequential()) {
        QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
        const qint64 got = file.read(bytes.data(), bytes.size());
        if (got < 0)
            throw AssetError(QStringLiteral("%1: cannot be read (%2)")
                                 .arg(assetPath, file.errorString())
                                 .toStdString());
        bytes.truncate(qsizetype(got));
        return bytes;
    }
    return file.readAll();
}

QUrl AssetBundle::url(const QString &assetPath)
{
    const auto path = resolve(assetPath);
    if (!path)
        return {};
    if (path->startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + *path);
    return QUrl::fromLocalFile(*path);
}
