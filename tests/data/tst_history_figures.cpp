// What the history's figures add up to: the CSV a teacher collects, and the progress of each
// quiz and category.

#include "data/history_csv.h"
#include "data/history_figures.h"
#include "data/progress.h"

#include <QTest>

namespace {

// Score and time go in as text, so an entry can carry wording that does not parse, such as "lots"
// and "soon". The status and the last argument are the same for every entry; cases differ only in
// what is passed here.
QuizHistory attempt(qint64 quizId, qint64 categoryId, const QString &title, const QString &score,
                    const QString &time, const QDateTime &date)
{
    return QuizHistory(quizId, title, categoryId, score, time, date, QStringLiteral("Complete"),
                       417);
}

// The fixed offset of one hour from UTC keeps the expected texts the same in whatever time zone
// the test runs. The 3 seconds show up in the CSV as ":03"; the 120 milliseconds do not.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, 3, 120), Qt::OffsetFromUTC, 3600);
}

// Oldest first, as stored: quiz 1 of category 2 three times, quiz 5 of category 2 once, quiz 1
// of category 7 (another quiz: ids are per category) once, and one entry written by hand.
QList<QuizHistory> knownHistory()
{
    // Both the CSV rows and the progress figures are worked out from these entries, so a change
    // here means recounting in both tests. The three rounds of quiz 1 in category 2 are
    // interleaved with others, so grouping cannot rely on neighbours.
    return {
        attempt(1, 2, QStringLiteral("Capitals"), QStringLiteral("2.0/4"),
                QStringLiteral("00:01:10"), at(1, 9, 5)),
        attempt(5, 2, QStringLiteral("Rivers, lakes & \"seas\""), QStringLiteral("3.0/3"),
                QStringLiteral("00:00:45"), at(2, 10, 0)),
        attempt(1, 2, QStringLiteral("Capitals"), QStringLiteral("4.0/4"),
                QStringLiteral("00:00:50"), at(3, 11, 30)),
        attempt(1, 7, QStringLiteral("العواصم\nالعربية"), QStringLiteral("1.0/3"),
                QStringLiteral("01:00:00"), at(4, 12, 0)),
        attempt(1, 2, QStringLiteral("Capitals (new)"), QStringLiteral("1.0/4"),
                QStringLiteral("00:02:00"), at(5, 13, 45)),
        attempt(9, 9, QStringLiteral("Hand-made"), QStringLiteral("lots"), QStringLiteral("soon"),
                at(6, 0, 0)),
    };
}

} // namespace

// The two known-history tests check whole outputs against figures worked out by hand; the two
// data-driven ones feed single titles and scores through the edge cases.
class TestHistoryFigures : public QObject {
    Q_OBJECT

private slots:
    void csvOfAKnownHistory()
    {
        // Rows end in CRLF, while the line break inside the Arabic title stays a bare LF within
        // its quotes. Percentages carry a decimal only when needed: 1 of 3 gives 33.3, 1 of 4
        // gives 25. The handwritten entry keeps its row, with its last four fields empty.
        const QByteArray expected =
            QStringLiteral(
                "local_date_time,category_id,quiz_id,quiz_title,correct_answers,questions,percent,"
                "seconds_taken\r\n"
                "2024-03-01T09:05:03,2,1,Capitals,2,4,50,70\r\n"
                "2024-03-02T10:00:03,2,5,\"Rivers, lakes & \"\"seas\"\"\",3,3,100,45\r\n"
                "2024-03-03T11:30:03,2,1,Capitals,4,4,100,50\r\n"
                "2024-03-04T12:00:03,7,1,\"العواصم\nالعربية\",1,3,33.3,3600\r\n"
                "2024-03-05T13:45:03,2,1,Capitals (new),1,4,25,120\r\n"
                "2024-03-06T00:00:03,9,9,Hand-made,,,,\r\n")
                .toUtf8();
        QCOMPARE(HistoryCsv::write(knownHistory()), expected);
        // An empty history still gives the header row.
        QCOMPARE(
            HistoryCsv::write({}),
            QByteArray("local_date_time,category_id,quiz_id,quiz_title,correct_answers,questions,"
                       "percent,seconds_taken\r\n"));
    }

    // A title from a quiz file that a spreadsheet would run as a formula stays text.
    void csvTitleThatStartsLikeAFormula_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        // The expected field gains a leading apostrophe, is quoted, and has its inner quotes
        // doubled. It holds a parenthesis followed by a quote, which would end a plain raw string
        // early, hence the csv delimiter.
        QTest::newRow("equals") << R"(=HYPERLINK("http://x","y"))"
                                << R"csv("'=HYPERLINK(""http://x"",""y"")")csv";
        QTest::newRow("plus") << "+1+1"
                              << "\"'+1+1\"";
        QTest::newRow("minus") << "-2+3"
                               << "\"'-2+3\"";
        QTest::newRow("at") << "@SUM(A1)"
                            << "\"'@SUM(A1)\"";
        QTest::newRow("tab") << "\t=1"
                             << "\"'\t=1\"";
        // Only the start of a title counts: the same signs further in add neither apostrophe nor
        // quotes.
        QTest::newRow("inside only") << "a=b-c"
                                     << "a=b-c";
        QTest::newRow("empty") << ""
                               << "";
    }
    void csvTitleThatStartsLikeAFormula()
    {
        QFETCH(QString, title);
        QFETCH(QString, field);
        const QList<QuizHistory> entries{
            attempt(1, 2, title, QStringLiteral("1.0/2"), QStringLiteral("00:00:05"), at(1, 9, 5))};
        // Element 0 is the header. Splitting at LF leaves the CR on the row, so the expected text
        // ends in one; a title with a line break would be cut here.
        const QByteArray row = HistoryCsv::write(entries).split('\n').at(1);
        QCOMPARE(QString::fromUtf8(row),
                 QStringLiteral("2024-03-01T09:05:03,2,1,%1,1,2,50,5\r").arg(field));
    }

    void scoreAndTimeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("correct"); // -1: does not read
        QTest::addColumn<qint64>("questions");
        QTest::newRow("written") << "3.0/5" << qint64(3) << qint64(5);
        // Zero of zero is a valid score, distinct from one that does not read.
        QTest::newRow("no questions") << "0.0/0" << qint64(0) << qint64(0);
        QTest::newRow("without .0") << "7/10" << qint64(7) << qint64(10);
        QTest::newRow("fraction") << "2.5/5" << qint64(-1) << qint64(0);
        QTest::newRow("more than asked") << "6.0/5" << qint64(-1) << qint64(0);
        QTest::newRow("negative") << "-1.0/5" << qint64(-1) << qint64(0);
        QTest::newRow("no slash") << "3.0" << qint64(-1) << qint64(0);
    }

    void scoreAndTimeTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, correct);
        QFETCH(qint64, questions);
        const auto score = HistoryFigures::score(text);
        // A negative expected count means no value at all, and the questions column is then not
        // compared.
        QCOMPARE(score.has_value(), correct >= 0);
        if (score) {
            QCOMPARE(score->correct, correct);
            QCOMPARE(score->questions, questions);
        }
    }

    void progressOfAKnownHistory()
    {
        const ProgressFigures figures = ProgressFigures::of(knownHistory());
        // The handwritten entry is counted here and forms no quiz or category of its own.
        QCOMPARE(figures.unreadable, 1);
        QCOMPARE(figures.quizzes.size(), 3);
        // Most recently played first; quiz 1 of category 7 is not quiz 1 of category 2.
        const QuizProgress &capitals = figures.quizzes.at(0);
        QCOMPARE(capitals.quizId, 1);
        QCOMPARE(capitals.categoryId, 2);
        // The title comes from the latest attempt, not the first.
        QCOMPARE(capitals.title, QStringLiteral("Capitals (new)"));
        QCOMPARE(capitals.attempts, 3);
        QCOMPARE(capitals.bestPercent, 100.0);
        QCOMPARE(capitals.lastPercent, 25.0);
        // Oldest first: 2/4, 4/4, 1/4. The best lies in the middle, so it cannot be confused with
        // the first or last.
        QCOMPARE(capitals.percents, QList<double>({50.0, 100.0, 25.0}));
        QCOMPARE(capitals.firstDate, at(1, 9, 5));
        QCOMPARE(capitals.lastDate, at(5, 13, 45));
        QCOMPARE(figures.quizzes.at(1).categoryId, 7);
        QCOMPARE(figures.quizzes.at(1).attempts, 1);
        QCOMPARE(figures.quizzes.at(2).quizId, 5);
        QCOMPARE(figures.quizzes.at(2).bestPercent, 100.0);

        QCOMPARE(figures.categories.size(), 2);
        const CategoryProgress &two = figures.categories.at(0);
        QCOMPARE(two.categoryId, 2);
        // Three attempts at quiz 1 and one at quiz 5: correct 2+4+1+3 = 10, questions 4+4+4+3 =
        // 15.
        QCOMPARE(two.attempts, 4);
        QCOMPARE(two.quizzes, 2);
        QCOMPARE(two.correct, 10);
        QCOMPARE(two.questions, 15);
        QCOMPARE(two.seconds, 70 + 45 + 50 + 120);
        // Weighted by questions: 10/15 gives 66.7, whereas averaging the four attempts'
        // percentages would give 68.75.
        QCOMPARE(HistoryFigures::percentText(two.percent()), QStringLiteral("66.7"));
        QCOMPARE(figures.categories.at(1).categoryId, 7);
        QCOMPARE(figures.categories.at(1).seconds, 3600);
    }
};

QTEST_GUILESS_MAIN(TestHistoryFigures)
#include "tst_history_figures.moc"
