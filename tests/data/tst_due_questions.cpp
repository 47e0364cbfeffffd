// Which questions a round of spaced review brings: those due, most overdue first, and before
// a category's exam the others it would not recall on the day, the least likely first.

#include "data/due_questions.h"

#include <QDateTime>
#include <QTest>

namespace {

constexpr qint64 hourMicros = qint64(3600) * 1000 * 1000;
constexpr qint64 dayMicros = 24 * hourMicros;

// 2025-03-10 at noon, local time.
const qint64 now = QDateTime(QDate(2025, 3, 10), QTime(12, 0)).toMSecsSinceEpoch() * 1000;

// A question of `category` last reviewed `daysAgo` days before now, with `stability`, due
// `dueInHours` after now; its text hash is `name`.
QuestionMemory memory(const char *name, qint64 category, double daysAgo, double stability,
                      double dueInHours)
{
    QuestionMemory memory;
    memory.question = {category, 10, QString::fromLatin1(name)};
    memory.stability = stability;
    memory.difficulty = 5;
    memory.lastReviewMicros = now - qint64(daysAgo * double(dayMicros));
    memory.dueMicros = now + qint64(dueInHours * double(hourMicros));
    memory.reps = 3;
    memory.state = 2; // review
    return memory;
}

const QList<QuestionMemory> memories{
    memory("due", 2, 3, 3, -1),      memory("weaker", 1, 1, 1, 24), memory("overdue", 1, 5, 3, -48),
    memory("strong", 1, 1, 40, 480), memory("stale", 1, 8, 3, 24),  memory("weak", 1, 1, 2, 48),
    memory("other", 2, 1, 2, 48),
};

QStringList namesOf(const QList<QuestionMemory> &selected)
{
    QStringList names;
    for (const QuestionMemory &memory : selected)
        names << memory.question.textHash;
    return names;
}

} // namespace

class TestDueQuestions : public QObject {
    Q_OBJECT

private slots:
    void aRoundBringsDueAndExamQuestions_data()
    {
        QTest::addColumn<QList<ExamDate>>("exams");
        QTest::addColumn<QStringList>("expected");
        const QStringList due{"overdue", "due"};
        QTest::newRow("no exam") << QList<ExamDate>() << due;
        // Recall on 2025-03-20: after 9 days at stability 1, 17 days at 3, 9 days at 2; the
        // question at stability 40 is recalled, the other category's waits for its due day.
        QTest::newRow("an exam ahead") << QList<ExamDate>{{1, QDate(2025, 3, 20)}}
                                       << due + QStringList{"weaker", "stale", "weak"};
        // On the exam day itself recall is predicted for its start: only what was last seen
        // days before is brought.
        QTest::newRow("the exam is today")
            << QList<ExamDate>{{1, QDate(2025, 3, 10)}} << due + QStringList{"stale"};
        QTest::newRow("the exam has passed") << QList<ExamDate>{{1, QDate(2025, 3, 9)}} << due;
        // The same recall in two categories: in the order stored.
        QTest::newRow("two exams")
            << QList<ExamDate>{{2, QDate(2025, 3, 20)}, {1, QDate(2025, 3, 20)}}
            << due + QStringList{"weaker", "stale", "weak", "other"};
        QTest::newRow("an exam of a category without questions")
            << QList<ExamDate>{{7, QDate(2025, 3, 20)}} << due;
        // A year on, what was seen 8 days ago at stability 3 holds better than what was seen
        // yesterday at 2.
        QTest::newRow("an exam a year ahead")
            << QList<ExamDate>{{1, QDate(2026, 3, 10)}}
            << due + QStringList{"weaker", "weak", "stale", "strong"};
    }

    void aRoundBringsDueAndExamQuestions()
    {
        QFETCH(QList<ExamDate>, exams);
        QFETCH(QStringList, expected);
        QCOMPARE(namesOf(DueQuestions::select(memories, now, exams)), expected);
    }

    // Recall as the scheduler predicts it: 90% once as many days have gone as the stability,
    // less after, none for a question never reviewed.
    void recallFollowsTheForgettingCurve()
    {
        const QuestionMemory tenDays = memory("ten", 1, 0, 10, 240);
        QCOMPARE(DueQuestions::recallAt(tenDays, now), 1.0);
        QCOMPARE(DueQuestions::recallAt(tenDays, now + 10 * dayMicros), 0.9);
        QVERIFY(DueQuestions::recallAt(tenDays, now + 11 * dayMicros) < 0.9);
        QVERIFY(DueQuestions::recallAt(tenDays, now + 9 * dayMicros) > 0.9);
        QVERIFY(DueQuestions::readyFor(tenDays, {1, QDate(2025, 3, 20)}));
        QVERIFY(!DueQuestions::readyFor(tenDays, {1, QDate(2025, 3, 22)}));
        QuestionMemory never = tenDays;
        never.lastReviewMicros.reset();
        never.state = 0;
        QCOMPARE(DueQuestions::recallAt(never, now), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestDueQuestions)
#include "tst_due_questions.moc"
