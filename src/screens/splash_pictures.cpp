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
constexpr auto shapePath = "assets/images/SplashScreen.shape.png";

QUrl assetUrl(const char *path)
{
    return AssetBundle::url(QLatin1String(path));
}

Wanted wantedBy(const QString &id)
{
    if (id == QLatin1String(SplashPictures::shape))
        return {QLatin1String(shapePath), {}};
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
// The splash screen's background, which the pages' background waits for (see
// startDecodingPageBackground).
QFuture<QImage> splashBackground;

} // namespace

SplashPictures::SplashPictures() : QQuickImageProvider(QQuickImageProvider::Image)
{}

void SplashPictures::startDecoding(QSize page)
{
    const QUrl backgroundUrl = assetUrl(splashBackgroundPath);
    const QUrl shapeUrl = assetUrl(shapePath);
    // The background first: it is the larger one and the pool may have two threads.
    const QFuture<QImage> first = QtConcurrent::run(decode, backgroundUrl, page);
    const QMutexLocker lock(&aheadMutex);
    ahead.insert(PageBackground::sizedId(background, page), Ahead{backgroundUrl, first});
    ahead.insert(QString::fromLatin1(shape),
                 Ahead{shapeUrl, QtConcurrent::run(decode, shapeUrl, QSize())});
    // Named now, made after the first frame (see startDecodingPageBackground).
    ahead.insert(PageBackground::sizedId(PageBackground::name, page),
                 Ahead{assetUrl(PageBackground::assetPath), {}});
    splashBackground = first;
    PageBackground::setMadeAhead(page);
}

bool SplashPictures::startDecodingPageBackground()
{
    const QMutexLocker lock(&aheadMutex);
    // Held only for this: let go of it in any case, or its picture would outlive
    // the splash screen.
    QFuture<QImage> splash = std::exchange(splashBackground, {});
    const QSize page = PageBackground::madeAhead();
    const auto found = ahead.find(PageBackground::sizedId(PageBackground::name, page));
    if (found == ahead.end() || found->image.isValid())
        return false;
    // Made once the splash screen's background is, so that the pictures being
    // decoded, each whole before it is cut to the page, are not in memory at once.
    found->image =
        splash.then(QtFuture::Launch::Async,
                    [pageUrl = found->url, page](const QImage &) { return decode(pageUrl, page); });
    return true;
}

void SplashPictures::addTo(QQmlEngine &engine)
{
    engine.addImageProvider(QLatin1String(providerId), new SplashPictures);
}

QUrl SplashPictures::shapeUrl()
{
    return PageBackground::providerUrl(QString::fromLatin1(shape));
}

QUrl SplashPictures::backgroundUrl(QSize page)
{
    return PageBackground::providerUrl(PageBackground::sizedId(background, page));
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
