#pragma once

#include "theme/page_background.h"

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

class QQmlEngine;

// The splash screen's two pictures, decoded on worker threads from the first
// moments of the process, while the platform and the views are still loading,
// and handed to the splash screen's first frame through the engine's image
// provider "splash"; after the first frame the pages' background
// (PageBackground), which the home screen shows when the splash screen slides
// away. The backgrounds are kept only at the size their page shows them (see
// CoverPicture), so their URLs name that size in device pixels. A picture
// decoded ahead is handed out once, when asked for under the same URL; the page
// keeps it from then on (the pages share theirs through the picture cache). Any
// other request (a second root, tests) is decoded when asked.
class SplashPictures : public QQuickImageProvider {
public:
    static constexpr const char *providerId = PageBackground::providerId;
    // The provider's names for the two pictures.
    static constexpr const char *background = "background";
    static constexpr const char *shape = "shape";

    SplashPictures();

    // Starts decoding both pictures from the asset bundle as it is set now, the
    // background for a page of `page` device pixels (the window as it opens).
    static void startDecoding(QSize page);
    // Starts making the pages' background for that page, which the home screen
    // shows seconds later; once the splash screen's first frame is out, so that it
    // takes no processor time from that frame. False when there is nothing to
    // start: already started, or already asked for (and so made when asked).
    static bool startDecodingPageBackground();
    // Gives `engine` a provider of its own (the engine owns it).
    static void addTo(QQmlEngine &engine);
    // The URL under which a view loads the shape.
    static QUrl shapeUrl();
    // The URL under which a view loads the background for a page of `page`
    // device pixels.
    static QUrl backgroundUrl(QSize page);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
