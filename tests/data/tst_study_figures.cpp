// The progress screen's study figures from known learning records: per quiz and overall the
// questions due today, learned and recalled over the last 30 days, only of questions the quiz
// file still holds; the hardest questions; and how ready a category is for its exam, from
// memories the scheduler made of a known history.

#include "data/fsrs.h"
#include "data/study_figures.h"

#include <QDateTime>
#include <QTest>

namespace {

using QuizKey = std::pair<qint64, qint64>;

constexpr qint64 hourMicros = qint64(3600) * 1000 * 1000;
constexpr qint64 dayMicros = 24 * hourMicros;

// 2025-03-10 at noon, local time.
const QDateTime noon(QDate(2025, 3, 10), QTime(12, 0));
const qint64 now = noon.toMSecsSinceEpoch() * 1000;

QuestionIdentity question(qint64 category, qint64 quiz, const char *text)
{
    return {category, quiz, QuestionIdentity::hashOf(QString::fromLatin1(text))};
}

QuestionMemory memory(const QuestionIdentity &question, double stability, qint64 dueMicros,
                      qint64 lastReviewMicros)
{
    QuestionMemory memory;
    memory.question = question;
    memory.stability = stability;
    memory.difficulty = 5;
    memory.dueMicros = dueMicros;
    memory.lastReviewMicros = lastReviewMicros;
    memory.reps = 2;
    memory.state = 2;
    return memory;
}

Quiz quizOf(qint64 category, qint64 id, const QStringList &texts)
{
    Quiz quiz;
    quiz.id = id;
    quiz.categoryId = category;
    for (const QString &text : texts) {
        Question asked;
        asked.text = text;
        quiz.questions.append(asked);
    }
    return quiz;
}

MissedQuestion missed(const QuestionIdentity &question, int misses)
{
    return {question, QStringLiteral("text"), misses};
}

const QuestionIdentity a = question(1, 10, "A?");
const QuestionIdentity b = question(1, 10, "B?");
const QuestionIdentity c = question(1, 10, "C?");
const QuestionIdentity e = question(1, 11, "E?");
const QuestionIdentity f = question(2, 20, "F?");
const QuestionIdentity gone = question(2, 20, "Gone?");
const QuestionIdentity x = question(3, 30, "X?"); // of a category gone from the file

// The quiz file: categories 1 and 2; category 3 and "Gone?" left it, "D?" was never answered.
// A repeated quiz id counts its first quiz.
QuestionsOnFile files()
{
    return QuestionsOnFile::of({quizOf(1, 10, {"A?", "B?", "C?", "d?  "}), quizOf(1, 11, {"E?"}),
                                quizOf(1, 10, {"Other?"}), quizOf(2, 20, {"F?"})});
}

// The learning records as they are read: every memory, the reviews per question, the questions
// missed (the most missed first), and the exam days.
struct Records {
    QList<QuestionMemory> memories;
    QList<QuestionReviews> recentReviews;
    QList<MissedQuestion> missed;
    QList<ExamDate> examDates;
};

// The report of `records` as the store makes it, a row at a time.
StudyReport reportOf(const Records &records, const QuestionsOnFile &files, qint64 nowMicros)
{
    StudyReportBuilder report(files, records.examDates, nowMicros);
    for (const QuestionMemory &memory : records.memories)
        report.addMemory(memory);
    for (const QuestionReviews &reviews : records.recentReviews)
        report.addReviews(reviews);
    for (const MissedQuestion &missed : records.missed) {
        if (!report.addMissed(missed))
            break;
    }
    return report.finish();
}

Records records()
{
    Records records;
    records.memories = {
        memory(a, 30, now - hourMicros, now - dayMicros),          // due, learned
        memory(b, 5, now + 11 * hourMicros, now - dayMicros),      // due before midnight
        memory(c, 21, now + 13 * hourMicros, now - 2 * dayMicros), // learned, due tomorrow
        memory(e, 2, now + 5 * dayMicros, now - dayMicros),
        memory(f, 50, now - dayMicros, now - 3 * dayMicros),    // due, learned
        memory(gone, 50, now - dayMicros, now - 3 * dayMicros), // off the file
        memory(x, 1, now, now - 12 * hourMicros),               // of a category not read
    };
    records.recentReviews = {{a, 4, 3}, {b, 2, 0}, {f, 3, 3}, {gone, 5, 5}, {x, 1, 1}};
    records.missed = {missed(gone, 9), missed(a, 5), missed(x, 3), missed(b, 2)};
    return records;
}

} // namespace

class TestStudyFigures : public QObject {
    Q_OBJECT

private slots:
    // Each quiz's figures and their sum; a question the file no longer holds counts nowhere, a
    // quiz the file holds counts every question it has.
    void figuresPerQuizAndOverall()
    {
        const StudyReport report = reportOf(records(), files(), now);
        const QHash<QuizKey, StudyFigures> expected{
            {{1, 10}, {4, 2, 2, 6, 3}},
            {{1, 11}, {1, 0, 0, 0, 0}},
            {{2, 20}, {1, 1, 1, 3, 3}},
        };
        QCOMPARE(report.quizzes, expected);
        QCOMPARE(report.overall, (StudyFigures{6, 3, 3, 9, 6}));
        QCOMPARE(report.overall.retentionPercent(), 66);
        QCOMPARE(report.quizzes.value({1, 10}).retentionPercent(), 50);
        QCOMPARE(report.quizzes.value({1, 11}).retentionPercent(), 0);
    }

    // A quiz file that cannot be read tells no question gone: every record counts. Without
    // records there is nothing.
    void figuresWhenTheFileDoesNotRead()
    {
        const StudyReport report = reportOf(records(), QuestionsOnFile::unreadableFile(), now);
        QCOMPARE(report.overall, (StudyFigures{7, 5, 4, 15, 12}));
        QCOMPARE(report.quizzes.value({3, 30}), (StudyFigures{1, 1, 0, 1, 1}));
        QCOMPARE(report.hardest.size(), 4);
        QVERIFY(report.exams.isEmpty());
        const StudyReport none = reportOf({}, files(), now);
        QVERIFY(none.quizzes.isEmpty());
        QCOMPARE(none.overall, StudyFigures());
        QVERIFY(none.hardest.isEmpty());
    }

    // The most missed first as the records order them, of questions on file only, ten at most.
    void theHardestQuestionsAreTenOnFile()
    {
        QCOMPARE(reportOf(records(), files(), now).hardest,
                 (QList<MissedQuestion>{missed(a, 5), missed(b, 2)}));
        Records many;
        QStringList texts;
        for (int i = 0; i < 14; ++i) {
            texts << QStringLiteral("Q%1?").arg(i);
            many.missed << missed({4, 40, QuestionIdentity::hashOf(texts.last())}, 20 - i);
        }
        many.missed.insert(3, missed({4, 40, QuestionIdentity::hashOf("Edited?")}, 17));
        const QuestionsOnFile file = QuestionsOnFile::of({quizOf(4, 40, texts)});
        const QList<MissedQuestion> hardest = reportOf(many, file, now).hardest;
        QCOMPARE(hardest.size(), StudyReport::hardestCount);
        QCOMPARE(hardest.constFirst().misses, 20);
        QCOMPARE(hardest.constLast().misses, 11);
        QVERIFY(std::none_of(hardest.begin(), hardest.end(), [](const MissedQuestion &m) {
            return m.misses == 17 && m.question.textHash == QuestionIdentity::hashOf("Edited?");
        }));
    }

    // A category of 20 questions, three answered once at noon today, rated Easy, Good and Again
    // by the scheduler (first stabilities 8.2956, 2.3065 and 0.212 days), seventeen never: the
    // share whose recall at the start of the exam day is at least 90%, and the reviews a day
    // that would give each other one a review before the day.
    void readinessOnAKnownHistory_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<int>("perDay");
        // The exam's day starts 1.5 days after the reviews: a whole day gone.
        QTest::newRow("the day after tomorrow") << 2 << 2 << 10 << 2 << 9;
        QTest::newRow("in three days: Good still holds") << 3 << 2 << 10 << 3 << 6;
        QTest::newRow("in four days: Easy only") << 4 << 1 << 5 << 4 << 5;
        QTest::newRow("in nine days: Easy still") << 9 << 1 << 5 << 9 << 3;
        QTest::newRow("in ten days: none") << 10 << 0 << 0 << 10 << 2;
        // Reviewed today, after the day began: recalled.
        QTest::newRow("today") << 0 << 3 << 15 << 1 << 17;
    }

    void readinessOnAKnownHistory()
    {
        QFETCH(int, daysAhead);
        QFETCH(int, ready);
        QFETCH(int, percent);
        QFETCH(int, daysLeft);
        QFETCH(int, perDay);
        const Fsrs::Scheduler scheduler;
        const Fsrs::Time at{std::chrono::microseconds(now)};
        QStringList texts;
        for (int i = 0; i < 20; ++i)
            texts << QStringLiteral("Question %1?").arg(i);
        Records records;
        for (const auto &[position, rating] : {std::pair{0, Fsrs::Rating::Easy},
                                               {1, Fsrs::Rating::Good},
                                               {2, Fsrs::Rating::Again}}) {
            const Fsrs::Card card = scheduler.next(Fsrs::newCard(at), rating, at);
            QuestionMemory kept =
                memory({5, position < 2 ? 50 : 51, QuestionIdentity::hashOf(texts.at(position))},
                       card.stability, card.due.time_since_epoch().count(), now);
            kept.state = int(card.state);
            records.memories << kept;
        }
        records.examDates = {{5, noon.date().addDays(daysAhead)}, {6, noon.date().addDays(1)}};
        const QuestionsOnFile file =
            QuestionsOnFile::of({quizOf(5, 50, texts.mid(0, 2)), quizOf(5, 51, texts.mid(2))});
        const StudyReport report = reportOf(records, file, now);
        // Category 6, tomorrow, has no quiz on file: nothing of it is ready.
        QCOMPARE(report.exams.size(), 2);
        // The nearest first: category 6 after an exam today, before any later one.
        const qsizetype other = daysAhead < 1 ? 1 : 0;
        QCOMPARE(report.exams.at(other).categoryId, 6);
        QCOMPARE(report.exams.at(other).questions, 0);
        const ExamReadiness &exam = report.exams.at(1 - other);
        QCOMPARE(exam.categoryId, 5);
        QCOMPARE(exam.date, noon.date().addDays(daysAhead));
        QCOMPARE(exam.questions, 20);
        QCOMPARE(exam.ready, ready);
        QCOMPARE(exam.percent(), percent);
        QCOMPARE(exam.daysLeft, daysLeft);
        QCOMPARE(exam.perDayNeeded, perDay);
    }

    // Exams still to come, the nearest first; a passed one is gone; a category gone from the
    // file has no question ready; with a file that does not read, the studied questions count.
    void examsStillToCome()
    {
        Records known = records();
        known.examDates = {{3, QDate(2025, 4, 1)}, {2, QDate(2025, 3, 9)}, {1, QDate(2025, 3, 20)}};
        const StudyReport report = reportOf(known, files(), now);
        QCOMPARE(report.exams.size(), 2);
        // Category 1 on 2025-03-20 (9 whole days from the reviews): A (30 days) and C (21, two
        // days before) ready, B (5) and E (2) not, D never answered.
        QCOMPARE(report.exams.at(0), (ExamReadiness{1, QDate(2025, 3, 20), 5, 2, 10, 1}));
        QCOMPARE(report.exams.at(0).percent(), 40);
        QCOMPARE(report.exams.at(1), (ExamReadiness{3, QDate(2025, 4, 1), 0, 0, 22, 0}));
        const StudyReport unread = reportOf(known, QuestionsOnFile::unreadableFile(), now);
        QCOMPARE(unread.exams.at(0), (ExamReadiness{1, QDate(2025, 3, 20), 4, 2, 10, 1}));
        // X: stability 1, seen 12 hours ago; 21 whole days before the exam's.
        QCOMPARE(unread.exams.at(1), (ExamReadiness{3, QDate(2025, 4, 1), 1, 0, 22, 1}));
    }
};

QTEST_APPLESS_MAIN(TestStudyFigures)
#include "tst_study_figures.moc"
