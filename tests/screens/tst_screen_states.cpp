/*
 * Drives the state objects behind the app's pages without a view, playing the part of the toolkit,
 * the store and the clock. A state gets its data first and is then placed on top of a watched
 * navigator, which is when it starts and sends its requests to a store that answers on demand. A
 * test then finishes or fails a request, lets queued continuations run with settle(), and checks
 * what was pushed, popped, replaced or saved. Quizzes run on one virtual clock shared through
 * QuizScreenState, so their seconds pass only when a test advances it. Settings, the splash delay
 * and that clock outlive a single test and have to be put back.
 */
#include "data/app_settings.h"
#include "data/fsrs.h"
#include "data/learning_records.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/review_round.h"
#include "data/shown_text.h"
#include "screens/home_screen_state.h"
#include "screens/quiz_category_details_screen_state.h"
#include "screens/quiz_category_screen_state.h"
#include "screens/quiz_history_screen_state.h"
#include "screens/quiz_result_screen_state.h"
#include "screens/quiz_review_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "services/quiz_engine.h"
#include "support/promised_store.h"
#include "support/test_support.h"
#include "support/view_words.h"
#include "support/virtual_time_source.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/parse.hpp>

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <tuple>

using namespace std::chrono_literals;
using support::placeOnTop;
using support::PromisedStore;
using support::WatchedNavigator;

namespace {

Category category(qint64 id, const QString &name)
{
    return Category{id, name, QString()};
}

// A quiz of `count` questions of 10 s, each with the right answer first.
Quiz quizOf(qint64 id, int count)
{
    Quiz quiz;
    quiz.id = id;
    quiz.title = QStringLiteral("Quiz %1").arg(id);
    // Other tests count on category 4: the saved entry's categoryId, the memory key {4, 7, ...} in
    // anAnswerRatesByItsTime and the attempts made with entry(7, 4).
    quiz.categoryId = 4;
    for (int i = 0; i < count; ++i) {
        Question question;
        // The text carries the index in the file, so questionText() tells which question is on
        // screen: "Q0" is the first, even after a round has put them in another order.
        question.text = QStringLiteral("Q%1").arg(i);
        // Tests that let a question run out advance the clock by 10 s, so a longer duration here
        // would leave those questions open.
        question.duration = 10;
        // The fixed order lets tests name an outcome by index: selectOption(0) is right and
        // selectOption(1) is wrong.
        question.options = {Option::of(QStringLiteral("right"), true),
                            Option::of(QStringLiteral("wrong"), false)};
        quiz.questions.append(question);
    }
    return quiz;
}

// "Which are planets?" (A. Mars, B. Venus right; C. the Moon wrong, with a picture and an
// explanation), select all that apply, then a single-answer question of quizOf's form.
Quiz multipleAnswerQuiz()
{
    // Starting from quizOf leaves the second question as "Q1", with 10 s and one right answer, so
    // a test can end the attempt after the question it is about.
    Quiz quiz = quizOf(9, 2);
    // The reference points into the quiz's own list, so nothing may be added to or removed from
    // that list while it is in use.
    Question &planets = quiz.questions[0];
    planets.text = QStringLiteral("Which are planets?");
    planets.multipleAnswers = true;
    planets.explanation = QStringLiteral("A planet orbits the sun.");
    planets.options = {Option::of(QStringLiteral("Mars"), true),
                       Option::of(QStringLiteral("Venus"), true),
                       Option::of(QStringLiteral("the Moon"), false)};
    // An option's explanation is separate from the question's own above; the review shows both, so
    // the two texts have to differ.
    planets.options[2].explanation = QStringLiteral("The Moon orbits the Earth.");
    planets.options[2].imagePath = QStringLiteral("assets/images/su.jpg"); // of the app's own
    return quiz;
}

// The quiz id comes first and the category second. Both are qint64, so swapped arguments would
// compile and ask the store for the wrong quiz.
QuizHistory entry(qint64 quizId, qint64 categoryId)
{
    return QuizHistory(quizId, QStringLiteral("Matter"), categoryId, QStringLiteral("1.0/2"),
                       QStringLiteral("00:00:07"), QDateTime(QDate(2024, 3, 7), QTime(9, 5)),
                       QStringLiteral("Complete"));
}

// Lets continuations queued on the interface thread run.
void settle()
{
    QCoreApplication::processEvents();
    // Delivers what is still posted to objects after the first pass, such as an event queued by a
    // handler that has just run.
    QCoreApplication::sendPostedEvents();
}

// A promise fails with an exception pointer, so the error keeps its type and its text on the way
// to the state that waits for it.
std::exception_ptr notFound(const char *what)
{
    return std::make_exception_ptr(NotFoundError(what));
}

} // namespace

// Each test builds its own navigator, store and states, so requests and page changes are counted
// from zero. The clock is not wound back between tests; they rely on the time they advance
// themselves, not on its reading.
class TestScreenStates : public QObject {
    Q_OBJECT

    VirtualTimeSource _time;
    // Turns the facts and rows a state hands out into the sentences the view shows, so a test can
    // check the facts and their wording separately.
    support::ViewWords _words;

private slots:
    // The source is set for the class, not for one quiz, so every QuizScreenState made by these
    // tests follows _time and none waits for real seconds.
    void initTestCase() { QuizScreenState::setTimeSourceForTesting(&_time); }
    // _time goes away with this test object, so the class must not keep pointing to it.
    void cleanupTestCase() { QuizScreenState::setTimeSourceForTesting(nullptr); }

    // --- The lifecycle every page shares ---------------------------------------------

    // A state starts once: when it is placed and has its navigator and store, in any order.
    void startsOnceWhenPlacedAndHanded()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizCategoryScreenState state;
        // Placed, but with neither store nor navigator: there is nothing to load from yet, and no
        // request goes out.
        state.setInStack(true);
        QCOMPARE(store.categoryLists.size(), 0);
        state.setStore(&store);
        QCOMPARE(store.categoryLists.size(), 0);
        // The last of the three conditions to be met is what starts the state. The store alone was
        // not enough, although it is all the request itself needs.
        state.setNavigator(&nav.navigator);
        QCOMPARE(store.categoryLists.size(), 1);
        // Leaving the stack and coming back meets the conditions a second time. The count stays at
        // 1, so the start is remembered and not repeated.
        state.setInStack(false);
        state.setInStack(true);
        QCOMPARE(store.categoryLists.size(), 1);
    }

    // The one way back pops its own page, once, and only while it is on top with a page below.
    void goBackPopsOnlyItsOwnPageOnce()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizHistoryScreenState state;
        placeOnTop(state, nav.navigator, store);
        state.goBack();
        state.goBack(); // a second press during the pop's transition
        QCOMPARE(nav.pops.size(), 1);
        // The state gives up its place as soon as it asks for the pop, not when the page has gone,
        // and so the second press finds nothing to do.
        QVERIFY(!state.onTop());

        // A second page on the same navigator, covered before its way back is pressed. The count
        // of 1 below is still the first page's pop.
        QuizHistoryScreenState covered;
        placeOnTop(covered, nav.navigator, store);
        covered.setShown(false);
        covered.goBack();
        QCOMPARE(nav.pops.size(), 1);

        // A stack of one page: a pop here would leave the app with no page at all.
        WatchedNavigator alone(1);
        QuizHistoryScreenState first;
        placeOnTop(first, alone.navigator, store);
        first.goBack();
        QCOMPARE(alone.pops.size(), 0);
        QVERIFY(first.onTop()); // nothing happened: it keeps its way back
    }

    // A failure reaches the state as the error itself, and the state writes where and what.
    void failedLoadsWarnAndLeaveTheListEmpty()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizCategoryScreenState state;
        QSignalSpy changed(&state, &QuizCategoryScreenState::categoryListChanged);
        placeOnTop(state, nav.navigator, store);
        // The expected message has to be announced before the load fails, as the warning is
        // written while settle() runs. Qt Test also fails the test if the message does not come,
        // so this line checks that the warning is given, with both the action and the store's own
        // text in it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("loading the categories failed: .*category.json"));
        store.categoryLists.at(0).fail(notFound("[2].id: expected an integer in category.json"));
        settle();
        // The list was empty before and still is, so views are not told of a change.
        QCOMPARE(changed.size(), 0);
        QVERIFY(state.categoryList().isEmpty());
    }

    // --- Categories and their quizzes ---------------------------------------------------

    void categoryTapPushesItsDetails()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizCategoryScreenState state;
        placeOnTop(state, nav.navigator, store);
        store.categoryLists.at(0).finish({category(1, "Science"), category(2, "Rivers")});
        settle();
        QCOMPARE(state.categoryList().size(), 2);

        state.setShown(false); // covered: a tap that lands now changes nothing
        state.openCategory(1);
        QCOMPARE(nav.pushes.size(), 0);
        state.setShown(true);
        state.openCategory(5); // no such card
        state.openCategory(1);
        // Of the three taps, the covered one and the one past the end of the list are dropped,
        // which leaves a single push.
        QCOMPARE(nav.pushes.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.pushes),
                 QStringLiteral("QuizCategoryDetailsScreen.qml"));
        // The tap gives a place in the list and the page gets the record found there: place 1
        // holds "Rivers", whose id is 2.
        QCOMPARE(WatchedNavigator::argumentOf(nav.pushes, "category").value<Category>().id, 2);
    }

    // The category is handed over before placing because placing sends the request, and the
    // request carries the category's id, 7. A tap then picks by place in the list: place 1 is quiz
    // 71.
    void detailsLoadTheirCategoryAndPushAQuiz()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizCategoryDetailsScreenState state;
        state.setCategory(category(7, "Capitals"));
        placeOnTop(state, nav.navigator, store);
        QCOMPARE(store.quizLists.size(), 1);
        QCOMPARE(store.quizLists.at(0).arguments, QVariantList{7});
        store.quizLists.at(0).finish({quizOf(70, 1), quizOf(71, 2)});
        settle();
        state.openQuiz(1);
        QCOMPARE(WatchedNavigator::pageOf(nav.pushes), QStringLiteral("QuizScreen.qml"));
        QCOMPARE(WatchedNavigator::argumentOf(nav.pushes, "quiz").value<Quiz>().id, 71);
    }

    // A text of 1 MB reaches the views cut to what can be laid out at once, with an ellipsis;
    // the records that a tap hands on, and the history, keep the whole text.
    void longTextsAreHandedOutCapped()
    {
        // Ten characters repeated 102,400 times make 1,024,000 characters, far beyond what a view
        // is given.
        const QString huge = QStringLiteral("long text ").repeated(qsizetype(100) * 1024);
        // A capped text is exactly maxLength long with the ellipsis counted in. Without that last
        // character, the rest must be an unchanged start of the whole text, so a cut that altered
        // or skipped something would be caught.
        const auto isCapped = [](const QString &shown, const QString &whole) {
            return shown.size() == ShownText::maxLength && shown.endsWith(QChar(0x2026)) &&
                   whole.startsWith(shown.chopped(1));
        };
        WatchedNavigator nav;
        WatchedNavigator detailsNav;
        WatchedNavigator quizNav;
        PromisedStore store;

        QuizCategoryScreenState categories;
        placeOnTop(categories, nav.navigator, store);
        store.categoryLists.at(0).finish({category(1, huge)});
        settle();
        QVERIFY(isCapped(categories.categoryList().at(0).name, huge));
        categories.openCategory(0);
        // The same record whose name was just shown cut is pushed whole: the cut is made for the
        // list handed to the view and not in the record behind it.
        QCOMPARE(WatchedNavigator::argumentOf(nav.pushes, "category").value<Category>().name, huge);

        Quiz quiz = quizOf(70, 1);
        quiz.title = huge;
        quiz.description = huge;
        quiz.questions[0].text = huge;
        // Only the wrong option gets the long text; the right one stays short, to show further
        // down that a text within the limit passes unchanged.
        quiz.questions[0].options[1].text = huge;
        QuizCategoryDetailsScreenState details;
        details.setCategory(category(7, "Capitals"));
        placeOnTop(details, detailsNav.navigator, store);
        store.quizLists.at(0).finish({quiz});
        settle();
        QVERIFY(isCapped(details.quizList().at(0).title, huge));
        QVERIFY(isCapped(details.quizList().at(0).description, huge));
        details.openQuiz(0);
        // Comparing whole quizzes covers the title, the description, the question and its options
        // in one go: a cut in one of them would make the two unequal.
        QCOMPARE(WatchedNavigator::argumentOf(detailsNav.pushes, "quiz").value<Quiz>(), quiz);

        QuizScreenState playing;
        playing.setQuiz(quiz);
        placeOnTop(playing, quizNav.navigator, store);
        QVERIFY(isCapped(playing.title(), huge));
        QVERIFY(isCapped(playing.questionText(), huge));
        QCOMPARE(playing.optionTexts().at(0), QStringLiteral("right"));
        QVERIFY(isCapped(playing.optionTexts().at(1), huge));
        // The quiz has one question, and choosing an option ends a question with a single answer
        // without "Next". After the 500 ms the attempt is over and its entry has been handed to
        // the store.
        playing.selectOption(0);
        _time.advance(500ms);
        settle();
        QCOMPARE(store.savedEntries.size(), 1);
        QCOMPARE(store.savedEntries.at(0).quizTitle, huge);

        // The entry saved above has the long title already; its score and time are made long here
        // as well, since a stored history can hold texts of a length the app itself would not
        // write.
        QuizHistory stored = store.savedEntries.at(0);
        stored.score = huge;
        stored.timeTaken = huge;
        QVERIFY(isCapped(QuizHistoryScreenState::shownTitle(stored), huge));
        QVERIFY(isCapped(QuizHistoryScreenState::shownScore(stored), huge));
        QVERIFY(isCapped(QuizHistoryScreenState::shownTimeTaken(stored), huge));
    }

    // --- History ---------------------------------------------------------------------------

    void startAgainReplacesTheHistoryWithThatQuiz()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizHistoryScreenState state;
        placeOnTop(state, nav.navigator, store);
        store.historyLoads.at(0).finish({entry(12, 1), entry(31, 4)});
        settle();
        // Place 1 is entry(31, 4), so the look-up asks for quiz 31 in category 4. An id alone is
        // not what the store is asked with.
        state.startAgain(1);
        QCOMPARE(store.quizzes.at(0).arguments, (QVariantList{31, 4}));
        store.quizzes.at(0).finish(quizOf(31, 1));
        settle();
        QCOMPARE(nav.replacements.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.replacements), QStringLiteral("QuizScreen.qml"));
        QCOMPARE(WatchedNavigator::argumentOf(nav.replacements, "quiz").value<Quiz>().id, 31);
    }

    // The warning is announced after the tap but before the look-up fails, since it is the failure
    // that writes it. The history stays on top with its entry, so another quiz can still be
    // started from it.
    void startAgainOnAMissingQuizOnlyWarns()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizHistoryScreenState state;
        placeOnTop(state, nav.navigator, store);
        store.historyLoads.at(0).finish({entry(99, 1)});
        settle();
        state.startAgain(0);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("finding the quiz failed: no quiz with id 99"));
        store.quizzes.at(0).fail(notFound("no quiz with id 99 in category 1"));
        settle();
        QCOMPARE(nav.replacements.size(), 0);
        QVERIFY(state.onTop());
        QCOMPARE(state.quizHistoryList().size(), 1);
    }

    // A look-up that completes after the history screen has gone back is dropped.
    void startAgainAfterLeavingIsDropped()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizHistoryScreenState state;
        placeOnTop(state, nav.navigator, store);
        store.historyLoads.at(0).finish({entry(12, 1)});
        settle();
        state.startAgain(0);
        state.goBack();
        // With no view here, the test itself does what the toolkit does after a pop: the page is
        // hidden and then taken off the stack.
        state.setShown(false);
        state.setInStack(false);
        // The answer comes for a page that no longer has a place. Acting on it would replace
        // whatever page is on top by now, so the single pop has to remain the only move.
        store.quizzes.at(0).finish(quizOf(12, 1));
        settle();
        QCOMPARE(nav.pops.size(), 1);
        QCOMPARE(nav.replacements.size(), 0);
    }

    // --- Home and splash --------------------------------------------------------------------

    // Every draw pushes its quiz, also over a quiz drawn before; a failed draw only warns.
    void everyDrawPushesItsQuiz()
    {
        WatchedNavigator nav(1);
        PromisedStore store;
        HomeScreenState home;
        placeOnTop(home, nav.navigator, store);
        // Three presses in a row give three requests, all open at the same time: a draw neither
        // waits for the one before it nor cancels it.
        home.startRandomQuiz();
        home.startRandomQuiz();
        home.startRandomQuiz();
        QCOMPARE(store.quizzes.size(), 3);
        store.quizzes.at(0).finish(quizOf(1, 1));
        settle();
        home.setShown(false); // the first quiz covers the home page
        // Unlike a tap on a covered page, a draw asked for earlier is still carried out while the
        // home page is covered, as long as that page is in the stack.
        store.quizzes.at(1).finish(quizOf(2, 1));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("drawing a random quiz failed"));
        store.quizzes.at(2).fail(std::make_exception_ptr(std::out_of_range("no quiz to draw")));
        settle();
        // Two draws succeeded and one failed, so two pushes. The id read below is that of the
        // latest, quiz 2.
        QCOMPARE(nav.pushes.size(), 2);
        QCOMPARE(WatchedNavigator::argumentOf(nav.pushes, "quiz").value<Quiz>().id, 2);
    }

    // A draw that completes after its home page was replaced is dropped.
    void drawForADepartedHomeIsDropped()
    {
        WatchedNavigator nav(1);
        PromisedStore store;
        HomeScreenState home;
        placeOnTop(home, nav.navigator, store);
        home.startRandomQuiz();
        home.goHome();
        QCOMPARE(nav.replacements.size(), 1);
        // Being off the stack is what drops the draw. Being covered alone would not, as the test
        // before this one shows.
        home.setInStack(false);
        store.quizzes.at(0).finish(quizOf(1, 1));
        settle();
        QCOMPARE(nav.pushes.size(), 0);
    }

    // The drawer is drawn only while the page is on top; a covering page closes it for good.
    // Only the keyboard's opening shows its focus.
    void drawerFollowsThePlace()
    {
        WatchedNavigator nav(1);
        PromisedStore store;
        HomeScreenState home;
        placeOnTop(home, nav.navigator, store);
        // drawerMoved is the toolkit's report of what the drawer did, as opposed to a request to
        // open it. An opening reported this way does not count as the keyboard's.
        home.drawerMoved(true);
        QVERIFY(home.drawerShown());
        QVERIFY(!home.drawerByKeyboard());
        home.setShown(false);
        home.drawerMoved(false); // the toolkit closes it under a covering page
        QVERIFY(!home.drawerShown());
        QVERIFY(!home.drawerOpen());
        // Back on top, the drawer stays closed: having been open before the page was covered is
        // not remembered.
        home.setShown(true);
        QVERIFY(!home.drawerShown());

        home.toggleDrawerByKeyboard();
        QVERIFY(home.drawerShown());
        QVERIFY(home.drawerByKeyboard());
        home.drawerMoved(false); // Escape, or a press outside it
        QVERIFY(!home.drawerOpen());
        QVERIFY(!home.drawerByKeyboard());
        // Two toggles in a row cancel out: the first opens the drawer and the second closes it,
        // with no report from the toolkit in between.
        home.toggleDrawerByKeyboard();
        home.toggleDrawerByKeyboard();
        QVERIFY(!home.drawerOpen());
        home.setDrawerOpen(true); // a screen reader's "Menu"
        QVERIFY(home.drawerShown());
        QVERIFY(!home.drawerByKeyboard());
    }

    // A splash that is covered when its delay ends must not put the home page in place of the page
    // above it. The delay belongs to the class, so it is set to zero before the splash is placed
    // and returned to its default at the end for whatever uses it next.
    void coveredSplashChangesNothing()
    {
        SplashScreenState::setDelay(0ms);
        WatchedNavigator nav(1);
        PromisedStore store;
        SplashScreenState splash;
        placeOnTop(splash, nav.navigator, store);
        splash.setShown(false);
        // Waits in real time until the timer has stopped, as the virtual clock is the quiz's
        // alone. Looking sooner would find no replacement simply because the delay had not ended.
        QTRY_VERIFY(!splash.timer().isActive());
        settle();
        QCOMPARE(nav.replacements.size(), 0);
        SplashScreenState::setDelay(SplashScreenState::defaultDelay);
    }

    // --- The quiz ----------------------------------------------------------------------------

    // The engine starts when the page is placed: the first question shows at once.
    void quizStartsWhenPlaced()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(1, 2));
        // Handing over the quiz shows nothing by itself; the question appears with the placing,
        // without the clock being advanced.
        QVERIFY(quiz.questionText().isEmpty());
        placeOnTop(quiz, nav.navigator, store);
        QCOMPARE(quiz.questionText(), QStringLiteral("Q0"));
        QCOMPARE(quiz.remainingSeconds(), 10);
    }

    // The count shown keeps to its field whatever the duration in the data (the words made of
    // it are the quiz screen's: tst_play_screens).
    void countKeepsToItsField_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("past");
        QTest::newRow("ten seconds") << qint64(10) << 10 << false;
        // The bound itself still fits and is not marked as past it; the next row goes beyond.
        QTest::newRow("the longest shown") << qint64(99999) << 99999 << false;
        // The shift is done in 64 bits, as 2^40 does not fit in an int. The count is held at
        // 99999, and the flag says that there is more than is shown.
        QTest::newRow("2^40 seconds") << (qint64(1) << 40) << 99999 << true;
        QTest::newRow("no time") << qint64(0) << 0 << false;
        // A negative duration comes out as -1, whatever its size here: -30 would take more room
        // than the field is meant to have.
        QTest::newRow("negative") << qint64(-30) << -1 << false;
    }

    // The count is read straight after placing, with no time passed, so it depends on the duration
    // of the row alone.
    void countKeepsToItsField()
    {
        QFETCH(qint64, duration);
        QFETCH(int, shown);
        QFETCH(bool, past);
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        Quiz played = quizOf(1, 1);
        played.questions[0].duration = duration;
        quiz.setQuiz(played);
        placeOnTop(quiz, nav.navigator, store);
        QCOMPARE(quiz.countShown(), shown);
        QCOMPARE(quiz.countPastShown(), past);
    }

    // "Cancel" is the way back: one pop, the engine stops, nothing is saved.
    void cancelLeavesOnceAndSavesNothing()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(1, 1));
        placeOnTop(quiz, nav.navigator, store);
        quiz.cancel();
        quiz.cancel();
        QCOMPARE(nav.pops.size(), 1);
        QVERIFY(!quiz.engine()->isRunning());
        // Twice the question's 10 s. An engine still running would have timed the question out,
        // ended the attempt and saved an entry by then.
        _time.advance(20s);
        QCOMPARE(store.savedEntries.size(), 0);
    }

    // The save starts the moment the attempt ends; the result replaces the quiz once the entry
    // is stored, with nothing else looked up.
    void theSaveStartsWhenTheAttemptEnds()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(5, 1));
        placeOnTop(quiz, nav.navigator, store);
        quiz.selectOption(0);
        _time.advance(500ms);
        // The entry is already with the store while its promise is still open: the state stays at
        // Saving and no page has changed until that promise is finished below.
        QCOMPARE(quiz.completionStep(), QuizScreenState::CompletionStep::Saving);
        QCOMPARE(store.savedEntries.size(), 1);
        QCOMPARE(store.savedEntries.at(0).quizId, 5);
        QCOMPARE(store.savedEntries.at(0).categoryId, 4);
        // The score is kept as text, the right answers with one decimal over the number of
        // questions.
        QCOMPARE(store.savedEntries.at(0).score, QStringLiteral("1.0/1"));

        PromisedStore::finishSave(store.saves.at(0));
        settle();
        QCOMPARE(nav.replacements.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.replacements),
                 QStringLiteral("QuizResultScreen.qml"));
        QCOMPARE(
            WatchedNavigator::argumentOf(nav.replacements, "quizResult").value<QuizResult>().score,
            1.0);
    }

    // The attempt is saved with how each question ended, in the order asked: right, wrong,
    // out of time, and passed over with "Next" with nothing chosen.
    void aPlayedAttemptKeepsItsAnswers()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        const Quiz played = quizOf(7, 4);
        quiz.setQuiz(played);
        placeOnTop(quiz, nav.navigator, store);
        _time.advance(2s);
        quiz.selectOption(0); // right
        quiz.next();
        _time.advance(500ms);
        // A choice can still be changed until the question ends. What counts is the option chosen
        // at "Next", so this question is kept as wrong with option 1.
        quiz.selectOption(0);
        quiz.selectOption(1); // changed to wrong
        quiz.next();
        _time.advance(500ms);
        _time.advance(10s); // runs out
        QCOMPARE(quiz.questionText(), QStringLiteral("Q3"));
        quiz.next(); // nothing chosen
        _time.advance(500ms);
        QVERIFY(quiz.completionStep() != QuizScreenState::CompletionStep::None);

        QCOMPARE(store.savedAnswers.size(), 1);
        const QList<QuestionAnswer> answers = store.savedAnswers.at(0).questions;
        QCOMPARE(answers.size(), 4);
        using End = QuestionAnswer::End;
        // The chosen option, how the question ended, and whether it was right. -1 stands for no
        // option, and the end then tells a question that ran out from one passed over.
        const QList<std::tuple<qint64, End, bool>> expected{{0, End::Answered, true},
                                                            {1, End::Answered, false},
                                                            {-1, End::TimedOut, false},
                                                            {-1, End::Skipped, false}};
        for (int i = 0; i < 4; ++i) {
            const auto &[chosen, end, right] = expected.at(i);
            QCOMPARE(answers.at(i).position, i);
            // The check ties an answer to the question as it was when played; the review uses it
            // to notice a question that has changed since.
            QCOMPARE(answers.at(i).check, QuestionAnswer::checkOf(played.questions.at(i)));
            QCOMPARE(answers.at(i).text, played.questions.at(i).text);
            QCOMPARE(answers.at(i).chosen, chosen);
            QCOMPARE(answers.at(i).correct, 0);
            QCOMPARE(answers.at(i).end, end);
            QCOMPARE(answers.at(i).right(), right);
        }
        // The first question was open for 2 s before the choice and may count part of the 500 ms
        // advanced afterwards, hence 2000 to 2500. The third had 10 s and ran out, so it can be no
        // longer than that.
        QVERIFY(answers.at(0).milliseconds >= 2000 && answers.at(0).milliseconds <= 2500);
        QVERIFY(answers.at(2).milliseconds >= 9000 && answers.at(2).milliseconds <= 10000);
        QCOMPARE(store.savedEntries.at(0).score, QStringLiteral("1.0/4"));
    }

    // How an answer reviews its question in the learning records: by whether it was right and
    // how much of its time, as served, it took.
    void anAnswerRatesByItsTime_data()
    {
        using Time = AppSettings::QuestionTime;
        using Fsrs::Rating;
        // The columns are the setting for the time, the seconds that pass, the option chosen and
        // the rating expected from them.
        QTest::addColumn<AppSettings::QuestionTime>("time");
        QTest::addColumn<int>("seconds"); // before the option is chosen, or before the end
        QTest::addColumn<int>("option");  // 0 right, 1 wrong, -1 none
        QTest::addColumn<Fsrs::Rating>("rating");
        // A question of 12 s: a quarter is 3 s, two thirds 8 s.
        QTest::newRow("right within a quarter") << Time::AsTheQuizSets << 2 << 0 << Rating::Easy;
        // 5 s lies between the 3 s and the 8 s.
        QTest::newRow("right in between") << Time::AsTheQuizSets << 5 << 0 << Rating::Good;
        // 9 s is past the 8 s, so a right answer still within its time counts as Hard.
        QTest::newRow("right after two thirds") << Time::AsTheQuizSets << 9 << 0 << Rating::Hard;
        // Speed does not help a wrong answer: 1 s would be well within the quarter.
        QTest::newRow("wrong at once") << Time::AsTheQuizSets << 1 << 1 << Rating::Again;
        // 13 s is longer than the question's 12 s, so it ends by itself with nothing chosen.
        QTest::newRow("the time ran out") << Time::AsTheQuizSets << 13 << -1 << Rating::Again;
        // Doubled to 24 s, a quarter is 6 s and two thirds are 16 s. 9 s is therefore Good,
        // although the same 9 s was Hard with 12 s: the time served counts, not the one in the
        // quiz.
        QTest::newRow("right after 9 s of 24") << Time::Double << 9 << 0 << Rating::Good;
        // 5 s is under the 6 s that make a quarter of 24 s; with 12 s the same answer was Good.
        QTest::newRow("right within a quarter of 24") << Time::Double << 5 << 0 << Rating::Easy;
        // Without a limit there is no share of time to measure, so a right answer is Good after 1
        // s just as after 40 s in the next row.
        QTest::newRow("right at once, no limit") << Time::NoLimit << 1 << 0 << Rating::Good;
        QTest::newRow("right slowly, no limit") << Time::NoLimit << 40 << 0 << Rating::Good;
    }

    // Plays one question, puts the answers the quiz saved into real learning records in a
    // temporary folder, and compares the memory found there with what the scheduler gives a new
    // card for the expected rating. The rating is thus checked by its effect, through the same
    // steps as in the app.
    void anAnswerRatesByItsTime()
    {
        QFETCH(AppSettings::QuestionTime, time);
        QFETCH(int, seconds);
        QFETCH(int, option);
        QFETCH(Fsrs::Rating, rating);
        AppSettings::instance()->setQuestionTime(time);
        // The settings are shared by the whole program and a failed QCOMPARE returns at once, so
        // the guard puts the setting back on that way out too.
        const auto restore = qScopeGuard([] {
            AppSettings::instance()->setQuestionTime(AppSettings::QuestionTime::AsTheQuizSets);
        });
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        Quiz played = quizOf(7, 1);
        played.questions[0].duration = 12;
        quiz.setQuiz(played);
        placeOnTop(quiz, nav.navigator, store);
        _time.advance(std::chrono::seconds(seconds));
        // With -1 nothing is chosen and "Next" is not pressed: the question is left to its clock.
        if (option >= 0) {
            quiz.selectOption(option);
            quiz.next();
        }
        _time.advance(500ms);
        QCOMPARE(store.savedAnswers.size(), 1);

        // Kept as the store keeps a finished quiz's answers.
        QTemporaryDir dir;
        LearningRecords records(dir.filePath(QStringLiteral("Brainhop.db")), false);
        const QuizHistory &ended = store.savedEntries.at(0);
        records.add({ended, AnswerRound::Quiz, store.savedAnswers.at(0)}, false);
        // The entry holds its time in two parts, the date in milliseconds and the microseconds
        // beyond them. 5 ms and 250 microseconds, for example, make 5250. Leaving out the second
        // part would give a slightly earlier time than the one the records use.
        const Fsrs::Time at =
            Fsrs::timeOf(ended.quizDate.toMSecsSinceEpoch() * 1000 + ended.quizDateMicros);
        // The key is the category, the quiz and a hash of the question's text. The card is new at
        // the very moment of its review, as this is the first answer to the question.
        const QuestionMemory expected =
            QuestionMemory::of({4, 7, QuestionIdentity::hashOf(QStringLiteral("Q0"))},
                               Fsrs::Scheduler().next(Fsrs::newCard(at), rating, at));
        // Comparing the whole list also shows that one answer leaves exactly one memory.
        QCOMPARE(records.memories(), QList<QuestionMemory>{expected});
    }

    // A multiple-answer question ticks and unticks by key and by press; "Next" takes the
    // options ticked then, and the attempt keeps the set, right only when it is exact.
    void multipleAnswersTickByKeyAndPress()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(multipleAnswerQuiz());
        placeOnTop(quiz, nav.navigator, store);
        QVERIFY(quiz.multipleAnswers());
        // There is one address per option, empty where it has no picture, so the list can be read
        // by the option's index.
        QCOMPARE(quiz.optionImageUrls().size(), 3);
        QVERIFY(quiz.optionImageUrls().at(0).isEmpty());
        QVERIFY(!quiz.optionImageUrls().at(2).isEmpty());

        QSignalSpy selections(&quiz, &QuizScreenState::selectionChanged);
        // Letters and digits both name options: A is the first, 3 the third. Each press turns its
        // option over, and true means that the key was used.
        QVERIFY(quiz.handleKey(Qt::Key_A, Qt::NoModifier));
        QVERIFY(quiz.handleKey(Qt::Key_3, Qt::NoModifier));
        quiz.selectOption(1);
        QCOMPARE(quiz.optionTicked(), (QList<bool>{true, true, true}));
        QVERIFY(quiz.handleKey(Qt::Key_C, Qt::NoModifier)); // unticks
        QCOMPARE(quiz.optionTicked(), (QList<bool>{true, true, false}));
        QCOMPARE(quiz.selectedOptions(), (QList<int>{0, 1}));
        // A, 3, the press on option 1 and C: four changes and one signal for each.
        QCOMPARE(selections.count(), 4);
        // Ticking answers nothing until the question ends.
        QVERIFY(quiz.engine()->answers().isEmpty());
        // Return does what "Next" does, which for this kind of question is also what hands in the
        // ticks.
        QVERIFY(quiz.handleKey(Qt::Key_Return, Qt::NoModifier));
        _time.advance(500ms);
        QCOMPARE(quiz.questionText(), QStringLiteral("Q1"));
        QVERIFY(!quiz.multipleAnswers());
        // Mars and Venus are exactly the right set, so question 0 is right. Question 1 is not in
        // the map, as it has not been answered yet.
        QCOMPARE(quiz.engine()->answers(), (QMap<qint64, bool>{{0, true}}));
        // Here the choice alone ends the question, as this one has a single answer; the first
        // needed Return.
        quiz.selectOption(1); // wrong
        _time.advance(500ms);
        QVERIFY(quiz.completionStep() != QuizScreenState::CompletionStep::None);

        QCOMPARE(store.savedAnswers.size(), 1);
        const QuestionAnswer ticked = store.savedAnswers.at(0).questions.at(0);
        QVERIFY(ticked.multiple);
        QCOMPARE(ticked.chosenOptions, (QList<qint64>{0, 1}));
        QCOMPARE(ticked.correctOptions, (QList<qint64>{0, 1}));
        QCOMPARE(ticked.end, QuestionAnswer::End::Answered);
        QVERIFY(ticked.right());
        QCOMPARE(store.savedEntries.at(0).score, QStringLiteral("1.0/2"));
        // Kept and read back with its sets; a record of the older form still reads. That form
        // has no time limits.
        QCOMPARE(ticked.limitMilliseconds.value_or(-1), qint64(10000));
        AttemptAnswers kept = store.savedAnswers.at(0);
        for (QuestionAnswer &answer : kept.questions)
            answer.limitMilliseconds.reset();
        QCOMPARE(AttemptAnswers::fromJson(kept.toJson()), kept);
        // Position 1, check "c", option 0 chosen, option 0 correct, answered after 5 ms. There is
        // nothing about several answers in it, so it reads as a single answer, right because the
        // two options are the same.
        const AttemptAnswers older =
            AttemptAnswers::fromJson(boost::json::parse(R"([[1,"c",0,0,"answered",5]])"));
        QVERIFY(!older.questions.at(0).multiple);
        QVERIFY(older.questions.at(0).right());
    }

    // Ticks that are a subset, a superset, or nothing are wrong; nothing ticked when the time
    // runs out is told apart from an answer.
    void multipleAnswersKeptAsTicked_data()
    {
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<bool>("byTimeOut");
        QTest::addColumn<QuestionAnswer::End>("end");
        QTest::addColumn<bool>("right");
        using End = QuestionAnswer::End;
        // The right set is {0, 1}. Option 1 belongs to it but is not enough, as no part of a mark
        // is given.
        QTest::newRow("subset") << QList<int>{1} << false << End::Answered << false;
        // Both right options are ticked and the wrong one with them: ticking everything does not
        // win the question.
        QTest::newRow("superset") << QList<int>{0, 1, 2} << false << End::Answered << false;
        QTest::newRow("nothing, skipped") << QList<int>{} << false << End::Skipped << false;
        QTest::newRow("nothing, time ran out") << QList<int>{} << true << End::TimedOut << false;
        // Ticks standing when the time runs out are taken as the answer, so the end is Answered
        // and not TimedOut. They were made in the order 1, 0, which makes no difference.
        QTest::newRow("exact, time ran out") << QList<int>{1, 0} << true << End::Answered << true;
    }

    // The second question is answered right in every row, so the score turns on the first: 2.0/2
    // when its ticks were exact and 1.0/2 otherwise.
    void multipleAnswersKeptAsTicked()
    {
        QFETCH(QList<int>, ticks);
        QFETCH(bool, byTimeOut);
        QFETCH(QuestionAnswer::End, end);
        QFETCH(bool, right);

        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(multipleAnswerQuiz());
        placeOnTop(quiz, nav.navigator, store);
        for (int option : ticks)
            quiz.selectOption(option);
        if (byTimeOut)
            _time.advance(10s);
        else
            quiz.next();
        _time.advance(500ms);
        QCOMPARE(quiz.questionText(), QStringLiteral("Q1"));
        quiz.selectOption(0);
        quiz.next();
        _time.advance(500ms);
        QCOMPARE(store.savedAnswers.size(), 1);
        const QuestionAnswer answer = store.savedAnswers.at(0).questions.at(0);
        QCOMPARE(answer.end, end);
        QCOMPARE(answer.right(), right);
        QCOMPARE(store.savedEntries.at(0).score,
                 right ? QStringLiteral("2.0/2") : QStringLiteral("1.0/2"));
    }

    // The review of a multiple-answer question names the options by letter, shows the
    // pictures of those chosen, and lists every explanation under its question.
    void reviewRowsWithExplanationsAndPictures()
    {
        const Quiz quiz = multipleAnswerQuiz();
        const Question &planets = quiz.questions.at(0);
        QuestionAnswer answer;
        answer.position = 0;
        // Taken from the same question the row is made from, so it counts as unchanged and its
        // options may be named.
        answer.check = QuestionAnswer::checkOf(planets);
        answer.multiple = true;
        answer.chosenOptions = {0, 2};
        answer.correctOptions = {0, 1};
        // The single fields agree, 0 and 0, and on their own would read as right. The row below
        // still says wrong, so for a question with several answers the sets decide.
        answer.chosen = 0;
        answer.correct = 0;
        answer.milliseconds = 4000;
        AttemptAnswers answers;
        answers.questions = {answer};

        // Rows are made from the answers and the quiz alone, so no page, store or navigator is
        // needed here.
        const QList<ReviewRow> rows = QuizReviewScreenState::rowsOf(answers, quiz);
        QCOMPARE(rows.size(), 1);
        const ReviewRow &row = rows.at(0);
        QVERIFY(row.asked);
        QCOMPARE(row.facts.chosenLetters, QStringList({"A", "C"}));
        QCOMPARE(row.facts.correctLetters, QStringList({"A", "B"}));
        QCOMPARE(_words.say("mark", row.facts), QStringLiteral("✗ Wrong"));
        QCOMPARE(_words.say("reviewAnswer", row), QStringLiteral("Your answers: A, C"));
        QCOMPARE(_words.say("reviewCorrect", row), QStringLiteral("Correct answers: A, B"));
        // The option's explanation comes first, led by its letter and text, as the Moon is the
        // third option. The explanation of the whole question follows.
        QCOMPARE(row.facts.explanations,
                 QStringList({QStringLiteral("C. the Moon: The Moon orbits the Earth."),
                              QStringLiteral("A planet orbits the sun.")}));
        // Two options were chosen but just the Moon has a picture, so Mars leaves no empty place
        // in the list.
        QCOMPARE(row.answerPictures.size(), 1);
        // The quiz holds a path relative to the app's own files; the view gets it as a resource
        // address.
        QCOMPARE(row.answerPictures.at(0), QStringLiteral("qrc:/assets/images/su.jpg"));
        QCOMPARE(_words.say("reviewName", row),
                 QStringLiteral("Question 1, Which are planets?: your answer A, C was wrong; the "
                                "correct answers are A, B."));

        // A practice round asks it again as a multiple-answer question.
        const Quiz practice = QuizReviewScreenState::practiceQuizOf(answers, quiz);
        // The quiz has two questions, but the attempt holds an answer to one of them, and that one
        // was missed.
        QCOMPARE(practice.questions.size(), 1);
        QVERIFY(practice.questions.at(0).multipleAnswers);
    }

    // The number is written in Arabic-Indic digits, so 105 becomes ١٠٥, while the word after it
    // keeps one form for all these counts.
    void badgeGivesTheQuestionCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("1") << 1 << QStringLiteral("١ سؤال");
        QTest::newRow("8") << 8 << QStringLiteral("٨ سؤال");
        QTest::newRow("30") << 30 << QStringLiteral("٣٠ سؤال");
        QTest::newRow("105") << 105 << QStringLiteral("١٠٥ سؤال");
    }

    void badgeGivesTheQuestionCount()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QCOMPARE(_words.text(QStringLiteral("ScreenWords"), QStringLiteral("badge"), {count}),
                 badge);
    }

    // The review lists every question in the order asked, each in one sentence for a screen
    // reader; a question changed in the quiz file since is said to have changed, and the
    // practice round asks the missed questions still as they were.
    void reviewRowsOfAKnownAttempt()
    {
        WatchedNavigator nav;
        PromisedStore store;
        Quiz quiz = quizOf(7, 5);
        using End = QuestionAnswer::End;
        AttemptAnswers answers;
        // Asked in the order 0, 2, 1, 3, 4.
        const QList<std::tuple<qint64, qint64, End, qint64>> asked{{0, 0, End::Answered, 2100},
                                                                   {2, 1, End::Answered, 3000},
                                                                   {1, -1, End::TimedOut, 9600},
                                                                   {3, -1, End::Skipped, 450},
                                                                   {4, 1, End::Answered, 1000}};
        // The checks are taken here, while the quiz still has its first wording. Each answer is a
        // single one, so the flag is false and the two sets stay empty.
        for (const auto &[position, chosen, end, ms] : asked)
            answers.questions.append(
                {position,
                 QuestionAnswer::checkOf(quiz.questions.at(position)),
                 chosen,
                 QuestionAnswer::correctOf(quiz.questions.at(position), chosen),
                 end,
                 ms,
                 false,
                 {},
                 {},
                 quiz.questions.at(position).text});
        // Changed after the checks were taken, so the one kept for question 4 no longer matches
        // the quiz the store hands out. The other four still do.
        quiz.questions[4].text = QStringLiteral("Q4, reworded");

        QuizReviewScreenState review;
        const QuizHistory played = entry(7, 4);
        review.setAttempt({played, 12});
        placeOnTop(review, nav.navigator, store);
        // The answers and the quiz are both asked for when the page is placed. The answers arrive
        // first here, and the page waits for the second before it shows rows.
        QCOMPARE(store.answerLoads.size(), 1);
        QCOMPARE(store.answerLoads.at(0).arguments.at(0).value<QuizHistory>(), played);
        store.answerLoads.at(0).finish(answers);
        settle();
        QVERIFY(!review.loaded()); // waits for the quiz
        store.quizzes.at(0).finish(quiz);
        settle();
        QVERIFY(review.loaded());
        QCOMPARE(review.notice(), QuizReviewScreenState::Notice::None);
        QCOMPARE(_words.say("reviewNotice", int(review.notice())), QString());

        const QString changedSentence =
            QStringLiteral("Question 5: This question has changed in the quiz file since the "
                           "attempt. Your answer was wrong.");
        const QStringList expected{
            "Question 1, Q0: your answer A. right was right; the correct answer is A. right.",
            "Question 2, Q2: your answer B. wrong was wrong; the correct answer is A. right.",
            "Question 3, Q1: no answer, the time ran out; the correct answer is A. right.",
            "Question 4, Q3: no answer, skipped; the correct answer is A. right.",
            changedSentence,
        };
        const QStringList marks{"✓ Right", "✗ Wrong", "– No answer", "– No answer", "✗ Wrong"};
        const QStringList answerTexts{"Your answer: A. right", "Your answer: B. wrong",
                                      "No answer (time ran out)", "No answer (skipped)",
                                      "Your answer was wrong."};
        QCOMPARE(review.rows().size(), 5);
        for (int i = 0; i < 5; ++i) {
            const ReviewRow &row = review.rows().at(i);
            QCOMPARE(row.number, i + 1);
            // The changed question was played last, so the first four rows are as asked. The fifth
            // tells the outcome without letters or texts, since the options may no longer be those
            // the user saw.
            QCOMPARE(row.asked, i < 4);
            QCOMPARE(_words.say("reviewName", row), expected.at(i));
            QCOMPARE(_words.say("mark", row.facts), marks.at(i));
            QCOMPARE(_words.say("reviewAnswer", row), answerTexts.at(i));
            QCOMPARE(_words.say("reviewCorrect", row),
                     i < 4 ? QStringLiteral("Correct answer: A. right") : QString());
        }
        QCOMPARE(_words.say("reviewSeconds", review.rows().at(0)), QStringLiteral("2.1 seconds"));
        // 450 ms is 0.45 s, rounded to one decimal as 0.5.
        QCOMPARE(_words.say("reviewSeconds", review.rows().at(3)), QStringLiteral("0.5 seconds"));

        // The changed question is left out of the practice round.
        QCOMPARE(review.practiceCount(), 3);
        QCOMPARE(_words.say("practise", review.practiceCount()),
                 QStringLiteral("Practise the 3 missed questions"));
        QCOMPARE(_words.say("practise", 1), QStringLiteral("Practise the missed question"));
        review.practise();
        QCOMPARE(nav.pushes.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.pushes), QStringLiteral("QuizScreen.qml"));
        QCOMPARE(WatchedNavigator::argumentOf(nav.pushes, "practice").toBool(), true);
        const Quiz practice = WatchedNavigator::argumentOf(nav.pushes, "quiz").value<Quiz>();
        QStringList texts;
        for (const Question &question : practice.questions)
            texts << question.text;
        // The order is the one they were asked in, Q2 before Q1, and not that of the file.
        // Shuffling is off below so that the round keeps it.
        QCOMPARE(texts, QStringList({"Q2", "Q1", "Q3"}));
        QVERIFY(!practice.shuffleQuestions);
    }

    // An attempt saved before answers were kept says so and offers no practice; one whose
    // quiz is gone tells the outcomes only.
    void reviewWithoutAnswersOrQuiz()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizReviewScreenState old;
        old.setAttempt({entry(7, 4), 0});
        placeOnTop(old, nav.navigator, store);
        // An empty optional is not a failure: the load worked and found no answers for the
        // attempt, so no warning is expected here. The quiz is found, yet there is nothing to show
        // of it.
        store.answerLoads.at(0).finish(std::nullopt);
        store.quizzes.at(0).finish(quizOf(7, 2));
        settle();
        QCOMPARE(old.notice(), QuizReviewScreenState::Notice::AnswersNotKept);
        QCOMPARE(_words.say("reviewNotice", int(old.notice())),
                 QStringLiteral("Answers were not kept for this attempt."));
        QVERIFY(old.rows().isEmpty());
        QCOMPARE(old.practiceCount(), 0);

        QuizReviewScreenState gone;
        gone.setAttempt({entry(7, 4), 0});
        placeOnTop(gone, nav.navigator, store);
        AttemptAnswers answers;
        // Option 1 was chosen and option 0 was correct, so the outcome can be told from the record
        // alone. The check need not match anything, as there is no question to hold it against.
        answers.questions = {{0, "x", 1, 0, QuestionAnswer::End::Answered, 10, false, {}, {}, {}}};
        // Both pages share one store, so place 0 holds the requests of the first page and place 1
        // those of this one.
        store.answerLoads.at(1).finish(answers);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("finding the quiz"));
        store.quizzes.at(1).fail(notFound("no quiz with id 7"));
        settle();
        QCOMPARE(gone.notice(), QuizReviewScreenState::Notice::QuizGone);
        QCOMPARE(_words.say("reviewNotice", int(gone.notice())),
                 QStringLiteral("This quiz is no longer in the quiz file, so its questions "
                                "cannot be shown."));
        // Two flags, because a question can also go unnamed when its quiz is still there but the
        // question has changed; the words for the two cases differ.
        QVERIFY(!gone.rows().at(0).asked);
        QVERIFY(!gone.rows().at(0).quizFound);
        QCOMPARE(_words.say("reviewName", gone.rows().at(0)),
                 QStringLiteral("Question 1: This quiz is no longer in the quiz file. Your "
                                "answer was wrong."));
        // The answer was wrong, but without the quiz there is no question to ask again.
        QCOMPARE(gone.practiceCount(), 0);
    }

    // A practice round shows each answer until "Continue", then its result, said to be
    // practice; it keeps its answers in the learning records as a practice round, and
    // nothing in the history.
    void aPracticeRoundKeepsOnlyItsAnswers()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(7, 2));
        // Set before placing, as the round starts there and has to know from its first question
        // that answers are shown.
        quiz.setPractice(true);
        placeOnTop(quiz, nav.navigator, store);
        QCOMPARE(quiz.questionNumber(), 1);
        QCOMPARE(quiz.questionCount(), 2);
        quiz.selectOption(0);
        QVERIFY(quiz.answerShown());
        QCOMPARE(_words.say("mark", quiz.answerFacts()), QStringLiteral("✓ Right"));
        quiz.selectOption(1); // the answer shown stands
        QCOMPARE(quiz.selectedOption(), 0);
        // Three times the question's 10 s: a clock still running would have moved the round on.
        _time.advance(30s); // no time runs while it is shown
        QCOMPARE(quiz.questionNumber(), 1);
        quiz.next(); // "Continue"
        QVERIFY(!quiz.answerShown());
        QCOMPARE(quiz.questionNumber(), 2);
        quiz.selectOption(0);
        // The last answer is shown like the others, so the round is not over until "Continue" and
        // nothing is kept before that.
        QCOMPARE(quiz.completionStep(), QuizScreenState::CompletionStep::None);
        quiz.next();
        QVERIFY(quiz.completionStep() != QuizScreenState::CompletionStep::None);
        settle();
        QCOMPARE(store.savedEntries.size(), 0);
        QCOMPARE(store.savedRounds.size(), 1);
        const RoundAnswers &kept = store.savedRounds.at(0);
        QCOMPARE(kept.round, AnswerRound::Practice);
        QCOMPARE(kept.entry.quizId, 7);
        QCOMPARE(kept.answers.questions.size(), 2);
        QCOMPARE(kept.answers.questions.at(1).text, quizOf(7, 2).questions.at(1).text);
        QCOMPARE(kept.answers.rightCount(), 2);
        // The result has opened although this test has finished no save.
        QCOMPARE(nav.replacements.size(), 1);
        const auto result =
            WatchedNavigator::argumentOf(nav.replacements, "quizResult").value<QuizResult>();
        // The result carries the mark of a practice round with it, as the result page learns of
        // the round from nothing else.
        QVERIFY(result.practice);
        QCOMPARE(result.score, 2.0);

        QuizResultScreenState shown;
        shown.setQuizResult(result);
        placeOnTop(shown, nav.navigator, store);
        QCOMPARE(shown.scoreText(), QStringLiteral("2.0/2"));
        QVERIFY(shown.practice());
    }

    // A round of review plays questions of several quizzes, each with its own time and the
    // answer shown after it, titled by its quiz; it keeps each answer for its own quiz, at its
    // place there, as a review, and nothing in the history.
    void aRoundOfReviewKeepsEachAnswerForItsQuiz()
    {
        const Quiz planets = quizOf(7, 3);
        Quiz rivers = quizOf(8, 1);
        // The second quiz differs in title, category and time, so a value taken from the wrong
        // quiz would show in the checks below.
        rivers.title = QStringLiteral("Rivers");
        rivers.categoryId = 5;
        rivers.questions[0].duration = 30;
        ReviewRound round;
        // The category, the quiz, its title, the question's place in that quiz and the question
        // itself. The two questions of quiz 7 stand around the one of quiz 8, so the answers must
        // be brought together by quiz and not merely cut where the quiz changes.
        round.questions = {{4, 7, planets.title, 2, planets.questions.at(2)},
                           {5, 8, rivers.title, 0, rivers.questions.at(0)},
                           {4, 7, planets.title, 0, planets.questions.at(0)}};
        round.dueCount = 3;
        WatchedNavigator nav;
        // The round's route leads to the ordinary quiz page, with a quiz made of the round's
        // questions. An empty round gives an error route instead, as there would be nothing to
        // play.
        const Route route =
            nav.navigator.routeFor(QStringLiteral("/reviewRound"), QVariant::fromValue(round));
        QCOMPARE(route.page.fileName(), QStringLiteral("QuizScreen.qml"));
        QCOMPARE(route.properties.value(QStringLiteral("quiz")).value<Quiz>(), round.quiz());
        QVERIFY(nav.navigator
                    .routeFor(QStringLiteral("/reviewRound"), QVariant::fromValue(ReviewRound()))
                    .isError);

        PromisedStore store;
        QuizScreenState quiz;
        // The page needs both: the quiz to play, and the round to know which quiz each question
        // came from.
        quiz.setQuiz(round.quiz());
        quiz.setReview(round);
        placeOnTop(quiz, nav.navigator, store);
        // The title and the seconds expected for each question, then the option to choose. The one
        // from "Rivers" is answered wrong.
        const QList<std::tuple<QString, int, int>> expected{
            {planets.title, 10, 0}, {QStringLiteral("Rivers"), 30, 1}, {planets.title, 10, 0}};
        for (int i = 0; i < 3; ++i) {
            const auto &[title, seconds, option] = expected.at(i);
            QCOMPARE(quiz.title(), title);
            QCOMPARE(quiz.totalTime(), seconds);
            QVERIFY(quiz.reviewing());
            QCOMPARE(quiz.questionNumber(), i + 1);
            QCOMPARE(quiz.questionCount(), 3);
            _time.advance(1s);
            quiz.selectOption(option);
            QVERIFY(quiz.answerShown());
            quiz.next(); // "Continue"
            _time.advance(500ms);
        }
        QVERIFY(quiz.completionStep() != QuizScreenState::CompletionStep::None);
        settle();
        QCOMPARE(store.savedEntries.size(), 0);
        QCOMPARE(store.savedRounds.size(), 0);
        QCOMPARE(store.savedReviews.size(), 1);
        // Three answers make two groups, in the order in which their quizzes first came up: quiz 7
        // with places 2 and 0 as they were asked, then quiz 8 with its one question.
        const QList<RoundAnswers> &kept = store.savedReviews.at(0);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).round, AnswerRound::Review);
        QCOMPARE(kept.at(0).entry.quizId, 7);
        QCOMPARE(kept.at(0).entry.categoryId, 4);
        QCOMPARE(kept.at(0).entry.quizTitle, planets.title);
        // The score is that of this quiz's part alone, 2 of 2, while the result of the whole round
        // below is 2 of 3.
        QCOMPARE(kept.at(0).entry.score, QStringLiteral("2.0/2"));
        QCOMPARE(kept.at(0).answers.questions.size(), 2);
        QCOMPARE(kept.at(0).answers.questions.at(0).position, 2);
        QCOMPARE(kept.at(0).answers.questions.at(0).text, planets.questions.at(2).text);
        QCOMPARE(kept.at(0).answers.questions.at(1).position, 0);
        QCOMPARE(kept.at(1).round, AnswerRound::Review);
        QCOMPARE(kept.at(1).entry.quizId, 8);
        QCOMPARE(kept.at(1).entry.categoryId, 5);
        QCOMPARE(kept.at(1).answers.questions.size(), 1);
        QVERIFY(!kept.at(1).answers.questions.at(0).right());
        // The limit goes with the answer in milliseconds: the 30 s of the question from "Rivers",
        // not the 10 s of its neighbours.
        QCOMPARE(kept.at(1).answers.questions.at(0).limitMilliseconds.value_or(-1), qint64(30000));
        // Both groups carry the same date, so the parts of one round are kept under one moment.
        QCOMPARE(kept.at(1).entry.quizDate, kept.at(0).entry.quizDate);

        QCOMPARE(nav.replacements.size(), 1);
        const auto result =
            WatchedNavigator::argumentOf(nav.replacements, "quizResult").value<QuizResult>();
        QVERIFY(result.review);
        QVERIFY(!result.practice);
        QCOMPARE(result.score, 2.0);
        QuizResultScreenState shown;
        shown.setQuizResult(result);
        placeOnTop(shown, nav.navigator, store);
        QCOMPARE(shown.scoreText(), QStringLiteral("2.0/3"));
        QVERIFY(shown.review());
        QVERIFY(!shown.practice());
    }

    // A quiz covered by another (two draws) that ends meanwhile stores its attempt but leaves
    // the attempt on top alone; it shows its result once it is on top again, and its way back
    // works until then.
    void aCoveredQuizCompletesOnlyOnceUncovered()
    {
        WatchedNavigator nav(3);
        PromisedStore store;
        QuizScreenState below;
        below.setQuiz(quizOf(1, 1));
        placeOnTop(below, nav.navigator, store);
        below.setShown(false); // the second draw's quiz covers it
        _time.advance(10s);    // its one question runs out
        // A covered quiz keeps running: its question timed out, the attempt ended, and the entry
        // went to the store without waiting for the page to be seen.
        QCOMPARE(below.completionStep(), QuizScreenState::CompletionStep::Saving);
        QCOMPARE(store.savedEntries.size(), 1);
        PromisedStore::finishSave(store.saves.at(0));
        settle();
        // The entry is stored, but a replacement now would take away the quiz on top, so the
        // result is held back.
        QCOMPARE(nav.replacements.size(), 0);
        QCOMPARE(nav.pops.size(), 0);

        below.setShown(true); // the quiz above is gone
        settle();
        QCOMPARE(nav.replacements.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.replacements),
                 QStringLiteral("QuizResultScreen.qml"));
    }

    // The same quiz, left by its way back while its result waits: nothing more happens.
    void aCoveredQuizCanStillBeLeft()
    {
        WatchedNavigator nav(3);
        PromisedStore store;
        QuizScreenState below;
        below.setQuiz(quizOf(1, 1));
        placeOnTop(below, nav.navigator, store);
        below.setShown(false);
        _time.advance(10s);
        PromisedStore::finishSave(store.saves.at(0));
        settle();
        // Being on top again queues the replacement and does not carry it out at once, which
        // leaves room for the press in the next line.
        below.setShown(true);
        below.cancel(); // before the queued replacement runs
        settle();
        // One pop and no replacement: the queued step must look at the page's place again when it
        // runs, or it would replace the page underneath.
        QCOMPARE(nav.pops.size(), 1);
        QCOMPARE(nav.replacements.size(), 0);
    }

    // "Cancel" after the save began: the entry is stored all the same, nothing opens.
    void cancelDuringTheSaveOpensNothing()
    {
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(1, 1));
        placeOnTop(quiz, nav.navigator, store);
        quiz.selectOption(1);
        _time.advance(500ms);
        // The save is under way and its promise still open. Leaving does not take the entry back;
        // it only ends the page's interest in the outcome.
        quiz.cancel();
        PromisedStore::finishSave(store.saves.at(0));
        settle();
        QCOMPARE(nav.pops.size(), 1);
        QCOMPARE(nav.replacements.size(), 0);
    }

    // However the save ends, the result replaces the quiz; a save that failed hands the result
    // its reason.
    void theResultAlwaysFollows_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("reason");
        QTest::newRow("saved") << true << QString();
        QTest::newRow("not saved")
            << false << "the folder /home/someone/.config/Brainhop is read-only";
    }

    // Plays one question right and then ends the save as the row says. The step differs, Saved or
    // Failed, but the page that follows and its score are the same, so a failed save does not cost
    // the user the result.
    void theResultAlwaysFollows()
    {
        QFETCH(bool, saved);
        QFETCH(QString, reason);
        WatchedNavigator nav;
        PromisedStore store;
        QuizScreenState quiz;
        quiz.setQuiz(quizOf(1, 1));
        placeOnTop(quiz, nav.navigator, store);
        quiz.selectOption(0);
        _time.advance(500ms);
        if (saved) {
            PromisedStore::finishSave(store.saves.at(0));
        } else {
            // The reason is escaped because it holds a path, whose dot would otherwise match any
            // character.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("saving the attempt failed: " +
                                                    QRegularExpression::escape(reason)));
            // The exception has to be set before the promise is finished, since it is what the
            // waiting state finds when the future ends.
            store.saves.at(0)->setException(
                std::make_exception_ptr(PrefsError(reason.toStdString())));
            store.saves.at(0)->finish();
        }
        settle();
        QCOMPARE(quiz.completionStep(), saved ? QuizScreenState::CompletionStep::Saved
                                              : QuizScreenState::CompletionStep::Failed);
        QCOMPARE(nav.replacements.size(), 1);
        QCOMPARE(WatchedNavigator::pageOf(nav.replacements),
                 QStringLiteral("QuizResultScreen.qml"));
        const auto result =
            WatchedNavigator::argumentOf(nav.replacements, "quizResult").value<QuizResult>();
        QCOMPARE(result.score, 1.0);
        QCOMPARE(result.notSavedReason, reason);

        QuizResultScreenState shown;
        shown.setQuizResult(result);
        placeOnTop(shown, nav.navigator, store);
        // The reason travels inside the result, from the quiz page to the page that shows it. It
        // is empty after a save that worked.
        QCOMPARE(shown.notSavedReason(), saved ? QString() : reason);
    }

    // --- The result --------------------------------------------------------------------------

    void resultLeavesOnceWhicheverButton_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("pops");
        QTest::addColumn<int>("replacements");
        QTest::newRow("Close, Close") << "close"
                                      << "close" << 1 << 0;
        // "Correction" leaves as "Close" does, with one pop, so either of them uses up the page's
        // one way out.
        QTest::newRow("Correction, Close") << "correction"
                                           << "close" << 1 << 0;
        QTest::newRow("Close, History") << "close"
                                        << "history" << 1 << 0;
        // "History" leaves by a replacement and not a pop. A "Close" after it must do nothing, or
        // it would pop the history that has just opened.
        QTest::newRow("History, Close") << "history"
                                        << "close" << 0 << 1;
        QTest::newRow("History, History") << "history"
                                          << "history" << 0 << 1;
    }

    // The rows name the buttons, which are called by name through Qt's meta-object system.
    // invokeMethod returns false for a name that does not exist, so a renamed method fails here
    // and does not pass as a press without effect.
    void resultLeavesOnceWhicheverButton()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, pops);
        QFETCH(int, replacements);
        WatchedNavigator nav;
        PromisedStore store;
        QuizResultScreenState result;
        result.setQuizResult(QuizResult(quizOf(1, 30), 17));
        placeOnTop(result, nav.navigator, store);
        // 17 right answers of 30 questions, in the same form as the stored scores.
        QCOMPARE(result.scoreText(), QStringLiteral("17.0/30"));
        QVERIFY(QMetaObject::invokeMethod(&result, first.toLatin1().constData()));
        QVERIFY(QMetaObject::invokeMethod(&result, second.toLatin1().constData()));
        QCOMPARE(nav.pops.size(), pops);
        QCOMPARE(nav.replacements.size(), replacements);
        if (replacements)
            QCOMPARE(WatchedNavigator::pageOf(nav.replacements),
                     QStringLiteral("QuizHistoryScreen.qml"));
    }

    // After a practice round, "History" goes back to the history the review was opened from,
    // past the review, in one pop: nothing of the round stays under the history. An attempt's
    // result, or a round with no history under it, puts the history in its place.
    void historyAfterAPracticeRound_data()
    {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("popped"); // pages popped at once; 0: replaced
        QTest::newRow("an attempt") << false << 4 << 0;
        // The result is on top with the review and then the history below it, so popping two pages
        // brings the history up.
        QTest::newRow("a round over its review and history") << true << 5 << 2;
        // With two pages there is just one below the result, so two cannot be popped and the
        // history takes the result's place.
        QTest::newRow("a round with too few pages under it") << true << 2 << 0;
    }

    void historyAfterAPracticeRound()
    {
        QFETCH(bool, practice);
        QFETCH(int, depth);
        QFETCH(int, popped);
        // The row gives the number of pages the navigator reports; the state decides by that
        // number and by the practice mark of its result.
        WatchedNavigator nav(depth);
        PromisedStore store;
        QuizResultScreenState result;
        QuizResult round(quizOf(1, 3), 1);
        round.practice = practice;
        result.setQuizResult(round);
        placeOnTop(result, nav.navigator, store);
        // Of the three presses the first leaves the page. The two others must neither pop further
        // nor open a second history.
        result.history();
        result.history();
        result.close();
        QCOMPARE(nav.pops.size(), popped ? 1 : 0);
        // The number of pages to pop is an argument of the one pop, so two pages leave in a single
        // step and not in two.
        if (popped)
            QCOMPARE(nav.pops.constFirst().constFirst().toInt(), popped);
        QCOMPARE(nav.replacements.size(), popped ? 0 : 1);
    }
};

// The states need no window or display, so a core application is enough and the tests can run on a
// machine without a screen.
QTEST_GUILESS_MAIN(TestScreenStates)
#include "tst_screen_states.moc"
