/*
 * Opens the app's root window on small data folders and checks each screen: what it lists, where
 * its items lie, and how it answers clicks, keys and accessibility presses. A test starts with
 * startApp() or startAtHome(), which reset the history and refresh the window, stack and navigator
 * pointers, then acts on the page on top and waits until the expected page has settled. init() and
 * cleanup() around each test clear the captured warnings, close the window and undo changes to the
 * splash delay and the quiz time source. Those two are static settings of the app, so a test sets
 * them before the page that uses them exists.
 */
#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "screens/home_screen_state.h"
#include "screens/quiz_category_details_state.h"
#include "screens/quiz_category_state.h"
#include "screens/quiz_history_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/record_json.h"
#include "support/test_support.h"
#include "support/virtual_time_source.h"

#include <QAccessible>
#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>

// Names the QML module's plugin class so that a static build links it; without it the engine could
// not find the screens there.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

// The page on top becomes a `type` (a test-function body only: it returns on failure).
#define EXPECT_PAGE(type)                                                                          \
    QVERIFY2(reached(type), qPrintable(QStringLiteral("the page on top is %1, not %2")             \
                                           .arg(typeOf(current()), QString(type))))

using support::itemsNamed;
using support::typeOf;

namespace {

// Path of a named data folder. BRAINHOP_FIXTURES must be a string literal, as it is joined to the
// slash at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(BRAINHOP_FIXTURES "/") + name;
}

// Score, time taken and status are fixed, so the history tests can compare against "Score: 1.0/2"
// and "Time Taken: 00:00:07" whatever entry they store.
QuizHistory entry(qint64 quizId, qint64 categoryId, const QString &title, QDateTime date)
{
    return QuizHistory(quizId, title, categoryId, QStringLiteral("1.0/2"),
                       QStringLiteral("00:00:07"), date, QStringLiteral("Passed"));
}

// A moment in the local time zone. The fixed 3 s and 120 ms are not zero, so a date line that
// showed seconds would differ from the expected "9:5" for 09:05.
QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, 3, 120));
}

// The tests index into this list and compare it with the order on screen, so they rely on the
// items coming in that order.
QList<QQuickItem *> piecesOf(const QObject *root, const QString &name)
{
    return itemsNamed(root, name);
}

QAccessibleInterface *accessible(QQuickItem *item)
{
    return support::accessibleOf(item);
}

} // namespace

// Holds the running app and what the tests need around it. Qt Test calls the private slots in
// order, except that init() and cleanup() wrap each test and each data row, and a slot ending in
// _data feeds the test of the same name.
class TestBrowseScreens : public QObject {
    Q_OBJECT

    support::AppRoot root;
    // Window, stack and navigator are borrowed from the root. They are set by startApp() and
    // cleared by cleanup(), so they must not be used outside that span.
    QQuickWindow *window = nullptr;
    QQuickItem *stack = nullptr;
    Navigator *navigator = nullptr;
    // startApp() opens it afresh, so entries saved by one test are not seen by the next.
    support::FreshHistory history;
    // Exists from initTestCase() to cleanupTestCase() and is cleared before each test, so warned()
    // answers for the current test alone.
    std::unique_ptr<support::WarningCapture> warnings;
    // Set by tests that move quiz time by hand. The quiz code is given its bare address, so it
    // must outlive the quiz screens; cleanup() sees to that order.
    std::unique_ptr<VirtualTimeSource> virtualTime;

    int depth() const { return root.depth(); }
    QQuickItem *current() const { return root.current(); }
    bool settled() const { return root.settled(); }
    bool warned(const QString &part) const { return warnings->warned(part); }

    // Finds the first object of type T anywhere below the page, by type and not by name. Gives
    // null for a null page or when there is no such object.
    template <typename T> T *stateOf(const QQuickItem *page) const
    {
        return page ? page->findChild<T *>() : nullptr;
    }

    // Looks for an item by object name, or gives null if there is none or `root` is null. The
    // parameter hides the member of the same name, so the search covers just the given object.
    QQuickItem *piece(const QObject *root, const QString &name) const
    {
        if (!root)
            return nullptr;
        // This search follows QObject parents. An item in a list may be tied to the page by its
        // visual parent alone, so a miss here is not final and the wider search below follows.
        if (QQuickItem *found = root->findChild<QQuickItem *>(name))
            return found;
        const auto items = piecesOf(root, name);
        return items.isEmpty() ? nullptr : items.constFirst();
    }

    // Returned as a QObject because a Qt Quick drawer is a popup and not an item. Its state is
    // therefore read through properties such as "opened" and "visible".
    QObject *drawerOf(const QQuickItem *home) const
    {
        return home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
    }

    // Searches below the drawer, since its entries are not pieces of the page itself. `home` must
    // be a page that has the drawer.
    QQuickItem *drawerEntry(const QQuickItem *home, const QString &name) const
    {
        return drawerOf(home)->findChild<QQuickItem *>(name);
    }

    void click(QQuickItem *item) { root.click(item); }
    void swipeDrawerOpen() { root.swipeFromLeftEdge(); }

    // Waits for "opened", which a Qt Quick popup sets once its opening transition is over. While
    // the drawer still slides in, "visible" is already true and the entries are moving.
    void openDrawer(QQuickItem *home)
    {
        swipeDrawerOpen();
        QTRY_VERIFY(drawerOf(home)->property("opened").toBool());
    }

    // Starts the root view on the data of `root` and an empty history.
    void startApp(const QString &dataRoot)
    {
        // Closes a view left from an earlier start first, so the data root and the history are
        // changed while no page is using them.
        root.close();
        // Must come before the view is opened, since the screens load their data from this root.
        AssetBundle::setRoot(dataRoot);
        QVERIFY(history.open());
        QVERIFY(root.open());
        // Copied after a successful open; a second start within a test replaces them.
        window = root.window;
        stack = root.stack;
        navigator = root.navigator;
    }

    // The app on `root`, past the splash screen: the home screen alone on the stack.
    void startAtHome(const QString &root = fixture(QStringLiteral("standard")))
    {
        startApp(root);
        // A failed check in startApp() returns from that helper alone, so the failure is asked for
        // here before the page is used.
        if (QTest::currentTestFailed())
            return;
        // The splash screen leaves by its timer, 20 ms unless a test has changed it. A test that
        // sets a long delay has to use startApp() instead.
        QTRY_COMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
        QTRY_VERIFY(settled());
        // A depth of 1 shows that home took the place of the splash screen. The depths checked in
        // the tests count from this one page.
        QCOMPARE(depth(), 1);
    }

    // Stores the entries one after another, waiting for each, so they are written in the given
    // order. A result from waitFor() that tests true counts as a failure. The tests here pass
    // entries oldest first and expect them listed the other way round.
    void saveHistory(const QList<QuizHistory> &entries)
    {
        QuizStore store;
        for (const QuizHistory &e : entries)
            QVERIFY(!AppStartup::waitFor(store.saveQuizHistory(e)));
    }

    // Waits until the page on top is a `type` and no transition runs.
    bool reached(const QString &type) { return root.reached(type); }

    // Saves what a person would see, when a folder for pictures is given.
    void shoot(const QString &name) { root.shoot("BRAINHOP_BROWSE_SHOTS", name); }

private slots:
    // Runs once before all tests. The order matters: the test paths have to be chosen before the
    // startup code can touch settings or data.
    void initTestCase()
    {
        // Sends the standard settings and data locations to separate test folders, which keeps a
        // person's real files out of the tests.
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        // Switches accessibility on without a screen reader running, so that items have interfaces
        // to ask for names and actions.
        QAccessible::setActive(true);
        // Short, because nearly every test passes through the splash screen. Tests that look at
        // the delay itself set their own.
        SplashScreenState::setDelay(20ms);
        warnings = std::make_unique<support::WarningCapture>();
    }

    // Closes the window before the stored settings, so no page is left that could still use them.
    void cleanupTestCase()
    {
        root.close();
        QuizStore::closePrefs();
        warnings.reset();
    }

    // Runs before each test and each data row. Warnings from an earlier one must not satisfy a
    // warned() check in the next.
    void init()
    {
        warnings->clear();
        QuizScreenState::setTimeSourceForTesting(nullptr);
    }

    // Runs after each test, also after one that failed or returned early, so a test need not tidy
    // up behind itself.
    void cleanup()
    {
        // First of all, since closing ends the pages. The quiz screens must be gone before their
        // time source is freed below.
        root.close();
        window = nullptr;
        stack = nullptr;
        navigator = nullptr;
        SplashScreenState::setDelay(20ms);
        // The quiz code lets go of the address before the object behind it is deleted on the next
        // line.
        QuizScreenState::setTimeSourceForTesting(nullptr);
        virtualTime.reset();
    }

    // --- Splash ------------------------------------------------------------------

    void splashGivesWayToHomeAlone()
    {
        startApp(fixture(QStringLiteral("standard")));
        // A guarded pointer turns null when the page is deleted, which the test waits for below.
        QPointer<QQuickItem> splash = current();
        QCOMPARE(typeOf(splash), QStringLiteral("SplashScreen"));
        QCOMPARE(depth(), 1);

        QTRY_COMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        QTRY_VERIFY(splash.isNull());

        // Going back from the home screen never shows the splash screen again.
        navigator->pop();
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 1);
        QCOMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
    }

    // Reads the timer instead of waiting out the four seconds: it must run once, for 4000 ms, and
    // still have more than 3000 ms left after a short pause.
    void splashWaitsFourSeconds()
    {
        // Set before the start, because the state with its timer is created along with the splash
        // page.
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
        QVERIFY(timer.remainingTime() > 3000);
    }

    // A splash screen that is covered when its time is up stays where it is.
    void coveredSplashChangesNothing()
    {
        // Long enough for the push below to cover the splash screen first, and short enough to
        // wait for.
        SplashScreenState::setDelay(150ms);
        startApp(fixture(QStringLiteral("standard")));
        QPointer<QQuickItem> splash = current();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The timer is no longer active once it has fired. That moment has to pass first, or the
        // checks below would show nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!stateOf<SplashScreenState>(splash)->timer().isActive(), 2000);
        // Leaves time for an unwanted page change to show itself.
        QTest::qWait(50);
        // The splash screen and the categories above it; had the splash screen acted on the stack,
        // depth or top page would differ.
        QCOMPARE(depth(), 2);
        QCOMPARE(typeOf(current()), QStringLiteral("QuizCategoryScreen"));
        QVERIFY(!splash.isNull());
    }

    // --- Home ----------------------------------------------------------------------

    void homeButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opens");
        QTest::newRow("topics") << "categoriesTextButton" << QStringLiteral("المحاور")
                                << "QuizCategoryScreen";
        QTest::newRow("exams") << "examsButton" << QStringLiteral("الامتحانات")
                               << "QuizCategoryScreen";
        QTest::newRow("history") << "historyButton" << QStringLiteral("Quiz History")
                                 << "QuizHistoryScreen";
    }

    // Checks a button's accessible name and then clicks it, which must push the page and not
    // replace home.
    void homeButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QString, opens);
        startAtHome();
        // Kept, as current() names the new page after the click.
        QQuickItem *home = current();
        QQuickItem *target = piece(home, button);
        QVERIFY(target);
        QAccessibleInterface *iface = accessible(target);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), label);

        click(target);
        EXPECT_PAGE(opens);
        QCOMPARE(depth(), 2);
        QCOMPARE(current()->parentItem(), home->parentItem()); // pushed over the home page
    }

    // One roomy size and one small one; the picture is held to its full size in the first alone.
    void homeLayoutKeepsEveryButtonInView_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("1200x900") << QSize(1200, 900);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    // Walks the pieces from top to bottom and requires each to start below the one before, to end
    // inside the window and to be centred.
    void homeLayoutKeepsEveryButtonInView()
    {
        QFETCH(QSize, windowSize);
        startAtHome();
        window->resize(windowSize);
        // The page follows the window's size with a delay, so nothing is measured until its height
        // matches.
        QTRY_COMPARE(current()->height(), qreal(windowSize.height()));
        QQuickItem *home = current();
        const QStringList order = {"homePicture", "categoriesTextButton", "examsButton",
                                   "historyButton"};
        qreal previousBottom = 30; // the gap above the picture
        for (const QString &name : order) {
            QQuickItem *item = piece(home, name);
            QVERIFY(item);
            // In scene coordinates, which are those of the window, so pieces with different
            // parents can be compared.
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // The half pixel allows for fractional positions after scaling and centring.
            QVERIFY2(box.top() >= previousBottom - 0.5, qPrintable(name));
            QVERIFY2(box.bottom() <= windowSize.height() + 0.5, qPrintable(name));
            // Rounded for the same reason: the centre must come out at 600 in a window 1200 wide
            // and at 400 in one 800 wide.
            QCOMPARE(qRound(box.center().x()), windowSize.width() / 2);
            previousBottom = box.bottom();
        }
        QQuickItem *picture = piece(home, QStringLiteral("homePicture"));
        QVERIFY(picture->width() <= 450 && picture->height() <= 400);
        // At 900 high there is room for the picture's full 450 by 400. In the lower window it may
        // shrink, so the upper limit alone applies.
        if (windowSize.height() >= 900)
            QCOMPARE(picture->size(), QSizeF(450, 400));
    }

    // --- Drawer --------------------------------------------------------------------

    void drawerHoldsItsEntriesInOrder()
    {
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        QObject *drawer = drawerOf(home);
        QCOMPARE(drawer->property("edge").toInt(), int(Qt::LeftEdge));

        QQuickItem *header = drawer->findChild<QQuickItem *>(QStringLiteral("drawerHeader"));
        QVERIFY(header);
        // QColor made from a number like this ignores the top byte and is fully opaque.
        QCOMPARE(header->property("color").value<QColor>(), QColor(0xFFB12222));
        QStringList headerTexts;
        // A property is valid when the item has it, so this picks out the items that carry text,
        // whatever their type.
        for (QQuickItem *item : header->findChildren<QQuickItem *>())
            if (item->property("text").isValid())
                headerTexts << item->property("text").toString();
        QCOMPARE(headerTexts, QStringList({"Brainhop", "Version: 1.00"}));

        // Top to bottom: header, five entries, divider, two entries.
        const QStringList names = {"drawerHeader",  "homeEntry",    "startQuizEntry",
                                   "categoryEntry", "historyEntry", "settingsEntry",
                                   "drawerDivider", "aboutEntry",   "exitEntry"};
        const QStringList titles = {
            "",         "Home", "Start Quiz", "Quiz Category", "Quiz History",
            "Settings", "",     "About",      "Exit"};
        // Starts at -1 so that the header at 0 passes the strict comparison. Equal positions fail,
        // which catches entries lying on top of each other.
        qreal previousY = -1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QQuickItem *item = drawer->findChild<QQuickItem *>(names.at(i));
            QVERIFY2(item, qPrintable(names.at(i)));
            const qreal y = item->mapToScene({0, 0}).y();
            QVERIFY2(y > previousY, qPrintable(names.at(i)));
            previousY = y;
            if (!titles.at(i).isEmpty()) {
                QCOMPARE(item->property("text").toString(), titles.at(i));
                QAccessibleInterface *iface = accessible(item);
                QVERIFY(iface && iface->actionInterface());
                QCOMPARE(iface->text(QAccessible::Name), titles.at(i));
                // An entry must offer the press action, not just have a name, for assistive
                // technology to use it.
                QVERIFY(iface->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
            }
        }
        shoot(QStringLiteral("drawer-open"));
    }

    // The "Home" entry replaces the page with a new one of the same type, so the test compares
    // page objects and not type names.
    void drawerHomeReplacesTheHomeScreen()
    {
        startAtHome();
        // Guarded, because the old page is deleted during the test and must then read as null.
        QPointer<QQuickItem> oldHome = current();
        openDrawer(oldHome);
        click(drawerEntry(oldHome, QStringLiteral("homeEntry")));
        QTRY_VERIFY(current() != oldHome);
        QTRY_VERIFY(settled());
        QCOMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        QTRY_VERIFY(oldHome.isNull());
        // Belongs to the new page: an open drawer is not carried over when home is replaced.
        QObject *drawer = drawerOf(current());
        QVERIFY(!drawer->property("visible").toBool());
        QVERIFY(!stateOf<HomeScreenState>(current())->drawerOpen());
    }

    // Entries that push a screen. The "Home" entry, which replaces the page, has a test of its own
    // above.
    void drawerStaysOpenUnderAPushedScreen_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Quiz Category") << "categoryEntry"
                                       << "QuizCategoryScreen";
        QTest::newRow("Quiz History") << "historyEntry"
                                      << "QuizHistoryScreen";
    }

    // Tells apart two things: whether the drawer counts as open in the home state, and whether it
    // is visible. Under a pushed screen the first stays true while the second becomes false, and
    // coming back shows the drawer again.
    void drawerStaysOpenUnderAPushedScreen()
    {
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        click(drawerEntry(home, entry));
        EXPECT_PAGE(opens);
        QCOMPARE(depth(), 2);
        // Fetched from `home` and not from current(), which by now is the pushed screen.
        auto *homeState = stateOf<HomeScreenState>(home);
        // Still open for the person, though not drawn over the screen on top.
        QVERIFY(homeState->drawerOpen());
        QTRY_VERIFY(!drawerOf(home)->property("visible").toBool());

        // The covering screen takes presses: its back icon leads home.
        click(piece(current(), QStringLiteral("backIcon")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        // The same page object as before; a rebuilt home page would have lost the open drawer.
        QCOMPARE(current(), home);
        QTRY_VERIFY(drawerOf(home)->property("opened").toBool());
        QVERIFY(homeState->drawerOpen());
    }

    // "Start Quiz" with a file of one quiz opens that quiz every time.
    void startQuizDrawsTheOnlyQuiz()
    {
        // With a single quiz in the data the random draw has one possible outcome, so the result
        // can be compared exactly.
        startAtHome(fixture(QStringLiteral("one-quiz")));
        QQuickItem *home = current();
        for (int round = 0; round < 3; ++round) {
            // After the first round the drawer may have opened again by itself on the way back,
            // and then needs no swipe.
            if (!drawerOf(home)->property("opened").toBool())
                openDrawer(home);
            click(drawerEntry(home, QStringLiteral("startQuizEntry")));
            EXPECT_PAGE(QStringLiteral("QuizScreen"));
            QCOMPARE(depth(), 2);
            auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
            QVERIFY(quizState);
            // 31 is the id of the one quiz in this data folder.
            QCOMPARE(quizState->property("quiz").value<Quiz>().id, 31);
            navigator->pop();
            EXPECT_PAGE(QStringLiteral("HomeScreen"));
        }
    }

    // Each draw pushes its own quiz screen, even once the first has covered the home page.
    void everyDrawPushesAQuiz()
    {
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *state = stateOf<HomeScreenState>(current());
        // Both draws are asked for before the event loop runs again, so the second is requested
        // before the first page can appear.
        state->startRandomQuiz();
        state->startRandomQuiz();
        // Home and two quizzes. A draw that was dropped would leave the depth at 2.
        QTRY_COMPARE(depth(), 3);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
    }

    // Two draws before the first returns: the first quiz, covered, runs out of time. It
    // stores its attempt but leaves the attempt on top alone, and shows its result once
    // it is on top again; every page keeps its way back.
    void aCoveredQuizNeverTakesOverTheStack()
    {
        // Created and registered before the app starts, so that both quizzes take their time from
        // it.
        virtualTime = std::make_unique<VirtualTimeSource>();
        VirtualTimeSource &time = *virtualTime;
        QuizScreenState::setTimeSourceForTesting(&time);
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *home = stateOf<HomeScreenState>(current());
        home->startRandomQuiz();
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        QPointer<QQuickItem> first = current();
        time.advance(4s); // the first quiz's one question of 10 s is under way
        home->startRandomQuiz();
        // Both pages have the same type, so a new page object is waited for before the type is
        // checked.
        QTRY_VERIFY(current() != first);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        QPointer<QQuickItem> second = current();
        QCOMPARE(depth(), 3);

        time.advance(7s); // the first runs out; the second has 3 s left
        // Storing is not finished at once, so the history is read again until the attempt appears.
        // result() blocks until each read is done.
        QTRY_COMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
        // Gives the covered quiz time to disturb the stack, if it were going to.
        QTest::qWait(50);
        QCOMPARE(current(), second.data());
        QCOMPARE(depth(), 3);
        // The quiz on top has not begun to complete: the one below finished without touching it.
        QCOMPARE(stateOf<QuizScreenState>(second)->completionStep(),
                 QuizScreenState::CompletionStep::None);

        // "Cancel" on the second: the first shows its result in its own place.
        click(piece(second, QStringLiteral("cancelButton")));
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        // Home and the result. The second quiz has left, and the first was replaced in its place.
        QCOMPARE(depth(), 2);
        click(piece(current(), QStringLiteral("closeButton")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        // Still one entry: the cancelled quiz has stored none.
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
    }

    // The same, with the second quiz also run out: its result shows first, then the
    // first's, and each "Close" goes one page down.
    void twoQuizzesRunOutOneAboveTheOther()
    {
        // Registered before the start, as both quizzes must share one time source.
        virtualTime = std::make_unique<VirtualTimeSource>();
        VirtualTimeSource &time = *virtualTime;
        QuizScreenState::setTimeSourceForTesting(&time);
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *home = stateOf<HomeScreenState>(current());
        home->startRandomQuiz();
        home->startRandomQuiz();
        QTRY_COMPARE(depth(), 3);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));

        // Both quizzes began before any virtual time had passed, so 11 s exceeds the 10 s question
        // of each in one step.
        time.advance(11s);
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        // One attempt for each quiz, the covered one included.
        QTRY_COMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 2);
        QCOMPARE(depth(), 3);
        click(piece(current(), QStringLiteral("closeButton")));
        // Waits for the depth, because the page below is a result too and its type alone would not
        // show that "Close" had worked.
        QTRY_COMPARE(depth(), 2);
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        click(piece(current(), QStringLiteral("closeButton")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
    }

    // With no quiz to draw, the press ends in a logged warning and leaves page, depth and open
    // drawer as they were.
    void startQuizWithoutQuizzesChangesNothing()
    {
        startAtHome(fixture(QStringLiteral("empty")));
        QQuickItem *home = current();
        openDrawer(home);
        click(drawerEntry(home, QStringLiteral("startQuizEntry")));
        // The warning marks the moment the draw has failed. Without this wait the checks below
        // could pass before anything had happened.
        QTRY_VERIFY(warned(QStringLiteral("drawing a random quiz")));
        QTest::qWait(20);
        QCOMPARE(depth(), 1);
        QCOMPARE(current(), home);
        QVERIFY(drawerOf(home)->property("opened").toBool());
    }

    // About opens over the drawer; "Ok" closes it and leaves the drawer as it was.
    void aboutOverTheDrawer()
    {
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        click(drawerEntry(home, QStringLiteral("aboutEntry")));
        // Searched for below the window and not below the home page, as are the dialog's buttons.
        QObject *dialog = window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        shoot(QStringLiteral("about-dialog"));
        click(window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton")));
        // "visible" turns false when the closing transition is over, later than the press itself.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(drawerOf(home)->property("opened").toBool());
        QCOMPARE(depth(), 1);
        QCOMPARE(current(), home);
    }

    // "Exit" on a desktop ends the application's event loop.
    void exitQuits()
    {
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        QQuickItem *exit = drawerEntry(home, QStringLiteral("exitEntry"));
        // The guard lives on this frame, so it cannot fire into it after the test returns.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // Queued so that the click happens inside exec(). Quitting before the loop has started
        // would have no effect, and exec() would run until the guard ends it.
        QTimer::singleShot(0, this, [exit, this] { click(exit); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // A guard that is still running confirms that the loop was not ended by the time limit.
        QVERIFY(guard.isActive());
    }

    // --- Categories ------------------------------------------------------------------

    void categoryTapOpensExactlyItsQuizzes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("first") << 0 << qint64(1) << QStringList({"Planets", "Matter"});
        QTest::newRow("arabic name") << 1 << qint64(2) << QStringList({QStringLiteral("عواصم")});
        // Quiz 11 exists in two categories; only this category's one is listed.
        QTest::newRow("shared quiz id") << 3 << qint64(4) << QStringList({"Old Kingdoms"});
    }

    // Opens a category by its card, compares the quizzes listed, and goes back to check that the
    // category page was kept as it was.
    void categoryTapOpensExactlyItsQuizzes()
    {
        QFETCH(int, index);
        QFETCH(qint64, categoryId);
        QFETCH(QStringList, titles);
        startAtHome();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *categoryPage = current();
        auto *categoryState = stateOf<QuizCategoryState>(categoryPage);
        QTRY_COMPARE(piecesOf(categoryPage, "categoryListViewItem").size(), 4);
        // Attached once the four cards are there, so the first load is not counted and a signal
        // seen later means a reload.
        QSignalSpy reloads(categoryState, &QuizCategoryState::categoryListChanged);

        const auto items = piecesOf(categoryPage, "categoryListViewItem");
        QStringList names;
        for (QQuickItem *item : items) {
            QVERIFY(accessible(item));
            names << accessible(item)->text(QAccessible::Name);
        }
        // Checks the order before the click, since `index` means a card by its place.
        QCOMPARE(names,
                 QStringList({"Science", QStringLiteral("الجغرافيا"), "Empty shelf", "History"}));

        click(items.at(index));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        // Home, categories and quiz list.
        QCOMPARE(depth(), 3);
        auto *details = stateOf<QuizCategoryDetailsState>(current());
        QCOMPARE(details->category().id, categoryId);
        // The count is waited for, as the quizzes may arrive after the page; the titles are
        // compared after that.
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), titles.size());
        QStringList shown;
        for (QQuickItem *item : piecesOf(current(), "categoryDetailsItemView"))
            shown << piece(item, QStringLiteral("quizTitle"))->property("text").toString();
        QCOMPARE(shown, titles);

        // Back to the same list, not loaded again.
        click(piece(current(), QStringLiteral("backIcon")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The same page object, still with its four cards and with no change signal since the
        // first load.
        QCOMPARE(current(), categoryPage);
        QCOMPARE(piecesOf(categoryPage, "categoryListViewItem").size(), 4);
        QCOMPARE(reloads.size(), 0);
    }

    // The insets in these rows fit the smaller of 500 and (width - 320) / 2. A width of 1200 gives
    // 440, and 800 gives 240, leaving 320 for the list. At 2000 the inset stays 500, and the 1000
    // left hold three cards of 300.
    void categoryCardsWrapInsideTheInsets_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<int>("perLine");
        QTest::newRow("wide") << 2000 << 500.0 << 3;
        QTest::newRow("just wide enough") << 1320 << 500.0 << 1;
        QTest::newRow("default window") << 1200 << 440.0 << 1;
        QTest::newRow("narrowest window") << 800 << 240.0 << 1;
    }

    // Compares the list's edges and then the place of each card, at several window widths.
    void categoryCardsWrapInsideTheInsets()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, inset);
        QFETCH(int, perLine);
        startAtHome();
        window->resize(windowWidth, 600);
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        // Waits for the new width to reach the page; the insets are computed from it.
        QTRY_COMPARE(page->width(), qreal(windowWidth));
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 4);

        QQuickItem *list = piece(page, QStringLiteral("categoryListView"));
        const QRectF listBox = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        QCOMPARE(listBox.left(), inset);
        QCOMPARE(listBox.right(), windowWidth - inset);
        // Wide enough for one card of 300 at each of these widths.
        QVERIFY(listBox.width() >= 320);

        // Cards run left to right, then wrap, with no space between them.
        const auto items = piecesOf(page, "categoryListViewItem");
        // Positions are taken relative to the view's content, so they do not depend on how far it
        // is scrolled.
        auto *contentItem = list->property("contentItem").value<QQuickItem *>();
        for (int i = 0; i < items.size(); ++i) {
            const QPointF at = items.at(i)->mapToItem(contentItem, QPointF(0, 0));
            // With three to a line, cards 0 to 2 stand at 0, 300 and 600, and card 3 is back at 0.
            QCOMPARE(at.x(), 300.0 * (i % perLine));
            QCOMPARE(items.at(i)->width(), 300.0);
            // True for the first card of each line but the first. With three to a line this is
            // card 3, compared with cards 0 to 2.
            if (i % perLine == 0 && i > 0) {
                // A new line starts right below the deepest card of the line above.
                qreal lineBottom = 0;
                // Cards in a line can differ in height, so the lowest bottom edge counts and not
                // that of the card just before.
                for (int j = i - perLine; j < i; ++j)
                    lineBottom = std::max(
                        lineBottom,
                        items.at(j)->mapToItem(contentItem, QPointF(0, items.at(j)->height())).y());
                QCOMPARE(at.y(), lineBottom);
            }
        }
        // The header stays above the list.
        QQuickItem *header = piece(page, QStringLiteral("screenHeader"));
        QVERIFY(header->mapToScene(QPointF(0, header->height())).y() <= listBox.top());
    }

    void categoryListScrollsUnderTheHeader()
    {
        // Twelve categories are more than a window 600 high can show, which gives the list
        // something to scroll.
        startAtHome(fixture(QStringLiteral("many")));
        window->resize(800, 600);
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 12);
        QQuickItem *list = piece(page, QStringLiteral("categoryListView"));
        // Makes sure that the content really is higher than the view; otherwise the scroll check
        // below would have no meaning.
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        QQuickItem *header = piece(page, QStringLiteral("screenHeader"));
        // Noted before the scroll, to show afterwards that the header did not move with the cards.
        const qreal headerY = header->mapToScene({0, 0}).y();

        // Tab to the last card: the list scrolls to it and the header stays put.
        QQuickItem *last = piecesOf(page, "categoryListViewItem").constLast();
        // Gives the card focus for the same reason a Tab press would, without stepping through all
        // the cards before it.
        last->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->property("contentY").toReal() > 0);
        const QRectF lastBox = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        // Being scrolled is not enough: the focused card must end inside the window.
        QVERIFY(lastBox.bottom() <= window->height() + 0.5);
        QCOMPARE(header->mapToScene({0, 0}).y(), headerY);
    }

    // --- Quiz list -------------------------------------------------------------------

    void quizListItemsCarryTheBadge()
    {
        startAtHome();
        Category science{1, QStringLiteral("Science"), QString()};
        // Opens the quiz list directly with its category as the argument, without passing through
        // the category page.
        navigator->push(QStringLiteral("/categoryDetails"), QVariant::fromValue(science));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "categoryDetailsItemView").size(), 2);
        QQuickItem *list = piece(page, QStringLiteral("categoryDetailsView"));
        // Checks width, badge position, badge colour and badge text on each card.
        for (QQuickItem *item : piecesOf(page, "categoryDetailsItemView")) {
            QCOMPARE(item->width(), list->width());
            QQuickItem *badge = piece(item, QStringLiteral("categoryDetailsItemBadge"));
            QVERIFY(badge);
            QCOMPARE(badge->position(), QPointF(0, 0));
            QCOMPARE(badge->width(), 150.0);
            QCOMPARE(badge->property("color").value<QColor>(), QColor(0xFF58C058));
            QStringList texts;
            // Collects the texts of all items in the badge, so a second text appearing there would
            // fail as well.
            for (QQuickItem *child : badge->findChildren<QQuickItem *>())
                if (child->property("text").isValid())
                    texts << child->property("text").toString();
            QCOMPARE(texts, QStringList({QStringLiteral("٣٠ سؤال")}));
        }
        // "Planets" has two questions and "Matter" one: the badge says thirty on both.
        const auto items = piecesOf(page, "categoryDetailsItemView");
        QCOMPARE(accessible(items.at(0))->text(QAccessible::Name), QStringLiteral("Planets"));
        QCOMPARE(accessible(items.at(1))->text(QAccessible::Description),
                 QStringLiteral("Solids, liquids and gases"));
        // 20 free below each card.
        const qreal gap = items.at(1)->mapToScene({0, 0}).y() -
                          items.at(0)->mapToScene(QPointF(0, items.at(0)->height())).y();
        QCOMPARE(gap, 20.0);
    }

    // Each card's text column takes the width of its longer line, measured
    // without going round through the wrapped texts (the shipped Arabic titles
    // did, at fractional widths).
    void shippedQuizCardsLayOutInOnePass()
    {
        // Uses the data compiled into the app's resources, since the small test folders lack the
        // titles this test is about.
        startApp(QStringLiteral(":/"));
        // Takes the splash screen's place at once and does not wait for its timer.
        navigator->replaceWith(
            RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("HomeScreen.qml"))));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // At least two cards are needed, because the second one is clicked next.
        QTRY_VERIFY(piecesOf(current(), "categoryListViewItem").size() > 1);
        click(piecesOf(current(), "categoryListViewItem").at(1));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_VERIFY(piecesOf(current(), "categoryDetailsItemView").size() >= 3);
        // Both sizes are tried on the same open page, so the cards have to lay themselves out
        // again.
        for (const QSize size : {QSize(1200, 900), QSize(800, 600)}) {
            window->resize(size);
            QTRY_COMPARE(current()->size(), QSizeF(size));
            QTest::qWait(100);
            // The QML engine reports a binding that depends on itself as a "Binding loop" warning.
            // Warnings gather from the start of the test, so one raised at the first size or on an
            // earlier page counts too. All of them are printed on failure.
            QVERIFY2(!warned(QStringLiteral("Binding loop")),
                     qPrintable(warnings->warnings().join(u'\n')));
        }
    }

    // Opens the second card and checks by id that the quiz screen received that quiz and not the
    // first one.
    void quizTapOpensThatQuiz()
    {
        startAtHome();
        Category science{1, QStringLiteral("Science"), QString()};
        navigator->push(QStringLiteral("/categoryDetails"), QVariant::fromValue(science));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), 2);
        click(piecesOf(current(), "categoryDetailsItemView").at(1));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        QCOMPARE(quizState->property("quiz").value<Quiz>().id, 12);
        // Home, quiz list and quiz; the category page was skipped by the direct push.
        QCOMPARE(depth(), 3);
    }

    // --- Empty and failed loads ---------------------------------------------------------

    void emptyListsShowOnlyTheHeader_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("message");
        QTest::newRow("no categories") << "empty"
                                       << "/quizCategory"
                                       << "categoryListView"
                                       << "categoryListViewItem"
                                       << ""
                                       << "";
        QTest::newRow("category without quizzes") << "standard"
                                                  << "/categoryDetails"
                                                  << "categoryDetailsView"
                                                  << "categoryDetailsItemView"
                                                  << ""
                                                  << "";
        QTest::newRow("no history") << "standard"
                                    << "/quizHistory"
                                    << "quizHistoryView"
                                    << "quizHistoryViewItem"
                                    << ""
                                    << "";
        // This file is not valid JSON, and the message says where parsing stopped.
        QTest::newRow("unreadable categories")
            << "broken"
            << "/quizCategory"
            << "categoryListView"
            << "categoryListViewItem"
            << "loading the categories"
            << "assets/data/category.json: not valid JSON: incomplete JSON at line 2, column 1";
        // This file parses, but a field has the wrong type. The message names the path to it, here
        // the id of the first quiz in the list.
        QTest::newRow("unreadable quizzes")
            << "broken"
            << "/categoryDetails"
            << "categoryDetailsView"
            << "categoryDetailsItemView"
            << "loading the quizzes"
            << R"(assets/data/quiz.json: [0].id: expected an integer, found the string "x")";
    }

    // Compares all the visible text on the page with what is expected, so leftovers such as a
    // stray label or an empty card would be found.
    void emptyListsShowOnlyTheHeader()
    {
        QFETCH(QString, data);
        QFETCH(QString, route);
        QFETCH(QString, list);
        QFETCH(QString, item);
        QFETCH(QString, warning);
        QFETCH(QString, message);
        startAtHome(fixture(data));
        // Attached before the push, which it therefore counts. The total of 1 at the end shows
        // that an empty or failed load requested no further push.
        QSignalSpy anyChange(navigator, &Navigator::pushRequested);
        // Passed along with every route in the table, although it is the quiz list that is opened
        // for a category.
        Category empty{3, QStringLiteral("Empty shelf"), QString()};
        navigator->push(route, QVariant::fromValue(empty));
        EXPECT_PAGE(route == "/quizCategory"      ? "QuizCategoryScreen"
                    : route == "/categoryDetails" ? "QuizCategoryDetailsScreen"
                                                  : "QuizHistoryScreen");
        QQuickItem *page = current();
        // A failing load announces itself by its warning. An empty one gives no sign to wait for,
        // so a fixed pause has to do.
        if (!warning.isEmpty())
            QTRY_VERIFY(warned(warning));
        else
            QTest::qWait(100); // time for the load to complete
        QVERIFY(piece(page, list));
        QCOMPARE(piecesOf(page, item).size(), 0);

        // Nothing on screen but the header's title, and after a failed load the
        // store's message in the list's place.
        QStringList texts;
        // An item without a text property yields an empty string here and is skipped, as are
        // hidden items.
        for (QQuickItem *child : page->findChildren<QQuickItem *>())
            if (child->isVisible() && !child->property("text").toString().isEmpty())
                texts << child->property("text").toString();
        // The title is read from the header itself, so the test does not repeat the wording for
        // each page.
        QStringList expected{
            piece(page, QStringLiteral("screenHeader"))->property("title").toString()};
        if (!message.isEmpty()) {
            expected << message;
            shoot(route == "/quizCategory" ? QStringLiteral("categories-load-error")
                                           : QStringLiteral("quizzes-load-error"));
        }
        // The order is compared as well: the title first, then the message.
        QCOMPARE(texts, expected);
        QCOMPARE(anyChange.size(), 1);
    }

    // --- History ------------------------------------------------------------------------

    void dateText_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("single digits")
            << localTime(2024, 3, 7, 9, 5) << QStringLiteral("Date: 2024-3-7 9:5");
        QTest::newRow("midnight, first of January")
            << localTime(2025, 1, 1, 0, 0) << QStringLiteral("Date: 2025-1-1 0:0");
        QTest::newRow("two digits everywhere")
            << localTime(2023, 12, 31, 23, 59) << QStringLiteral("Date: 2023-12-31 23:59");
    }

    // Checks the line for a fresh entry and for the same entry after a round trip through JSON,
    // which must not shift or lose the date.
    void dateText()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        const QuizHistory written = entry(1, 1, QStringLiteral("x"), date);
        QCOMPARE(QuizHistoryScreenState::dateText(written), text);
        // The same line for the entry as stored and read back.
        const auto readBack = support::readRecord<QuizHistory>(written.toJson());
        QCOMPARE(QuizHistoryScreenState::dateText(readBack), text);
    }

    // Stores three entries from oldest to newest and expects them in reverse, with every text line
    // of each entry compared.
    void historyListsEntriesNewestFirst()
    {
        startAtHome();
        // The middle entry has no title, for which the screen is expected to show "Question".
        saveHistory({entry(11, 1, QStringLiteral("Planets"), localTime(2023, 12, 31, 23, 59)),
                     entry(12, 1, QString(), localTime(2024, 3, 7, 9, 5)),
                     entry(21, 2, QStringLiteral("عواصم"), localTime(2025, 1, 1, 0, 0))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "quizHistoryViewItem").size(), 3);

        // The parts of a row that differ between entries; score and time are the same for all.
        struct Expected {
            QString title;
            QString date;
        };
        const QList<Expected> expected = {
            {QStringLiteral("عواصم"), QStringLiteral("Date: 2025-1-1 0:0")},
            {QStringLiteral("Question"), QStringLiteral("Date: 2024-3-7 9:5")},
            {QStringLiteral("Planets"), QStringLiteral("Date: 2023-12-31 23:59")},
        };
        // Position i on the page is compared with position i in the expected list, so the order is
        // checked together with the texts.
        const auto items = piecesOf(page, "quizHistoryViewItem");
        for (int i = 0; i < items.size(); ++i) {
            QQuickItem *item = items.at(i);
            // Searches inside the one card, because each card has pieces with these same names.
            auto text = [&](const char *name) {
                return piece(item, QString::fromLatin1(name))->property("text").toString();
            };
            QCOMPARE(text("entryTitle"), expected.at(i).title);
            QCOMPARE(text("entryScore"), QStringLiteral("Score: 1.0/2"));
            QCOMPARE(text("entryTime"), QStringLiteral("Time Taken: 00:00:07"));
            QCOMPARE(text("entryDate"), expected.at(i).date);
            QCOMPARE(accessible(item)->role(), QAccessible::ListItem);
            // The accessible name follows the title shown, including the "Question" that stands in
            // for a missing one.
            QCOMPARE(accessible(item)->text(QAccessible::Name), expected.at(i).title);
        }
        // Inset by 10 on both sides.
        const QRectF first =
            items.at(0)->mapRectToScene(QRectF(0, 0, items.at(0)->width(), items.at(0)->height()));
        QCOMPARE(first.left(), 10.0);
        QCOMPARE(first.right(), window->width() - 10.0);
    }

    // The second row uses a quiz id that exists in two categories, so the id alone would not be
    // enough to find the right quiz.
    void startAgainReplacesTheHistoryScreen_data()
    {
        QTest::addColumn<qint64>("quizId");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QString>("title");
        QTest::newRow("quiz 12") << qint64(12) << qint64(1) << "Matter";
        // Quiz 11 of category 4, not quiz 11 of category 1.
        QTest::newRow("id shared across categories") << qint64(11) << qint64(4) << "Old Kingdoms";
    }

    // "Start Again" must open the quiz that the entry names by quiz id and category id, in the
    // history screen's place.
    void startAgainReplacesTheHistoryScreen()
    {
        QFETCH(qint64, quizId);
        QFETCH(qint64, categoryId);
        QFETCH(QString, title);
        startAtHome();
        saveHistory({entry(quizId, categoryId, title, localTime(2024, 3, 7, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        // Guarded, since the page is deleted once it has been replaced. The name hides the member
        // that holds the stored history.
        QPointer<QQuickItem> history = current();
        QTRY_COMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);

        click(piece(history, QStringLiteral("startAgainButton")));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        // Home and the quiz. A push would have made it 3 and kept the history page alive.
        QCOMPARE(depth(), 2);
        QTRY_VERIFY(history.isNull());
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        const Quiz quiz = quizState->property("quiz").value<Quiz>();
        QCOMPARE(quiz.id, quizId);
        // Checked besides the id, as this is what separates the two quizzes numbered 11.
        QCOMPARE(quiz.categoryId, categoryId);
        QCOMPARE(quiz.title, title);
    }

    void startAgainOnAMissingQuizChangesNothing()
    {
        startAtHome();
        // Quiz 99 is not in the data, so the entry refers to a quiz that cannot be found.
        saveHistory({entry(99, 1, QStringLiteral("Gone"), localTime(2024, 3, 7, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *history = current();
        QTRY_COMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);
        // Counts requests and not just finished page changes, so even a request that came to
        // nothing would show.
        QSignalSpy requests(navigator, &Navigator::replaceRequested);

        click(piece(history, QStringLiteral("startAgainButton")));
        // Waits until the search has failed; before that, an unchanged page would prove nothing.
        QTRY_VERIFY(warned(QStringLiteral("finding the quiz")));
        QTest::qWait(20);
        QCOMPARE(requests.size(), 0);
        QCOMPARE(depth(), 2);
        QCOMPARE(current(), history);
        QCOMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);
    }

    // --- Keyboard and assistive technology -----------------------------------------------

    // The back icon, however pressed, goes back through the page's one guarded way back:
    // two presses while the pop runs take one page away, not the one below as well.
    void backIconPopsOnlyItsOwnPage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap") << "tap";
        QTest::newRow("Space") << "Space";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("accessibility press") << "press";
    }

    // Presses the icon twice in a row without waiting for the first pop to finish.
    void backIconPopsOnlyItsOwnPage()
    {
        QFETCH(QString, how);
        startAtHome();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *categories = current();
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        // Two pages above home, so a second pop would be visible: it would leave depth 1 instead
        // of 2.
        QCOMPARE(depth(), 3);
        QQuickItem *icon = piece(current(), QStringLiteral("backIcon"));
        QVERIFY(icon);
        // The second press is sent while the first pop is still under way. The icon is used again,
        // so the loop must not wait for its page to go.
        for (int press = 0; press < 2; ++press) {
            if (how == "tap") {
                click(icon);
            } else if (how == "press") {
                support::pressAccessibly(icon);
            } else {
                // Key presses go to the item with the focus, so the icon is given it first.
                icon->forceActiveFocus();
                QTest::keyClick(window, how == "Space" ? Qt::Key_Space : Qt::Key_Return);
            }
        }
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // A late second pop would have time to show up here.
        QTest::qWait(50);
        QCOMPARE(depth(), 2);
        QCOMPARE(current(), categories);
    }

    // The error page has no control, but the back keys leave it when a page lies below.
    void errorPageLeavesByTheBackKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Back") << int(Qt::Key_Back) << 0;
    }

    // Tries the same key in two situations: with home below, where it goes back, and with the
    // error page alone, where it does nothing.
    void errorPageLeavesByTheBackKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        startAtHome();
        QQuickItem *home = current();
        navigator->push(QStringLiteral("/nowhere"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QCOMPARE(depth(), 2);
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(current(), home);
        QCOMPARE(depth(), 1);

        // Alone on the stack, it stays: there is nothing to go back to.
        navigator->replace(QStringLiteral("/nowhere"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Nothing is expected to happen, so there is no condition to wait for, just a short pause.
        QTest::qWait(50);
        QCOMPARE(typeOf(current()), QStringLiteral("ErrorPage"));
        QCOMPARE(depth(), 1);
    }

    // Three screens with two keys each make six rows. addRow() formats the name, so each row can
    // be told apart in the results.
    void backKeys_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char *route : {"/quizCategory", "/categoryDetails", "/quizHistory"}) {
            QTest::addRow("%s Escape", route) << route << int(Qt::Key_Escape) << 0;
            QTest::addRow("%s Alt+Left", route)
                << route << int(Qt::Key_Left) << int(Qt::AltModifier);
        }
    }

    // Opens the screen, leaves it by the key, and sends the same key again on the home screen.
    void backKeys()
    {
        QFETCH(QString, route);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        startAtHome();
        QQuickItem *home = current();
        Category science{1, QStringLiteral("Science"), QString()};
        navigator->push(route, QVariant::fromValue(science));
        // The page type differs from row to row, so the wait is for a page other than home that
        // has settled.
        QTRY_VERIFY(current() != home);
        QTRY_VERIFY(settled());
        QCOMPARE(depth(), 2);
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        // The home screen has no way back: the keys do nothing there.
        QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(20);
        QCOMPARE(depth(), 1);
        QCOMPARE(current(), home);
    }

    // Follows the focus through the three buttons. It ends on the history button, which is why
    // Return then opens the history.
    void tabAndEnterOnHome()
    {
        startAtHome();
        QQuickItem *home = current();
        const QStringList order = {"categoriesTextButton", "examsButton", "historyButton"};
        for (const QString &name : order) {
            QTest::keyClick(window, Qt::Key_Tab);
            // Checked after every Tab, so a failure shows at which button the order broke.
            QTRY_COMPARE(window->activeFocusItem(), piece(home, name));
        }
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_PAGE(QStringLiteral("HomeScreen"));

        // Space on the flat button.
        piece(home, QStringLiteral("categoriesTextButton"))->forceActiveFocus(Qt::TabFocusReason);
        // Return was tried on the history button; this covers Space, on another button.
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
    }

    // Works the drawer without a pointer: F10 opens it, the arrow keys and Tab move between
    // entries, Escape closes it and Return follows an entry.
    void keyboardDrawer()
    {
        startAtHome();
        QQuickItem *home = current();
        QObject *drawer = drawerOf(home);
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        // The arrow keys below count from the first entry, so the focus has to be there before
        // they are sent.
        QTRY_COMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("homeEntry")));
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        // Two steps down from "homeEntry" pass over "startQuizEntry" to the third entry.
        QCOMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("categoryEntry")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("historyEntry")));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
        // The home state must agree with what is seen; a drawer still marked as open would come
        // back when the page is next uncovered.
        QVERIFY(!stateOf<HomeScreenState>(home)->drawerOpen());

        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        // The same two steps reach the category entry again, because reopening puts the focus back
        // on the first one.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The category screen takes the keys now, and Escape leads back to the open drawer.
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QTRY_VERIFY(drawer->property("opened").toBool());
    }

    // Tabs over the back icon and the cards, goes back two, and opens a category and then a quiz
    // from the keyboard.
    void tabThroughListItems()
    {
        startAtHome();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 4);
        const auto cards = piecesOf(page, "categoryListViewItem");

        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(window->activeFocusItem(), piece(page, QStringLiteral("backIcon")));
        for (QQuickItem *card : cards) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(window->activeFocusItem(), card);
        }
        QTest::keyClick(window, Qt::Key_Backtab);
        QTest::keyClick(window, Qt::Key_Backtab);
        // The focus was on the last of four cards, so two steps back lead from index 3 to index 1.
        QCOMPARE(window->activeFocusItem(), cards.at(1));
        // The Enter key of the number pad, which Qt reports separately from Return.
        QTest::keyClick(window, Qt::Key_Enter);
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        // The second card belongs to category 2, which shows that the focused card was opened.
        QCOMPARE(stateOf<QuizCategoryDetailsState>(current())->category().id, 2);

        QQuickItem *details = current();
        QTRY_COMPARE(piecesOf(details, "categoryDetailsItemView").size(), 1);
        // The first Tab reaches the back icon and the second the single quiz card.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), piecesOf(details, "categoryDetailsItemView").at(0));
        // Watches the request itself, so the test can look at the route without waiting for the
        // quiz page to open.
        QSignalSpy pushes(navigator, &Navigator::pushRequested);
        QTest::keyClick(window, Qt::Key_Space);
        // Compared at once, with no wait: the key press is expected to send the request directly.
        QCOMPARE(pushes.size(), 1);
        // The first argument of the first signal caught, which carries the page address and the
        // properties for the new page.
        const Route route = pushes.at(0).at(0).value<Route>();
        QCOMPARE(route.page, RouteGenerator::screenUrl(QStringLiteral("QuizScreen.qml")));
        QCOMPARE(route.properties.value(QStringLiteral("quiz")).value<Quiz>().id, 21);
    }

    // Reaches each "Start Again" button by Tab and uses the second one, so a button tied to the
    // wrong entry would open the wrong quiz.
    void tabToStartAgain()
    {
        startAtHome();
        // "Planets" is saved last and so listed first. The second button therefore belongs to
        // "Matter", which is quiz 12.
        saveHistory({entry(12, 1, QStringLiteral("Matter"), localTime(2024, 3, 7, 9, 5)),
                     entry(11, 1, QStringLiteral("Planets"), localTime(2024, 3, 8, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "quizHistoryViewItem").size(), 2);
        const auto buttons = piecesOf(page, "startAgainButton");
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(window->activeFocusItem(), piece(page, QStringLiteral("backIcon")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), buttons.at(0));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), buttons.at(1));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        QCOMPARE(quizState->property("quiz").value<Quiz>().id, 12);
    }

    // A long history: Tab goes from entry to entry in list order, also after the
    // list has been scrolled away and back, and brings the focused entry into view.
    void tabThroughALongHistory()
    {
        startAtHome();
        QList<QuizHistory> entries;
        // One minute apart, so their order by time is clear: attempt 0 is the oldest and attempt
        // 39 the newest.
        for (int i = 0; i < 40; ++i)
            entries << entry(12, 1, QStringLiteral("Attempt %1").arg(i),
                             localTime(2024, 1, 1, 0, 0).addSecs(60 * i));
        saveHistory(entries);
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        auto *state = stateOf<QuizHistoryScreenState>(page);
        // Counts the entries in the state and not the items on the page, since a list view need
        // not create an item for an entry far out of view.
        QTRY_COMPARE(state->quizHistoryList().size(), 40);
        QQuickItem *list = piece(page, QStringLiteral("quizHistoryView"));
        // Makes sure there is much to scroll; with a short list the test would pass without
        // showing anything.
        QTRY_VERIFY(list->property("contentHeight").toReal() > 4 * list->height());
        // Away to the end and back.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(50);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTest::qWait(50);

        // Starts from the icon, so the first Tab is expected to land on the first entry.
        piece(page, QStringLiteral("backIcon"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), QStringLiteral("startAgainButton"));
            // The focused button belongs to entry i and is in view.
            QQuickItem *card = focused;
            while (card && card->objectName() != QStringLiteral("quizHistoryViewItem"))
                card = card->parentItem();
            QVERIFY(card);
            // The newest comes first: the first Tab, with i = 0, must reach attempt 39, and the
            // last, with i = 39, attempt 0.
            QCOMPARE(piece(card, QStringLiteral("entryTitle"))->property("text").toString(),
                     QStringLiteral("Attempt %1").arg(39 - i));
            const QRectF box =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            // In view means between the top of the list and the bottom of the window, again with
            // half a pixel allowed for rounding.
            QVERIFY2(box.top() >= list->mapToScene({0, 0}).y() - 0.5 &&
                         box.bottom() <= window->height() + 0.5,
                     qPrintable(QStringLiteral("entry %1 out of view").arg(i)));
        }
        // Shift+Tab walks back.
        QTest::keyClick(window, Qt::Key_Backtab);
        QQuickItem *card = window->activeFocusItem();
        while (card && card->objectName() != QStringLiteral("quizHistoryViewItem"))
            card = card->parentItem();
        QVERIFY(card);
        // The focus was on the last entry, attempt 0, so one step back is attempt 1.
        QCOMPARE(piece(card, QStringLiteral("entryTitle"))->property("text").toString(),
                 QStringLiteral("Attempt 1"));
    }

    // Every button and list item answers a press from the accessibility interface.
    void accessiblePresses()
    {
        startAtHome();
        // Saved ahead of time, so that the history screen opened later has a "Start Again" button
        // to press.
        saveHistory({entry(12, 1, QStringLiteral("Matter"), localTime(2024, 3, 7, 9, 5))});
        // Role, name and offered actions are checked first and the press follows, so a wrong label
        // is caught even if the right page would open.
        auto press = [](QQuickItem *item, QAccessible::Role role, const QString &name) {
            QAccessibleInterface *iface = accessible(item);
            QVERIFY(iface);
            QCOMPARE(iface->role(), role);
            QCOMPARE(iface->text(QAccessible::Name), name);
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
        };

        press(piece(current(), QStringLiteral("examsButton")), QAccessible::Button,
              QStringLiteral("الامتحانات"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryListViewItem").size(), 4);
        press(piecesOf(current(), "categoryListViewItem").at(0), QAccessible::Button,
              QStringLiteral("Science"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), 2);
        press(piecesOf(current(), "categoryDetailsItemView").at(0), QAccessible::Button,
              QStringLiteral("Planets"));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        // Home, categories, quiz list and quiz.
        QCOMPARE(depth(), 4);

        // Brings a home page to the top without going back page by page.
        navigator->replace(QStringLiteral("/home"));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        press(piece(current(), QStringLiteral("categoriesTextButton")), QAccessible::Button,
              QStringLiteral("المحاور"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        navigator->pop();
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        press(piece(current(), QStringLiteral("historyButton")), QAccessible::Button,
              QStringLiteral("Quiz History"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 1);
        press(piece(current(), QStringLiteral("startAgainButton")), QAccessible::Button,
              QStringLiteral("Start Again"));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));

        // A drawer entry, pressed without a pointer.
        navigator->replace(QStringLiteral("/home"));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QQuickItem *home = current();
        openDrawer(home);
        // Drawer entries are list items to assistive technology, while the cards and buttons above
        // are buttons.
        press(drawerEntry(home, QStringLiteral("historyEntry")), QAccessible::ListItem,
              QStringLiteral("Quiz History"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
    }

    // --- The whole road ------------------------------------------------------------------

    void wholeRoad()
    {
        // Outlives the quiz screens, which the engine's reset in cleanup() ends.
        virtualTime = std::make_unique<VirtualTimeSource>();
        VirtualTimeSource &time = *virtualTime;
        QuizScreenState::setTimeSourceForTesting(&time);
        // Used in place of startAtHome(), so that the splash screen can be seen before it goes.
        startApp(fixture(QStringLiteral("standard")));
        QCOMPARE(typeOf(current()), QStringLiteral("SplashScreen"));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));

        click(piece(current(), QStringLiteral("categoriesTextButton")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryListViewItem").size(), 4);
        click(piecesOf(current(), "categoryListViewItem").at(0));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        // Held to the end, where "Close" has to lead back to this very page.
        QQuickItem *quizList = current();
        QTRY_COMPARE(piecesOf(quizList, "categoryDetailsItemView").size(), 2);

        // Plays "Planets" to the end, answering every question with its first option.
        auto playToTheEnd = [&] {
            EXPECT_PAGE(QStringLiteral("QuizScreen"));
            // The result replaces the quiz page, which may then be deleted with its state. Guarded
            // pointers let the loop notice that.
            QPointer<QQuickItem> quizPage = current();
            QPointer<QObject> quizState =
                quizPage->findChild<QObject *>(QStringLiteral("quizScreenState"));
            for (int question = 0; question < 2; ++question) {
                // A new page may not have its question yet, and an empty text would spoil the
                // comparison that ends the stepping below.
                QTRY_VERIFY(!quizState->property("questionText").toString().isEmpty());
                const QString asked = quizState->property("questionText").toString();
                // The options of a new question are placed at the next polish.
                QTRY_VERIFY(piece(quizPage, QStringLiteral("option1"))->y() >
                            piece(quizPage, QStringLiteral("option0"))->y());
                click(piece(quizPage, QStringLiteral("option0")));
                // Waits for the answer to be taken up, so that "Next" does not move on without it.
                QTRY_COMPARE(quizState->property("selectedOption").toInt(), 0);
                click(piece(quizPage, QStringLiteral("nextButton")));
                // The engine moves on at its next tick.
                for (int step = 0; step < 20 && quizState &&
                                   quizState->property("questionText").toString() == asked;
                     ++step)
                    time.advance(100ms);
            }
            // The stepping gives up after 20 steps of 100 ms, or 2 s of virtual time, so this
            // check decides whether the quiz has ended.
            QTRY_COMPARE(typeOf(current()), QStringLiteral("QuizResultScreen"));
            QTRY_VERIFY(settled());
        };
        click(piecesOf(quizList, "categoryDetailsItemView").at(0));
        playToTheEnd();
        // Checks that fail inside the lambda leave the lambda alone; the test itself has to stop
        // here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(depth(), 4);

        click(piece(current(), QStringLiteral("historyButton")));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        // The result replaced the quiz and the history replaced the result, so the depth has
        // stayed at four.
        QCOMPARE(depth(), 4);
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 1);
        QQuickItem *top = piecesOf(current(), "quizHistoryViewItem").at(0);
        QCOMPARE(piece(top, QStringLiteral("entryTitle"))->property("text").toString(),
                 QStringLiteral("Planets"));
        // "Planets" has two questions and the first option was right in both.
        QCOMPARE(piece(top, QStringLiteral("entryScore"))->property("text").toString(),
                 QStringLiteral("Score: 2.0/2"));
        const QDateTime now = QDateTime::currentDateTime();
        // The trailing space ends the day, so the 1st does not match the 12th. Hours and minutes
        // are not compared.
        QVERIFY(piece(top, QStringLiteral("entryDate"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Date: %1-%2-%3 ")
                                    .arg(now.date().year())
                                    .arg(now.date().month())
                                    .arg(now.date().day())));

        // Start Again, played through: "Close" leads to the screen below the history.
        click(piece(top, QStringLiteral("startAgainButton")));
        playToTheEnd();
        if (QTest::currentTestFailed())
            return;
        click(piece(current(), QStringLiteral("closeButton")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QCOMPARE(current(), quizList);
        // Home, categories and quiz list: "Close" has taken the result away and nothing else.
        QCOMPARE(depth(), 3);

        // The history now holds both attempts, the newest on top.
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 2);
    }

    // Every screen as a person sees it, on the real data and pictures (when
    // BRAINHOP_BROWSE_SHOTS names a folder).
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("BRAINHOP_BROWSE_SHOTS"))
            QSKIP("BRAINHOP_BROWSE_SHOTS is not set");
        // The normal delay keeps the splash screen up long enough for its picture.
        SplashScreenState::setDelay(SplashScreenState::defaultDelay);
        startApp(QStringLiteral(":/"));
        window->resize(1200, 900);
        QTRY_COMPARE(current()->size(), QSizeF(1200, 900));
        // The pauses before pictures are fixed, because a finished look has no single property to
        // wait for.
        QTest::qWait(300);
        shoot(QStringLiteral("splash"));
        navigator->replaceWith(
            RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("HomeScreen.qml"))));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QTest::qWait(300);
        shoot(QStringLiteral("home"));
        // Two Tabs put the focus on the second button, so the picture shows the focus mark.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::qWait(100);
        shoot(QStringLiteral("home-keyboard-focus"));
        openDrawer(current());
        QTest::qWait(300);
        shoot(QStringLiteral("drawer-open"));
        click(drawerEntry(current(), QStringLiteral("aboutEntry")));
        QTest::qWait(400);
        shoot(QStringLiteral("about-dialog"));
        click(window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton")));
        QTest::qWait(300);
        // The drawer is still open behind the closed dialog, so its entry can be clicked straight
        // away.
        click(drawerEntry(current(), QStringLiteral("categoryEntry")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryListViewItem").size(), 4);
        QTest::qWait(300);
        shoot(QStringLiteral("categories"));
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::qWait(100);
        shoot(QStringLiteral("categories-keyboard-focus"));
        click(piecesOf(current(), "categoryListViewItem").at(1));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_VERIFY(piecesOf(current(), "categoryDetailsItemView").size() >= 3);
        QTest::qWait(300);
        shoot(QStringLiteral("quiz-list"));

        saveHistory({entry(101, 1, QStringLiteral("Solar System"), localTime(2024, 3, 7, 9, 5)),
                     entry(201, 2, QStringLiteral("عواصم عربية"), localTime(2024, 11, 21, 17, 42)),
                     entry(302, 3, QString(), localTime(2025, 1, 1, 0, 0))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 3);
        QTest::qWait(300);
        shoot(QStringLiteral("history"));

        // From here on the pages already on the stack are shown at the smaller size, one after
        // each pop.
        window->resize(800, 600);
        QTest::qWait(300);
        shoot(QStringLiteral("history-800x600"));
        navigator->pop();
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTest::qWait(300);
        shoot(QStringLiteral("quiz-list-800x600"));
        navigator->pop();
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QTest::qWait(300);
        shoot(QStringLiteral("categories-800x600"));
        navigator->pop();
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QTest::qWait(300);
        shoot(QStringLiteral("home-800x600"));

        window->resize(1200, 900);
        // This route names no screen, so the navigator shows the error page.
        navigator->push(QStringLiteral("/no-such-screen"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QTest::qWait(300);
        shoot(QStringLiteral("error-page"));
    }
};

// Provides main(), which creates the GUI application and runs the tests. The .moc file below holds
// the meta-object code of the class, needed because it is declared in a source file.
QTEST_MAIN(TestBrowseScreens)
#include "tst_browse_screens.moc"
