// The progress chart as C++ makes it for the view: the score axis, the pass mark, the points,
// the dates and the words; and the progress screen's state finding each quiz's pass mark.

#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "screens/progress_chart.h"
#include "screens/progress_screen_state.h"
#include "support/promised_store.h"
#include "support/view_words.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using support::placeOnTop;
using support::PromisedStore;
using support::WatchedNavigator;

namespace {

QDateTime day(int dayOfMonth)
{
    return QDateTime(QDate(2025, 1, dayOfMonth), QTime(17, 30));
}

// A quiz played once per score, a day apart from the 6th of January on.
QuizProgress playedAt(const QList<double> &percents)
{
    QuizProgress quiz;
    quiz.quizId = 3;
    quiz.categoryId = 1;
    quiz.attempts = int(percents.size());
    quiz.percents = percents;
    quiz.firstDate = day(6);
    quiz.lastDate = day(6 + int(percents.size()) - 1);
    return quiz;
}

QuizHistory entry(qint64 categoryId, qint64 quizId, const QString &score, int dayOfMonth)
{
    return QuizHistory(quizId, QStringLiteral("Quiz %1").arg(quizId), categoryId, score,
                       QStringLiteral("00:00:30"), day(dayOfMonth), QStringLiteral("Complete"));
}

Quiz quizWithPass(qint64 id, qint64 categoryId, qint64 passPercent)
{
    Quiz quiz;
    quiz.id = id;
    quiz.categoryId = categoryId;
    quiz.passPercent = passPercent;
    return quiz;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestProgressChart : public QObject {
    Q_OBJECT

    support::ViewWords _words;
    // What the view says of `chart` with the words maker `function` of ScreenWords.
    QString said(const char *function, const ProgressChart &chart)
    {
        return _words.text(QStringLiteral("ScreenWords"), QLatin1String(function),
                           {QVariant::fromValue(chart)});
    }

private slots:
    // 100%, 50% and 0% down the axis, whatever was scored.
    void theScoreAxis()
    {
        const ProgressChart chart = ProgressChart::of(playedAt({10, 20}), 50);
        const QList<ChartTick> expected{{QStringLiteral("100%"), 0.0},
                                        {QStringLiteral("50%"), 0.5},
                                        {QStringLiteral("0%"), 1.0}};
        QCOMPARE(chart.ticks, expected);
    }

    void thePassMark_data()
    {
        QTest::addColumn<std::optional<qint64>>("passPercent");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("default 50") << std::optional<qint64>(50) << true << 0.5 << "pass 50%";
        QTest::newRow("80") << std::optional<qint64>(80) << true << 0.2 << "pass 80%";
        QTest::newRow("0 at the bottom") << std::optional<qint64>(0) << true << 1.0 << "pass 0%";
        QTest::newRow("100 at the top") << std::optional<qint64>(100) << true << 0.0 << "pass 100%";
        QTest::newRow("above 100 kept on the chart")
            << std::optional<qint64>(130) << true << 0.0 << "pass 100%";
        QTest::newRow("below 0 kept on the chart")
            << std::optional<qint64>(-5) << true << 1.0 << "pass 0%";
        QTest::newRow("not known yet") << std::optional<qint64>() << false << 0.0 << "";
    }

    // The pass mark's line at the quiz's pass percentage, its label and its words.
    void thePassMark()
    {
        QFETCH(std::optional<qint64>, passPercent);
        QFETCH(bool, shown);
        QFETCH(double, at);
        QFETCH(QString, text);
        const ProgressChart chart = ProgressChart::of(playedAt({60, 40}), passPercent);
        QCOMPARE(chart.passShown, shown);
        QCOMPARE(chart.passAt, at);
        QCOMPARE(said("chartPass", chart), text);
        const QString words = QStringLiteral("Score over time: 2 attempts from 2025-01-06 to "
                                             "2025-01-07, scoring in order 60%, 40%.");
        QCOMPARE(said("chartSpoken", chart), shown ? words + QStringLiteral(" The pass mark is ") +
                                                         text.mid(5) + QLatin1Char('.')
                                                   : words);
    }

    // A point per attempt, evenly apart from the oldest at the left to the newest at the
    // right; the first and the last day under them, no point label.
    void pointsAndDates()
    {
        const ProgressChart chart = ProgressChart::of(playedAt({50, 100, 25, 0, 66.6}), 50);
        const QList<QPointF> expected{
            {0.0, 0.5}, {0.25, 0.0}, {0.5, 0.75}, {0.75, 1.0}, {1.0, 1.0 - 0.666}};
        QCOMPARE(chart.points.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(chart.points.at(i).x(), expected.at(i).x());
            QVERIFY2(qAbs(chart.points.at(i).y() - expected.at(i).y()) < 1e-9,
                     qPrintable(QString::number(i)));
        }
        QCOMPARE(chart.firstDateText, QStringLiteral("2025-01-06"));
        QCOMPARE(chart.lastDateText, QStringLiteral("2025-01-10"));
        QCOMPARE(said("chartPoint", chart), QString());
    }

    void aSingleAttempt_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        QTest::newRow("three quarters") << 75.0 << 0.25 << "75% on 2025-01-06";
        QTest::newRow("full marks") << 100.0 << 0.0 << "100% on 2025-01-06";
        QTest::newRow("an eighth") << 12.5 << 0.875 << "12.5% on 2025-01-06";
        QTest::newRow("nothing right") << 0.0 << 1.0 << "0% on 2025-01-06";
    }

    // A single attempt is a point in the middle, labelled with its score and day, so it never
    // reads as a lone dot; the plot keeps no date row of its own.
    void aSingleAttempt()
    {
        QFETCH(double, percent);
        QFETCH(double, y);
        QFETCH(QString, label);
        const ProgressChart chart = ProgressChart::of(playedAt({percent}), 50);
        QCOMPARE(chart.points, QList<QPointF>({QPointF(0.5, y)}));
        QCOMPARE(said("chartPoint", chart), label);
        QCOMPARE(chart.firstDateText, QString());
        QCOMPARE(chart.lastDateText, QString());
        QCOMPARE(said("chartSpoken", chart),
                 QStringLiteral("Score over time: 1 attempt on 2025-01-06, "
                                "scoring in order %1%. The pass mark is 50%.")
                     .arg(label.section(QLatin1Char('%'), 0, 0)));
    }

    // Past a dozen attempts the words give the outline; the chart still has every point.
    void manyAttemptsInWords()
    {
        QList<double> percents;
        for (int i = 0; i < 20; ++i)
            percents.append(i == 7 ? 5.0 : i == 11 ? 95.0 : 40.0 + i);
        const ProgressChart chart = ProgressChart::of(playedAt(percents), std::nullopt);
        QCOMPARE(chart.points.size(), 20);
        QVERIFY(chart.outlined);
        QCOMPARE(said("chartSpoken", chart),
                 QStringLiteral("Score over time: 20 attempts from 2025-01-06 to 2025-01-25, "
                                "first 40%, lowest 5%, highest 95%, last 59%."));
    }

    // The view's line multiplies the shares by the plot's size.
    void pointsInAPlot()
    {
        const ProgressChart chart = ProgressChart::of(playedAt({50, 100, 25, 0, 100}), 50);
        QCOMPARE(chart.pointsIn(QSizeF(200, 90)),
                 QList<QPointF>({{0, 45}, {50, 0}, {100, 67.5}, {150, 90}, {200, 0}}));
        QCOMPARE(ProgressChart().pointsIn(QSizeF(200, 90)), QList<QPointF>());
    }

    // The state reads the quiz lists of the categories played, once each, after the history,
    // and each chart's pass mark shows once its category is read: the quiz's own percentage,
    // the first of a repeated id, the default for a quiz the file no longer holds or a
    // category that does not read.
    void passMarksOfThePlayedQuizzes()
    {
        WatchedNavigator nav;
        PromisedStore store;
        ProgressScreenState state;
        QSignalSpy charts(&state, &ProgressScreenState::chartsChanged);
        placeOnTop(state, nav.navigator, store);
        QCOMPARE(store.quizLists.size(), 0); // the categories played are not known yet

        // Newest first, as the store hands the history.
        store.historyLoads.at(0).finish({
            entry(2, 21, QStringLiteral("4.0/5"), 9),
            entry(1, 12, QStringLiteral("1.0/1"), 8),
            entry(2, 22, QStringLiteral("1.0/4"), 7),
            entry(1, 11, QStringLiteral("3.0/4"), 6),
            entry(1, 11, QStringLiteral("1.0/4"), 5),
        });
        settle();
        QVERIFY(state.loaded());
        QCOMPARE(charts.size(), 1);
        // Most recently played first: 21, 12, 22, 11.
        QCOMPARE(state.charts().size(), 4);
        for (const ProgressChart &chart : state.charts())
            QVERIFY(!chart.passShown);
        QCOMPARE(state.charts().at(3).points, QList<QPointF>({{0, 0.75}, {1, 0.25}}));
        QCOMPARE(said("chartPoint", state.charts().at(1)), QStringLiteral("100% on 2025-01-08"));

        QCOMPARE(store.quizLists.size(), 2);
        QCOMPARE(store.quizLists.at(0).arguments, QVariantList{qint64(1)});
        QCOMPARE(store.quizLists.at(1).arguments, QVariantList{qint64(2)});

        store.quizLists.at(0).finish(
            {quizWithPass(11, 1, 80), quizWithPass(12, 1, 100), quizWithPass(11, 1, 20)});
        settle();
        QCOMPARE(charts.size(), 2);
        QCOMPARE(state.charts().at(3).passAt, 0.2);
        QCOMPARE(said("chartPass", state.charts().at(3)), QStringLiteral("pass 80%"));
        QVERIFY(said("chartSpoken", state.charts().at(3))
                    .endsWith(QStringLiteral("pass mark is 80%.")));
        QCOMPARE(state.charts().at(1).passAt, 0.0);
        QVERIFY(!state.charts().at(0).passShown);
        QVERIFY(!state.charts().at(2).passShown);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("loading the quizzes' pass marks failed: .*"));
        store.quizLists.at(1).fail(
            std::make_exception_ptr(NotFoundError("quiz.json: no such file")));
        settle();
        QCOMPARE(charts.size(), 3);
        for (const int at : {0, 2}) {
            QVERIFY(state.charts().at(at).passShown);
            QCOMPARE(said("chartPass", state.charts().at(at)),
                     QStringLiteral("pass %1%").arg(Quiz::defaultPassPercent));
        }
        QCOMPARE(said("chartPass", state.charts().at(3)), QStringLiteral("pass 80%"));
    }

    // A quiz no longer in its category's list gets the default pass mark.
    void aQuizGoneFromTheFile()
    {
        WatchedNavigator nav;
        PromisedStore store;
        ProgressScreenState state;
        placeOnTop(state, nav.navigator, store);
        store.historyLoads.at(0).finish({entry(4, 41, QStringLiteral("2.0/8"), 6)});
        settle();
        QCOMPARE(store.quizLists.size(), 1);
        store.quizLists.at(0).finish({quizWithPass(42, 4, 90)});
        settle();
        QCOMPARE(state.charts().size(), 1);
        QVERIFY(state.charts().at(0).passShown);
        QCOMPARE(state.charts().at(0).passAt, 0.5);
    }
};

QTEST_GUILESS_MAIN(TestProgressChart)
#include "tst_progress_chart.moc"
