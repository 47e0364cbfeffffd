// The yardsticks for start-up and memory, two Qt Quick windows started the way
// the app starts its root (Basic style, a QML module compiled in, the same window
// size):
//   empty    a window with an empty page stack, and nothing of the app;
//   content  the same window showing only what the app must draw: the splash
//            background cut to the window, its shape picture and one text in the
//            app's font (the font file registered before the window is made).
// Prints the moment of its first frame and, once it has been shown for `settle`
// milliseconds, its peak resident size; "content" also whether its first frame
// showed the pictures, the background at the window's size.
//
//   bench_floor_window empty|content [settle-ms]

#include "probe_report.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRectF>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

constexpr auto backgroundFile = ":/assets/images/SplashScreen.bg.png";
constexpr auto fontFile = ":/assets/fonts/Baloo-Regular.ttf";

// The size at which `picture` covers `box` with its aspect kept, and the part of it
// that the box shows, centred.
std::pair<QSizeF, QRectF> coverOf(QSize picture, QSize box)
{
    const qreal scale =
        std::max(qreal(box.width()) / picture.width(), qreal(box.height()) / picture.height());
    const QSizeF cover(std::ceil(picture.width() * scale), std::ceil(picture.height() * scale));
    const QRectF cut((cover.width() - box.width()) / 2, (cover.height() - box.height()) / 2,
                     box.width(), box.height());
    return {cover, cut};
}

bool ready(QObject *root, const char *name)
{
    const auto *image = root->findChild<QQuickItem *>(QLatin1String(name));
    return image && image->property("status").toInt() == 1; // Image.Ready
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 mainNs = Probe::monotonicNs();
    QGuiApplication app(argc, argv);
    Probe::report("mainNs", mainNs);
    Probe::report("appNs", Probe::monotonicNs());
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray("empty");
    const bool content = kind == "content";
    if (!content && kind != "empty") {
        std::fprintf(stderr, "bench_floor_window: empty or content, not %s\n", kind.constData());
        return 1;
    }
    const int settleMs = argc > 2 ? QByteArray(argv[2]).toInt() : 500;
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    QSize size(1200, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    QVariantMap properties{{QStringLiteral("width"), size.width()},
                           {QStringLiteral("height"), size.height()}};
    if (content) {
        if (QFontDatabase::addApplicationFont(QLatin1String(fontFile)) < 0) {
            std::fprintf(stderr, "bench_floor_window: the app's font could not be loaded\n");
            return 1;
        }
        const auto [cover, cut] = coverOf(QImageReader(QLatin1String(backgroundFile)).size(), size);
        properties.insert(QStringLiteral("backgroundWidth"), int(cover.width()));
        properties.insert(QStringLiteral("backgroundHeight"), int(cover.height()));
        properties.insert(QStringLiteral("backgroundCut"), cut);
    }
    engine.setInitialProperties(properties);
    std::atomic<bool> firstFrameSeen{false};
    std::atomic<bool> contentShown{false};
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        // The interface thread waits while the frame is synchronised.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&, window] {
                if (firstFrameSeen || !content)
                    return;
                const auto *background =
                    window->findChild<QQuickItem *>(QStringLiteral("background"));
                contentShown = ready(window, "background") && ready(window, "shape") &&
                               background->implicitWidth() == size.width() &&
                               background->implicitHeight() == size.height();
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&, window] {
                if (firstFrameSeen.exchange(true))
                    return;
                Probe::report("firstFrameNs", Probe::monotonicNs());
                if (content)
                    Probe::report("firstFrameShowsContent", qint64(contentShown.load()));
                QMetaObject::invokeMethod(
                    window,
                    [settleMs] {
                        QTimer::singleShot(settleMs, [] {
                            Probe::report("peakRssKb", Probe::peakRssKb());
                            QCoreApplication::quit();
                        });
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    });
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(content ? QStringLiteral("qrc:/FloorWindow/ContentWindow.qml")
                             : QStringLiteral("qrc:/FloorWindow/EmptyWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    Probe::report("rootLoadedNs", Probe::monotonicNs());
    return QGuiApplication::exec();
}
