/*
 * Drives the home page and its drawer in a real Qt Quick window and checks which pages end up on
 * the navigation stack. A test calls startAtHome() before it touches the window, naming a fixture
 * folder where the content matters, then acts by click, key or a call on the page's state object.
 * EXPECT_PAGE names the page type that must be on top, while depth() and current() tell a pushed
 * page from a replaced one. Tests that let quizzes run out take the virtual clock before the app
 * starts, then move it by hand, so no test waits out a quiz in real time.
 */
#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "screens/home_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "support/browse_fixture.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <utility>

// A statically linked QML plugin registers its types only if something refers to it. This macro
// makes that reference; without it the linker may drop the plugin, and its QML types would not be
// found at run time.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using support::typeOf;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it supplies the rows for the slot of the same name, which then runs once per row.
class TestHomeScreen : public support::BrowseTest {
    Q_OBJECT

public:
    TestHomeScreen() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    // A row holds the button's object name, the accessible name it must carry and the page type
    // its click must open. Two buttons lead to the same page type, so it is the label that tells
    // those rows apart.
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

    // Checks the name that a screen reader gets before it clicks. The item `home` may still be
    // used after the click because the new page is pushed over it: depth 2 is home plus that page.
    void homeButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QString, opens);
        startAtHome();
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

    // The two heights fall on either side of the test's 900 pixel condition, so one row demands
    // the picture at full size and the other lets it shrink.
    void homeLayoutKeepsEveryButtonInView_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("1200x900") << QSize(1200, 900);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    void homeLayoutKeepsEveryButtonInView()
    {
        QFETCH(QSize, windowSize);
        startAtHome();
        window->resize(windowSize);
        // The page takes its new height some time after resize() returns. Measuring before that
        // would read the positions of the old layout.
        QTRY_COMPARE(current()->height(), qreal(windowSize.height()));
        QQuickItem *home = current();
        const QStringList order = {"homePicture", "categoriesTextButton", "examsButton",
                                   "historyButton"};
        qreal previousBottom = 30; // the gap above the picture
        // Goes down the page in visual order, and each item must begin no higher than the one
        // before it ended. A picture from 30 to 430, for example, needs the next button's top at
        // 429.5 or lower down. The half pixel allows for fractional positions.
        for (const QString &name : order) {
            QQuickItem *item = piece(home, name);
            QVERIFY(item);
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(box.top() >= previousBottom - 0.5, qPrintable(name));
            QVERIFY2(box.bottom() <= windowSize.height() + 0.5, qPrintable(name));
            // The items are centred across the window, so the middle must round to 600 in the 1200
            // wide window and to 400 in the 800 wide one.
            QCOMPARE(qRound(box.center().x()), windowSize.width() / 2);
            previousBottom = box.bottom();
        }
        QQuickItem *picture = piece(home, QStringLiteral("homePicture"));
        // 450 x 400 is an upper bound at both window sizes and becomes the exact size once the
        // window is at least 900 high.
        QVERIFY(picture->width() <= 450 && picture->height() <= 400);
        if (windowSize.height() >= 900)
            QCOMPARE(picture->size(), QSizeF(450, 400));
    }

    void drawerHoldsItsEntriesInOrder()
    {
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        QObject *drawer = drawerOf(home);
        QCOMPARE(drawer->property("edge").toInt(), int(Qt::LeftEdge));

        auto *header = drawer->findChild<QQuickItem *>(QStringLiteral("drawerHeader"));
        QVERIFY(header);
        // QColor ignores the top byte of a plain number and makes the colour opaque, so this
        // expects red 0xB1 and green and blue 0x22.
        QCOMPARE(header->property("color").value<QColor>(), QColor(0xFFB12222));
        // Gathers the text of whatever item in the header has a text property. An extra label or a
        // changed order makes the list differ, not just a missing text.
        QStringList headerTexts;
        for (QQuickItem *item : header->findChildren<QQuickItem *>())
            if (item->property("text").isValid())
                headerTexts << item->property("text").toString();
        QCOMPARE(headerTexts, QStringList({"Brainhop", "Version: 1.00"}));

        // Top to bottom: header, five entries, divider, two entries.
        const QStringList names = {"drawerHeader",  "homeEntry",    "startQuizEntry",
                                   "categoryEntry", "historyEntry", "settingsEntry",
                                   "drawerDivider", "aboutEntry",   "exitEntry"};
        // Runs parallel to `names`, so both lists must change together. An empty title marks the
        // header and the divider, which are checked for position alone.
        const QStringList titles = {
            "",         "Home", "Start Quiz", "Quiz Category", "Quiz History",
            "Settings", "",     "About",      "Exit"};
        // Starting at -1 lets the header stand at y = 0. The comparison is strict, so two items at
        // the same height fail as well.
        qreal previousY = -1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto *item = drawer->findChild<QQuickItem *>(names.at(i));
            QVERIFY2(item, qPrintable(names.at(i)));
            const qreal y = item->mapToScene({0, 0}).y();
            QVERIFY2(y > previousY, qPrintable(names.at(i)));
            previousY = y;
            if (!titles.at(i).isEmpty()) {
                QCOMPARE(item->property("text").toString(), titles.at(i));
                QAccessibleInterface *iface = accessible(item);
                // A name is not enough: the entry must also offer the press action, or assistive
                // technology could read it but not trigger it.
                QVERIFY(iface && iface->actionInterface());
                QCOMPARE(iface->text(QAccessible::Name), titles.at(i));
                QVERIFY(iface->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
            }
        }
        shoot(QStringLiteral("drawer-open"));
    }

    // Choosing Home from the drawer replaces the page instead of stacking a second one. The
    // QPointer turns null when the old item is destroyed, so the test can see first that another
    // page is current and later that the old one is gone. The drawer looked up at the end belongs
    // to the new page and must start closed.
    void drawerHomeReplacesTheHomeScreen()
    {
        startAtHome();
        QPointer<QQuickItem> oldHome = current();
        openDrawer(oldHome);
        click(drawerEntry(oldHome, QStringLiteral("homeEntry")));
        QTRY_VERIFY(current() != oldHome);
        QTRY_VERIFY(settled());
        QCOMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        QTRY_VERIFY(oldHome.isNull());
        QObject *drawer = drawerOf(current());
        QVERIFY(!drawer->property("visible").toBool());
        QVERIFY(!stateOf<HomeScreenState>(current())->drawerOpen());
    }

    void drawerClosesForAPushedScreen_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Quiz Category") << "categoryEntry"
                                       << "QuizCategoryScreen";
        QTest::newRow("Quiz History") << "historyEntry"
                                      << "QuizHistoryScreen";
    }

    // The screen an entry opens closes the drawer: back from it, home shows without it.
    void drawerClosesForAPushedScreen()
    {
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        startAtHome();
        QQuickItem *home = current();
        openDrawer(home);
        click(drawerEntry(home, entry));
        EXPECT_PAGE(opens);
        QCOMPARE(depth(), 2);
        // The state's flag must be down by the time the new page is there, whereas the drawer
        // itself is given time to go out of view.
        auto *homeState = stateOf<HomeScreenState>(home);
        QVERIFY(!homeState->drawerOpen());
        QTRY_VERIFY(!drawerOf(home)->property("visible").toBool());

        // The covering screen takes presses: its back icon leads home.
        click(piece(current(), QStringLiteral("backIcon")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(current(), home);
        // Renders a frame before looking again, so that the checks hold for home as drawn after
        // the return and not just at the moment it became current.
        QVERIFY(root.render());
        QVERIFY(!drawerOf(home)->property("visible").toBool());
        QVERIFY(!homeState->drawerOpen());
    }

    // "Start Quiz" with a file of one quiz opens that quiz every time.
    void startQuizDrawsTheOnlyQuiz()
    {
        // A random draw from a file with one quiz has a single possible result, which is what
        // makes the id checked below predictable.
        startAtHome(fixture(QStringLiteral("one-quiz")));
        QQuickItem *home = current();
        for (int round = 0; round < 3; ++round) {
            // A click needs the entry in view, so the drawer is opened again only if the last
            // round left it closed.
            if (!drawerOf(home)->property("opened").toBool())
                openDrawer(home);
            click(drawerEntry(home, QStringLiteral("startQuizEntry")));
            EXPECT_PAGE(QStringLiteral("QuizScreen"));
            QCOMPARE(depth(), 2);
            auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
            QVERIFY(quizState);
            QCOMPARE(quizState->property("quiz").value<Quiz>().id, 31);
            // Goes back through the navigator and not through the quiz page's own controls, so the
            // next round begins at depth 1 again.
            navigator->pop();
            EXPECT_PAGE(QStringLiteral("HomeScreen"));
        }
    }

    // Each draw pushes its own quiz screen, even once the first has covered the home page.
    void everyDrawPushesAQuiz()
    {
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *state = stateOf<HomeScreenState>(current());
        // The two calls follow each other with no event handling by the test in between, so the
        // second draw is asked for while home is still current. Depth 3 is home and two quizzes.
        state->startRandomQuiz();
        state->startRandomQuiz();
        QTRY_COMPARE(depth(), 3);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
    }

    // Two draws before the first returns: the first quiz, covered, runs out of time. It
    // stores its attempt but leaves the attempt on top alone, and shows its result once
    // it is on top again; every page keeps its way back.
    void aCoveredQuizNeverTakesOverTheStack()
    {
        // Taken before the app starts, so that the quiz pages made later can run on it. After that
        // advance() alone moves their time.
        VirtualTimeSource &time = useVirtualTime();
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *home = stateOf<HomeScreenState>(current());
        home->startRandomQuiz();
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        QPointer<QQuickItem> first = current();
        time.advance(4s); // the first quiz's one question of 10 s is under way
        home->startRandomQuiz();
        QTRY_VERIFY(current() != first);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        QPointer<QQuickItem> second = current();
        QCOMPARE(depth(), 3);

        // The first quiz is now at 4 + 7 = 11 s, past its 10 s, and the second, begun at 4 s, is
        // at 7 s.
        time.advance(7s); // the first runs out; the second has 3 s left
        // The macro loads the history again and again until the attempt has been stored. One entry
        // shows that the covered quiz did finish.
        QTRY_COMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
        // Nothing signals that a page will not change, so a wrong change is given 50 ms to show
        // before the stack is compared.
        QTest::qWait(50);
        QCOMPARE(current(), second.data());
        QCOMPARE(depth(), 3);
        QCOMPARE(stateOf<QuizScreenState>(second)->completionStep(),
                 QuizScreenState::CompletionStep::None);

        // "Cancel" on the second: the first shows its result in its own place.
        click(piece(second, QStringLiteral("cancelButton")));
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        // Home and the result: the result has taken the place of the first quiz and was not pushed
        // above it.
        QCOMPARE(depth(), 2);
        click(piece(current(), QStringLiteral("closeButton")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
        // Still one attempt: the cancelled quiz stored none, and showing the late result did not
        // store the first one again.
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
    }

    // The same, with the second quiz also run out: its result shows first, then the
    // first's, and each "Close" goes one page down.
    void twoQuizzesRunOutOneAboveTheOther()
    {
        VirtualTimeSource &time = useVirtualTime();
        startAtHome(fixture(QStringLiteral("one-quiz")));
        auto *home = stateOf<HomeScreenState>(current());
        home->startRandomQuiz();
        home->startRandomQuiz();
        QTRY_COMPARE(depth(), 3);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));

        // Both quizzes began at the same virtual time, so 11 s takes both past their 10 s in one
        // step.
        time.advance(11s);
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        QTRY_COMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 2);
        // Home, the covered first quiz and the second quiz's result. The first one has stored its
        // attempt by now but has not yet shown it.
        QCOMPARE(depth(), 3);
        click(piece(current(), QStringLiteral("closeButton")));
        // The depth is awaited first because a result page is on top both before and after the
        // click. The page type alone could not tell whether the first close had happened.
        QTRY_COMPARE(depth(), 2);
        EXPECT_PAGE(QStringLiteral("QuizResultScreen"));
        click(piece(current(), QStringLiteral("closeButton")));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QCOMPARE(depth(), 1);
    }

    // With nothing to draw from, the failure shows in the log alone. No page is pushed, so nothing
    // closes the drawer and it has to stay open.
    void startQuizWithoutQuizzesChangesNothing()
    {
        startAtHome(fixture(QStringLiteral("empty")));
        QQuickItem *home = current();
        openDrawer(home);
        click(drawerEntry(home, QStringLiteral("startQuizEntry")));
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
        // The dialog and its button are looked up from the window, not from the home page as the
        // drawer is.
        auto *dialog = window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        shoot(QStringLiteral("about-dialog"));
        click(window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton")));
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
        // If the entry fails to end the loop, exec() returns 1 after five seconds and the test
        // fails instead of hanging.
        guard.start(5000);
        // The click has to come from inside the event loop, since a quit asked for before exec()
        // has no loop to end. A zero timer fires once the loop is running.
        QTimer::singleShot(0, this, [exit, this] { click(exit); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // A single-shot timer is inactive once it has fired, so this proves that the entry ended
        // the loop and not the guard.
        QVERIFY(guard.isActive());
    }

    void tabAndEnterOnHome()
    {
        startAtHome();
        QQuickItem *home = current();
        const QStringList order = {"categoriesTextButton", "examsButton", "historyButton"};
        for (const QString &name : order) {
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_COMPARE(window->activeFocusItem(), piece(home, name));
        }
        // Three presses of Tab have left the focus on the history button, so Return opens the
        // history.
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_PAGE(QStringLiteral("HomeScreen"));

        // Space on the flat button.
        piece(home, QStringLiteral("categoriesTextButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
    }

    // Down walks the drawer's entries top to bottom as they stand (over the divider), Up walks
    // back, Tab and Shift+Tab do the same; neither leaves the drawer past its ends.
    void drawerKeysFollowItsEntries()
    {
        startAtHome();
        QQuickItem *home = current();
        QObject *drawer = drawerOf(home);
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QList<QQuickItem *> entries;
        // Picks the entries by the end of their object names, which leaves out the header and the
        // divider and takes in further entries without a change here.
        for (QQuickItem *item : drawer->findChildren<QQuickItem *>()) {
            if (item->objectName().endsWith(QLatin1String("Entry")) && item->isVisible())
                entries.append(item);
        }
        // findChildren() follows the object tree, which need not be the order on screen. The keys
        // are expected to follow the screen, so the list is sorted by height in the scene.
        std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QVERIFY(entries.size() >= 9);
        QTRY_COMPARE(window->activeFocusItem(), entries.constFirst());
        // Each pair walks down to the last entry and back to the first. The second pair relies on
        // the focus being on the first entry, where the first pair leaves it.
        for (const auto &[forward, back] :
             {std::pair(Qt::Key_Down, Qt::Key_Up), std::pair(Qt::Key_Tab, Qt::Key_Backtab)}) {
            for (qsizetype i = 1; i < entries.size(); ++i) {
                QTest::keyClick(window, forward);
                QCOMPARE(window->activeFocusItem(), entries.at(i));
            }
            QTest::keyClick(window, forward);
            QCOMPARE(window->activeFocusItem(), entries.constLast());
            // The focus is on the last entry, at size - 1, so the first step back must land on
            // size - 2.
            for (qsizetype i = entries.size() - 2; i >= 0; --i) {
                QTest::keyClick(window, back);
                QCOMPARE(window->activeFocusItem(), entries.at(i));
            }
            QTest::keyClick(window, back);
            QCOMPARE(window->activeFocusItem(), entries.constFirst());
        }
    }

    void keyboardDrawer()
    {
        startAtHome();
        QQuickItem *home = current();
        QObject *drawer = drawerOf(home);
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTRY_COMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("homeEntry")));
        // From Home, two steps pass Start Quiz and reach Quiz Category.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("categoryEntry")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), drawerEntry(home, QStringLiteral("historyEntry")));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
        QVERIFY(!stateOf<HomeScreenState>(home)->drawerOpen());

        // Opening the drawer again must put the focus back on the first entry. If it stayed on
        // Quiz History, two steps down would not end on Quiz Category.
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The category screen takes the keys now, and Escape leads back to home, its drawer
        // closed by the screen it opened.
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QVERIFY(!drawer->property("visible").toBool());
        QVERIFY(!stateOf<HomeScreenState>(home)->drawerOpen());
    }
};

// Supplies main() with an application object that can show windows. The include after it brings in
// the meta-object code, needed here because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
