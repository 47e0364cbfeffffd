#include "screens/splash_pictures.h"

#include "data/asset_bundle.h"
#include "screens/cover_picture.h"
#include "theme/page_background.h"

#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQmlFile>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>

namespace {

// What a provider id names: a picture and, for a background, the page size
// ("background/800x600").
struct Wanted {
    QString assetPath;
    QSize box;
};

constexpr auto splashBackgroundPath = "assets/images/SplashScreen.bg.png";

Wanted wantedBy(const QString &id)
{
    if (id == QLatin1String(SplashPictures::shape))
        return {QStringLiteral("assets/images/SplashScreen.shape.png"), {}};
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    const char *path = name == QLatin1String(SplashPictures::background) ? splashBackgroundPath
                       : name == QLatin1String(PageBackground::name)     ? PageBackground::assetPath
                                                                         : nullptr;
    const QStringList sides = id.section(QLatin1Char('/'), 1).split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSize box(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
    if (!path || sides.size() != 2 || !wide || !high)
        return {};
    return {QLatin1String(path), box};
}

QString sizedId(const char *name, QSize page)
{
    return QStringLiteral("%1/%2x%3").arg(QLatin1String(name)).arg(page.width()).arg(page.height());
}

QUrl providerUrl(const QString &id)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(SplashPictures::providerId), id));
}

QImage decode(const QUrl &url, QSize box)
{
    if (url.isEmpty())
        return {};
    // The pictures are PNG files: told so, the reader does not load every image
    // format plugin to ask each whether it knows the file.
    QImageReader reader(QQmlFile::urlToLocalFileOrQrc(url), "png");
    reader.setAutoDetectImageFormat(false);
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
    QUrl url;              // what was decoded: a root changed since then makes it stale
    QFuture<QImage> image; // none yet for the pages' background until the first frame is out
};

QMutex aheadMutex;
QHash<QString, Ahead> ahead;
// The pages' background waiting for the first frame, and the splash screen's
// background it waits for (see startDecodingPageBackground).
QString pageBackgroundId;
QFuture<QImage> splashBackground;

} // namespace

SplashPictures::SplashPictures() : QQuickImageProvider(QQuickImageProvider::Image)
{}

void SplashPictures::startDecoding(QSize page)
{
    const auto url = [](const QString &id) { return AssetBundle::url(wantedBy(id).assetPath); };
    const QString backgroundId = sizedId(background, page);
    const QString shapeId = QString::fromLatin1(shape);
    const QString pageId = sizedId(PageBackground::name, page);
    // The background first: it is the larger one and the pool may have two threads.
    QFuture<QImage> first =
        QtConcurrent::run(decode, url(backgroundId), wantedBy(backgroundId).box);
    const QMutexLocker lock(&aheadMutex);
    ahead.insert(backgroundId, Ahead{url(backgroundId), first});
    ahead.insert(shapeId, Ahead{url(shapeId), QtConcurrent::run(decode, url(shapeId), QSize())});
    // Named now, made after the first frame (see startDecodingPageBackground).
    ahead.insert(pageId, Ahead{url(pageId), {}});
    pageBackgroundId = pageId;
    splashBackground = first;
    PageBackground::setMadeAhead(page);
}

bool SplashPictures::startDecodingPageBackground()
{
    const QMutexLocker lock(&aheadMutex);
    // Held only for this: let go of it in any case, or its picture would outlive
    // the splash screen.
    QFuture<QImage> splash = std::exchange(splashBackground, {});
    const auto found = ahead.find(pageBackgroundId);
    if (found == ahead.end() || found->image.isValid())
        return false;
    // Made once the splash screen's background is, so that the pictures being
    // decoded, each whole before it is cut to the page, are not in memory at once.
    found->image = splash.then(QtFuture::Launch::Async,
                               [pageUrl = found->url, pageBox = wantedBy(pageBackgroundId).box](
                                   const QImage &) { return decode(pageUrl, pageBox); });
    return true;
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
    return providerUrl(sizedId(background, page));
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
    // Asked for before its decoding was started, it is made now, and only now.
    const bool madeAhead = decoded && decoded->url == url && decoded->image.isValid();
    QImage image = madeAhead ? decoded->image.result() : decode(url, wanted.box);
    if (size)
        *size = image.size();
    return image;
}
