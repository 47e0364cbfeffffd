// The yardstick for start-up and memory: an empty Qt Quick window with a page
// stack, started the way the app starts its root (Basic style, a QML module
// compiled in, the same window size). Prints the moment of its first frame and,
// once it has been shown for `settle` milliseconds, its peak resident size.
//
//   bench_empty_window [settle-ms]

#include "probe_report.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <atomic>

int main(int argc, char *argv[])
{
    const qint64 mainNs = Probe::monotonicNs();
    QGuiApplication app(argc, argv);
    Probe::report("mainNs", mainNs);
    Probe::report("appNs", Probe::monotonicNs());
    const int settleMs = argc > 1 ? QByteArray(argv[1]).toInt() : 500;
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    QSize size(1200, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    engine.setInitialProperties(
        {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    std::atomic<bool> firstFrameSeen{false};
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&, window] {
                if (firstFrameSeen.exchange(true))
                    return;
                Probe::report("firstFrameNs", Probe::monotonicNs());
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
    engine.load(QUrl(QStringLiteral("qrc:/EmptyWindow/EmptyWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    Probe::report("rootLoadedNs", Probe::monotonicNs());
    return QGuiApplication::exec();
}
