// A background made ahead at the size of its box shows the same pixels as the
// whole picture drawn by an Image that covers the box.

#include "screens/cover_picture.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Smooth gradients with fine noise over them: any shift, scale or rounding
// difference shows in the pixels.
QImage testPicture(QSize size, bool alpha)
{
    QImage picture(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(noise.bounded(24));
            const int a = alpha ? 128 + (x + y) % 128 : 255;
            picture.setPixel(
                x, y,
                qPremultiply(qRgba((x * 255 / size.width() + n) % 256,
                                   (y * 255 / size.height() + n) % 256, (x * y + n) % 256, a)));
        }
    }
    return picture;
}

// What an Image with PreserveAspectCrop, centred, shows of `file` in a window of `box`.
QImage drawnByImage(const QString &file, QSize box)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\n"
                                        "Image {\n"
                                        "    fillMode: Image.PreserveAspectCrop\n"
                                        "    horizontalAlignment: Image.AlignHCenter\n"
                                        "    verticalAlignment: Image.AlignVCenter\n"
                                        "    clip: true\n"
                                        "}\n"),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *image = qobject_cast<QQuickItem *>(object.get());
    if (!image)
        return {};
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(box);
    image->setParentItem(window.contentItem());
    image->setSize(box);
    image->setProperty("source", QUrl::fromLocalFile(file));
    window.show();
    // A picture that failed to load would draw nothing in both windows alike.
    if (!QTest::qWaitForWindowExposed(&window) || image->property("status").toInt() != 1)
        return {}; // not Image.Ready
    return window.grabWindow().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestCoverPicture : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheImageDrawsIt_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QSize>("box");
        // Wider than the box and taller; cut at the sides, at the top and bottom;
        // sizes that do not divide evenly.
        QTest::newRow("splash in the start-up window")
            << QSize(1440, 900) << false << QSize(800, 800);
        QTest::newRow("splash in the default window")
            << QSize(1440, 900) << false << QSize(1200, 900);
        QTest::newRow("back in a small window") << QSize(1200, 900) << false << QSize(800, 600);
        QTest::newRow("back in a wide short window")
            << QSize(1200, 900) << false << QSize(1000, 513);
        QTest::newRow("odd sizes") << QSize(1001, 777) << false << QSize(641, 479);
        QTest::newRow("see-through") << QSize(640, 400) << true << QSize(333, 350);
        QTest::newRow("cut only") << QSize(1440, 900) << false << QSize(1000, 900);
        QTest::newRow("see-through, cut only") << QSize(640, 400) << true << QSize(400, 400);
        QTest::newRow("as large as the box") << QSize(1200, 900) << false << QSize(1200, 900);
    }

    void sameAsTheImageDrawsIt()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, alpha);
        QFETCH(QSize, box);
        const QImage whole = testPicture(picture, alpha);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(whole.save(file));
        const QImage decoded = QImage(file).convertToFormat(whole.format());

        const QImage drawn = CoverPicture::drawnAt(decoded, box);
        QCOMPARE(drawn.size(), box);
        const QString drawnFile = folder.filePath(QStringLiteral("drawn.png"));
        QVERIFY(drawn.save(drawnFile));

        const QImage expected = drawnByImage(file, box);
        const QImage actual = drawnByImage(drawnFile, box);
        QCOMPARE(expected.size(), box);
        QCOMPARE(actual.size(), box);
        QCOMPARE(actual, expected);
    }

    // A box that shows the picture enlarged keeps the picture as it is.
    void largerBoxKeepsThePicture_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::newRow("larger") << QSize(800, 600);
        QTest::newRow("enlarged, fewer pixels") << QSize(600, 150);
        QTest::newRow("no box") << QSize();
        QTest::newRow("empty box") << QSize(0, 300);
    }

    void largerBoxKeepsThePicture()
    {
        QFETCH(QSize, box);
        const QImage picture = testPicture(QSize(400, 300), false);
        QCOMPARE(CoverPicture::drawnAt(picture, box), picture);
    }
};

QTEST_MAIN(TestCoverPicture)
#include "tst_cover_picture.moc"
