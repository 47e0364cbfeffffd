#include "services/quiz_engine.h"
#include "support/virtual_time_source.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

using namespace std::chrono_literals;
using std::chrono::microseconds;

Q_DECLARE_METATYPE(microseconds)
Q_DECLARE_METATYPE(std::optional<int>)

namespace QTest {
template <> char *toString(const microseconds &time)
{
    return qstrdup(QByteArray::number(qint64(time.count())) + " µs");
}
} // namespace QTest

namespace {

constexpr qint64 correctOption = 1; // of options 0, 1, 2

// Questions "Q0", "Q1", ... with the given limits; option 1 of each is the correct one.
Quiz makeQuiz(const QList<qint64> &durations, bool shuffle = false)
{
    Quiz quiz;
    quiz.id = 7;
    quiz.title = QStringLiteral("Capitals");
    quiz.shuffleQuestions = shuffle;
    for (qsizetype i = 0; i < durations.size(); ++i) {
        Question question;
        question.text = QStringLiteral("Q%1").arg(i);
        question.duration = durations.at(i);
        for (int o = 0; o < 3; ++o)
            question.options.append(Option::of(QStringLiteral("O%1").arg(o), o == correctOption));
        quiz.questions.append(question);
    }
    return quiz;
}

// One engine on a virtual clock, with everything it reports written down.
struct Run {
    explicit Run(const Quiz &quiz, microseconds clockStart = 0us)
    {
        clock.advance(clockStart);
        engine = std::make_unique<QuizEngine>(
            quiz,
            [this](const Question &question) {
                const qint64 position = engine->currentQuestionIndex();
                served.append(position);
                servedAt.append(clock.now());
                // What was handed over is the question at the position the engine reports.
                QCOMPARE_EQ(question.text, QStringLiteral("Q%1").arg(position));
                if (onServe)
                    onServe(question);
            },
            [this](const Quiz &played, double s, microseconds e) {
                ++completions;
                playedTitle = played.title;
                score = s;
                elapsed = e;
                completedAt = clock.now();
                if (onComplete)
                    onComplete();
            },
            [this](const Quiz &played) {
                ++stops;
                playedTitle = played.title;
            },
            &clock);
    }

    VirtualTimeSource clock;
    std::unique_ptr<QuizEngine> engine;
    std::function<void(const Question &)> onServe;
    std::function<void()> onComplete;

    QList<qint64> served;
    QList<microseconds> servedAt;
    int completions = 0;
    int stops = 0;
    QString playedTitle;
    double score = -1;
    microseconds elapsed{-1};
    microseconds completedAt{-1};
};

// Two "select all that apply" questions of four options, options 0 and 2 the correct ones,
// around a single-answer question of makeQuiz's form.
Quiz makeMultipleAnswerQuiz()
{
    Quiz quiz = makeQuiz({10, 10, 10});
    for (qsizetype at : {0, 2}) {
        Question &question = quiz.questions[at];
        question.multipleAnswers = true;
        question.options.clear();
        for (int o = 0; o < 4; ++o)
            question.options.append(Option::of(QStringLiteral("O%1").arg(o), o % 2 == 0));
    }
    return quiz;
}

} // namespace

class TestQuizEngine : public QObject {
    Q_OBJECT

private slots:
    void orderModeAnsweredFully_data();
    void orderModeAnsweredFully();
    void timedOutQuestionCountsWrong_data();
    void timedOutQuestionCountsWrong();
    void randomModeServesEachOnce_data();
    void randomModeServesEachOnce();
    void lastChoiceCounts_data();
    void lastChoiceCounts();
    void timeLimit_data();
    void timeLimit();
    void timeMultiplier_data();
    void timeMultiplier();
    void noTimeLimit();
    void lastSecondsAnnounced_data();
    void lastSecondsAnnounced();
    void nextCoalesces_data();
    void nextCoalesces();
    void pauseFollowsEndOfTick();
    void stopDuringPause();
    void stopInsideCallback();
    void stopAfterCompletion();
    void quizWithoutQuestions();
    void secondStartBeginsAfresh();
    void updateAnswerOutOfRange_data();
    void updateAnswerOutOfRange();
    void failingCallbackEndsRun_data();
    void failingCallbackEndsRun();
    void destructionCancelsTick_data();
    void destructionCancelsTick();
    void multipleAnswersScoreTheExactSet_data();
    void multipleAnswersScoreTheExactSet();
    void multipleAnswerTakenWhenTimeRunsOut();
    void holdAfterEachQuestion_data();
    void holdAfterEachQuestion();
};

void TestQuizEngine::orderModeAnsweredFully_data()
{
    QTest::addColumn<QList<qint64>>("choices");
    QTest::addColumn<double>("score");
    QTest::newRow("all correct") << QList<qint64>{1, 1, 1} << 3.0;
    QTest::newRow("two of three") << QList<qint64>{1, 0, 1} << 2.0;
    QTest::newRow("none correct") << QList<qint64>{0, 2, 0} << 0.0;
}

void TestQuizEngine::orderModeAnsweredFully()
{
    QFETCH(QList<qint64>, choices);
    QFETCH(double, score);

    // The clock does not start at zero: elapsed time is measured from start().
    Run run(makeQuiz({10, 10, 10}), 7s);
    const microseconds t0 = run.clock.now();
    run.engine->start();
    QCOMPARE(run.served, QList<qint64>{0}); // served inside start()

    for (qsizetype i = 0; i < 3; ++i) {
        run.clock.advance(1200ms);
        run.engine->updateAnswer(i, choices.at(i));
        if (i < 2)
            run.engine->next();
    }
    // Third answer at 3.6 s, no next(), most of its time left: the tick at 4.0 s completes.
    QCOMPARE(run.completions, 0);
    run.clock.advance(1s);

    QCOMPARE(run.served, (QList<qint64>{0, 1, 2}));
    QCOMPARE(run.servedAt, (QList<microseconds>{t0, t0 + 1500ms, t0 + 2500ms}));
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.playedTitle, QStringLiteral("Capitals"));
    QCOMPARE(run.score, score);
    QCOMPARE(run.completedAt, t0 + 4000ms);
    QCOMPARE(run.elapsed, 4000ms);
    QCOMPARE(run.engine->questionIndex(), 3);

    // Reported once: nothing ticks afterwards.
    QCOMPARE(run.clock.pendingCount(), 0);
    run.engine->next();
    run.clock.advance(60s);
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.served.size(), 3);
}

void TestQuizEngine::timedOutQuestionCountsWrong_data()
{
    QTest::addColumn<bool>("answerLast");
    QTest::addColumn<microseconds>("completedAt");
    QTest::addColumn<double>("score");
    // Q1 (4 s) is served at 1.5 s, marked at 5.0 s, replaced at 5.5 s.
    QTest::newRow("last answered, then next") << true << microseconds(7000ms) << 2.0;
    // Q2 (6 s) is marked at 11.0 s; the request for a fourth question comes at 11.5 s.
    QTest::newRow("last also times out") << false << microseconds(11500ms) << 1.0;
}

void TestQuizEngine::timedOutQuestionCountsWrong()
{
    QFETCH(bool, answerLast);
    QFETCH(microseconds, completedAt);
    QFETCH(double, score);

    Run run(makeQuiz({10, 4, 6}));
    run.engine->start();
    run.clock.advance(1200ms);
    run.engine->updateAnswer(0, correctOption);
    run.engine->next();

    run.clock.advance(6700ms - 1200ms);
    QCOMPARE(run.servedAt, (QList<microseconds>{0ms, 1500ms, 5500ms}));
    QCOMPARE(run.engine->currentQuestionIndex(), 2);
    if (answerLast) {
        run.engine->updateAnswer(2, correctOption);
        run.engine->next();
    }
    run.clock.advance(20s);

    QCOMPARE(run.served, (QList<qint64>{0, 1, 2}));
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.completedAt, completedAt);
    QCOMPARE(run.elapsed, completedAt);
    QCOMPARE(run.score, score);
    QVERIFY(!run.engine->answers().contains(1));
    QCOMPARE(run.engine->currentQuestionIndex(), -1);
    QCOMPARE(run.engine->questionIndex(), 3);
}

void TestQuizEngine::randomModeServesEachOnce_data()
{
    QTest::addColumn<bool>("skipOne");
    QTest::newRow("all answered") << false;
    QTest::newRow("one left unanswered") << true;
}

void TestQuizEngine::randomModeServesEachOnce()
{
    QFETCH(bool, skipOne);
    constexpr qint64 count = 5;
    constexpr qint64 skipped = 2;
    const Quiz quiz = makeQuiz(QList<qint64>(count, 10), true);

    std::set<qint64> firstServed;
    std::set<QList<qint64>> orders;
    for (int attempt = 0; attempt < 200; ++attempt) {
        Run run(quiz);
        run.engine->start();
        microseconds lastAct{};
        // The user answers 200 ms after each question appears (through the position the engine
        // reports) and asks for the next one, except after the last answer of a full run.
        for (int step = 0; step < 2 * count && run.completions == 0; ++step) {
            run.clock.advance(200ms);
            lastAct = run.clock.now();
            const qint64 position = run.engine->currentQuestionIndex();
            if (!(skipOne && position == skipped))
                run.engine->updateAnswer(position, correctOption);
            if (skipOne || run.engine->questionIndex() < count)
                run.engine->next();
            run.clock.advance(300ms);
        }

        QList<qint64> sorted = run.served;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<qint64>{0, 1, 2, 3, 4}));
        QCOMPARE(run.completions, 1);
        // Completion in the first tick after the last answer (or the last request).
        QCOMPARE(run.completedAt, lastAct + 300ms);
        QCOMPARE(run.score, skipOne ? count - 1.0 : double(count));
        QCOMPARE(run.engine->answers().size(), skipOne ? count - 1 : count);
        firstServed.insert(run.served.first());
        orders.insert(run.served);
    }
    // Not a fixed order: every question came first at some point (a miss is ~1e-19 likely).
    QCOMPARE(firstServed.size(), std::size_t(count));
    QVERIFY(orders.size() > 1);
}

void TestQuizEngine::lastChoiceCounts_data()
{
    QTest::addColumn<QList<qint64>>("choices");
    QTest::addColumn<bool>("counted");
    QTest::newRow("wrong, then correct") << QList<qint64>{0, 1} << true;
    QTest::newRow("correct, then wrong") << QList<qint64>{1, 2} << false;
    QTest::newRow("back and forth, ending correct") << QList<qint64>{1, 0, 2, 1} << true;
    QTest::newRow("back and forth, ending wrong") << QList<qint64>{0, 1, 1, 0} << false;
}

void TestQuizEngine::lastChoiceCounts()
{
    QFETCH(QList<qint64>, choices);
    QFETCH(bool, counted);

    Run run(makeQuiz({10, 10}));
    run.engine->start();
    // Choices 300 ms apart: some within one pause, some across ticks.
    for (qint64 choice : std::as_const(choices)) {
        run.clock.advance(300ms);
        run.engine->updateAnswer(0, choice);
    }
    QCOMPARE(run.engine->answers(), (QMap<qint64, bool>{{0, counted}}));
    run.engine->next();
    run.clock.advance(500ms);
    run.engine->updateAnswer(1, correctOption);
    run.clock.advance(500ms);

    QCOMPARE(run.served, (QList<qint64>{0, 1}));
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.score, counted ? 2.0 : 1.0);
}

void TestQuizEngine::timeLimit_data()
{
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<microseconds>("servingCost"); // time the screen takes in onNextQuestion
    QTest::addColumn<microseconds>("markedAt");
    QTest::addColumn<microseconds>("replacedAt");

    // Serving costs 1 ms, so ticks fall at 1 ms + k·500 ms and the clock has moved on between
    // serving and checking: less than a whole second is left from 9.001 s.
    QTest::newRow("10 s") << qint64(10) << microseconds(1ms) << microseconds(9001ms)
                          << microseconds(9501ms);
    // With a clock that never moves inside a tick, exactly one second left is not yet too little.
    QTest::newRow("10 s, instant serving")
        << qint64(10) << microseconds(0) << microseconds(9500ms) << microseconds(10000ms);
    // Marked in the very tick that serves it, replaced by the next.
    QTest::newRow("1 s") << qint64(1) << microseconds(1ms) << microseconds(1ms)
                         << microseconds(501ms);
    QTest::newRow("1 s, instant serving")
        << qint64(1) << microseconds(0) << microseconds(500ms) << microseconds(1000ms);
    // Zero or negative limits behave as 1 s, not as an already expired question.
    QTest::newRow("0 s") << qint64(0) << microseconds(1ms) << microseconds(1ms)
                         << microseconds(501ms);
    QTest::newRow("0 s, instant serving")
        << qint64(0) << microseconds(0) << microseconds(500ms) << microseconds(1000ms);
    QTest::newRow("-5 s, instant serving")
        << qint64(-5) << microseconds(0) << microseconds(500ms) << microseconds(1000ms);
}

void TestQuizEngine::timeLimit()
{
    QFETCH(qint64, duration);
    QFETCH(microseconds, servingCost);
    QFETCH(microseconds, markedAt);
    QFETCH(microseconds, replacedAt);

    Run run(makeQuiz({duration, 10}));
    run.onServe = [&](const Question &) { run.clock.spend(servingCost); };
    run.engine->start();

    microseconds marked{-1};
    if (run.engine->takeNewQuestion())
        marked = run.clock.now();
    while (run.served.size() < 2 && run.clock.now() < 60s) {
        QVERIFY(run.clock.advanceToNext());
        if (marked < 0us && run.engine->takeNewQuestion())
            marked = run.clock.now();
    }
    QCOMPARE(marked, markedAt);
    QCOMPARE(run.servedAt.value(1, -1us), replacedAt);
    QCOMPARE(run.served, (QList<qint64>{0, 1}));
    QCOMPARE(run.completions, 0);
}

void TestQuizEngine::timeMultiplier_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<microseconds>("replacedAt");
    // 20 s times the factor; the tick at the last whole second marks it, the next replaces it.
    QTest::newRow("as the quiz sets") << 1 << microseconds(20s);
    QTest::newRow("double") << 2 << microseconds(40s);
    QTest::newRow("ten times") << 10 << microseconds(200s);
}

void TestQuizEngine::timeMultiplier()
{
    QFETCH(int, factor);
    QFETCH(microseconds, replacedAt);

    Run run(makeQuiz({20, 20}));
    run.engine->setTimeMultiplier(factor);
    run.engine->start();
    QCOMPARE(run.engine->questionLimit(), std::optional(std::chrono::seconds(20 * factor)));
    run.clock.advance(replacedAt - 1ms);
    QCOMPARE(run.served, QList<qint64>{0});
    run.clock.advance(1ms);
    QCOMPARE(run.served, (QList<qint64>{0, 1}));

    // A change applies from the next question on: the one shown keeps the limit it came with.
    run.engine->setTimeMultiplier(factor == 1 ? 2 : 1);
    QCOMPARE(run.engine->questionLimit(), std::optional(std::chrono::seconds(20 * factor)));
    run.clock.advance(replacedAt - 1ms);
    QCOMPARE(run.completions, 0);
    run.clock.advance(1ms);
    QCOMPARE(run.completions, 1);
}

void TestQuizEngine::noTimeLimit()
{
    Run run(makeQuiz({20, 20}));
    run.engine->setTimeMultiplier(std::nullopt);
    run.engine->start();
    QCOMPARE(run.engine->questionLimit(), std::nullopt);
    // Still waiting after ten times its duration, and much longer.
    run.clock.advance(200s + 500ms);
    QVERIFY(!run.engine->takeNewQuestion());
    run.clock.advance(3h);
    QCOMPARE(run.served, QList<qint64>{0});
    QCOMPARE(run.completions, 0);

    // The time taken is measured as ever.
    run.engine->updateAnswer(0, correctOption);
    run.engine->next();
    run.clock.advance(500ms);
    run.engine->updateAnswer(1, correctOption);
    run.clock.advance(500ms);
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.elapsed, microseconds(200s + 500ms + 3h + 1s));
    QCOMPARE(run.score, 2.0);
}

void TestQuizEngine::lastSecondsAnnounced_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<std::optional<int>>("factor");
    QTest::addColumn<QList<qint64>>("durations");
    QTest::addColumn<QList<microseconds>>("announcedAt");
    // 10 s left at 10 s of 20 s; the second question is served at 20 s.
    QTest::newRow("once per question")
        << true << std::optional(1) << QList<qint64>{20, 20} << QList<microseconds>{10s, 30s};
    QTest::newRow("ten times") << true << std::optional(10) << QList<qint64>{20}
                               << QList<microseconds>{190s};
    // A question of 10 s or less starts with its last seconds; nothing counts down to them.
    QTest::newRow("short questions")
        << true << std::optional(1) << QList<qint64>{10, 5} << QList<microseconds>{};
    QTest::newRow("no limit") << true << std::optional<int>() << QList<qint64>{20}
                              << QList<microseconds>{};
    QTest::newRow("off") << false << std::optional(1) << QList<qint64>{20, 20}
                         << QList<microseconds>{};
}

void TestQuizEngine::lastSecondsAnnounced()
{
    QFETCH(bool, enabled);
    QFETCH(std::optional<int>, factor);
    QFETCH(QList<qint64>, durations);
    QFETCH(QList<microseconds>, announcedAt);

    Run run(makeQuiz(durations));
    QList<microseconds> announced;
    run.engine->setLastSecondsCallback([&] { announced.append(run.clock.now()); });
    run.engine->setAnnounceLastSeconds(enabled);
    run.engine->setTimeMultiplier(factor);
    run.engine->start();
    run.clock.advance(1000s);
    QCOMPARE(announced, announcedAt);
}

void TestQuizEngine::nextCoalesces_data()
{
    QTest::addColumn<int>("calls");
    QTest::newRow("twice") << 2;
    QTest::newRow("five times") << 5;
}

void TestQuizEngine::nextCoalesces()
{
    QFETCH(int, calls);
    Run run(makeQuiz({10, 10, 10}));
    run.engine->start();
    run.clock.advance(100ms);
    for (int i = 0; i < calls; ++i)
        run.engine->next();
    run.clock.advance(2900ms);

    QCOMPARE(run.served, (QList<qint64>{0, 1}));
    QCOMPARE(run.servedAt.at(1), 500ms);
    QCOMPARE(run.engine->questionIndex(), 2);
}

void TestQuizEngine::pauseFollowsEndOfTick()
{
    // Each serving takes 120 ms; the next tick comes 500 ms after that, so the ticks drift.
    Run run(makeQuiz({10, 10, 10}));
    run.onServe = [&](const Question &) { run.clock.spend(120ms); };
    run.engine->start();
    QCOMPARE(run.clock.nextDueIn(), 500ms);
    run.engine->next();
    QVERIFY(run.clock.advanceToNext());
    run.engine->next();
    QVERIFY(run.clock.advanceToNext());
    QCOMPARE(run.servedAt, (QList<microseconds>{0ms, 620ms, 1240ms}));
}

void TestQuizEngine::stopDuringPause()
{
    Run run(makeQuiz({10, 10, 10}));
    run.engine->start();
    run.clock.advance(200ms);
    run.engine->stop();
    QCOMPARE(run.stops, 1);
    QCOMPARE(run.playedTitle, QStringLiteral("Capitals"));
    QVERIFY(!run.engine->isRunning());
    QVERIFY(!run.engine->takeNewQuestion());

    // Neither a request nor a full set of answers brings anything back.
    run.engine->next();
    for (qint64 i = 0; i < 3; ++i)
        run.engine->updateAnswer(i, correctOption);
    run.clock.advance(60s);
    QCOMPARE(run.served, QList<qint64>{0});
    QCOMPARE(run.completions, 0);
    QCOMPARE(run.clock.pendingCount(), 0);

    run.engine->stop();
    QCOMPARE(run.stops, 2);
    QCOMPARE(run.completions, 0);
}

void TestQuizEngine::stopInsideCallback()
{
    // The only question is answered and the run stopped while it is being served: without the
    // stop the same tick would report completion.
    Run run(makeQuiz({10}));
    run.onServe = [&](const Question &) {
        run.engine->updateAnswer(0, correctOption);
        run.engine->stop();
    };
    run.engine->start();
    QCOMPARE(run.stops, 1);
    QCOMPARE(run.clock.pendingCount(), 0);
    run.clock.advance(60s);
    QCOMPARE(run.completions, 0);
    QCOMPARE(run.served.size(), 1);
}

void TestQuizEngine::stopAfterCompletion()
{
    Run run(makeQuiz({10}));
    run.engine->start();
    run.engine->updateAnswer(0, correctOption);
    run.clock.advance(500ms);
    QCOMPARE(run.completions, 1);
    QVERIFY(run.engine->isRunning()); // completion alone does not clear it
    run.engine->stop();
    QCOMPARE(run.stops, 1);
    QVERIFY(!run.engine->isRunning());
    QCOMPARE(run.completions, 1);
}

void TestQuizEngine::quizWithoutQuestions()
{
    Run run(makeQuiz({}), 3s);
    run.engine->start();
    QCOMPARE(run.completions, 1); // inside start()
    QCOMPARE(run.score, 0.0);
    QCOMPARE(run.elapsed, 0us);
    QVERIFY(run.served.isEmpty());
    QCOMPARE(run.engine->currentQuestionIndex(), -1);
    QCOMPARE(run.clock.pendingCount(), 0);
    run.clock.advance(10s);
    QCOMPARE(run.completions, 1);
}

void TestQuizEngine::secondStartBeginsAfresh()
{
    // Not how the screen uses it, but a repeated start must not leave two runs ticking.
    Run run(makeQuiz({10, 10}));
    run.engine->start();
    run.engine->updateAnswer(0, correctOption);
    run.clock.advance(200ms);
    run.engine->start();
    QVERIFY(run.engine->answers().isEmpty());
    QCOMPARE(run.clock.pendingCount(), 1);
    run.engine->next();
    run.clock.advance(1s);
    QCOMPARE(run.served, (QList<qint64>{0, 0, 1}));
    QCOMPARE(run.servedAt, (QList<microseconds>{0ms, 200ms, 700ms}));
}

void TestQuizEngine::updateAnswerOutOfRange_data()
{
    QTest::addColumn<qint64>("question");
    QTest::addColumn<qint64>("option");
    QTest::newRow("negative question") << qint64(-1) << qint64(1);
    QTest::newRow("question past the end") << qint64(2) << qint64(1);
    QTest::newRow("negative option") << qint64(1) << qint64(-1);
    QTest::newRow("option past the end") << qint64(1) << qint64(3);
    QTest::newRow("huge positions")
        << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::min();
}

void TestQuizEngine::updateAnswerOutOfRange()
{
    QFETCH(qint64, question);
    QFETCH(qint64, option);

    Run run(makeQuiz({10, 10}));
    run.engine->start();
    run.engine->updateAnswer(0, correctOption);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QuizEngine::updateAnswer: "));
    run.engine->updateAnswer(question, option);
    QCOMPARE(run.engine->answers(), (QMap<qint64, bool>{{0, true}}));

    // The run goes on as before.
    run.engine->next();
    run.clock.advance(500ms);
    run.engine->updateAnswer(1, correctOption);
    run.clock.advance(500ms);
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.score, 2.0);
}

void TestQuizEngine::failingCallbackEndsRun_data()
{
    QTest::addColumn<int>("failAtServe"); // 1-based serving that throws, 0 for none
    QTest::addColumn<bool>("failAtCompletion");
    QTest::addColumn<bool>("standardException");
    QTest::newRow("first serving, inside start") << 1 << false << true;
    QTest::newRow("second serving, from a tick") << 2 << false << true;
    QTest::newRow("second serving, not a std::exception") << 2 << false << false;
    QTest::newRow("completion") << 0 << true << true;
}

void TestQuizEngine::failingCallbackEndsRun()
{
    QFETCH(int, failAtServe);
    QFETCH(bool, failAtCompletion);
    QFETCH(bool, standardException);

    const auto fail = [standardException] {
        if (standardException)
            throw std::runtime_error("view gone");
        throw 42;
    };
    Run run(makeQuiz({10, 10}));
    run.onServe = [&](const Question &) {
        if (run.served.size() == failAtServe)
            fail();
    };
    if (failAtCompletion)
        run.onComplete = fail;

    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(standardException ? "callback failed.*view gone" : "callback failed"));
    run.engine->start();
    for (qint64 i = 0; i < 2 && run.served.size() == i + 1; ++i) {
        run.engine->updateAnswer(i, correctOption);
        run.engine->next();
        run.clock.advance(500ms);
    }

    const qsizetype served = failAtServe ? failAtServe : 2;
    QCOMPARE(run.served.size(), served);
    QCOMPARE(run.completions, failAtCompletion ? 1 : 0);
    QCOMPARE(run.clock.pendingCount(), 0);
    run.engine->next();
    run.clock.advance(60s);
    QCOMPARE(run.served.size(), served);
    QCOMPARE(run.completions, failAtCompletion ? 1 : 0);

    // The owner can still stop it.
    run.engine->stop();
    QCOMPARE(run.stops, 1);
}

void TestQuizEngine::destructionCancelsTick_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("between ticks") << "between";
    QTest::newRow("inside a serving from a tick") << "serve";
    QTest::newRow("inside completion") << "complete";
}

void TestQuizEngine::destructionCancelsTick()
{
    QFETCH(QString, when);

    Run run(makeQuiz({10, 10}));
    if (when == "serve")
        run.onServe = [&](const Question &) {
            if (run.served.size() == 2)
                run.engine.reset();
        };
    if (when == "complete")
        run.onComplete = [&] { run.engine.reset(); };

    run.engine->start();
    run.engine->next();
    run.clock.advance(200ms);
    if (when == "between") {
        run.engine.reset();
        QCOMPARE(run.clock.pendingCount(), 0);
    } else if (when == "complete") {
        run.engine->updateAnswer(0, correctOption);
        run.engine->updateAnswer(1, correctOption);
    }
    run.clock.advance(400ms); // past the tick at 500 ms
    QVERIFY(!run.engine);
    QCOMPARE(run.clock.pendingCount(), 0);
    run.clock.advance(60s);
    QCOMPARE(run.served.size(), when == "between" ? 1 : 2);
    QCOMPARE(run.completions, when == "complete" ? 1 : 0);
}

void TestQuizEngine::multipleAnswersScoreTheExactSet_data()
{
    QTest::addColumn<QList<qint64>>("toggles"); // of the first question, in order
    QTest::addColumn<double>("score");          // with the other two answered right
    QTest::addColumn<qsizetype>("answered");
    QTest::newRow("exactly the correct set") << QList<qint64>{2, 0} << 3.0 << qsizetype(3);
    QTest::newRow("a subset") << QList<qint64>{0} << 2.0 << qsizetype(3);
    QTest::newRow("a superset") << QList<qint64>{0, 1, 2} << 2.0 << qsizetype(3);
    QTest::newRow("another set") << QList<qint64>{1, 3} << 2.0 << qsizetype(3);
    QTest::newRow("ticked and unticked") << QList<qint64>{0, 2, 1, 1} << 3.0 << qsizetype(3);
    QTest::newRow("nothing") << QList<qint64>{} << 2.0 << qsizetype(2);
    QTest::newRow("ticked then all unticked") << QList<qint64>{0, 0} << 2.0 << qsizetype(2);
}

void TestQuizEngine::multipleAnswersScoreTheExactSet()
{
    QFETCH(QList<qint64>, toggles);
    QFETCH(double, score);
    QFETCH(qsizetype, answered);

    Run run(makeMultipleAnswerQuiz());
    run.engine->start();
    for (qint64 option : toggles)
        run.engine->toggleOption(0, option);
    // Ticking answers nothing yet: the question waits for "Next".
    QVERIFY(run.engine->answers().isEmpty());
    run.engine->next();
    run.clock.advance(500ms);
    QCOMPARE(run.served, (QList<qint64>{0, 1}));
    QCOMPARE(run.engine->answers().size(), answered - 2);
    QVERIFY(run.engine->tickedOptions().isEmpty());

    run.engine->updateAnswer(1, correctOption);
    run.engine->next();
    run.clock.advance(500ms);
    run.engine->toggleOption(2, 2);
    run.engine->toggleOption(2, 0);
    QCOMPARE(run.engine->tickedOptions(), (QList<qint64>{0, 2}));
    // The last question's ticks are taken only when it ends: no completion before "Next".
    run.clock.advance(2s);
    QCOMPARE(run.completions, 0);
    run.engine->next();
    run.clock.advance(500ms);
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.score, score);
    QCOMPARE(run.engine->answers().size(), answered);
}

void TestQuizEngine::multipleAnswerTakenWhenTimeRunsOut()
{
    Run run(makeMultipleAnswerQuiz());
    run.engine->start();
    run.engine->toggleOption(0, 0);
    run.engine->toggleOption(0, 2);
    // Ticks of a question not shown change nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("question 1 is not the one shown"));
    run.engine->toggleOption(1, 0);
    run.clock.advance(10s); // timed out at 9.5 s, replaced at 10 s
    QCOMPARE(run.served, (QList<qint64>{0, 1}));
    QCOMPARE(run.engine->answers(), (QMap<qint64, bool>{{0, true}}));
}

void TestQuizEngine::holdAfterEachQuestion_data()
{
    QTest::addColumn<bool>("byTimeOut"); // the second question's end
    QTest::newRow("answered") << false;
    QTest::newRow("timed out") << true;
}

void TestQuizEngine::holdAfterEachQuestion()
{
    QFETCH(bool, byTimeOut);

    Run run(makeMultipleAnswerQuiz());
    QList<qint64> ended;
    run.engine->setHoldAfterEachQuestion([&](qint64 position) { ended.append(position); });
    run.engine->start();

    // A multiple-answer question ends by "Next": held at once, nothing ticks while held.
    run.engine->toggleOption(0, 0);
    run.engine->toggleOption(0, 2);
    run.clock.advance(1s);
    run.engine->next();
    QCOMPARE(ended, QList<qint64>{0});
    QVERIFY(run.engine->isHolding());
    QCOMPARE(run.engine->answers(), (QMap<qint64, bool>{{0, true}}));
    QCOMPARE(run.clock.pendingCount(), 0);
    run.clock.advance(60s); // reading the answer takes no time of the attempt's
    run.engine->next();
    run.engine->updateAnswer(0, 1);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(run.engine->answers().value(0), true);
    run.engine->resume();
    QCOMPARE(run.served, (QList<qint64>{0, 1}));

    // A single answer ends its question when chosen; a time-out at the next tick past it.
    if (byTimeOut) {
        run.clock.advance(10s);
    } else {
        run.clock.advance(2s);
        run.engine->updateAnswer(1, correctOption);
    }
    QCOMPARE(ended, (QList<qint64>{0, 1}));
    run.clock.advance(30s);
    run.engine->resume();
    QCOMPARE(run.served, (QList<qint64>{0, 1, 2}));

    // The last question is held before the attempt completes.
    run.engine->toggleOption(2, 1);
    run.engine->next();
    QCOMPARE(ended, (QList<qint64>{0, 1, 2}));
    QCOMPARE(run.completions, 0);
    run.engine->resume();
    QCOMPARE(run.completions, 1);
    QCOMPARE(run.score, byTimeOut ? 1.0 : 2.0);
    QCOMPARE(run.elapsed, byTimeOut ? 11000ms : 3000ms);
}

QTEST_GUILESS_MAIN(TestQuizEngine)
#include "tst_quiz_engine.moc"
