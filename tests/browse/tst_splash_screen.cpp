/*
 * Checks when and how the splash page gives way to the home page. The delay is static in
 * SplashScreenState, so a test that needs a certain one sets it before startApp() brings up the
 * page.
 */
#include "navigation/navigator.h"
#include "screens/splash_screen_state.h"
#include "support/browse_fixture.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using support::typeOf;

class TestSplashScreen : public support::BrowseTest {
    Q_OBJECT

public:
    TestSplashScreen() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    void splashGivesWayToHomeAlone()
    {
        startApp(fixture(QStringLiteral("standard")));
        QPointer<QQuickItem> splash = current();
        QCOMPARE(typeOf(splash), QStringLiteral("SplashScreen"));
        QCOMPARE(depth(), 1);

        QTRY_COMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        // The QPointer goes null once the replaced page is really destroyed, not just hidden.
        QTRY_VERIFY(splash.isNull());

        // Going back from the home screen never shows the splash screen again.
        navigator->pop();
        // Home is the only page by now, so going back must leave it in place and not empty the
        // stack.
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 1);
        QCOMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
    }

    void splashWaitsFourSeconds()
    {
        SplashScreenState::setDelay(SplashScreenState::defaultDelay);
        startApp(fixture(QStringLiteral("standard")));
        auto *state = stateOf<SplashScreenState>(current());
        QVERIFY(state);
        const QTimer &timer = state->timer();
        QVERIFY(timer.isActive());
        QVERIFY(timer.isSingleShot());
        QCOMPARE(timer.intervalAsDuration(), 4000ms);
        QTest::qWait(50);
        QCOMPARE(typeOf(current()), QStringLiteral("SplashScreen"));
        // About 50 ms of the 4000 have passed; the bound of 3000 leaves a slow machine nearly a
        // second of room.
        QVERIFY(timer.remainingTime() > 3000);
    }

    // A splash screen that is covered when its time is up stays where it is.
    void coveredSplashChangesNothing()
    {
        SplashScreenState::setDelay(150ms);
        startApp(fixture(QStringLiteral("standard")));
        QPointer<QQuickItem> splash = current();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // Waits for the timer itself to run out, since the page on top gives no sign of it. The
        // wait after it would let a wrong page change appear.
        QTRY_VERIFY_WITH_TIMEOUT(!stateOf<SplashScreenState>(splash)->timer().isActive(), 2000);
        QTest::qWait(50);
        QCOMPARE(depth(), 2);
        QCOMPARE(typeOf(current()), QStringLiteral("QuizCategoryScreen"));
        QVERIFY(!splash.isNull());
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
