#include "screens/splash_pictures.h"

#include "common/asset_bundle.h"

#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQmlFile>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace {

QString assetPathOf(const QString &name)
{
    if (name == QLatin1String(SplashPictures::background))
        return QStringLiteral("assets/images/SplashScreen.bg.png");
    if (name == QLatin1String(SplashPictures::shape))
        return QStringLiteral("assets/images/SplashScreen.shape.png");
    return {};
}

QImage decode(const QUrl &url)
{
    if (url.isEmpty())
        return {};
    QImageReader reader(QQmlFile::urlToLocalFileOrQrc(url));
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Picture %s could not be read: %s", qUtf8Printable(url.toDisplayString()),
                 qUtf8Printable(reader.errorString()));
        return image;
    }
    // The form the scene graph draws, converted here rather than on the
    // interface thread.
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

struct Ahead {
    QUrl url; // what was decoded: a root changed since then makes it stale
    QFuture<QImage> image;
};

QMutex aheadMutex;
QHash<QString, Ahead> ahead;

} // namespace

SplashPictures::SplashPictures() : QQuickImageProvider(QQuickImageProvider::Image)
{}

void SplashPictures::startDecoding()
{
    // The background first: it is the larger one and the pool has two threads.
    for (const char *name : {background, shape}) {
        const QString id = QLatin1String(name);
        const QUrl url = AssetBundle::url(assetPathOf(id));
        const QMutexLocker lock(&aheadMutex);
        ahead.insert(id, {url, QtConcurrent::run(decode, url)});
    }
}

void SplashPictures::addTo(QQmlEngine &engine)
{
    engine.addImageProvider(QLatin1String(providerId), new SplashPictures);
}

QUrl SplashPictures::url(const char *name)
{
    return QUrl(
        QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), QLatin1String(name)));
}

QImage SplashPictures::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(requestedSize); // the views draw these pictures at their own size
    const QUrl url = AssetBundle::url(assetPathOf(id));
    std::optional<Ahead> decoded;
    {
        const QMutexLocker lock(&aheadMutex);
        if (const auto found = ahead.constFind(id); found != ahead.cend()) {
            decoded = *found;
            ahead.erase(found); // handed out once: the view holds it from now on
        }
    }
    QImage image = decoded && decoded->url == url ? decoded->image.result() : decode(url);
    if (size)
        *size = image.size();
    return image;
}
