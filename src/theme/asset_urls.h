#pragma once

#include "data/asset_bundle.h"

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
};
