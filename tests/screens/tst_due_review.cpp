// The review of due questions in virtual time, on the app's own store: a quiz played with a
// miss, then the drawer's count and the round it opens as the wall clock moves on. A missed
// question comes back once its interval has passed and not before; the round plays it with its
// own time and its answer shown after it, keeps the answer for its own quiz and adds nothing to
// the history; the answer moves it on to its next interval.

#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "data/quiz_store.h"
#include "data/review_round.h"
#include "data/wall_clock.h"
#include "screens/home_screen_state.h"
#include "screens/page_store.h"
#include "screens/quiz_result_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "support/promised_store.h"
#include "support/virtual_time_source.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

using namespace std::chrono_literals;
using support::placeOnTop;
using support::WatchedNavigator;

namespace {

// A quiz of two questions of 20 s, the right option first, and one of another category.
const QList<Quiz> folder = [] {
    QList<Quiz> quizzes;
    for (const auto &[category, id, title, texts] :
         {std::tuple{1, 10, "Planets", QStringList{"Largest planet?", "Red planet?"}},
          std::tuple{2, 20, "Rivers", QStringList{"Longest river?"}}}) {
        Quiz quiz;
        quiz.id = id;
        quiz.categoryId = category;
        quiz.title = QString::fromLatin1(title);
        for (const QString &text : texts) {
            Question question;
            question.text = text;
            question.duration = 20;
            question.options = {Option::of(QStringLiteral("right"), true),
                                Option::of(QStringLiteral("wrong"), false)};
            question.explanation = QStringLiteral("Because.");
            quiz.questions.append(question);
        }
        quizzes.append(quiz);
    }
    return quizzes;
}();

} // namespace

class TestDueReview : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    VirtualTimeSource _time;
    qint64 _wall = 0; // the wall clock, in microseconds since 1970
    LiveStore _store;

    void setWall(const QDateTime &at) { _wall = at.toMSecsSinceEpoch() * 1000; }
    void passWall(std::chrono::seconds by) { _wall += qint64(by.count()) * 1000 * 1000; }

    // Plays the quiz on `screen`, choosing after 2 s the option `choices` names for each
    // question (0 right, 1 wrong), and waits until it has been kept.
    static void play(QuizScreenState &screen, VirtualTimeSource &time, const QList<int> &choices)
    {
        for (const int choice : choices) {
            time.advance(2s);
            screen.selectOption(choice);
            screen.next(); // or "Continue" where the answer is shown
            time.advance(500ms);
        }
        QTRY_VERIFY(screen.completionStep() == QuizScreenState::CompletionStep::Saved);
        QuizStore::waitForPendingSaves();
    }

    // The drawer's counts, read again at the wall clock's time.
    static void refreshed(DueReview &review)
    {
        QSignalSpy read(&review, &DueReview::changed);
        review.refresh();
        // Counted, not waited for: the answer may come before the wait would begin, and a
        // busy machine may take its time.
        QTRY_VERIFY_WITH_TIMEOUT(read.count() > 0, 30000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_dir.isValid());
        QVERIFY(QDir().mkpath(_dir.filePath(QStringLiteral("assets/data"))));
        boost::json::array quizzes;
        for (const Quiz &quiz : folder)
            quizzes.emplace_back(quiz.toJson());
        QFile file(_dir.filePath(QStringLiteral("assets/data/quiz.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(boost::json::serialize(quizzes)));
        file.close();
        AssetBundle::setRoot(_dir.path());
        QuizStore::initPrefs(_dir.filePath(QStringLiteral("Brainhop.conf"))).waitForFinished();
        QuizScreenState::setTimeSourceForTesting(&_time);
        WallClock::setForTesting([this] { return _wall; });
        setWall(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
    }

    void cleanupTestCase()
    {
        QuizScreenState::setTimeSourceForTesting(nullptr);
        WallClock::setForTesting({});
        QuizStore::closePrefs();
    }

    void aMissComesBackAfterItsInterval()
    {
        // The quiz, played at noon: the largest planet missed, the red one right.
        WatchedNavigator nav;
        {
            QuizScreenState quiz;
            quiz.setQuiz(folder.at(0));
            placeOnTop(quiz, nav.navigator, _store);
            play(quiz, _time, {1, 0});
        }
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);

        HomeScreenState home;
        placeOnTop(home, nav.navigator, _store);
        DueReview &review = *home.review();
        QVERIFY(!review.known());

        // Half a minute on: nothing is due; the miss comes back later today.
        passWall(30s);
        refreshed(review);
        QVERIFY(review.known());
        QCOMPARE(review.dueCount(), 0);
        QCOMPARE(review.nextInDays(), 0);
        // The miss in a minute; the red planet, right within a quarter of its time, in days.
        QCOMPARE(review.nextCount(), 1);
        QSignalSpy read(&review, &DueReview::changed);
        home.openReview();
        QTRY_VERIFY_WITH_TIMEOUT(read.count() > 0, 30000);
        QCOMPARE(nav.pushes.size(), 0);

        // A minute after the quiz it is due, alone.
        passWall(31s);
        refreshed(review);
        QCOMPARE(review.dueCount(), 1);
        home.openReview();
        QTRY_COMPARE_WITH_TIMEOUT(nav.pushes.size(), 1, 30000);
        QCOMPARE(WatchedNavigator::pageOf(nav.pushes), QStringLiteral("QuizScreen.qml"));
        const auto round =
            WatchedNavigator::argumentOf(nav.pushes, QStringLiteral("review")).value<ReviewRound>();
        QCOMPARE(round.questions.size(), 1);
        QCOMPARE(round.questions.at(0).question.text, QStringLiteral("Largest planet?"));
        QCOMPARE(round.questions.at(0).quizTitle, QStringLiteral("Planets"));

        // The round: its own time, the answer shown after it, then the result.
        {
            WatchedNavigator roundNav;
            QuizScreenState screen;
            screen.setQuiz(
                WatchedNavigator::argumentOf(nav.pushes, QStringLiteral("quiz")).value<Quiz>());
            screen.setReview(round);
            placeOnTop(screen, roundNav.navigator, _store);
            QCOMPARE(screen.title(), QStringLiteral("Planets"));
            QVERIFY(screen.reviewing());
            QCOMPARE(screen.questionNumber(), 1);
            QCOMPARE(screen.questionCount(), 1);
            QCOMPARE(screen.totalTime(), 20);
            // Right, neither quickly nor slowly: Good.
            _time.advance(8s);
            screen.selectOption(0);
            QVERIFY(screen.answerShown());
            QVERIFY(screen.answerRight());
            QVERIFY(screen.answerFacts().explanations.contains(QStringLiteral("Because.")));
            screen.continueAfterAnswer();
            _time.advance(500ms);
            QTRY_VERIFY(screen.completionStep() == QuizScreenState::CompletionStep::Saved);
            QTRY_COMPARE(roundNav.replacements.size(), 1);
            const auto result =
                WatchedNavigator::argumentOf(roundNav.replacements, QStringLiteral("quizResult"))
                    .value<QuizResult>();
            QVERIFY(result.review);
            QCOMPARE(result.score, 1.0);
            QuizStore::waitForPendingSaves();
        }
        // Nothing went into the history; the answer is kept for its quiz, as a review.
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
        QList<std::pair<AnswerRound, qint64>> kept;
        QuizStore()
            .forEachStoredAnswer([&](const AnswerRow &row) {
                kept.append({row.round, row.quizId});
            })
            .waitForFinished();
        QCOMPARE(kept.constLast(), (std::pair{AnswerRound::Review, qint64(10)}));

        // Right now, the miss moves on to its next step, ten minutes: not due in five, due
        // once they have passed.
        passWall(5min);
        refreshed(review);
        QCOMPARE(review.dueCount(), 0);
        QCOMPARE(review.nextInDays(), 0);
        QCOMPARE(review.nextCount(), 1);
        passWall(6min);
        refreshed(review);
        QCOMPARE(review.dueCount(), 1);
    }

    // The round's size is the setting's.
    void theRoundAsksAtMostTheSetting()
    {
        WatchedNavigator nav;
        HomeScreenState home;
        support::PromisedStore store;
        placeOnTop(home, nav.navigator, store);
        for (const auto &[size, wanted] : {std::pair{AppSettings::ReviewSize::Ten, 10},
                                           std::pair{AppSettings::ReviewSize::All, -1},
                                           std::pair{AppSettings::ReviewSize::Twenty, 20}}) {
            AppSettings::instance()->setReviewSize(size);
            home.review()->refresh();
            QCOMPARE(store.reviewLoads.constLast().arguments,
                     (QVariantList{_wall, qint64(wanted)}));
        }
        // A round that asks nothing opens nothing.
        home.openReview();
        store.reviewLoads.constLast().finish(ReviewRound());
        QTRY_VERIFY(home.review()->known());
        QCOMPARE(nav.pushes.size(), 0);
    }
};

QTEST_MAIN(TestDueReview)
#include "tst_due_review.moc"
