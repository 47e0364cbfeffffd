#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

class QQmlEngine;

// The splash screen's two pictures, decoded on worker threads from the first
// moments of the process, while the platform and the views are still loading,
// and handed to the splash screen's first frame through the engine's image
// provider "splash". A picture decoded ahead is handed out once; the splash
// screen keeps it from then on and frees it when it leaves. A picture asked for
// without a decoding ahead (a second root, tests) is decoded when asked.
class SplashPictures : public QQuickImageProvider {
public:
    static constexpr const char *providerId = "splash";
    // The provider's names for the two pictures.
    static constexpr const char *background = "background";
    static constexpr const char *shape = "shape";

    SplashPictures();

    // Starts decoding both pictures from the asset bundle as it is set now.
    static void startDecoding();
    // Gives `engine` a provider of its own (the engine owns it).
    static void addTo(QQmlEngine &engine);
    // The URL under which a view loads one of the pictures (`background`, `shape`).
    static QUrl url(const char *name);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
