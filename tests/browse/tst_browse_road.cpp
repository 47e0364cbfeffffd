/*
 * Walks the app's window along whole journeys, from the splash or home screen through categories
 * and quizzes to the result and history pages, using clicks, accessibility presses and navigator
 * calls. The helpers that start the app, find pieces and take pictures are inherited from
 * BrowseTest. Within a test each step builds on the one before: the page stack and the stored
 * history carry over, so steps cannot be reordered freely. After a step that changes the page,
 * EXPECT_PAGE waits for the new page before current() is used again, because until then it may
 * still name the old one.
 */
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "screens/splash_screen_state.h"
#include "support/browse_fixture.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

// References the QML module's plugin class by name, so that a static build links it and the
// screens can be loaded.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using support::historyEntry;
using support::localTime;
using support::typeOf;

// Qt Test runs the private slots as test functions in the order they are declared. State such as
// the window, the navigator and the root comes from the base class.
class TestBrowseRoad : public support::BrowseTest {
    Q_OBJECT

public:
    // BRAINHOP_FIXTURES has to be defined by the build as a string literal, since QStringLiteral
    // accepts nothing else.
    TestBrowseRoad() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    // Texts of 1 MB, far past what a screen can lay out at once, along the road from the
    // categories to a question: each screen shows its text cut, with an ellipsis, and is
    // drawn at once.
    void megabyteTextsShowCut()
    {
        // Ten bytes repeated 100 * 1024 times give 1,024,000 bytes. The count is a qsizetype,
        // which is what repeated() takes.
        const QByteArray huge = QByteArray("long text ").repeated(qsizetype{100} * 1024);
        // The folder is deleted when this object leaves its scope, so it is held by the test body,
        // where it outlasts the loading of every screen below.
        QTemporaryDir data;
        QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("assets/data"))));
        // Returns false if the file cannot be opened or is written short. The QFile is closed when
        // the lambda returns, so the bytes have left its buffer before the app starts.
        const auto write = [&data](const char *name, const QByteArray &json) {
            QFile file(data.filePath(QStringLiteral("assets/data/") + QLatin1String(name)));
            return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
        };
        // The long text can be spliced in without escaping, because it holds no quotes,
        // backslashes or control characters.
        QVERIFY(
            write("category.json", R"([{"id": 1, "name": ")" + huge + R"(", "imagePath": ""}])"));
        // The quiz refers to category 1, the one written above, so it is listed there. Its
        // description, question and option all carry the long text.
        QVERIFY(write("quiz.json",
                      R"([{"id": 1, "title": "Long", "description": ")" + huge +
                          R"(", "shuffleQuestions": false, "imagePath": "", "categoryId": 1,
                "questions": [{"text": ")" +
                          huge + R"(", "test": "", "duration": 10, "shuffleOptions": false,
                "options": [{"text": ")" +
                          huge + R"(", "isCorrect": true}]}]}])"));
        // Wants at most 2000 UTF-16 units out of about a million, with U+2026 at the end. The
        // check on the start rules out an item that shows little more than the ellipsis. The item
        // must not be null.
        const auto shownCut = [](const QQuickItem *text) {
            const QString shown = text->property("text").toString();
            return shown.size() <= 2000 && shown.endsWith(QChar(0x2026)) &&
                   shown.startsWith(QStringLiteral("long text long text"));
        };

        startAtHome(data.path());
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // The page can be on top before its list has filled, so the count is waited for instead of
        // compared once.
        QTRY_COMPARE(piecesOf(current(), "categoryListViewItem").size(), 1);
        QVERIFY(root.render());
        QVERIFY(shownCut(piece(current(), QStringLiteral("categoryName"))));
        shoot(QStringLiteral("long-category"));
        // The card is taller than the window.
        support::pressAccessibly(piecesOf(current(), "categoryListViewItem").at(0));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), 1);
        QVERIFY(root.render());
        QVERIFY(shownCut(piece(current(), QStringLiteral("quizDescription"))));
        shoot(QStringLiteral("long-description"));
        support::pressAccessibly(piecesOf(current(), "categoryDetailsItemView").at(0));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        QVERIFY(root.render());
        QVERIFY(shownCut(piece(current(), QStringLiteral("questionText"))));
        QVERIFY(shownCut(piece(current(), QStringLiteral("optionText"))));
        shoot(QStringLiteral("long-question"));
    }

    // Every button and list item answers a press from the accessibility interface.
    void accessiblePresses()
    {
        startAtHome();
        // Stored before the history screen is opened further down, so that its list has an entry
        // with a "Start Again" button.
        saveHistory({historyEntry(12, 1, QStringLiteral("Matter"), localTime(2024, 3, 7, 9, 5))});
        // Checks role, name and the offered actions before it presses, so an item that opens the
        // right page under a wrong name still fails. The press goes through the action interface
        // and needs no position in the window.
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
        // Home, categories, quiz list and quiz: each press so far has put one page on the stack.
        QCOMPARE(depth(), 4);

        // Puts a home page on top in the quiz's place, which gives the next presses their starting
        // point without walking back.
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
        // Drawer entries report the role ListItem, unlike the buttons and cards pressed above.
        press(drawerEntry(home, QStringLiteral("historyEntry")), QAccessible::ListItem,
              QStringLiteral("Quiz History"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
    }

    // Plays the same quiz twice, once from the quiz list and once from the history, and checks the
    // stack depth after the stages where one page takes another's place.
    void wholeRoad()
    {
        // Set up before the app starts, so it is in place before a quiz screen exists. The quizzes
        // then move on when the test calls advance().
        VirtualTimeSource &time = useVirtualTime();
        // Starts the app without waiting for the home screen, so that the splash screen can still
        // be seen on top.
        startApp(fixture(QStringLiteral("standard")));
        QCOMPARE(typeOf(current()), QStringLiteral("SplashScreen"));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));

        click(piece(current(), QStringLiteral("categoriesTextButton")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "categoryListViewItem").size(), 4);
        click(piecesOf(current(), "categoryListViewItem").at(0));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        // Kept to check at the end that "Close" returns to this same page and not to a new one of
        // the same type.
        QQuickItem *quizList = current();
        QTRY_COMPARE(piecesOf(quizList, "categoryDetailsItemView").size(), 2);

        // Plays "Planets" to the end, answering every question with its first option.
        auto playToTheEnd = [&] {
            EXPECT_PAGE(QStringLiteral("QuizScreen"));
            // Guarded pointers, because the page and its state may be deleted once the result
            // takes their place. They then read as null, which the loop below tests.
            QPointer<QQuickItem> quizPage = current();
            QPointer<QObject> quizState =
                quizPage->findChild<QObject *>(QStringLiteral("quizScreenState"));
            for (int question = 0; question < 2; ++question) {
                // The question may arrive after the page does. An empty text taken as `asked`
                // would make the stepping loop stop too early.
                QTRY_VERIFY(!quizState->property("questionText").toString().isEmpty());
                const QString asked = quizState->property("questionText").toString();
                // The options of a new question are placed at the next polish.
                QTRY_VERIFY(piece(quizPage, QStringLiteral("option1"))->y() >
                            piece(quizPage, QStringLiteral("option0"))->y());
                click(piece(quizPage, QStringLiteral("option0")));
                // The choice has to reach the state before "Next" is pressed, or the question
                // would be left unanswered.
                QTRY_COMPARE(quizState->property("selectedOption").toInt(), 0);
                click(piece(quizPage, QStringLiteral("nextButton")));
                // The engine moves on at its next tick.
                for (int step = 0; step < 20 && quizState &&
                                   quizState->property("questionText").toString() == asked;
                     ++step)
                    time.advance(100ms);
            }
            // After the last question the stepping loop ends on a changed text, a deleted state or
            // 20 steps of 100 ms, that is 2 s. The page type then tells whether the quiz really
            // finished.
            QTRY_COMPARE(typeOf(current()), QStringLiteral("QuizResultScreen"));
            QTRY_VERIFY(settled());
        };
        click(piecesOf(quizList, "categoryDetailsItemView").at(0));
        playToTheEnd();
        // A failed check inside the lambda returns from the lambda alone, so the test has to ask
        // and stop here itself.
        if (QTest::currentTestFailed())
            return;
        // Still four pages: the result has replaced the quiz above home, categories and quiz list.
        QCOMPARE(depth(), 4);

        click(piece(current(), QStringLiteral("historyButton")));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        // The history in turn has replaced the result, so the depth does not grow.
        QCOMPARE(depth(), 4);
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 1);
        QQuickItem *top = piecesOf(current(), "quizHistoryViewItem").at(0);
        QCOMPARE(piece(top, QStringLiteral("entryTitle"))->property("text").toString(),
                 QStringLiteral("Planets"));
        QCOMPARE(piece(top, QStringLiteral("entryScore"))->property("text").toString(),
                 QStringLiteral("Score: 2.0/2"));
        // Month and day have no leading zeros. The space after the day keeps 2024-3-1 from
        // matching 2024-3-12, and the time of day is left out of the comparison.
        const QDateTime now = QDateTime::currentDateTime();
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
        // Compares the page object itself, which proves that the list was kept below and not built
        // again.
        QCOMPARE(current(), quizList);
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
        // The full delay leaves time to take the splash picture before the home screen would take
        // over.
        SplashScreenState::setDelay(SplashScreenState::defaultDelay);
        startApp(QStringLiteral(":/"));
        window->resize(1200, 900);
        QTRY_COMPARE(current()->size(), QSizeF(1200, 900));
        QTest::qWait(300);
        shoot(QStringLiteral("splash"));
        // Swaps the splash screen for home at once instead of waiting out its delay.
        navigator->replaceWith(
            RouteGenerator::pageFor(RouteGenerator::screenUrl(QStringLiteral("HomeScreen.qml"))));
        EXPECT_PAGE(QStringLiteral("HomeScreen"));
        QTest::qWait(300);
        shoot(QStringLiteral("home"));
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
        // Closing the dialog leaves the drawer open, so the next entry is clicked without opening
        // it again.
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

        // Three different dates, with a Latin title, an Arabic one and an entry without a title,
        // put the variants of an entry in one picture.
        saveHistory(
            {historyEntry(101, 1, QStringLiteral("Solar System"), localTime(2024, 3, 7, 9, 5)),
             historyEntry(201, 2, QStringLiteral("عواصم عربية"), localTime(2024, 11, 21, 17, 42)),
             historyEntry(302, 3, QString(), localTime(2025, 1, 1, 0, 0))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QTRY_COMPARE(piecesOf(current(), "quizHistoryViewItem").size(), 3);
        QTest::qWait(300);
        shoot(QStringLiteral("history"));

        // The window shrinks with the whole stack in place. Each pop then reveals an existing page
        // at the smaller size.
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
        // A route that matches no screen leads to the error page.
        navigator->push(QStringLiteral("/no-such-screen"));
        EXPECT_PAGE(QStringLiteral("ErrorPage"));
        QTest::qWait(300);
        shoot(QStringLiteral("error-page"));
    }
};

// Supplies main() with a GUI application. The .moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestBrowseRoad)
#include "tst_browse_road.moc"
