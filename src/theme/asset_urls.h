#pragma once

#include "data/asset_bundle.h"
#include "theme/page_background.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The views' access to asset URLs.
class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QUrl url(const QString &assetPath) const { return AssetBundle::url(assetPath); }
    // The pages' background for a page of `width` by `height` (PageBackground).
    Q_INVOKABLE QUrl pageBackground(qreal width, qreal height, qreal devicePixelRatio,
                                    qreal zoom) const
    {
        return PageBackground::url(QSizeF(width, height), devicePixelRatio, zoom);
    }
};
