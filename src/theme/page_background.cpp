#include "theme/page_background.h"

#include "data/asset_bundle.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex mutex;
QSize madeAheadFor;

} // namespace

void PageBackground::setMadeAhead(QSize page)
{
    const QMutexLocker lock(&mutex);
    madeAheadFor = page;
}

QSize PageBackground::madeAhead()
{
    const QMutexLocker lock(&mutex);
    return madeAheadFor;
}

QString PageBackground::sizedId(const char *name, QSize pixels)
{
    return QStringLiteral("%1/%2x%3")
        .arg(QLatin1String(name))
        .arg(pixels.width())
        .arg(pixels.height());
}

QUrl PageBackground::providerUrl(const QString &id)
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), id));
}

QUrl PageBackground::url(QSizeF page, qreal devicePixelRatio, qreal zoom)
{
    if (page.isEmpty())
        return {};
    const QSize pixels = (page * devicePixelRatio).toSize();
    if (pixels != madeAhead() || !qFuzzyCompare(zoom, 1.0))
        return AssetBundle::url(QLatin1String(assetPath));
    return providerUrl(sizedId(name, pixels));
}
