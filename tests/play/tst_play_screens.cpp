/*
 * Plays the quiz screen and the result screen in a real window and checks what a player sees, what
 * the engine counts and what reaches the stored history. A test pushes a route on the navigator,
 * taps, types or presses through the accessibility interface, and then reads items by name, the
 * screen's state object or the history. Quiz time is virtual: openQuiz notes the starting moment
 * and advanceTo moves the clock to an offset from it, so ticks and countdown steps fall due at
 * exact points. Page changes and saves are instead awaited in real time with the QTRY macros. The
 * time source must be installed before a quiz screen is opened, and a fresh history must be open
 * before the window is.
 */
#include "data/asset_bundle.h"
#include "data/quiz_result.h"
#include "play_fixture.h"
#include "screens/quiz_result_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "services/quiz_engine.h"
#include "support/promised_store.h"
#include "support/virtual_time_source.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <stdexcept>

// Links the QML module into this executable. Without it, "import Brainhop" in nothingServedYet
// would have no statically linked module to find.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

namespace {

// Fixture quizzes: (id, category).
constexpr std::pair<qint64, qint64> fiveQuestions{1, 1}; // 30 s each; right: A, B, C, D, A
constexpr std::pair<qint64, qint64> quick{2, 2};         // 10 s each; right: C, A, B
constexpr std::pair<qint64, qint64> empty{3, 1};         // no questions
constexpr std::pair<qint64, qint64> lost{4, 99};         // its category does not exist

// Builds a quiz in memory, without the store, with texts Q0, Q1 and so on. The questions have no
// options, which is enough for the result screen; a test that plays the quiz has to add some, as
// countdownWordsKeepToTheirField does. A count of 0 gives a quiz with no questions.
Quiz quizWithQuestions(int count)
{
    Quiz quiz;
    quiz.id = 77;
    quiz.title = QStringLiteral("Made up");
    quiz.categoryId = 1;
    for (int i = 0; i < count; ++i) {
        Question question;
        question.text = QStringLiteral("Q%1").arg(i);
        question.duration = 10;
        quiz.questions.append(question);
    }
    return quiz;
}

QAccessibleInterface *accessible(QQuickItem *item)
{
    return support::accessibleOf(item);
}

using support::pressAccessibly;

} // namespace

// One object serves the whole run. QTest calls init and cleanup around each test function, and
// around each row of a data-driven one, so window and history start afresh while the virtual clock
// simply runs on. That is why offsets are counted from _t0 and not from zero.
class TestPlayScreens : public QObject {
    Q_OBJECT

    VirtualTimeSource _time;
    // Holds the settings files of the whole run and removes them, with the folder, when the test
    // object is destroyed.
    QTemporaryDir _settingsDir;
    // Raised before use, so the first test gets settings-1.ini, the next settings-2.ini, and no
    // test sees the attempts stored by an earlier one.
    int _settingsNumber = 0;
    // Opened in init and closed in cleanup; the item and state helpers below work on it and are of
    // use only between those two.
    PlayRoot _root;
    // Virtual time at which the current quiz was opened. openQuiz sets it again for a second quiz
    // in the same test, and offsets then start from zero once more.
    std::chrono::microseconds _t0{};

    // Loads a fixture by its pair of ids and takes the result on the spot, so that tests can treat
    // the load as synchronous.
    Quiz fixtureQuiz(std::pair<qint64, qint64> which)
    {
        return QuizStore().getQuizByIdAsync(which.first, which.second).result();
    }
    // Reads the history through a store object of its own, so a test sees what was stored and not
    // what a screen remembers.
    static QList<QuizHistory> storedHistory()
    {
        return QuizStore().loadQuizHistoryAsync().result();
    }

    // Looked up at each call, because the page on top changes. It is null once the quiz screen has
    // gone, which escapeBeforeAnyAnswerLeaves checks for.
    QuizScreenState *quizState() const { return _root.state<QuizScreenState>(); }
    // The engine has reported the end of the attempt: its save has begun.
    static bool attemptEnded(const QuizScreenState *state)
    {
        // Compares with None and not with Saving, so the answer stays true when the save has
        // already moved on to a later step.
        return state->completionStep() != QuizScreenState::CompletionStep::None;
    }
    QuizResultScreenState *resultState() const { return _root.state<QuizResultScreenState>(); }
    // Items are fetched by name at each use and not kept, since the option delegates are replaced
    // along with their question.
    QQuickItem *item(const char *name) const { return _root.item(QLatin1String(name)); }
    // Positions count from zero: option(0) is the option lettered A, option(3) the one lettered D.
    QQuickItem *option(int position) const
    {
        return _root.item(QStringLiteral("option%1").arg(position));
    }
    // For an item that is not there the answer is a marker such as "<no scoreText>". A comparison
    // then fails with a message naming the item, where a null pointer would have ended the run.
    QString shownText(const char *name) const
    {
        QQuickItem *text = item(name);
        return text ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // Collects the marks from option0 upwards and stops at the first position without an item. The
    // length of the list is therefore the number of options, so comparing it with {false, false,
    // false} also proves that the question has three.
    QList<bool> marks() const
    {
        QList<bool> marked;
        for (int position = 0; QQuickItem *o = option(position); ++position)
            marked.append(o->property("isSelected").toBool());
        return marked;
    }

    // Opens the quiz on top of the fixture page; t0 is the moment it started.
    void openQuiz(std::pair<qint64, qint64> which)
    {
        const Quiz quiz = fixtureQuiz(which);
        // Read before the push, since the quiz starts while the page is being placed. Checks such
        // as 999 ms against 1 s depend on the virtual clock standing still until the page has
        // settled.
        _t0 = _time.now();
        _root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizScreen"));
        QVERIFY(quizState());
    }
    // Moves virtual time on to `offset` after the quiz started.
    void advanceTo(std::chrono::microseconds offset)
    {
        // Time can only go forward: an offset that already lies behind the clock fails here. After
        // advanceTo(300ms), advanceTo(60s) moves the clock by the remaining 59.7 s. A failed check
        // returns from this helper alone; the calling test goes on, already marked as failed.
        QVERIFY(_t0 + offset >= _time.now());
        _time.advance(_t0 + offset - _time.now());
        // The delegates of a question that was replaced go now, as they would before the
        // next input event in the running program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void waitForResultScreen()
    {
        // Waits for the page change to finish as well as for the right page, because the save and
        // the transition run through the event loop and not on the virtual clock.
        QTRY_VERIFY(_root.settled() && PlayRoot::typeOf(_root.current()) == "QuizResultScreen");
    }

private slots:
    void initTestCase()
    {
        // Comes first, so that standard locations asked for from here on are the test ones and not
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        QVERIFY(_settingsDir.isValid());
        // BRAINHOP_FIXTURES has to be defined by the build as a string literal; the quizzes and
        // pictures are then looked up under that folder.
        AssetBundle::setRoot(QStringLiteral(BRAINHOP_FIXTURES));
        // Installed once, before any quiz screen exists. The pointer refers to a member of this
        // object, so cleanupTestCase takes it back.
        QuizScreenState::setTimeSourceForTesting(&_time);
    }

    void init()
    {
        // The history comes before the window, so that the screens find this test's own store
        // already open.
        QVERIFY(openFreshHistory(
            _settingsDir.filePath(QStringLiteral("settings-%1.ini").arg(++_settingsNumber))));
        // The layout tests count on this size: a centred column, for instance, has its middle at x
        // = 600.
        QVERIFY(_root.open(QSize(1200, 900)));
    }

    // QTest calls this after a failed test too, so a quiz left half played does not stay open into
    // the next test.
    void cleanup() { _root.close(); }

    void cleanupTestCase()
    {
        // Withdraws the pointer to _time before the test object, which owns the clock, is
        // destroyed.
        QuizScreenState::setTimeSourceForTesting(nullptr);
        QuizStore::closePrefs();
    }

    // The first display: the first question with its picture, its options unmarked and its
    // full time, laid out as designed.
    void firstDisplay()
    {
        openQuiz(quick);
        QCOMPARE(shownText("questionText"), QStringLiteral("First"));
        QCOMPARE(shownText("remainingText"), QStringLiteral("10 Seconds"));
        QCOMPARE(marks(), QList<bool>({false, false, false, false}));
        for (int position = 0; position < 4; ++position) {
            // The sum 'A' + position is an int, and QChar turns it back into a letter: position 2
            // gives "First option C", where a bare int would give "First option 67".
            QCOMPARE(option(position)->property("text").toString(),
                     QStringLiteral("First option %1").arg(QChar('A' + position)));
        }
        // The map is keyed by position and holds, for each option, whether it is marked and its
        // letter.
        const QMap<int, OptionSelection> selections = quizState()->optionSelections();
        QCOMPARE(selections.keys(), QList<int>({0, 1, 2, 3}));
        QCOMPARE(selections.value(3), OptionSelection(false, QStringLiteral("D")));

        QQuickItem *indicator = item("timeIndicator");
        QCOMPARE(indicator->property("totalTime").toInt(), 10);
        QCOMPARE(indicator->property("timeLeft").toInt(), 10);
        QCOMPARE(indicator->size(), QSizeF(300, 25));
        QCOMPARE(item("quizImagePicture")->property("source").toUrl(),
                 AssetBundle::url(QStringLiteral("assets/images/question.png")));

        // The picture gives up some height so that the whole column fits the usual window.
        QCOMPARE(item("quizImage")->width(), 450.0);
        // The full box is 400 high. At a window height of 900 the picture must be shown, yet
        // smaller than that; the larger window further down gives it the whole box.
        QVERIFY(item("quizImage")->height() > 0 && item("quizImage")->height() < 400);
        QCOMPARE(item("quizQuestion")->width(), 500.0);
        QVERIFY(item("quizQuestion")->height() >= 48);
        // The text's own height must leave at least 20 over inside the box, so a question that
        // wraps to more lines cannot spill out of it.
        QVERIFY(item("questionText")->property("implicitHeight").toReal() + 20 <=
                item("quizQuestion")->height());
        QCOMPARE(item("questionOptions")->width(), 1000.0);
        QVERIFY(item("questionOptions")->height() >= 270);
        QCOMPARE(item("footerButton")->width(), 1000.0);
        QCOMPARE(item("remainingText")->property("font").value<QFont>().pixelSize(), 16);
        QCOMPARE(item("questionText")->property("horizontalAlignment").toInt(),
                 int(Qt::AlignRight));
        for (const char *name : {"cancelButton", "nextButton"}) {
            QCOMPARE(item(name)->property("buttonWidth").toReal(), 130.0);
            QCOMPARE(item(name)->property("buttonHeight").toReal(), 50.0);
            QCOMPARE(item(name)->property("labelFontSize").toReal(), 20.0);
        }
        // Of the two buttons only "Next" is drawn as the active one.
        QVERIFY(!item("cancelButton")->property("isActive").toBool());
        QVERIFY(item("nextButton")->property("isActive").toBool());

        // Everything fits the window at its usual size, centred.
        for (const char *name : {"quizImage", "quizQuestion", "questionOptions", "quizProgress",
                                 "cancelButton", "nextButton"})
            QVERIFY2(_root.inWindow(item(name)), name);
        // Maps the box from its own coordinates to the scene, since x and y alone are relative to
        // the parent item. In the 1200 wide window its centre must be at 600.
        const QRectF options =
            item("questionOptions")
                ->mapRectToScene(QRectF(QPointF(), item("questionOptions")->size()));
        QCOMPARE(options.center().x(), _root.window->width() / 2.0);

        // With room enough the picture has its full box, and the column stays centred.
        _root.window->resize(1200, 1100);
        QTRY_COMPARE(item("quizImage")->size(), QSizeF(450, 400));
        const QRectF picture =
            item("quizImage")->mapRectToScene(QRectF(QPointF(), item("quizImage")->size()));
        const QRectF buttons =
            item("footerButton")->mapRectToScene(QRectF(QPointF(), item("footerButton")->size()));
        QVERIFY(picture.top() > 3);
        // The space above the picture equals the space below the buttons, apart from a margin of 3
        // at either end. With the picture's top at 50, the buttons would have to end at 1050: 50 -
        // 3 and 1100 - 3 - 1050 are both 47. Rounding allows for positions at half pixels.
        QCOMPARE(qRound(picture.top() - 3), qRound(1100 - 3 - buttons.bottom()));
    }

    // Tapping the second option and then the third: only the third is marked, and the engine
    // counts the third.
    void markMovesAndTheEngineCountsTheLastTap()
    {
        // Works without moving the clock: a tap reaches both the marks and the engine's answers at
        // once.
        openQuiz(quick);
        _root.click(option(1));
        QCOMPARE(marks(), QList<bool>({false, true, false, false}));
        // The default is true, so a missing entry would fail here as well. The check thus proves
        // that the engine has recorded an answer for question 0 and counted it wrong.
        QCOMPARE(quizState()->engine()->answers().value(0, true), false); // B is wrong

        _root.click(option(2));
        QCOMPARE(marks(), QList<bool>({false, false, true, false}));
        QCOMPARE(quizState()->selectedOption(), 2);
        // Compares the whole map, so the second tap must have replaced the first answer and not
        // added another.
        QCOMPARE(quizState()->engine()->answers(), (QMap<qint64, bool>{{0, true}})); // C is right

        // The same option again changes nothing.
        QSignalSpy selection(quizState(), &QuizScreenState::selectionChanged);
        // The spy is created after the two earlier taps and so counts this one alone.
        _root.click(option(2));
        QCOMPARE(selection.size(), 0);
        QCOMPARE(marks(), QList<bool>({false, false, true, false}));
    }

    // The count falls by one a second, also when questions were replaced faster than that.
    void countdownFallsOneASecond()
    {
        openQuiz(quick);
        // One millisecond before the first step the full 10 must still be shown.
        advanceTo(999ms);
        QCOMPARE(quizState()->remainingSeconds(), 10);
        advanceTo(1s);
        QCOMPARE(shownText("remainingText"), QStringLiteral("9 Seconds"));

        // "Next" at once after each new question: each arrives at the following tick with its
        // full time.
        _root.click(item("nextButton"));
        // The engine ticks every 500 ms. "Next" was pressed at 1 s, after that moment's tick had
        // run, so the second question arrives at 1.5 s.
        advanceTo(1500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        QCOMPARE(shownText("remainingText"), QStringLiteral("10 Seconds"));
        QCOMPARE(marks(), QList<bool>({false, false, false}));
        _root.click(item("nextButton"));
        // The second press came at 1.5 s and is served by the tick at 2 s, from which the third
        // question's countdown is measured.
        advanceTo(2000ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Third"));
        QCOMPARE(shownText("remainingText"), QStringLiteral("10 Seconds"));

        // The earlier countdowns are gone: one step per second from the new question on.
        for (int second = 1; second <= 8; ++second) {
            // Looks just before and exactly at each second: 10 at 2.999 s, 9 at 3 s. A countdown
            // left over from the second question would step at 2.5 s and show 9 too early. The
            // loop ends at 10 s with 2 left, before the question runs out at 12 s.
            advanceTo(2000ms + second * 1s - 1ms);
            QCOMPARE(quizState()->remainingSeconds(), 10 - second + 1);
            advanceTo(2000ms + second * 1s);
            QCOMPARE(quizState()->remainingSeconds(), 10 - second);
            QCOMPARE(item("timeIndicator")->property("timeLeft").toInt(), 10 - second);
        }
    }

    // A question left alone shows its duration down to 1 and is then replaced by the engine.
    void unansweredQuestionRunsOut()
    {
        openQuiz(quick);
        advanceTo(9s);
        QCOMPARE(shownText("remainingText"), QStringLiteral("1 Seconds"));
        // The tenth second brings the end of the question and its last countdown step together.
        // What must be seen then is the new question with its full time, not a 0.
        advanceTo(10s);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        QCOMPARE(shownText("remainingText"), QStringLiteral("10 Seconds"));
    }

    void cancelInTheFirstSecond()
    {
        openQuiz(quick);
        // A QPointer turns null when its object is deleted, so it can show that the page was
        // really destroyed and not just taken off the stack.
        QPointer<QQuickItem> quizPage = _root.current();
        // Earlier than the first tick at 500 ms and the first countdown step at 1 s, so both are
        // still waiting when the screen is left.
        advanceTo(300ms);
        _root.click(item("cancelButton"));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 1);
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
        QTRY_VERIFY(quizPage.isNull());
        // Disposed: no tick or countdown is left behind, and nothing was saved.
        QCOMPARE(_time.pendingCount(), 0);
        // The whole quiz lasts at most 3 times 10 s. An engine still running would have ended the
        // attempt and saved it well within these 60 s.
        advanceTo(60s);
        QCOMPARE(storedHistory().size(), 0);
    }

    // Every question answered: the attempt ends at the next tick, without "Next", and the
    // result screen takes the quiz screen's place.
    void lastAnswerCompletesWithinHalfASecond()
    {
        openQuiz(quick);
        QPointer<QQuickItem> quizPage = _root.current();
        // The right answers are C, A, B. This test chooses C, B, B, so the first and the last
        // count and the score is 2.0/3.
        _root.click(option(2));
        _root.click(item("nextButton"));
        advanceTo(500ms);
        _root.click(option(1));
        _root.click(item("nextButton"));
        advanceTo(1000ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Third"));

        // Between the ticks at 1.0 s and 1.5 s: the answer given now is noticed 400 ms later.
        advanceTo(1100ms);
        _root.click(option(1));
        QVERIFY(!attemptEnded(quizState()));
        advanceTo(1499ms);
        QVERIFY(!attemptEnded(quizState()));
        advanceTo(1500ms);
        QVERIFY(attemptEnded(quizState()));
        // The count is set to 0 when the attempt ends, although the third question had been shown
        // for only half a second.
        QCOMPARE(shownText("remainingText"), QStringLiteral("0 Seconds"));
        QCOMPARE(shownText("questionText"), QStringLiteral("Third")); // still shown

        waitForResultScreen();
        // The page below and the result: had the result been pushed and not put in the quiz
        // screen's place, the depth would be 3.
        QCOMPARE(_root.depth(), 2);
        QTRY_VERIFY(quizPage.isNull());
        QCOMPARE(_time.pendingCount(), 0);
        const QList<QuizHistory> entries = storedHistory();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).score, QStringLiteral("2.0/3"));
        QCOMPARE(entries.at(0).categoryId, 2);
    }

    // Five questions, three right, finished 83.4 seconds after the start.
    void fiveQuestionsThreeRight()
    {
        // Created before the quiz is opened, so that the replacement is counted whenever it comes.
        QSignalSpy replaced(_root.navigator, &Navigator::replaceRequested);
        openQuiz(fiveQuestions);
        QPointer<QQuickItem> quizPage = _root.current();
        // The ticks run 0.4 s late from here on, as ticks drift on a busy machine.
        _time.spend(900ms);

        // The right options are at positions 0, 1, 2, 3, 0, so the choices at questions 1, 3 and 5
        // count: 3.0/5.
        const int choices[] = {0, 0, 2, 0, 0}; // right, wrong, right, wrong, right
        const QStringList texts = {"Q1", "Q2", "Q3", "Q4", "Q5"};
        // The first four questions are answered on arrival and left at 20, 40, 60 and 80 s, inside
        // their 30 s each. With the late ticks the next one arrives 400 ms after that, the fifth
        // at 80.4 s. The loop breaks there, because the last answer has a timing of its own.
        for (int question = 0; question < 5; ++question) {
            QCOMPARE(shownText("questionText"), texts.at(question));
            if (question == 4)
                break;
            _root.click(option(choices[question]));
            advanceTo(20s * (question + 1));
            _root.click(item("nextButton"));
            advanceTo(20s * (question + 1) + 400ms);
        }
        advanceTo(83s);
        _root.click(option(choices[4])); // the last answer, at 83.0 s
        // The ticks now fall at .4 and .9 of a second, so the one that notices the answer of 83.0
        // s is due at 83.4 s. A millisecond earlier the attempt must still be open.
        advanceTo(83s + 399ms);
        QVERIFY(!attemptEnded(quizState()));
        // The entry's date comes from the real clock, unlike the time taken, so it is checked
        // against real times read on both sides of the end. The lower bound has one millisecond of
        // slack.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        advanceTo(83s + 400ms);
        QVERIFY(attemptEnded(quizState()));

        waitForResultScreen();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(_root.depth(), 2);
        QTRY_VERIFY(quizPage.isNull());

        const QList<QuizHistory> entries = storedHistory();
        QCOMPARE(entries.size(), 1);
        const QuizHistory &entry = entries.at(0);
        QCOMPARE(entry.quizId, 1);
        QCOMPARE(entry.quizTitle, QStringLiteral("Five Questions"));
        QCOMPARE(entry.categoryId, 1);
        QCOMPARE(entry.score, QStringLiteral("3.0/5"));
        // The 83.4 virtual seconds are 1 minute and 23.4 seconds; the fraction is not shown.
        QCOMPARE(entry.timeTaken, QStringLiteral("00:01:23"));
        QCOMPARE(entry.status, QStringLiteral("Complete"));
        QVERIFY2(entry.quizDate >= before && entry.quizDate <= after,
                 qPrintable(entry.quizDate.toString(Qt::ISODateWithMs)));

        QCOMPARE(replaced.size(), 1);
        // The first argument of the one recorded signal: the route carries the page's address and
        // the properties it is created with.
        const auto route = replaced.at(0).at(0).value<Route>();
        QCOMPARE(route.page, RouteGenerator::screenUrl(QStringLiteral("QuizResultScreen.qml")));
        const auto result = route.properties.value("quizResult").value<QuizResult>();
        QCOMPARE(result.score, 3.0);
        // The result holds the quiz as a whole, equal to a fresh load of it, and not merely its
        // id.
        QCOMPARE(result.quiz, fixtureQuiz(fiveQuestions));

        QCOMPARE(shownText("resultMessage"), QStringLiteral("Congratulations!"));
        QCOMPARE(shownText("scoreText"), QStringLiteral("3.0/5"));

        // Back from the result leads below the quiz screen, never to it.
        _root.click(item("closeButton"));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 1);
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
    }

    // A quiz without questions ends during the start: 0.0/0 is saved and the result opens.
    void quizWithoutQuestions()
    {
        // Does not use openQuiz, which expects the quiz screen to be on top once the pages have
        // settled. Here the result has taken its place by then.
        _root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(fixtureQuiz(empty)));
        waitForResultScreen();
        QCOMPARE(_root.depth(), 2);
        const QList<QuizHistory> entries = storedHistory();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).score, QStringLiteral("0.0/0"));
        // Start and end fall at the same virtual moment, so the time taken is zero.
        QCOMPARE(entries.at(0).timeTaken, QStringLiteral("00:00:00"));
        QCOMPARE(shownText("resultMessage"), QStringLiteral("TRY AGAIN YOU HAVE BEEN FAILED :( !"));
        QCOMPARE(shownText("scoreText"), QStringLiteral("0.0/0"));
    }

    // The words under the bar keep to their field whatever the duration in the data.
    void countdownWordsKeepToTheirField_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("shown");
        // The largest count written out in full; above it the field shows a fixed "99999+".
        QTest::newRow("the longest shown") << qint64(99999) << "99999 Seconds";
        // The shift is done on a qint64, because 2^40 does not fit in 32 bits. The value must come
        // through without being cut down to an int.
        QTest::newRow("2^40 seconds") << (qint64(1) << 40) << "99999+ Seconds";
        // Whatever lies below zero is shown as -1, so -30 does not widen the field.
        QTest::newRow("negative") << qint64(-30) << "-1 Seconds";
    }

    // Plays a one-question quiz without moving the clock, so the words read are those of the
    // starting count.
    void countdownWordsKeepToTheirField()
    {
        QFETCH(qint64, duration);
        QFETCH(QString, shown);
        Quiz quiz = quizWithQuestions(1);
        quiz.questions[0].duration = duration;
        quiz.questions[0].options = {Option::of(QStringLiteral("yes"), true)};
        _root.navigator->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        QTRY_VERIFY(_root.settled() && quizState());
        QTRY_COMPARE(shownText("remainingText"), shown);
        // A screen reader must be given the same shortened words as the eye, not the raw number.
        QCOMPARE(accessible(item("remainingText"))->text(QAccessible::Name), shown);
        // Leaves the quiz before the test ends, so its countdown is not left running.
        quizState()->cancel();
    }

    // While no question is shown the screen shows the placeholder picture and an empty box.
    void nothingServedYet()
    {
        // Creates the state object without its screen, to look at it in stages: bare, with a quiz
        // but not placed, and placed.
        QQmlComponent component(_root.engine.get());
        component.setData("import Brainhop\nQuizScreenState {}", QUrl());
        // beginCreate stops before the component is completed, which leaves room to set the quiz
        // in between. The object it returns belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QObject> object(component.beginCreate(_root.engine->rootContext()));
        auto *state = qobject_cast<QuizScreenState *>(object.get());
        QVERIFY2(state, qPrintable(component.errorString()));
        QVERIFY(state->questionText().isEmpty());
        QCOMPARE(state->imageUrl(), AssetBundle::url(QStringLiteral("/images/back2.png")));
        QVERIFY(!state->imageUrl().isEmpty());
        // With nothing served the total is 1 and the count 0, so time left over total time is 0
        // and not a division by zero.
        QCOMPARE(state->totalTime(), 1);
        QCOMPARE(state->countShown(), 0);
        QVERIFY(!state->countPastShown());
        QVERIFY(state->optionTexts().isEmpty());
        QCOMPARE(state->selectedOption(), -1);
        // Initial properties have to be set between beginCreate and completeCreate; once creation
        // is complete it is too late for them.
        component.setInitialProperties(state, {{"quiz", QVariant::fromValue(fixtureQuiz(quick))}});
        component.completeCreate();
        QVERIFY(state->questionText().isEmpty()); // not placed yet
        support::PromisedStore store;
        // Having a quiz and being complete is not enough to start: the first question appears when
        // the state is placed on top.
        support::placeOnTop(*state, *_root.navigator, store);
        QCOMPARE(state->questionText(), QStringLiteral("First"));
    }

    // A quiz whose category is not in the file: the attempt is stored (its save began when it
    // ended) and the result opens all the same, with nothing said about the save.
    void categoryMissing()
    {
        // The quiz has a single question, so one answer is enough for the attempt to end at the
        // first tick.
        openQuiz(lost);
        _root.click(option(0));
        advanceTo(500ms);
        QVERIFY(attemptEnded(quizState()));
        waitForResultScreen();
        QCOMPARE(storedHistory().size(), 1);
        QCOMPARE(shownText("scoreText"), QStringLiteral("1.0/1"));
        QVERIFY(!item("notSavedText")->isVisible());
    }

    // The settings file cannot be written (here a folder took its place): the result opens
    // and says, beside the score, that the attempt was not kept and why.
    void saveFailed()
    {
        const QString file = QuizStore::prefs()->fileName();
        // Puts a folder where the settings file would be written. This needs the path to be still
        // free, since mkpath cannot make a folder where a file stands.
        QVERIFY(QDir().mkpath(file));
        openQuiz(quick);
        // Announced before the attempt ends, as the warning would otherwise come unexpected. The
        // test also fails if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saving the attempt failed"));
        // Chooses A for each question while C, A, B are right, so the score is 1.0/3. "Next" is
        // pressed after the first two alone; the third answer ends the attempt by itself at 1.5 s.
        for (int question = 0; question < 3; ++question) {
            _root.click(option(0));
            if (question < 2)
                _root.click(item("nextButton"));
            advanceTo(500ms * (question + 1));
        }
        waitForResultScreen();
        QCOMPARE(shownText("scoreText"), QStringLiteral("1.0/3"));
        QVERIFY(item("notSavedText")->isVisible());
        // The message names the very path that failed, so it is put together from the file name
        // read above.
        QCOMPARE(shownText("notSavedText"), "This attempt was not saved in your history: " + file +
                                                " is a folder, not a settings file.");
        // Rendering a frame brings the layout up to date before positions are measured with the
        // extra text in place.
        QVERIFY(_root.render());
        QVERIFY(_root.inWindow(item("notSavedText")));
        QVERIFY(_root.inWindow(item("historyButton")));
        QVERIFY(QDir(file).removeRecursively());
    }

    // "Cancel" once the save has begun: the entry is stored all the same and nothing opens.
    void saveCompletesAfterCancel()
    {
        QSignalSpy replaced(_root.navigator, &Navigator::replaceRequested);
        openQuiz(quick);
        // Kept in a variable, because quizState() answers for the page on top, and that changes
        // when "Cancel" is pressed.
        QuizScreenState *state = quizState();
        // The handler runs inside the signal, so "Cancel" is pressed at the very step at which the
        // save begins. Pressing it after advanceTo would leave the moment open.
        connect(state, &QuizScreenState::completionStepChanged, this,
                [this](QuizScreenState::CompletionStep step) {
                    if (step == QuizScreenState::CompletionStep::Saving)
                        _root.click(item("cancelButton"));
                });
        // Same play as in saveFailed: A three times, of which the second is right.
        for (int question = 0; question < 3; ++question) {
            _root.click(option(0));
            if (question < 2)
                _root.click(item("nextButton"));
            advanceTo(500ms * (question + 1));
        }
        QVERIFY(attemptEnded(state));
        // Polled, because the save finishes on its own after the page has been left.
        QTRY_COMPARE(storedHistory().size(), 1);
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 1);
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
        // Gives a late page change time to show itself; a check made at once could pass before the
        // result had a chance to open.
        QTest::qWait(50);
        QCOMPARE(replaced.size(), 0);
        QCOMPARE(storedHistory().at(0).score, QStringLiteral("1.0/3"));
    }

    // A failing countdown step stops the countdown and says why; the question goes on under
    // the engine.
    void countdownFailure()
    {
        openQuiz(quick);
        // Shared between the test and the handler. The handler lives as long as the state object,
        // which cleanup destroys after this function has returned, so a reference to a local flag
        // would outlast it.
        auto thrown = std::make_shared<bool>(false);
        // Throws on the first change alone: exchange sets the flag and returns its old value, so
        // later changes pass through unharmed.
        connect(quizState(), &QuizScreenState::remainingSecondsChanged, this, [thrown] {
            if (!std::exchange(*thrown, true))
                throw std::runtime_error("display gone");
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("countdown stopped: display gone"));
        advanceTo(1s);
        QVERIFY(*thrown);
        // The step had already taken the count from 10 to 9 when the handler threw, so 9 is what
        // remains.
        QCOMPARE(quizState()->remainingSeconds(), 9);
        // A running countdown would show 5 here; the stopped one stays at 9.
        advanceTo(5s);
        QCOMPARE(quizState()->remainingSeconds(), 9);
        advanceTo(10s);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        // A new question starts a new countdown: it was served at 10 s and has lost one second
        // since.
        advanceTo(11s);
        QCOMPARE(shownText("remainingText"), QStringLiteral("9 Seconds"));
    }

    void keyboard()
    {
        openQuiz(quick);
        // Keys are sent to the window and go to the item with focus, so the screen must have it
        // before the first one.
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_B);
        QCOMPARE(marks(), QList<bool>({false, true, false, false}));
        QTest::keyClick(_root.window, Qt::Key_3);
        QCOMPARE(marks(), QList<bool>({false, false, true, false}));
        // A digit beyond the last option and a letter pressed with Ctrl must both leave the mark
        // where it is.
        QTest::keyClick(_root.window, Qt::Key_9); // no ninth option
        QTest::keyClick(_root.window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(marks(), QList<bool>({false, false, true, false}));
        QTest::keyClick(_root.window, Qt::Key_D);
        QCOMPARE(marks(), QList<bool>({false, false, false, true}));
        // The engine followed the keys to the last choice, D, which is wrong where C is right.
        QCOMPARE(quizState()->engine()->answers(), (QMap<qint64, bool>{{0, false}}));

        // The right arrow works as "Next" and, like the button, takes effect at the following
        // tick.
        QTest::keyClick(_root.window, Qt::Key_Right);
        advanceTo(500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        QTest::keyClick(_root.window, Qt::Key_D); // three options only
        QCOMPARE(marks(), QList<bool>({false, false, false}));
        // Digits on the keypad arrive with a modifier of their own and must still choose an
        // option, unlike letters with Ctrl.
        QTest::keyClick(_root.window, Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(marks(), QList<bool>({true, false, false}));
        // With no control focused, Return works as "Next".
        QTest::keyClick(_root.window, Qt::Key_Return);
        advanceTo(1000ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Third"));

        // Tab walks the options, then the buttons; Space chooses, Enter presses.
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QTRY_VERIFY(option(0)->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QVERIFY(option(1)->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_Space);
        QCOMPARE(marks(), QList<bool>({false, true, false, false}));
        // Three steps from option 1: over options 2 and 3 to "Cancel".
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QVERIFY(item("cancelButton")->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_Tab);
        QVERIFY(item("nextButton")->hasActiveFocus());
        QTest::keyClick(_root.window, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(item("cancelButton")->hasActiveFocus());

        // With answers given, Escape asks first; a second Escape keeps playing.
        auto *dialog = _root.window->findChild<QObject *>(QStringLiteral("leaveQuizDialog"));
        QVERIFY(dialog);
        QTest::keyClick(_root.window, Qt::Key_Escape);
        // "opened" turns true when the dialog has finished appearing, and "visible" turns false
        // when it has finished closing. Waiting for them keeps the next key from arriving in the
        // middle of a transition.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(quizState()->leaveAsked());
        // The dialog has the keys now, so this Escape closes it and does not ask again.
        QTest::keyClick(_root.window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(!quizState()->leaveAsked());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizScreen"));
        // The keys are the screen's again.
        QTest::keyClick(_root.window, Qt::Key_A);
        QCOMPARE(marks(), QList<bool>({true, false, false, false}));
        QTest::keyClick(_root.window, Qt::Key_Escape);
        QTRY_VERIFY(dialog->property("opened").toBool());
        _root.click(_root.window->findChild<QQuickItem *>(QStringLiteral("leaveButton")));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
        // Leaving through the dialog stores nothing, although answers had been given.
        QCOMPARE(storedHistory().size(), 0);
    }

    // With nothing answered yet, Escape leaves at once, as "Cancel" does; while the question
    // to leave is asked, the countdown goes on.
    void escapeBeforeAnyAnswerLeaves()
    {
        openQuiz(quick);
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        // One answer is enough for Escape to ask instead of leaving.
        QTest::keyClick(_root.window, Qt::Key_A);
        QTest::keyClick(_root.window, Qt::Key_Escape);
        QVERIFY(quizState()->leaveAsked());
        // Compared with the count three seconds later, 10 against 7, so that the open question is
        // shown not to stop the time.
        const int seconds = quizState()->shownSeconds();
        advanceTo(3s);
        QCOMPARE(quizState()->shownSeconds(), seconds - 3);
        quizState()->keepPlaying();
        // After keepPlaying the screen takes keys again: pressed at 3 s, the arrow brings the
        // second question at 3.5 s.
        QTest::keyClick(_root.window, Qt::Key_Right);
        advanceTo(3500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        _root.navigator->pop();
        QTRY_VERIFY(_root.settled());

        // A second attempt in the same test; its offsets start from the new _t0, so the 2 s below
        // are two seconds into this quiz.
        openQuiz(quick);
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        advanceTo(2s);
        QTest::keyClick(_root.window, Qt::Key_Escape);
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
        // The state went with its page, so the lookup finds nothing.
        QVERIFY(!quizState());
    }

    // Enter on the focused "Next" presses it; a focused option going with its question
    // leaves the keys with the screen.
    void keysWithFocusedControls()
    {
        openQuiz(quick);
        item("nextButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(_root.window, Qt::Key_Enter, Qt::KeypadModifier);
        advanceTo(500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));

        // This option is destroyed when the next question arrives. If the focus were lost with it,
        // the C below would reach nobody.
        option(1)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(_root.window, Qt::Key_Right);
        advanceTo(1000ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Third"));
        QTest::keyClick(_root.window, Qt::Key_C);
        QCOMPARE(marks(), QList<bool>({false, false, true, false}));
    }

    void accessibility()
    {
        openQuiz(quick);
        for (int position = 0; position < 4; ++position) {
            // The options are presented as radio buttons, which tells an assistive tool that one
            // choice excludes the others.
            QAccessibleInterface *iface = accessible(option(position));
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name),
                     QStringLiteral("First option %1").arg(QChar('A' + position)));
        }
        pressAccessibly(option(3));
        QCOMPARE(marks(), QList<bool>({false, false, false, true}));
        // The mark must also be reported as checked, and not merely drawn.
        QVERIFY(accessible(option(3))->state().checked);

        QAccessibleInterface *question = accessible(item("questionText"));
        QCOMPARE(question->role(), QAccessible::StaticText);
        QCOMPARE(question->text(QAccessible::Name), QStringLiteral("First"));
        QCOMPARE(accessible(item("remainingText"))->text(QAccessible::Name),
                 QStringLiteral("10 Seconds"));

        for (const char *name : {"cancelButton", "nextButton"}) {
            QAccessibleInterface *iface = accessible(item(name));
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(iface->text(QAccessible::Name), item(name)->property("label").toString());
        }
        // An assistive press goes the same way as a tap: the question changes at the next tick,
        // not at once.
        pressAccessibly(item("nextButton"));
        advanceTo(500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));
        // "Cancel" leaves directly even though an answer was given; the question before leaving
        // belongs to Escape.
        pressAccessibly(item("cancelButton"));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
    }

    // The quiz on first display, without scrolling, at a laptop's size with its panel and
    // at the smallest window: the question, every option on one line, the countdown with its
    // seconds and both buttons are wholly in the window. The picture gives way first.
    void fitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("picture");
        QTest::newRow("1366x720") << QSize(1366, 720) << true;
        QTest::newRow("1366x768") << QSize(1366, 768) << true;
        QTest::newRow("800x600") << QSize(800, 600) << true;
    }

    void fitsTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(bool, picture);
        // Resized before the quiz is opened, so that the first display itself is laid out for this
        // size.
        _root.window->resize(size);
        openQuiz(quick);
        // Waits until the options stand below one another. The null check comes first, as the
        // delegates may not exist yet.
        QTRY_VERIFY(option(3) && option(3)->y() > option(2)->y());
        QVERIFY(_root.render());
        // Nothing has been scrolled, so being in the window means being visible at once.
        QCOMPARE(item("quizScroller")->property("contentY").toReal(), 0.0);
        for (const char *name : {"questionText", "option0", "option1", "option2", "option3",
                                 "timeIndicator", "remainingText", "cancelButton", "nextButton"})
            QVERIFY2(_root.inWindow(item(name)), name);
        for (int position = 0; position < 4; ++position) {
            // Each option has a child of this name, so the search starts from the option and not
            // from the window.
            QQuickItem *text = PlayRoot::find(option(position), QStringLiteral("optionText"));
            QCOMPARE(text->property("lineCount").toInt(), 1);
        }
        QCOMPARE(item("quizImage")->height() > 0, picture);
        QCOMPARE(item("quizImage")->isVisible(), picture);
    }

    void resultFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x720") << QSize(1366, 720);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    // The result's message, score and three buttons on first display, without scrolling.
    void resultFitsTheWindow()
    {
        QFETCH(QSize, size);
        _root.window->resize(size);
        // The result page needs nothing but a quiz and a score, so no attempt is played or stored
        // first.
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 1)));
        QTRY_VERIFY(_root.settled());
        QVERIFY(_root.render());
        QCOMPARE(item("resultScroller")->property("contentY").toReal(), 0.0);
        for (const char *name :
             {"resultMessage", "scoreText", "closeButton", "correctionButton", "historyButton"})
            QVERIFY2(_root.inWindow(item(name)), name);
    }

    // A window narrower than the design: the boxes narrow to fit and every control can
    // still be reached and used.
    void smallWindow()
    {
        _root.window->resize(800, 600);
        openQuiz(quick);
        // The window's 800 less 6, a margin of 3 on each side; at a width of 480 the same rule
        // gives 474.
        QTRY_COMPARE(item("questionOptions")->width(), 794.0);
        QCOMPARE(item("quizImage")->width(), 450.0);
        QCOMPARE(item("quizQuestion")->width(), 500.0);
        _root.click(item("nextButton"));
        advanceTo(500ms);
        QCOMPARE(shownText("questionText"), QStringLiteral("Second"));

        _root.window->resize(480, 600);
        QTRY_COMPARE(item("questionOptions")->width(), 474.0);
        // The question box is 500 wide by design and has to narrow here, while the picture's 450
        // still fits in 474.
        QCOMPARE(item("quizQuestion")->width(), 474.0);
        QCOMPARE(item("quizImage")->width(), 450.0);
        _root.click(item("cancelButton"));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
    }

    void resultMessage_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<qint64>("passPercent");
        const QString passed = QStringLiteral("Congratulations!");
        const QString failed = QStringLiteral("TRY AGAIN YOU HAVE BEEN FAILED :( !");
        // With the default mark, 14 of 30 must fail and 15 of 30 must pass: reaching the share
        // exactly is enough.
        const qint64 half = Quiz::defaultPassPercent;
        // An attempt passes when its right answers reach the quiz's share of its questions.
        QTest::newRow("no questions") << 0.0 << 0 << failed << "0.0/0" << half;
        // An attempt without questions fails even when the pass mark is 0, whereas none right out
        // of 30 passes with that mark.
        QTest::newRow("no questions, pass mark 0") << 0.0 << 0 << failed << "0.0/0" << qint64(0);
        QTest::newRow("none right of 30") << 0.0 << 30 << failed << "0.0/30" << half;
        QTest::newRow("one question, right") << 1.0 << 1 << passed << "1.0/1" << half;
        QTest::newRow("one right of 2") << 1.0 << 2 << passed << "1.0/2" << half;
        QTest::newRow("two right of 5") << 2.0 << 5 << failed << "2.0/5" << half;
        QTest::newRow("two right of 30") << 2.0 << 30 << failed << "2.0/30" << half;
        QTest::newRow("14 right of 30") << 14.0 << 30 << failed << "14.0/30" << half;
        QTest::newRow("15 right of 30") << 15.0 << 30 << passed << "15.0/30" << half;
        QTest::newRow("30 right of 30") << 30.0 << 30 << passed << "30.0/30" << half;
        QTest::newRow("none right, pass mark 0") << 0.0 << 30 << passed << "0.0/30" << qint64(0);
        QTest::newRow("29 of 30, pass mark 100")
            << 29.0 << 30 << failed << "29.0/30" << qint64(100);
        QTest::newRow("30 of 30, pass mark 100")
            << 30.0 << 30 << passed << "30.0/30" << qint64(100);
        // 80 percent of 30 is 24, so 24 right pass and 23 do not.
        QTest::newRow("24 of 30, pass mark 80") << 24.0 << 30 << passed << "24.0/30" << qint64(80);
        QTest::newRow("23 of 30, pass mark 80") << 23.0 << 30 << failed << "23.0/30" << qint64(80);
    }

    void resultMessage()
    {
        QFETCH(double, score);
        QFETCH(int, questions);
        QFETCH(QString, message);
        QFETCH(QString, scoreText);
        QFETCH(qint64, passPercent);
        Quiz quiz = quizWithQuestions(questions);
        quiz.passPercent = passPercent;
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quiz, score)));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizResultScreen"));
        QCOMPARE(shownText("resultMessage"), message);
        QCOMPARE(shownText("scoreText"), scoreText);
        QCOMPARE(shownText("completedText"), QStringLiteral("You have completed the quiz"));
        QCOMPARE(shownText("yourScoreText"), QStringLiteral("Your Score"));
        // The state's verdict must agree with the message shown, so the two cannot drift apart.
        QCOMPARE(resultState()->passed(), message == QStringLiteral("Congratulations!"));
        QCOMPARE(resultState()->questionCount(), questions);
    }

    void resultLayout()
    {
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 3)));
        QTRY_VERIFY(_root.settled());
        const QString names[] = {"closeButton", "correctionButton", "historyButton"};
        // Starts below zero, because the first button stands at x = 0 and must count as further
        // right.
        qreal lastX = -1;
        for (const QString &name : names) {
            QQuickItem *button = _root.item(name);
            QVERIFY(button);
            QCOMPARE(button->property("buttonWidth").toReal(), 150.0);
            QCOMPARE(button->property("buttonHeight").toReal(), 50.0);
            QCOMPARE(button->property("labelFontSize").toReal(), 20.0);
            // "History" is the one button drawn as active.
            QCOMPARE(button->property("isActive").toBool(), name == "historyButton");
            const QRectF box = button->mapRectToScene(QRectF(QPointF(), button->size()));
            QCOMPARE(box.bottom(), _root.window->height() - 20.0);
            QVERIFY(box.left() > lastX);
            lastX = box.left();
        }
        // The first at the left edge, the last at the right edge, equal space between.
        const auto left = [&](const QString &name) {
            // Takes the left edge in scene coordinates, so that buttons with different parents can
            // be compared.
            return _root.item(name)->mapToScene(QPointF()).x();
        };
        QCOMPARE(left("closeButton"), 0.0);
        // Each button takes up 170: its 150 and 20 more. In the 1200 wide window "History"
        // therefore starts at 1030 and "Correction" at 515, with a gap of 345 on either side of
        // it.
        QCOMPARE(left("historyButton") + 170, qreal(_root.window->width()));
        QCOMPARE(left("correctionButton") - (left("closeButton") + 170),
                 left("historyButton") - (left("correctionButton") + 170));
        QCOMPARE(_root.item("resultMessage")->property("font").value<QFont>().pixelSize(), 36);
        QCOMPARE(_root.item("scoreText")->property("font").value<QFont>().pixelSize(), 45);
    }

    // "Close", "Correction", Escape and an assistive press all lead to the screen below,
    // once, however quickly repeated.
    void resultLeavesToTheScreenBelow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close") << "closeButton";
        QTest::newRow("Correction") << "correctionButton";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Close, assistive") << "accessible closeButton";
        QTest::newRow("Correction, assistive") << "accessible correctionButton";
    }

    void resultLeavesToTheScreenBelow()
    {
        QFETCH(QString, how);
        // Two pages below, so that a second pop would show.
        _root.navigator->push(QStringLiteral("/nowhere"));
        // An unknown route opens an error page, which serves here as a second, recognisable page
        // under the result.
        QTRY_VERIFY(_root.settled());
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 3)));
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 3);
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        // Takes the last word, so "accessible closeButton" gives closeButton. For "escape" the
        // lookup is not used.
        QQuickItem *button = _root.item(how.section(' ', -1));
        // The second press follows before the pages have settled. If it popped again, the depth
        // would be 1 and the error page gone, so the checks below would notice.
        for (int press = 0; press < 2; ++press) {
            if (how == "escape")
                QTest::keyClick(_root.window, Qt::Key_Escape);
            else if (how.startsWith("accessible "))
                pressAccessibly(button);
            else
                _root.click(button);
        }
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 2);
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("ErrorPage"));
    }

    void resultHistoryReplacesIt()
    {
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 3)));
        QTRY_VERIFY(_root.settled());
        QSignalSpy replaced(_root.navigator, &Navigator::replaceRequested);
        QPointer<QQuickItem> resultPage = _root.current();
        QAccessibleInterface *iface = accessible(_root.item("historyButton"));
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("History"));
        QQuickItem *history = _root.item("historyButton");
        // Pressed twice in a row: the second press must not ask for another replacement.
        _root.click(history);
        _root.click(history);
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.at(0).at(0).value<Route>(),
                 RouteGenerator::generateRoute({QStringLiteral("/quizHistory"), {}}));
        QTRY_VERIFY(_root.settled());
        // The history has taken the result's place, so going back from it leads to the page below
        // and not to the result.
        QCOMPARE(_root.depth(), 2);
        QTRY_VERIFY(resultPage.isNull());
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("QuizHistoryScreen"));
    }

    // Tab reaches the three buttons in order; Space presses the focused one.
    void resultKeyboard()
    {
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 3)));
        QTRY_VERIFY(_root.settled());
        QTRY_VERIFY(_root.current()->hasActiveFocus());
        for (const char *name : {"closeButton", "correctionButton", "historyButton"}) {
            QTest::keyClick(_root.window, Qt::Key_Tab);
            QVERIFY2(_root.item(QLatin1String(name))->hasActiveFocus(), name);
        }
        // One step back from "History", the last button reached, is "Correction".
        QTest::keyClick(_root.window, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(_root.window, Qt::Key_Space); // "Correction"
        QTRY_VERIFY(_root.settled());
        QCOMPARE(_root.depth(), 1);
        QCOMPARE(PlayRoot::typeOf(_root.current()), QStringLiteral("BelowPage"));
    }

    void resultOnASmallWindow()
    {
        // Resized before the push, so the page is laid out for the small window from the start.
        _root.window->resize(800, 600);
        _root.navigator->push(QStringLiteral("/quizResult"),
                              QVariant::fromValue(QuizResult(quizWithQuestions(5), 3)));
        QTRY_VERIFY(_root.settled());
        for (const char *name : {"closeButton", "correctionButton", "historyButton", "scoreText"})
            QVERIFY2(_root.inWindow(_root.item(QLatin1String(name))), name);
    }
};

// Supplies main() with the application object and runs the private slots above. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestPlayScreens)
#include "tst_play_screens.moc"
