/*
 * Checks a hand-moved virtual clock and a timer-driven steady one by scheduling callbacks that
 * record when they ran, then runs a QuizEngine built without a time source. Virtual time moves
 * only when a test moves it, so those tests compare exact instants. The real-time tests need the
 * event loop to turn, so they wait in QTRY_COMPARE or qWait and check elapsed time only against
 * lower bounds, since a timer may fire late.
 */
#include "services/quiz_engine.h"
#include "support/virtual_time_source.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using std::chrono::microseconds;

class TestQuizTimeSource : public QObject {
    Q_OBJECT

private slots:
    void virtualClockRunsDueCallsInOrder();
    void virtualClockStepsAndSpends();
    void steadySourceFiresInOrderAndCancels();
    void steadySourceDestroyedByItsOwnCallback();
    void engineOnTheRealClock();
};

void TestQuizTimeSource::virtualClockRunsDueCallsInOrder()
{
    VirtualTimeSource clock;
    QStringList ran;
    const auto note = [&](const QString &name) {
        // The name is captured by copy because the closure runs after note() has returned. Times
        // are logged in microseconds, so 10 ms reads as 10000.
        return [&ran, &clock, name] {
            ran << QStringLiteral("%1@%2").arg(name).arg(clock.now().count());
        };
    };
    clock.callLater(30ms, note("c"));
    clock.callLater(10ms, note("a1"));
    clock.callLater(10ms, note("a2")); // same instant: scheduling order
    const auto dropped = clock.callLater(20ms, note("dropped"));
    // Scheduling from inside a callback means advance() must look at the queue again after each
    // call: 15 + 5 = 20 ms still falls before 25.
    clock.callLater(15ms, [&] {
        ran << QStringLiteral("b@%1").arg(clock.now().count());
        clock.callLater(5ms, note("chained")); // due at 20 ms, inside the window
    });
    clock.cancel(dropped);
    clock.cancel(9999); // unknown ids are ignored

    clock.advance(25ms);
    QCOMPARE(ran, (QStringList{"a1@10000", "a2@10000", "b@15000", "chained@20000"}));
    QCOMPARE(clock.now(), 25ms);
    // Only "c" is left, due in 30 - 25 = 5 ms; the cancelled call is not counted.
    QCOMPARE(clock.pendingCount(), 1);
    QCOMPARE(clock.nextDueIn(), 5ms);
}

void TestQuizTimeSource::virtualClockStepsAndSpends()
{
    VirtualTimeSource clock;
    // With nothing pending the answer is -1, which keeps it distinct from 0, a call due now.
    QCOMPARE(clock.nextDueIn(), -1us);
    QVERIFY(!clock.advanceToNext());

    QList<microseconds> ranAt;
    clock.callLater(100ms, [&] {
        ranAt << clock.now();
        clock.spend(30ms); // a slow callback
    });
    clock.callLater(110ms, [&] { ranAt << clock.now(); });
    clock.spend(40ms); // moves the clock without running anything
    QVERIFY(ranAt.isEmpty());
    QCOMPARE(clock.nextDueIn(), 60ms);

    QVERIFY(clock.advanceToNext());
    QCOMPARE(ranAt, QList<microseconds>{100ms});
    QCOMPARE(clock.now(), 130ms);
    // The second call was due while the first one ran: it runs late, at once.
    QCOMPARE(clock.nextDueIn(), 0us);
    // The call is 20 ms overdue (110 against 130), yet the wait is 0 rather than negative, and
    // running it leaves the clock at 130 instead of turning it back.
    QVERIFY(clock.advanceToNext());
    QCOMPARE(ranAt, (QList<microseconds>{100ms, 130ms}));
    QVERIFY(!clock.advanceToNext());
}

void TestQuizTimeSource::steadySourceFiresInOrderAndCancels()
{
    SteadyTimeSource source;
    // Read before anything is scheduled, so each delay measured from it is at least the one asked
    // for.
    const microseconds t0 = source.now();
    QList<int> ran;
    QList<microseconds> ranAt;
    const auto note = [&](int delayMs) {
        return [&, delayMs] {
            ran << delayMs;
            ranAt << source.now();
        };
    };
    source.callLater(60ms, note(60));
    source.callLater(20ms, note(20));
    const auto dropped = source.callLater(40ms, note(40));
    source.cancel(dropped);

    QTRY_COMPARE(ran, (QList<int>{20, 60}));
    QTest::qWait(30); // the cancelled call would have run by now
    QCOMPARE(ran, (QList<int>{20, 60}));
    QVERIFY(ranAt.at(0) - t0 >= 20ms);
    QVERIFY(ranAt.at(1) >= ranAt.at(0)); // monotonic
    QVERIFY(ranAt.at(1) - t0 >= 60ms);
}

void TestQuizTimeSource::steadySourceDestroyedByItsOwnCallback()
{
    auto source = std::make_unique<SteadyTimeSource>();
    int ran = 0;
    bool laterRan = false;
    // The source is destroyed while it is still running this callback, so it must not touch its
    // own members once the callback returns.
    source->callLater(10ms, [&] {
        ++ran;
        source.reset();
    });
    source->callLater(30ms, [&] { laterRan = true; });
    QTRY_COMPARE(ran, 1);
    // Waits past the 30 ms mark, when the second call would have run had it outlived the source.
    QTest::qWait(50);
    QVERIFY(!source);
    QVERIFY(!laterRan);
}

void TestQuizTimeSource::engineOnTheRealClock()
{
    // The application's engine: no time source given, so a steady clock and real timers.
    Quiz quiz;
    // Three questions leave Q2 to be served, so a tick that outlived the engine would show up in
    // the list.
    for (int i = 0; i < 3; ++i) {
        Question question;
        question.text = QStringLiteral("Q%1").arg(i);
        question.duration = 10;
        question.options = {Option::of("no", false), Option::of("yes", true)};
        quiz.questions << question;
    }
    QStringList served;
    QElapsedTimer sinceStart;
    qint64 secondServedAfterMs = -1;
    // Declared after the locals its callbacks refer to, so it is destroyed before them.
    auto engine = std::make_unique<QuizEngine>(
        quiz,
        [&](const Question &question) {
            served << question.text;
            if (served.size() == 2)
                secondServedAfterMs = sinceStart.elapsed();
        },
        [](const Quiz &, double, microseconds) {}, [](const Quiz &) {});

    sinceStart.start();
    engine->start();
    // Compared without waiting: start() serves the first question before it returns, while the one
    // after next() comes later through the event loop.
    QCOMPARE(served, QStringList{"Q0"});
    engine->next();
    QTRY_COMPARE(served.size(), 2);
    QVERIFY2(secondServedAfterMs >= 495, qPrintable(QString::number(secondServedAfterMs)));

    // Destroyed with a tick pending: nothing runs afterwards.
    engine->next();
    engine.reset();
    QTest::qWait(700);
    QCOMPARE(served, (QStringList{"Q0", "Q1"}));
}

// Timers need an application object and its event loop, but no GUI.
QTEST_GUILESS_MAIN(TestQuizTimeSource)
#include "tst_quiz_time_source.moc"
