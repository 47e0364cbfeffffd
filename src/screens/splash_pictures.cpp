#include "screens/splash_pictures.h"

#include "data/asset_bundle.h"
#include "screens/cover_picture.h"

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

// What a provider id names: a picture and, for the background, the page size
// ("background/800x600").
struct Wanted {
    QString assetPath;
    QSize box;
};

Wanted wantedBy(const QString &id)
{
    if (id == QLatin1String(SplashPictures::shape))
        return {QStringLiteral("assets/images/SplashScreen.shape.png"), {}};
    const QString prefix = QLatin1String(SplashPictures::background) + QLatin1Char('/');
    if (!id.startsWith(prefix))
        return {};
    const QStringList sides = id.mid(prefix.size()).split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSize box(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
    if (sides.size() != 2 || !wide || !high)
        return {};
    return {QStringLiteral("assets/images/SplashScreen.bg.png"), box};
}

QString backgroundId(QSize page)
{
    return QStringLiteral("%1/%2x%3")
        .arg(QLatin1String(SplashPictures::background))
        .arg(page.width())
        .arg(page.height());
}

QUrl providerUrl(const QString &id)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(SplashPictures::providerId), id));
}

QImage decode(const QUrl &url, QSize box)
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
    return CoverPicture::drawnAt(image, box);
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

void SplashPictures::startDecoding(QSize page)
{
    // The background first: it is the larger one and the pool has two threads.
    for (const QString &id : {backgroundId(page), QString::fromLatin1(shape)}) {
        const Wanted wanted = wantedBy(id);
        const QUrl url = AssetBundle::url(wanted.assetPath);
        const QMutexLocker lock(&aheadMutex);
        ahead.insert(id, {url, QtConcurrent::run(decode, url, wanted.box)});
    }
}

void SplashPictures::addTo(QQmlEngine &engine)
{
    engine.addImageProvider(QLatin1String(providerId), new SplashPictures);
}

QUrl SplashPictures::shapeUrl()
{
    return providerUrl(QString::fromLatin1(shape));
}

QUrl SplashPictures::backgroundUrl(QSize page)
{
    return providerUrl(backgroundId(page));
}

QImage SplashPictures::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(requestedSize); // the id names the size the background is drawn at
    const Wanted wanted = wantedBy(id);
    if (wanted.assetPath.isEmpty()) {
        qWarning("The splash screen has no picture \"%s\"", qUtf8Printable(id));
        return {};
    }
    const QUrl url = AssetBundle::url(wanted.assetPath);
    std::optional<Ahead> decoded;
    {
        const QMutexLocker lock(&aheadMutex);
        if (const auto found = ahead.constFind(id); found != ahead.cend()) {
            decoded = *found;
            ahead.erase(found); // handed out once: the view holds it from now on
        }
    }
    QImage image =
        decoded && decoded->url == url ? decoded->image.result() : decode(url, wanted.box);
    if (size)
        *size = image.size();
    return image;
}
