// A round of review over the quizzes of a folder: the questions due that the quiz files still
// hold, most overdue first and at most the round's size; a question gone from its quiz or
// edited drops out, its records kept; with none due, when the next ones come. And the store's
// round: the memories of the answers it keeps, read with the quiz file, and a review round's
// answers kept for their own quizzes and never in the history.

#include "data/asset_bundle.h"
#include "data/learning_records.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/review_round.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

namespace {

constexpr qint64 minuteMicros = qint64(60) * 1000 * 1000;
constexpr qint64 hourMinutes = 60;
constexpr qint64 dayMicros = qint64(24) * 60 * minuteMicros;

// 2025-03-10 at noon, local time.
const qint64 now = QDateTime(QDate(2025, 3, 10), QTime(12, 0)).toMSecsSinceEpoch() * 1000;

Question question(const QString &text, qint64 seconds = 20)
{
    Question made;
    made.text = text;
    made.duration = seconds;
    made.options = {Option::of(QStringLiteral("yes"), true),
                    Option::of(QStringLiteral("no"), false)};
    return made;
}

Quiz quiz(qint64 category, qint64 id, const QString &title, const QStringList &texts)
{
    Quiz made;
    made.id = id;
    made.categoryId = category;
    made.title = title;
    made.shuffleQuestions = true;
    for (const QString &text : texts)
        made.questions.append(question(text));
    return made;
}

// The memory of the question `text` of a quiz, due `dueInMinutes` after now.
QuestionMemory memory(qint64 category, qint64 quizId, const QString &text, qint64 dueInMinutes)
{
    QuestionMemory made;
    made.question = {category, quizId, QuestionIdentity::hashOf(text)};
    made.stability = 3;
    made.difficulty = 5;
    made.lastReviewMicros = now - dayMicros;
    made.dueMicros = now + dueInMinutes * minuteMicros;
    made.reps = 2;
    made.state = 2; // review
    return made;
}

QStringList textsOf(const ReviewRound &round)
{
    QStringList texts;
    for (const ReviewQuestion &asked : round.questions)
        texts << asked.question.text;
    return texts;
}

const QList<Quiz> folder{
    quiz(1, 10, QStringLiteral("Planets"),
         {QStringLiteral("Largest planet?"), QStringLiteral("Red planet?"),
          QStringLiteral("Ringed planet?")}),
    quiz(2, 20, QStringLiteral("Rivers"), {QStringLiteral("Longest river?")}),
    // The same id again in category 1: the first is the one played.
    quiz(1, 10, QStringLiteral("Planets again"), {QStringLiteral("Hottest planet?")}),
};

} // namespace

class TestReviewRound : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_dir.isValid());
    }

    // Due first by how long they have waited, across quizzes, as their quizzes hold them.
    void theDueQuestionsOfEveryQuizMostOverdueFirst()
    {
        const QList<QuestionMemory> memories{
            memory(1, 10, QStringLiteral("Red planet?"), -5),
            memory(2, 20, QStringLiteral("Longest river?"), -60),
            memory(1, 10, QStringLiteral("Largest planet?"), -1),
            memory(1, 10, QStringLiteral("Ringed planet?"), 30),
        };
        const ReviewRound round = ReviewRound::of(memories, {}, folder, now, std::nullopt);
        QCOMPARE(textsOf(round), (QStringList{"Longest river?", "Red planet?", "Largest planet?"}));
        QCOMPARE(round.dueCount, 3);
        const ReviewQuestion &first = round.questions.at(0);
        QCOMPARE(first.categoryId, 2);
        QCOMPARE(first.quizId, 20);
        QCOMPARE(first.quizTitle, QStringLiteral("Rivers"));
        QCOMPARE(first.position, 0);
        QCOMPARE(round.questions.at(1).position, 1);
        QCOMPARE(round.questions.at(1).question, folder.at(0).questions.at(1));
        // Played as one quiz: in that order, each with its own time.
        const Quiz played = round.quiz();
        QVERIFY(!played.shuffleQuestions);
        QCOMPARE(played.questions.size(), 3);
        QCOMPARE(played.questions.at(0).text, QStringLiteral("Longest river?"));
        QCOMPARE(played.questions.at(0).duration, 20);
        // The others: the ringed planet in half an hour.
        QCOMPARE(round.nextDueMicros, now + 30 * minuteMicros);
        QCOMPARE(round.nextDayCount, 1);
    }

    void aRoundAsksAtMostItsSize_data()
    {
        QTest::addColumn<int>("size"); // -1: all
        QTest::addColumn<int>("asked");
        QTest::newRow("10 of 25") << 10 << 10;
        QTest::newRow("20 of 25") << 20 << 20;
        QTest::newRow("50 of 25") << 50 << 25;
        QTest::newRow("all of 25") << -1 << 25;
    }

    void aRoundAsksAtMostItsSize()
    {
        QFETCH(int, size);
        QFETCH(int, asked);
        Quiz many = quiz(3, 30, QStringLiteral("Many"), {});
        QList<QuestionMemory> memories;
        for (int i = 0; i < 25; ++i) {
            many.questions.append(question(QStringLiteral("Question %1?").arg(i)));
            memories.append(memory(3, 30, QStringLiteral("Question %1?").arg(i), -100 + i));
        }
        const ReviewRound round = ReviewRound::of(
            memories, {}, {many}, now, size < 0 ? std::nullopt : std::optional<qint64>(size));
        QCOMPARE(round.questions.size(), asked);
        QCOMPARE(round.dueCount, 25);
        // The most overdue are the ones asked.
        QCOMPARE(round.questions.constLast().question.text,
                 QStringLiteral("Question %1?").arg(asked - 1));
    }

    // A question no quiz holds any more, under its text, is not asked and its due day is not
    // counted; the memory passed in is left as it is.
    void aQuestionGoneFromItsQuizDropsOut()
    {
        const QList<QuestionMemory> memories{
            memory(1, 10, QStringLiteral("Largest planet?"), -10),
            memory(1, 10, QStringLiteral("Smallest planet?"), -20),   // removed from the file
            memory(1, 10, QStringLiteral("Red   planet?"), -30),      // the same text, spaced
            memory(1, 10, QStringLiteral("Hottest planet?"), -40),    // in the second quiz 10
            memory(2, 10, QStringLiteral("Largest planet?"), -50),    // another category
            memory(9, 90, QStringLiteral("Gone quiz?"), -60),         // its quiz is gone
            memory(1, 10, QStringLiteral("Ringed planet edited?"), 5) // edited since
        };
        const ReviewRound round = ReviewRound::of(memories, {}, folder, now, std::nullopt);
        QCOMPARE(textsOf(round), (QStringList{"Red planet?", "Largest planet?"}));
        QCOMPARE(round.dueCount, 2);
        QCOMPARE(round.nextDueMicros, std::nullopt);
        QCOMPARE(round.nextDayCount, 0);
    }

    // With nothing due: the first of the others, and how many fall due on its day.
    void nothingDueSaysWhenTheNextAre()
    {
        const QList<QuestionMemory> memories{
            memory(1, 10, QStringLiteral("Largest planet?"), 25 * hourMinutes), // tomorrow, 13:00
            memory(1, 10, QStringLiteral("Red planet?"), 30 * hourMinutes),     // tomorrow, 18:00
            memory(2, 20, QStringLiteral("Longest river?"), 50 * hourMinutes),  // the day after
            memory(1, 10, QStringLiteral("Smallest planet?"),
                   20 * hourMinutes), // gone from the file
        };
        const ReviewRound round = ReviewRound::of(memories, {}, folder, now, 20);
        QVERIFY(round.questions.isEmpty());
        QCOMPARE(round.dueCount, 0);
        QCOMPARE(round.nextDueMicros, now + 25 * hourMinutes * minuteMicros);
        QCOMPARE(round.nextDayCount, 2);
        QVERIFY(ReviewRound::of({}, {}, folder, now, 20) == ReviewRound());
    }

    // The store: a quiz played keeps the memory of its questions; the round is read with the
    // quiz file, and its answers go to their own quizzes as a review, all together, never
    // into the history.
    void theStoreReadsTheRoundAndKeepsItsAnswers()
    {
        const QString root = _dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/assets/data")));
        boost::json::array quizzes;
        for (const Quiz &each : folder)
            quizzes.emplace_back(each.toJson());
        QFile file(root + QStringLiteral("/assets/data/quiz.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(boost::json::serialize(quizzes)));
        file.close();
        AssetBundle::setRoot(root);
        QuizStore::initPrefs(_dir.filePath(QStringLiteral("Brainhop.conf"))).waitForFinished();
        const QuizStore store;
        QCOMPARE(store.loadReviewRoundAsync(now, 20).result(), ReviewRound());

        // Played an hour ago: the first missed, the second right.
        const qint64 ended = now - 60 * minuteMicros;
        const QuizHistory entry(
            10, QStringLiteral("Planets"), 1, scoreText(1, 2), QStringLiteral("00:00:30"),
            QDateTime::fromMSecsSinceEpoch(ended / 1000), QStringLiteral("Complete"), 0);
        AttemptAnswers answers;
        for (qint64 at : {0, 1}) {
            QuestionAnswer given;
            given.position = at;
            given.check = QuestionAnswer::checkOf(folder.at(0).questions.at(at));
            given.chosen = at == 0 ? 1 : 0;
            given.correct = 0;
            given.milliseconds = 8000;
            given.limitMilliseconds = 20000;
            given.text = folder.at(0).questions.at(at).text;
            answers.questions.append(given);
        }
        store.saveQuizHistory(entry, answers).waitForFinished();
        const ReviewRound round = store.loadReviewRoundAsync(now, 20).result();
        // The miss came back after a minute; the right one waits for its next step.
        QCOMPARE(textsOf(round), (QStringList{"Largest planet?", "Red planet?"}));
        QCOMPARE(round.questions.at(0).quizTitle, QStringLiteral("Planets"));

        QuestionAnswer again = answers.questions.at(0);
        again.chosen = 0;
        const QuizHistory reviewed(
            10, QStringLiteral("Planets"), 1, scoreText(1, 1), QStringLiteral("00:00:10"),
            QDateTime::fromMSecsSinceEpoch(now / 1000), QStringLiteral("Complete"), 0);
        store.saveReviewAnswers({{reviewed, AnswerRound::Review, {{again}}}}).waitForFinished();
        QCOMPARE(store.loadQuizHistoryAsync().result().size(), 1);
        QList<AnswerRound> rounds;
        store.forEachStoredAnswer([&](const AnswerRow &row) { rounds << row.round; })
            .waitForFinished();
        QCOMPARE(rounds,
                 (QList<AnswerRound>{AnswerRound::Quiz, AnswerRound::Quiz, AnswerRound::Review}));
        QCOMPARE(store.loadReviewRoundAsync(now, 20).result().questions.size(), 1);
        QuizStore::closePrefs();
    }
};

QTEST_GUILESS_MAIN(TestReviewRound)
#include "tst_review_round.moc"
