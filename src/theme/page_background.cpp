#include "theme/page_background.h"

#include "data/asset_bundle.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace {

QMutex mutex;
QSize madeAhead;

} // namespace

void PageBackground::setMadeAhead(QSize page)
{
    const QMutexLocker lock(&mutex);
    madeAhead = page;
}

QUrl PageBackground::url(QSizeF page, qreal devicePixelRatio, qreal zoom)
{
    if (page.isEmpty())
        return {};
    const QSize pixels = (page * devicePixelRatio).toSize();
    {
        const QMutexLocker lock(&mutex);
        if (pixels != madeAhead || !qFuzzyCompare(zoom, 1.0))
            return AssetBundle::url(QLatin1String(assetPath));
    }
    return QUrl(QStringLiteral("image://%1/%2/%3x%4")
                    .arg(QLatin1String(providerId), QLatin1String(name))
                    .arg(pixels.width())
                    .arg(pixels.height()));
}
