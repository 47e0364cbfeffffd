#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

class QQmlEngine;

// The splash screen's two pictures, decoded on worker threads from the first
// moments of the process, while the platform and the views are still loading,
// and handed to the splash screen's first frame through the engine's image
// provider "splash". The background is kept only at the size its page shows it
// (see CoverPicture), so its URL names that size in device pixels. A picture
// decoded ahead is handed out once, when asked for under the same URL; the
// splash screen keeps it from then on and frees it when it leaves. Any other
// request (a second root, tests, a window resized) is decoded when asked.
class SplashPictures : public QQuickImageProvider {
public:
    static constexpr const char *providerId = "splash";
    // The provider's names for the two pictures.
    static constexpr const char *background = "background";
    static constexpr const char *shape = "shape";

    SplashPictures();

    // Starts decoding both pictures from the asset bundle as it is set now, the
    // background for a page of `page` device pixels (the window as it opens).
    static void startDecoding(QSize page);
    // Gives `engine` a provider of its own (the engine owns it).
    static void addTo(QQmlEngine &engine);
    // The URL under which a view loads the shape.
    static QUrl shapeUrl();
    // The URL under which a view loads the background for a page of `page`
    // device pixels.
    static QUrl backgroundUrl(QSize page);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
