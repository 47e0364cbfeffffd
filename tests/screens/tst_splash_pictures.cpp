// The pictures made ahead at start-up: a page asks for the pages' background made
// ahead only in the window as it opened at a zoom of 1, and is served the very
// picture CoverPicture makes of the packaged one, whether made ahead or asked for
// before its making was started.

#include "data/asset_bundle.h"
#include "screens/cover_picture.h"
#include "screens/splash_pictures.h"
#include "theme/page_background.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

class TestSplashPictures : public QObject {
    Q_OBJECT

private slots:
    void pageBackgroundUrl_data()
    {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QString>("expected");
        const QString picture =
            AssetBundle::url(QLatin1String(PageBackground::assetPath)).toString();
        const QString ahead = QStringLiteral("image://splash/pageBackground/800x600");
        QTest::newRow("window as it opened") << QSizeF(800, 600) << 1.0 << 1.0 << ahead;
        QTest::newRow("same pixels on a denser screen") << QSizeF(400, 300) << 2.0 << 1.0 << ahead;
        QTest::newRow("resized") << QSizeF(801, 600) << 1.0 << 1.0 << picture;
        QTest::newRow("zoomed") << QSizeF(800, 600) << 1.0 << 1.25 << picture;
        QTest::newRow("no size yet") << QSizeF(0, 600) << 1.0 << 1.0 << QString();
    }

    void pageBackgroundUrl()
    {
        QFETCH(QSizeF, page);
        QFETCH(qreal, ratio);
        QFETCH(qreal, zoom);
        QFETCH(QString, expected);
        PageBackground::setMadeAhead(QSize(800, 600));
        QCOMPARE(PageBackground::url(page, ratio, zoom).toString(), expected);
    }

    // Made ahead (its making started once the first frame is out) and handed out
    // once, then made when asked; or asked for before its making was started, and
    // then made only when asked. The same pixels each time, those CoverPicture makes
    // of the packaged picture for that page.
    void servesTheCoverPicture_data()
    {
        QTest::addColumn<bool>("askedBeforeFirstFrame");
        QTest::newRow("after the first frame") << false;
        QTest::newRow("before the first frame") << true;
    }

    void servesTheCoverPicture()
    {
        QFETCH(bool, askedBeforeFirstFrame);
        const QSize page(700, 650);
        const QImage whole(QStringLiteral(":/") + QLatin1String(PageBackground::assetPath));
        QVERIFY(!whole.isNull());
        const QImage expected = CoverPicture::drawnAt(whole, page);
        SplashPictures::startDecoding(page);
        const QString id = PageBackground::url(page, 1.0, 1.0).toString().section('/', 3);
        QCOMPARE(id, QStringLiteral("pageBackground/700x650"));
        SplashPictures provider;
        for (int request = 0; request < 2; ++request) {
            if (request == 0 && !askedBeforeFirstFrame)
                QVERIFY(SplashPictures::startDecodingPageBackground());
            QSize size;
            const QImage served = provider.requestImage(id, &size, {});
            QCOMPARE(size, page);
            QCOMPARE(served.convertToFormat(expected.format()), expected);
            // Handed out already: nothing is left to make, nor kept for nobody.
            QVERIFY(!SplashPictures::startDecodingPageBackground());
        }
    }
};

QTEST_MAIN(TestSplashPictures)
#include "tst_splash_pictures.moc"
