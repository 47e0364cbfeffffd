// The quiz screen's one-second countdown, alone, in virtual time.

#include "services/countdown.h"
#include "support/virtual_time_source.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

class TestCountdown : public QObject {
    Q_OBJECT

private slots:
    // Firings fall on whole seconds after the start, however late each one runs.
    void firesOnWholeSecondsAfterTheStart()
    {
        VirtualTimeSource time;
        QList<std::chrono::microseconds> firedAt;
        Countdown countdown(&time, [&] {
            firedAt.append(time.now());
            time.spend(300ms); // a slow second does not push the next one back
        });
        time.advance(250ms);
        countdown.start();
        time.advance(3s);
        QCOMPARE(firedAt, (QList<std::chrono::microseconds>{1250ms, 2250ms, 3250ms}));
        QVERIFY(countdown.isRunning());
    }

    // Seconds in which the process did not run give one late firing, not a burst: the
    // next one is again due on a whole second after the start.
    void missedSecondsAreSkipped()
    {
        VirtualTimeSource time;
        int firings = 0;
        Countdown countdown(&time, [&] { ++firings; });
        countdown.start();
        time.advance(1s);
        QCOMPARE(firings, 1);
        time.spend(2500ms); // the process sleeps through the firings due at 2 s and 3 s
        time.advance(0ms);
        QCOMPARE(firings, 2);
        QCOMPARE(time.nextDueIn(), 500ms);
        time.advance(500ms);
        QCOMPARE(firings, 3);
        QCOMPARE(time.nextDueIn(), 1000ms);
    }

    // A restart counts from the new start; a stop, also from inside a firing, is final.
    void restartAndStop()
    {
        VirtualTimeSource time;
        int firings = 0;
        Countdown countdown(&time, [&] { ++firings; });
        countdown.start();
        time.advance(700ms);
        countdown.start();
        time.advance(700ms);
        QCOMPARE(firings, 0);
        time.advance(300ms);
        QCOMPARE(firings, 1);
        countdown.stop();
        QVERIFY(!countdown.isRunning());
        time.advance(5s);
        QCOMPARE(firings, 1);
        QCOMPARE(time.pendingCount(), 0);

        Countdown selfStopping(&time, [&] {
            ++firings;
            selfStopping.stop();
        });
        selfStopping.start();
        time.advance(5s);
        QCOMPARE(firings, 2);
        QCOMPARE(time.pendingCount(), 0);
    }

    // Gone, it leaves nothing behind on the time source.
    void destructionCancelsThePendingFiring()
    {
        VirtualTimeSource time;
        {
            Countdown countdown(&time, [] {});
            countdown.start();
            QCOMPARE(time.pendingCount(), 1);
        }
        QCOMPARE(time.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
