#include "common/asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex rootMutex;
QString currentRoot = QStringLiteral(":/");

// Joins a relative asset path to the root and checks that the clean result
// stays under it ("a/../../x" and absolute paths outside the root are refused).
std::optional<QString> underRoot(const QString &root, const QString &assetPath)
{
    QString relative = assetPath;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1); // "/images/back2.png" names ":/images/back2.png"
    if (relative.isEmpty())
        return std::nullopt;
    const QString cleanRoot = QDir::cleanPath(root);
    const QString joined = QDir::cleanPath(cleanRoot + QLatin1Char('/') + relative);
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + '/';
    if (!joined.startsWith(prefix))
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

QByteArray AssetBundle::read(const QString &assetPath)
{
    const auto path = underRoot(root(), assetPath);
    if (!path)
        throw AssetError(QStringLiteral("%1: refused, the path leaves the asset folder")
                             .arg(assetPath)
                             .toStdString());
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw AssetError(
            QStringLiteral("%1: cannot be read (%2)").arg(assetPath, file.errorString()).toStdString());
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
