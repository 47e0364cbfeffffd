// The scheduler against the reference implementation's own results (made by
// tools/fsrs-vectors), and how an answer rates.

#include "data/fsrs.h"

#include <QFile>
#include <QTest>

#include <boost/json.hpp>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Takes milliseconds since the Unix epoch. Fsrs::Time counts in finer ticks, so the conversion is
// exact and a caller can add microseconds to the result.
Fsrs::Time utc(qint64 milliseconds)
{
    return Fsrs::Time(std::chrono::milliseconds(milliseconds));
}

// 2024-03-10 at 13:14:15.161718 UTC.
const Fsrs::Time someTime = utc(1710076455161) + 718us;

// Reads one configuration of the fixture. A missing key or a value of the wrong kind throws, so a
// malformed fixture cannot pass as the defaults. The weights are not read and keep the value
// Fsrs::Parameters gives them.
Fsrs::Parameters parametersOf(const boost::json::object &json)
{
    Fsrs::Parameters parameters;
    parameters.enableShortTerm = json.at("enable_short_term").as_bool();
    // to_number also takes a number written without a fraction, such as 1, which the parser stores
    // as an integer and as_double would refuse.
    parameters.requestRetention = json.at("request_retention").to_number<double>();
    parameters.maximumInterval = json.at("maximum_interval").to_number<qint64>();
    // Steps are whole minutes. An empty array gives an empty vector, which replaces the default
    // steps with none.
    const auto steps = [&json](const char *key) {
        std::vector<std::chrono::minutes> minutes;
        for (const auto &step : json.at(key).as_array())
            minutes.emplace_back(step.to_number<qint64>());
        return minutes;
    };
    parameters.learningSteps = steps("learning_steps");
    parameters.relearningSteps = steps("relearning_steps");
    return parameters;
}

// What differs between the card the port made and the reference's review entry
// [wait, rating, recall before, state, step, elapsed, scheduled, due minutes, reps, lapses,
// stability, difficulty]; empty when nothing does.
QString differences(const Fsrs::Card &card, Fsrs::Time reviewed, const boost::json::array &entry)
{
    // Differences are collected rather than returned at the first, so one failing review names
    // every field that is off.
    QStringList found;
    const auto integer = [&entry](std::size_t i) { return entry.at(i).to_number<qint64>(); };
    const auto number = [&entry](std::size_t i) { return entry.at(i).to_number<double>(); };
    const auto exact = [&found](const char *what, qint64 actual, qint64 expected) {
        if (actual != expected)
            found << QStringLiteral("%1 %2, expected %3").arg(what).arg(actual).arg(expected);
    };
    // The negated comparison also catches NaN: it compares false with everything, so a plain
    // "greater than 1e-6" would let it through. Seventeen digits are enough to tell any two
    // doubles apart in the message.
    const auto near = [&found](const char *what, double actual, double expected) {
        if (!(std::abs(actual - expected) <= 1e-6))
            found << QStringLiteral("%1 %2, expected %3")
                         .arg(what)
                         .arg(actual, 0, 'g', 17)
                         .arg(expected, 0, 'g', 17);
    };
    // Compared as numbers, so the enumerators of the state must keep the reference's numbering.
    exact("state", qint64(card.state), integer(3));
    exact("learning step", card.learningStep, integer(4));
    exact("elapsed days", card.elapsedDays, integer(5));
    exact("scheduled days", card.scheduledDays, integer(6));
    // The entry gives the due time in minutes after the review, so both sides are taken from the
    // review and compared in microseconds: 10 minutes must be exactly 600000000, and a due time
    // off by one second is reported.
    const auto dueAfter = card.due - reviewed;
    exact("due (microseconds after the review)", dueAfter.count(),
          std::chrono::microseconds(std::chrono::minutes(integer(7))).count());
    // A card without a last review yields -1, which can never equal the expected 0, so it is
    // reported and the empty optional is not dereferenced.
    exact("last review (microseconds after the review)",
          card.lastReview ? (*card.lastReview - reviewed).count() : -1, 0);
    exact("reps", card.reps, integer(8));
    exact("lapses", card.lapses, integer(9));
    near("stability", card.stability, number(10));
    near("difficulty", card.difficulty, number(11));
    return found.join(QStringLiteral("; "));
}

} // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot of the same name
// ending in _data where there is one. The tests share no state: each builds its own schedulers and
// cards.
class TestFsrs : public QObject {
    Q_OBJECT

private slots:
    // Every sequence of reviews gives, at each review, the reference's predicted recall before
    // it and the reference's card after it: the same state, steps, days and due time, and
    // stability and difficulty within 1e-6.
    void replaysTheReferenceSequences()
    {
        // BRAINHOP_FIXTURES has to expand to a string literal, as it is joined to the rest of the
        // path at compile time.
        QFile file(QStringLiteral(BRAINHOP_FIXTURES "/fsrs/review_sequences.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        const boost::json::object vectors =
            boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())))
                .as_object();

        // Kept in the order of the header, because each sequence names its configuration by its
        // index here; at() below throws on an index out of range.
        std::vector<Fsrs::Scheduler> schedulers;
        for (const auto &configuration : vectors.at("header").at("configurations").as_array())
            schedulers.emplace_back(parametersOf(configuration.as_object()));
        const auto &sequences = vectors.at("sequences").as_array();
        // Without this a fixture cut short, or with no sequences at all, would pass with little or
        // nothing checked.
        QVERIFY(sequences.size() >= 1000);

        for (std::size_t s = 0; s < sequences.size(); ++s) {
            const auto &sequence = sequences[s].as_object();
            const auto &scheduler =
                schedulers.at(std::size_t(sequence.at("c").to_number<qint64>()));
            Fsrs::Time now = utc(sequence.at("start").to_number<qint64>());
            Fsrs::Card card = Fsrs::newCard(now);
            const auto &reviews = sequence.at("reviews").as_array();
            for (std::size_t r = 0; r < reviews.size(); ++r) {
                const auto &entry = reviews[r].as_array();
                const QString where = QStringLiteral("sequence %1, review %2: ").arg(s).arg(r);
                // Waits are in seconds and add up, the first counting from the start: waits of 60
                // and 600 put the second review 660 seconds after it.
                now += std::chrono::seconds(entry.at(0).to_number<qint64>());
                // Has to come before next(), which sets the card's last review to now; asked
                // afterwards, the recall would be that of a card just reviewed.
                const double recall = scheduler.retrievability(card, now);
                const double expectedRecall = entry.at(2).to_number<double>();
                QVERIFY2(std::abs(recall - expectedRecall) <= 1e-6,
                         qPrintable(where + QStringLiteral("recall %1, expected %2")
                                                .arg(recall, 0, 'g', 17)
                                                .arg(expectedRecall, 0, 'g', 17)));
                const auto rating = static_cast<Fsrs::Rating>(entry.at(1).to_number<int>());
                // The port's own card goes into the next review, not the reference's, so small
                // errors carry along the sequence and must still stay within the tolerance at its
                // end.
                card = scheduler.next(card, rating, now);
                const QString found = differences(card, now, entry);
                // The first failing review ends the test; the reviews after it would start from a
                // card already wrong.
                QVERIFY2(found.isEmpty(), qPrintable(where + found));
            }
        }
    }

    // The published defaults, as the app schedules with them.
    void defaultsAreThePublishedOnes()
    {
        const Fsrs::Scheduler scheduler;
        QCOMPARE(scheduler.parameters().weights, Fsrs::defaultWeights);
        QCOMPARE(scheduler.parameters().requestRetention, 0.9);
        QCOMPARE(scheduler.parameters().maximumInterval, qint64(36500));
        QVERIFY(scheduler.parameters().enableShortTerm);
        QCOMPARE(scheduler.parameters().learningSteps,
                 (std::vector<std::chrono::minutes>{1min, 10min}));
        QCOMPARE(scheduler.parameters().relearningSteps, std::vector<std::chrono::minutes>{10min});
    }

    // What the exam-date figure reads: certain right after a review, 90% once as many days as
    // the stability have gone by, lower after that, and nothing known of a new card.
    void recallFallsToNinetyPercentAtTheStability()
    {
        const Fsrs::Scheduler scheduler;
        Fsrs::Card card = Fsrs::newCard(someTime);
        QCOMPARE(scheduler.retrievability(card, someTime + 24h), 0.0);
        // The fields are set by hand, so that the curve is tested with a known stability and
        // without any scheduling.
        card.state = Fsrs::State::Review;
        card.stability = 12;
        card.difficulty = 5;
        card.lastReview = someTime;
        QCOMPARE(scheduler.retrievability(card, someTime), 1.0);
        // A time three days before the last review counts as no days gone, so recall stays at 1
        // instead of leaving the curve.
        QCOMPARE(scheduler.retrievability(card, someTime - 24h * 3), 1.0);
        QVERIFY(std::abs(scheduler.retrievability(card, someTime + 24h * 12) - 0.9) < 1e-6);
        // Whole days only: a minute short of 12 days is still 11 days.
        QVERIFY(scheduler.retrievability(card, someTime + 24h * 12 - 1min) > 0.9 + 1e-4);
        QVERIFY(scheduler.retrievability(card, someTime + 24h * 40) < 0.8);
    }

    // A review dated before the last one (a clock set back) counts as on its day.
    void aReviewBeforeTheLastOneCountsAsOnItsDay()
    {
        const Fsrs::Scheduler scheduler;
        const Fsrs::Card learnt =
            scheduler.next(Fsrs::newCard(someTime), Fsrs::Rating::Easy, someTime);
        // The comparisons below need a card scheduled in days; an Easy first answer takes a new
        // card there in one review.
        QCOMPARE(learnt.state, Fsrs::State::Review);
        // The yardstick: an hour later no whole day has gone, so the review dated five days back
        // has to give the same memory and interval.
        const Fsrs::Card sameDay = scheduler.next(learnt, Fsrs::Rating::Good, someTime + 1h);
        const Fsrs::Card earlier = scheduler.next(learnt, Fsrs::Rating::Good, someTime - 24h * 5);
        QCOMPARE(earlier.elapsedDays, qint64(0));
        QCOMPARE(earlier.stability, sameDay.stability);
        QCOMPARE(earlier.difficulty, sameDay.difficulty);
        QCOMPARE(earlier.scheduledDays, sameDay.scheduledDays);
        // The interval counts from the date given, not from the later review already stored: an
        // interval of 10 days would put the due time 5 days after someTime.
        QCOMPARE(earlier.due, someTime - 24h * 5 + 24h * earlier.scheduledDays);
        QVERIFY(earlier.lastReview == someTime - 24h * 5);
    }

    // Where one value is out of range the other is valid, so the refusal can only come from the
    // value the row names.
    void refusesWhatNoReviewCouldHaveMade_data()
    {
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::newRow("difficulty below 1") << 3.0 << 0.5;
        QTest::newRow("stability below 0.001") << 0.0001 << 5.0;
        QTest::newRow("no stability") << 0.0 << 5.0;
    }

    // A damaged stored state is refused rather than scheduled into nonsense.
    void refusesWhatNoReviewCouldHaveMade()
    {
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        const Fsrs::Scheduler scheduler;
        Fsrs::Card card = Fsrs::newCard(someTime);
        card.state = Fsrs::State::Review;
        card.stability = stability;
        card.difficulty = difficulty;
        card.lastReview = someTime;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 scheduler.next(card, Fsrs::Rating::Good, someTime + 24h * 3));
    }

    // Each row breaks one parameter and leaves the other at its default of 0.9 or 36500.
    void refusesParametersOutOfRange_data()
    {
        QTest::addColumn<double>("retention");
        QTest::addColumn<qint64>("maximumInterval");
        QTest::newRow("no retention") << 0.0 << qint64(36500);
        QTest::newRow("retention above 1") << 1.01 << qint64(36500);
        QTest::newRow("no maximum interval") << 0.9 << qint64(0);
    }

    void refusesParametersOutOfRange()
    {
        QFETCH(double, retention);
        QFETCH(qint64, maximumInterval);
        Fsrs::Parameters parameters;
        parameters.requestRetention = retention;
        parameters.maximumInterval = maximumInterval;
        // The constructor itself must throw, so no scheduler ever holds such parameters. The
        // braces matter: in parentheses the statement would declare a new variable named
        // parameters and test a default scheduler.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Fsrs::Scheduler{parameters});
    }

    // The limits are tested from both sides: a quarter and two thirds of the time still belong to
    // the better rating, and one millisecond more gives the next one down.
    void ratingOfAnAnswer_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<qint64>("usedMilliseconds");
        QTest::addColumn<qint64>("limitMilliseconds"); // -1: no time limit
        QTest::addColumn<Fsrs::Rating>("rating");
        // A 30-second question: a quarter is 7.5 s, two thirds 20 s.
        QTest::newRow("wrong, quickly")
            << false << qint64(1000) << qint64(30000) << Fsrs::Rating::Again;
        QTest::newRow("wrong, untimed")
            << false << qint64(1000) << qint64(-1) << Fsrs::Rating::Again;
        // A question that ran out of time comes in as a wrong answer that used the whole limit.
        QTest::newRow("not answered in time")
            << false << qint64(30000) << qint64(30000) << Fsrs::Rating::Again;
        QTest::newRow("right at once") << true << qint64(0) << qint64(30000) << Fsrs::Rating::Easy;
        QTest::newRow("right at a quarter")
            << true << qint64(7500) << qint64(30000) << Fsrs::Rating::Easy;
        QTest::newRow("right just after a quarter")
            << true << qint64(7501) << qint64(30000) << Fsrs::Rating::Good;
        QTest::newRow("right at two thirds")
            << true << qint64(20000) << qint64(30000) << Fsrs::Rating::Good;
        QTest::newRow("right just after two thirds")
            << true << qint64(20001) << qint64(30000) << Fsrs::Rating::Hard;
        QTest::newRow("right at the last moment")
            << true << qint64(29999) << qint64(30000) << Fsrs::Rating::Hard;
        // 1/4 and 2/3 of 10 s fall between milliseconds: 2500 and 6666.67.
        QTest::newRow("right at 6666 of 10000")
            << true << qint64(6666) << qint64(10000) << Fsrs::Rating::Good;
        // Three times 6667 is 20001, just over twice 10000, while 6666 gives 19998. A limit
        // rounded to 6667 would wrongly rate this Good.
        QTest::newRow("right at 6667 of 10000")
            << true << qint64(6667) << qint64(10000) << Fsrs::Rating::Hard;
        QTest::newRow("right, untimed, slowly")
            << true << qint64(600000) << qint64(-1) << Fsrs::Rating::Good;
        // With no limit there is no quarter to beat, so even an instant answer is Good and not
        // Easy.
        QTest::newRow("right, untimed, at once")
            << true << qint64(0) << qint64(-1) << Fsrs::Rating::Good;
        // A limit of 0 rates as no limit does; measured as a share of the time, 0 of 0 would fall
        // within the quarter and be Easy.
        QTest::newRow("right, a limit of 0")
            << true << qint64(0) << qint64(0) << Fsrs::Rating::Good;
    }

    void ratingOfAnAnswer()
    {
        QFETCH(bool, right);
        QFETCH(qint64, usedMilliseconds);
        QFETCH(qint64, limitMilliseconds);
        QFETCH(Fsrs::Rating, rating);
        // Only a negative number becomes "no limit". Zero is passed on as a real limit, which is
        // what the last row relies on.
        const auto limit = limitMilliseconds < 0
                               ? std::nullopt
                               : std::optional(std::chrono::milliseconds(limitMilliseconds));
        QCOMPARE(Fsrs::ratingOfAnswer(right, std::chrono::milliseconds(usedMilliseconds), limit),
                 rating);
    }
};

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
