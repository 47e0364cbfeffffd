// Renders every control in each of its looks, offscreen, to PNG files, so that a person
// can look at them: one file per control and look, and one sheet with all of them.
#include "shell/app_startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

namespace {

int usage()
{
    std::fprintf(stderr, "usage: brainhop_gallery <output folder> [--scale N]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QString outDir;
    QByteArray scale = "1";
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--scale" && i + 1 < argc)
            scale = argv[++i];
        else if (!arg.startsWith('-') && outDir.isEmpty())
            outDir = QString::fromLocal8Bit(arg);
        else
            return usage();
    }
    if (outDir.isEmpty())
        return usage();

    // Rendered without a display, at the chosen density.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", scale);

    QGuiApplication app(argc, argv);
    AppStartup::prepare();

    QQuickView view;
    // The module's QML files live under qrc:/Brainhop/.
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setColor(Qt::white);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "%s\n", qUtf8Printable(error.toString()));
        return 1;
    }
    view.show();
    // The window must be active for the focused button to show its focus.
    view.requestActivate();
    QCoreApplication::processEvents();
    const QImage sheet = view.grabWindow();
    if (sheet.isNull()) {
        std::fprintf(stderr, "brainhop_gallery: the window could not be grabbed\n");
        return 1;
    }

    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "brainhop_gallery: cannot make %s\n", qUtf8Printable(outDir));
        return 1;
    }
    const QDir dir(outDir);
    const auto save = [&dir](const QImage &image, const QString &name) {
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        if (!image.save(path)) {
            std::fprintf(stderr, "brainhop_gallery: cannot write %s\n", qUtf8Printable(path));
            return false;
        }
        std::printf("%s\n", qUtf8Printable(path));
        return true;
    };
    if (!save(sheet, QStringLiteral("controls")))
        return 1;

    // Every item named "tile_..." is one control in one look.
    const qreal dpr = view.effectiveDevicePixelRatio();
    QList<QQuickItem *> items{view.rootObject()};
    for (qsizetype i = 0; i < items.size(); ++i)
        items += items[i]->childItems();
    int tiles = 0;
    for (QQuickItem *item : std::as_const(items)) {
        const QString name = item->objectName();
        if (!name.startsWith(QStringLiteral("tile_")))
            continue;
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect pixels(QPoint(qRound(area.left() * dpr), qRound(area.top() * dpr)),
                           QPoint(qRound(area.right() * dpr) - 1, qRound(area.bottom() * dpr) - 1));
        if (!save(sheet.copy(pixels), name.mid(5)))
            return 1;
        ++tiles;
    }
    if (tiles == 0) {
        std::fprintf(stderr, "brainhop_gallery: no control was rendered\n");
        return 1;
    }
    return 0;
}
