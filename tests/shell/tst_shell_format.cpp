/*
 * Checks the text that DurationText::format makes from a count of microseconds. A QTest table
 * feeds ordinary values to one test, and a second test takes both ends of the range. The rows fix
 * the rules: fields have at least two digits, hours may grow beyond that, fractions of a second
 * are dropped and a minus sign leads negative values.
 */
#include "data/duration_text.h"

#include <QTest>

#include <chrono>

using namespace std::chrono;

class TestShellFormat : public QObject {
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        QTest::newRow("no time at all") << qint64(0) << "00:00:00";
        QTest::newRow("under a second") << qint64(999'999) << "00:00:00";
        QTest::newRow("59.999 s, not rounded up") << qint64(59'999'000) << "00:00:59";
        // The sum is 127'900'000 microseconds: 127 whole seconds make 2 min 7 s, and the remaining
        // 0.9 s is dropped.
        QTest::newRow("2 min 7.9 s")
            << qint64(duration_cast<microseconds>(2min + 7900ms).count()) << "00:02:07";
        QTest::newRow("83.4 s") << qint64(83'400'000) << "00:01:23";
        QTest::newRow("just under an hour") << qint64(3'599'999'999) << "00:59:59";
        QTest::newRow("one hour") << qint64(duration_cast<microseconds>(1h).count()) << "01:00:00";
        QTest::newRow("10 hours") << qint64(duration_cast<microseconds>(10h).count()) << "10:00:00";
        QTest::newRow("100 hours, no padding")
            << qint64(duration_cast<microseconds>(100h).count()) << "100:00:00";
        QTest::newRow("125 h 3 s")
            << qint64(duration_cast<microseconds>(125h + 3s).count()) << "125:00:03";
        QTest::newRow("negative keeps its sign") << qint64(-5'000'000) << "-00:00:05";
    }

    void format()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, text);
        QCOMPARE(DurationText::format(microseconds(micros)), text);
    }

    void extremesDoNotOverflow()
    {
        // 2^63 - 1 microseconds are 2562047788 h 0 min 54.775807 s.
        QCOMPARE(DurationText::format(microseconds::max()), QStringLiteral("2562047788:00:54"));
        // The minimum is -2^63, whose magnitude does not fit the signed 64-bit count, so plain
        // negation would overflow.
        QCOMPARE(DurationText::format(microseconds::min()), QStringLiteral("-2562047788:00:54"));
    }
};

QTEST_GUILESS_MAIN(TestShellFormat)
#include "tst_shell_format.moc"
