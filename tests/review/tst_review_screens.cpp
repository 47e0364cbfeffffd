#include "data/attempt_answers.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/wall_clock.h"
#include "screens/quiz_review_screen_state.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using support::itemsNamed;
using support::typeOf;

namespace {

// Attempt `round` at `quiz`: the questions in stored order, every third passed over, every
// third out of time, the others answered with option `round % 2` (right or wrong by the
// quiz), and the score they make.
std::pair<QuizHistory, AttemptAnswers> attemptAt(const Quiz &quiz, int round, const QDateTime &date)
{
    AttemptAnswers answers;
    for (qint64 q = 0; q < quiz.questions.size(); ++q) {
        const Question &question = quiz.questions.at(q);
        const auto end = QuestionAnswer::End(q % 3);
        const qint64 chosen = end == QuestionAnswer::End::Answered ? (q + round) % 2 : -1;
        answers.questions.append({q,
                                  QuestionAnswer::checkOf(question),
                                  chosen,
                                  QuestionAnswer::correctOf(question, chosen),
                                  end,
                                  2000 + q * 700,
                                  false,
                                  {},
                                  {},
                                  question.text});
    }
    const QuizHistory entry(quiz.id, quiz.title, quiz.categoryId,
                            scoreText(double(answers.rightCount()), quiz.questions.size()),
                            QStringLiteral("00:01:%1").arg(10 + round * 7), date,
                            QStringLiteral("Complete"));
    return {entry, answers};
}

} // namespace

class TestReviewScreens : public QObject {
    Q_OBJECT

    support::AppRoot _root;
    support::FreshHistory _history;

    QQuickItem *current() const { return _root.current(); }

    // Answers each question of the quiz on top with its first option and "Next" until the
    // attempt ends; the questions come at the engine's ticks.
    void playToTheEnd()
    {
        for (int asked = 0; asked < 50; ++asked) {
            auto *quiz = _root.state<QuizScreenState>();
            if (!quiz)
                return;
            QTRY_VERIFY(!quiz->optionTexts().isEmpty() || !_root.state<QuizScreenState>());
            const int shown = quiz->questionNumber();
            quiz->selectOption(0);
            quiz->next();
            QTRY_VERIFY(!_root.state<QuizScreenState>() || quiz->questionNumber() != shown);
        }
        QFAIL("the quiz never ended");
    }
    bool reached(const QString &type) { return _root.reached(type); }
    void shoot(const QString &name) { _root.shoot("BRAINHOP_REVIEW_SHOTS", name); }

    // The shipped app with a history of attempts at `quizzes` (ids of category, quiz), each
    // played `rounds` times a day apart, their answers kept; opened on the history screen.
    void openHistoryOf(const QList<std::pair<qint64, qint64>> &quizzes, int rounds, QSize size)
    {
        _root.close();
        QVERIFY(_history.open());
        const QuizStore store;
        QDateTime date(QDate(2025, 1, 6), QTime(17, 30));
        for (int round = 0; round < rounds; ++round) {
            for (const auto &[categoryId, quizId] : quizzes) {
                const Quiz quiz = store.getQuizByIdAsync(quizId, categoryId).result();
                const auto [entry, answers] = attemptAt(quiz, round, date);
                QVERIFY(!AppStartup::waitFor(store.saveQuizHistory(entry, answers)));
                date = date.addSecs(qint64(3600) * 26);
            }
        }
        QVERIFY(_root.open(size));
        QVERIFY(reached(QStringLiteral("HomeScreen")));
        _root.navigator->push(QStringLiteral("/quizHistory"));
        QVERIFY(reached(QStringLiteral("QuizHistoryScreen")));
        QTRY_VERIFY(!itemsNamed(current(), "reviewButton").isEmpty());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        QAccessible::setActive(true);
        SplashScreenState::setDelay(10ms);
    }

    void cleanupTestCase()
    {
        _root.close();
        QuizStore::closePrefs();
    }

    // "Review" on the newest entry shows its rows in the order asked, each named for a
    // screen reader in one sentence, and scrolls at 800×600; "Practise" opens a quiz of the
    // misses whose result says it was practice, and the history keeps nothing of it.
    void reviewAndPractiseFromTheHistory()
    {
        openHistoryOf({{2, 201}}, 1, QSize(800, 600));
        _root.click(itemsNamed(current(), "reviewButton").constFirst());
        QVERIFY(reached(QStringLiteral("QuizReviewScreen")));
        QTRY_VERIFY(!itemsNamed(current(), "reviewRow").isEmpty());
        auto *review = _root.state<QuizReviewScreenState>();
        QCOMPARE(review->rows().size(), 8);
        const QList<QQuickItem *> rows = itemsNamed(current(), "reviewRow");
        QAccessibleInterface *first = support::accessibleOf(rows.constFirst());
        QCOMPARE(first->role(), QAccessible::ListItem);
        QCOMPARE(first->text(QAccessible::Name),
                 QStringLiteral("Question 1, ما عاصمة مصر؟: your answer A. الإسكندرية was wrong; "
                                "the correct answer is C. القاهرة."));
        auto *list = _root.item(QStringLiteral("reviewList"));
        QVERIFY(list->property("contentHeight").toReal() > list->height());

        const int missed = review->practiceCount();
        const auto &shown = review->rows();
        QCOMPARE(missed, std::count_if(shown.begin(), shown.end(),
                                       [](const ReviewRow &row) { return !row.facts.right; }));
        QVERIFY(missed >= 5); // 3 out of time and 2 passed over at least
        QQuickItem *practise = _root.item(QStringLiteral("practiseButton"));
        QVERIFY(practise->isVisible());
        QCOMPARE(practise->property("label").toString(),
                 QStringLiteral("Practise the %1 missed questions").arg(missed));
        support::pressAccessibly(practise);
        QVERIFY(reached(QStringLiteral("QuizScreen")));
        QCOMPARE(_root.state<QuizScreenState>()->quiz().questions.size(), missed);
        // The round says it is practice, in the corner and to a screen reader.
        const QString counted = QStringLiteral("Practice · Question 1 of %1").arg(missed);
        QTRY_COMPARE(_root.item(QStringLiteral("questionCounter"))->property("text").toString(),
                     counted);
        QCOMPARE(support::accessibleOf(current())->text(QAccessible::Description), counted);
        // Cancelled: back on the review, nothing stored.
        _root.state<QuizScreenState>()->cancel();
        QVERIFY(reached(QStringLiteral("QuizReviewScreen")));
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
    }

    // Review, "Practise", the round played to its result, then the result's way out: each
    // way back from there reaches the screen the person came from, once, and nothing of the
    // round stays under the history.
    void backAfterAPracticeRound_data()
    {
        QTest::addColumn<QString>("resultButton");
        QTest::addColumn<QStringList>("backs"); // how each screen after the result is left
        QTest::addColumn<QStringList>("screens");
        const QStringList toHome{"QuizHistoryScreen", "HomeScreen"};
        QTest::newRow("History, Escape") << "historyButton" << QStringList{"Escape"} << toHome;
        QTest::newRow("History, Alt+Left") << "historyButton" << QStringList{"Alt+Left"} << toHome;
        QTest::newRow("History, back icon") << "historyButton" << QStringList{"backIcon"} << toHome;
        QTest::newRow("Close, Escape, Escape")
            << "closeButton" << QStringList{"Escape", "Escape"}
            << QStringList{"QuizReviewScreen", "QuizHistoryScreen", "HomeScreen"};
        QTest::newRow("Correction, back icon, back icon")
            << "correctionButton" << QStringList{"backIcon", "backIcon"}
            << QStringList{"QuizReviewScreen", "QuizHistoryScreen", "HomeScreen"};
    }

    void backAfterAPracticeRound()
    {
        QFETCH(QString, resultButton);
        QFETCH(QStringList, backs);
        QFETCH(QStringList, screens);
        openHistoryOf({{2, 201}}, 1, QSize(1200, 900));
        QQuickItem *history = current();
        const int historyDepth = _root.depth();
        _root.click(itemsNamed(current(), "reviewButton").constFirst());
        QVERIFY(reached(QStringLiteral("QuizReviewScreen")));
        QQuickItem *review = current();
        QTRY_VERIFY(_root.state<QuizReviewScreenState>()->practiceCount() > 0);
        _root.click(_root.item(QStringLiteral("practiseButton")));
        QVERIFY(reached(QStringLiteral("QuizScreen")));
        playToTheEnd();
        QVERIFY(reached(QStringLiteral("QuizResultScreen")));
        QCOMPARE(_root.depth(), historyDepth + 2);
        const QString practice =
            QStringLiteral("Practice round of missed questions: not added to the history");
        QCOMPARE(_root.item(QStringLiteral("practiceNote"))->property("text").toString(), practice);
        QVERIFY(support::accessibleOf(current())
                    ->text(QAccessible::Description)
                    .endsWith(QStringLiteral("\n") + practice));

        _root.click(_root.item(resultButton));
        QVERIFY(reached(screens.constFirst()));
        QCOMPARE(current(), screens.constFirst() == "QuizHistoryScreen" ? history : review);
        for (qsizetype step = 0; step < backs.size(); ++step) {
            const QString &back = backs.at(step);
            if (back == QLatin1String("backIcon"))
                _root.click(_root.item(back));
            else
                QTest::keySequence(_root.window, QKeySequence(back));
            QVERIFY(reached(screens.at(step + 1)));
            if (screens.at(step + 1) == QLatin1String("QuizHistoryScreen")) {
                QCOMPARE(current(), history);
                QCOMPARE(_root.depth(), historyDepth);
            }
        }
        QCOMPARE(_root.depth(), historyDepth - 1);
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 1);
    }

    // "Progress" above the history's entries opens the progress screen over it, its category
    // totals under the names the category file gives.
    void progressFromTheHistory()
    {
        openHistoryOf({{2, 201}}, 2, QSize(800, 600));
        support::pressAccessibly(_root.item(QStringLiteral("progressButton")));
        QVERIFY(reached(QStringLiteral("ProgressScreen")));
        QTRY_VERIFY(!itemsNamed(current(), "quizProgressCard").isEmpty());
        QString name;
        for (const Category &category : QuizStore().loadCategoriesAsync().result())
            name = category.id == 2 ? category.name : name;
        QVERIFY(!name.isEmpty());
        QTRY_COMPARE(itemsNamed(current(), "categoryCard").size(), 1);
        const QList<QQuickItem *> cards = itemsNamed(current(), "categoryCard");
        QAccessibleInterface *card = support::accessibleOf(cards.constFirst());
        QTRY_VERIFY2(
            card->text(QAccessible::Name).startsWith(name + QStringLiteral(": 2 attempts")),
            qPrintable(card->text(QAccessible::Name)));
        _root.navigator->pop();
        QVERIFY(reached(QStringLiteral("QuizHistoryScreen")));
    }

    // The drawer's entry after "Progress" says how many questions are due and opens their
    // round: every question of the attempts played, at most the round's size, each with its
    // own countdown and its quiz's title, the answer shown after it; a question played a
    // moment ago says when it comes back instead. Shot at both sizes (BRAINHOP_REVIEW_SHOTS).
    void theDrawerOpensTheDueQuestions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("1200x900") << QSize(1200, 900) << QString();
        QTest::newRow("800x600") << QSize(800, 600) << QStringLiteral("-800x600");
    }

    void theDrawerOpensTheDueQuestions()
    {
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        // Played long ago: every question is due.
        openHistoryOf({{2, 201}, {1, 101}}, 1, size);
        const int played = int(QuizStore().getQuizByIdAsync(201, 2).result().questions.size() +
                               QuizStore().getQuizByIdAsync(101, 1).result().questions.size());
        _root.navigator->pop();
        QVERIFY(reached(QStringLiteral("HomeScreen")));
        _root.state<PageState>()->setProperty("drawerOpen", true);
        auto *drawer = current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QTRY_VERIFY(drawer->property("opened").toBool());
        auto *entry = current()->findChild<QQuickItem *>(QStringLiteral("reviewEntry"));
        QTRY_COMPARE(entry->property("text").toString(),
                     QStringLiteral("Review %1 due questions").arg(played));
        auto *progress = current()->findChild<QQuickItem *>(QStringLiteral("progressEntry"));
        QCOMPARE(entry->mapToScene({0, 0}).y(), progress->mapToScene({0, progress->height()}).y());
        QTest::qWait(300);
        shoot(QStringLiteral("drawer-review-due") + suffix);

        _root.click(entry);
        QVERIFY(reached(QStringLiteral("QuizScreen")));
        auto *round = _root.state<QuizScreenState>();
        QVERIFY(round->reviewing());
        QCOMPARE(round->quiz().questions.size(), std::min(played, 20));
        // The words the view makes of the numbers the state hands it.
        QCOMPARE(current()->property("questionNumberText").toString(),
                 QStringLiteral("Review · Question 1 of %1").arg(std::min(played, 20)));
        QTRY_VERIFY(round->remainingSeconds() < round->totalTime());
        QTest::qWait(300);
        shoot(QStringLiteral("review-round") + suffix);
        round->selectOption(0);
        QVERIFY(round->answerShown());
        QTest::qWait(300);
        shoot(QStringLiteral("review-round-answer") + suffix);
        round->cancel();
        QVERIFY(reached(QStringLiteral("HomeScreen")));
        QCOMPARE(QuizStore().loadQuizHistoryAsync().result().size(), 2);
    }

    // Played a moment ago, nothing is due yet: the drawer and the progress screen say when
    // the next questions come.
    void nothingDueSaysWhenTheNextAre()
    {
        _root.close();
        QVERIFY(_history.open());
        const QuizStore store;
        const Quiz quiz = store.getQuizByIdAsync(201, 2).result();
        // Played at noon; the clock says half a minute later.
        const QDateTime noon(QDate(2025, 3, 10), QTime(12, 0));
        const auto [played, answers] = attemptAt(quiz, 0, noon);
        QVERIFY(!AppStartup::waitFor(store.saveQuizHistory(played, answers)));
        WallClock::setForTesting([noon] { return noon.addSecs(30).toMSecsSinceEpoch() * 1000; });
        const auto realClock = qScopeGuard([] { WallClock::setForTesting({}); });
        QVERIFY(_root.open(QSize(1200, 900)));
        QVERIFY(reached(QStringLiteral("HomeScreen")));
        _root.state<PageState>()->setProperty("drawerOpen", true);
        auto *next = current()->findChild<QQuickItem *>(QStringLiteral("reviewNext"));
        const QString expected = QStringLiteral("Nothing is due. Next: later today, %1 questions")
                                     .arg(quiz.questions.size());
        QTRY_COMPARE(next->property("text").toString(), expected);
        QVERIFY(next->isVisible());
        auto *drawer = current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTest::qWait(300);
        shoot(QStringLiteral("drawer-nothing-due"));
        auto *entry = current()->findChild<QQuickItem *>(QStringLiteral("reviewEntry"));
        QCOMPARE(support::accessibleOf(entry)->text(QAccessible::Description), expected);
        _root.click(entry); // asks again, and opens nothing
        QTest::qWait(200);
        QCOMPARE(_root.depth(), 1);

        _root.state<PageState>()->setProperty("drawerOpen", false);
        _root.navigator->push(QStringLiteral("/progress"));
        QVERIFY(reached(QStringLiteral("ProgressScreen")));
        QTRY_COMPARE(_root.item(QStringLiteral("reviewNext"))->property("text").toString(),
                     expected);
        QVERIFY(!_root.item(QStringLiteral("reviewButton"))->isVisible());
    }

    // Every review as a person sees it (BRAINHOP_REVIEW_SHOTS).
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("BRAINHOP_REVIEW_SHOTS"))
            QSKIP("BRAINHOP_REVIEW_SHOTS is not set");
        for (const auto &[name, category, quiz] :
             {std::tuple{"review-english", 1, 101}, std::tuple{"review-arabic", 2, 201}}) {
            for (const QSize size : {QSize(1200, 900), QSize(800, 600)}) {
                openHistoryOf({{category, quiz}}, 1, size);
                _root.click(itemsNamed(current(), "reviewButton").constFirst());
                QVERIFY(reached(QStringLiteral("QuizReviewScreen")));
                QTRY_VERIFY(!itemsNamed(current(), "reviewRow").isEmpty());
                QTest::qWait(400);
                shoot(size.width() == 800 ? QString::fromLatin1(name) + "-800x600"
                                          : QString::fromLatin1(name));
            }
        }
    }
};

QTEST_MAIN(TestReviewScreens)
#include "tst_review_screens.moc"
