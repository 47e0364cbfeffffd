// The progress screen's charts on the real root view with the shipped quizzes: every piece of
// a chart inside its card and the window at the sizes and zooms people use; the sections of the
// learning records (exams, where to work, the hardest questions) with records and without; with
// BRAINHOP_REVIEW_SHOTS naming a folder, its pictures as a person sees them.

#include "data/app_settings.h"
#include "data/fsrs.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "screens/progress_screen_state.h"
#include "screens/quiz_review_screen_state.h"
#include "screens/settings_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;
using support::itemsNamed;

namespace {

// Per quiz played (category, quiz), its scores as shares of its questions, oldest first. The
// attempts follow one another 26 hours apart in this order, and the cards come the other way
// round: the first shows a line across the pass mark, the second a single attempt.
const QList<std::tuple<qint64, qint64, QList<double>>> played{
    {3, 302, {0.5, 0.375, 0.625}},
    {4, 401, {0.25, 0.5, 0.375, 0.75}},
    {2, 201, {0.75}},
    {1, 101, {0.25, 0.375, 0.625, 0.5, 0.75, 0.875}},
};

QRectF sceneBox(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// How round `round` of a quiz went: of every three questions, one missed every second time,
// one every third, one every fourth; the next option chosen when it is not the right one.
AttemptAnswers answersOf(const Quiz &quiz, qsizetype round)
{
    AttemptAnswers answers;
    for (qsizetype q = 0; q < quiz.questions.size(); ++q) {
        const Question &question = quiz.questions.at(q);
        qint64 right = 0;
        while (right < question.options.size() && !question.options.at(right).isCorrect)
            ++right;
        const bool missed = (q + round) % (q % 3 + 2) == 0;
        const qint64 chosen = missed ? (right + 1) % question.options.size() : right;
        QuestionAnswer answer;
        answer.position = q;
        answer.check = QuestionAnswer::checkOf(question);
        answer.chosen = chosen;
        answer.correct = QuestionAnswer::correctOf(question, chosen);
        answer.end = QuestionAnswer::End::Answered;
        answer.milliseconds = 4000 + q * 500;
        answer.text = question.text;
        answers.questions.append(answer);
    }
    return answers;
}

// `inner` within `outer`, give or take rounding.
bool within(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

} // namespace

class TestProgressScreen : public QObject {
    Q_OBJECT

    support::AppRoot _root;
    support::FreshHistory _history;

    QQuickItem *current() const { return _root.current(); }

    // Which of the page's keyboard stops holds the focus: "backIcon", "categoryList" or
    // "progressList" (the lists hand it to their current item).
    QString focusedPart() const
    {
        const QStringList stops{"backIcon", "categoryList", "progressList"};
        for (QQuickItem *at = _root.window->activeFocusItem(); at; at = at->parentItem()) {
            if (stops.contains(at->objectName()))
                return at->objectName();
        }
        return {};
    }
    // The card of the quiz list's item that holds the keyboard focus.
    QQuickItem *focusedCard() const
    {
        QQuickItem *slot = _root.window->activeFocusItem();
        const QList<QQuickItem *> cards = itemsNamed(slot, "quizProgressCard");
        return cards.isEmpty() ? slot : cards.constFirst();
    }

    // Every question of the quizzes of `played` reviewed over the last weeks: the first
    // question of each twice Again, the others Good and some Easy, the last reviews 1 to 12 days
    // ago; an exam for the sciences in two weeks and one for history tomorrow.
    static void addReviewsAndExams(const QuizStore &store)
    {
        const Fsrs::Scheduler scheduler;
        const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
        constexpr qint64 day = qint64(86400) * 1000 * 1000;
        for (const auto &[categoryId, quizId, shares] : played) {
            const Quiz shipped = store.getQuizByIdAsync(quizId, categoryId).result();
            for (qsizetype q = 0; q < shipped.questions.size(); ++q) {
                const QuestionIdentity question{
                    categoryId, quizId, QuestionIdentity::hashOf(shipped.questions.at(q).text)};
                const QList<Fsrs::Rating> ratings =
                    q == 0 ? QList{Fsrs::Rating::Good, Fsrs::Rating::Again, Fsrs::Rating::Again}
                    : q % 3 == 0 ? QList{Fsrs::Rating::Easy, Fsrs::Rating::Easy}
                                 : QList{Fsrs::Rating::Good, Fsrs::Rating::Good};
                qint64 at = now - (20 + q) * day;
                Fsrs::Card card = Fsrs::newCard(Fsrs::Time(std::chrono::microseconds(at)));
                for (qsizetype r = 0; r < ratings.size(); ++r) {
                    at = r + 1 < ratings.size() ? at + 4 * day : now - (1 + q % 12) * day;
                    const Fsrs::Time when{std::chrono::microseconds(at)};
                    card = scheduler.next(card, ratings.at(r), when);
                    QVERIFY(!AppStartup::waitFor(store.saveReview(
                        {at, int(ratings.at(r)), QuestionMemory::of(question, card)})));
                }
            }
        }
        const QDate today = QDate::currentDate();
        QVERIFY(!AppStartup::waitFor(store.saveExamDate(1, today.addDays(14))));
        QVERIFY(!AppStartup::waitFor(store.saveExamDate(3, today.addDays(1))));
    }

    // The shipped app with the history of `played`, opened on the progress screen at `size`
    // and `zoom` percent, once every chart has its pass mark. With `records`, the attempts'
    // answers, reviews and exams are in the learning records too, and their sections have
    // been made.
    void openProgress(QSize size, int zoom = 100, bool records = false)
    {
        _root.close();
        QVERIFY(_history.open());
        AppSettings::instance()->setZoomPercent(zoom).waitForFinished();
        AppSettings::instance()->setReviewSize(AppSettings::ReviewSize::Twenty).waitForFinished();
        const QuizStore store;
        QDateTime date(QDate(2025, 1, 6), QTime(17, 30));
        for (const auto &[categoryId, quizId, shares] : played) {
            const Quiz shipped = store.getQuizByIdAsync(quizId, categoryId).result();
            const auto questions = shipped.questions.size();
            for (qsizetype round = 0; round < shares.size(); ++round) {
                const QuizHistory entry(
                    quizId, shipped.title, categoryId,
                    scoreText(std::round(shares.at(round) * double(questions)), questions),
                    QStringLiteral("00:01:%1").arg(10 + round * 7), date,
                    QStringLiteral("Complete"));
                QVERIFY(!AppStartup::waitFor(
                    records ? store.saveQuizHistory(entry, answersOf(shipped, round))
                            : store.saveQuizHistory(entry)));
                date = date.addSecs(qint64(3600) * 26);
            }
        }
        if (records)
            addReviewsAndExams(store);
        QVERIFY(_root.open(size));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
        _root.navigator->push(QStringLiteral("/progress"));
        QVERIFY(_root.reached(QStringLiteral("ProgressScreen")));
        auto *state = _root.state<ProgressScreenState>();
        QTRY_COMPARE(state->charts().size(), played.size());
        const auto allPassShown = [state] {
            const QList<ProgressChart> charts = state->charts();
            return std::all_of(charts.begin(), charts.end(),
                               [](const ProgressChart &chart) { return chart.passShown; });
        };
        QTRY_VERIFY(allPassShown());
        QTRY_VERIFY(!itemsNamed(current(), "quizProgressCard").isEmpty());
        if (records) {
            // Both exams' categories read, and every card's line of the records made.
            QTRY_COMPARE(state->study()->exams().size(), 2);
            QTRY_COMPARE(itemsNamed(current(), "examCard").size(), 2);
        }
        QVERIFY(_root.render());
    }

    // What assistive tools are told of `item`.
    static QString spoken(QQuickItem *item, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(text) : QString();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
        SplashScreenState::setDelay(10ms);
    }

    void cleanupTestCase()
    {
        _root.close();
        QuizStore::closePrefs();
    }

    void chartsFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        for (const QSize size : {QSize(800, 600), QSize(1366, 768)}) {
            for (const int zoom : {100, 150, 200}) {
                QTest::addRow("%dx%d at %d%%", size.width(), size.height(), zoom) << size << zoom;
            }
        }
    }

    // Every piece of every chart shown lies inside its card, and so across the window: the
    // axis labels, the pass mark's label, the points, the dates and a single attempt's label.
    // The labels beside the plot never cover it, nor the two dates each other; and a whole
    // card fits in the page below its header.
    void chartsFit()
    {
        QFETCH(QSize, size);
        QFETCH(int, zoom);
        openProgress(size, zoom);

        const QList<QQuickItem *> cards = itemsNamed(current(), "quizProgressCard");
        QVERIFY(cards.size() >= 2);
        const QRectF window(0, 0, size.width(), size.height());
        const QRectF page = sceneBox(_root.item(QStringLiteral("progressScroller")));
        int singleLabels = 0;
        for (QQuickItem *card : cards) {
            const QRectF cardBox = sceneBox(card);
            // The page scrolls to a whole card.
            QVERIFY(cardBox.height() <= page.height());
            QVERIFY(within(QRectF(cardBox.x(), 0, cardBox.width(), 1),
                           QRectF(window.x(), 0, window.width(), 1)));
            const QRectF plot = sceneBox(itemsNamed(card, "chartPlot").constFirst());
            QList<QQuickItem *> pieces;
            for (const char *name : {"chartTickText", "chartPassText", "chartPoint",
                                     "chartFirstDate", "chartLastDate", "chartPointText"}) {
                for (QQuickItem *piece : itemsNamed(card, QString::fromLatin1(name))) {
                    const QVariant text = piece->property("text");
                    if (piece->isVisible() && (!text.isValid() || !text.toString().isEmpty()))
                        pieces.append(piece);
                }
            }
            QCOMPARE(itemsNamed(card, "chartTickText").size(), 3);
            for (QQuickItem *piece : pieces) {
                const QRectF box = sceneBox(piece);
                QVERIFY2(within(box, cardBox),
                         qPrintable(piece->objectName() + QStringLiteral(" out of its card")));
            }
            for (QQuickItem *beside :
                 itemsNamed(card, "chartTickText") + itemsNamed(card, "chartPassText")) {
                QVERIFY2(!sceneBox(beside).intersects(plot),
                         qPrintable(beside->property("text").toString()));
            }
            QQuickItem *first = itemsNamed(card, "chartFirstDate").constFirst();
            QQuickItem *last = itemsNamed(card, "chartLastDate").constFirst();
            if (first->isVisible())
                QVERIFY(sceneBox(first).right() < sceneBox(last).left());
            QQuickItem *pointText = itemsNamed(card, "chartPointText").constFirst();
            if (pointText->isVisible()) {
                ++singleLabels;
                QVERIFY(within(sceneBox(pointText), plot));
                QCOMPARE(pointText->property("text").toString(),
                         QStringLiteral("75% on 2025-01-14"));
                QCOMPARE(pointText->property("truncated").toBool(), false);
            }
        }
        QCOMPARE(singleLabels, 1);
    }

    // Without learning records the page is as it was: no section of theirs, no line of theirs
    // on a quiz's card.
    void withoutRecordsNothingMore()
    {
        openProgress(QSize(800, 600));
        auto *state = _root.state<ProgressScreenState>();
        // The records asked, and found empty: no figures are asked for.
        QuizStore::waitForPendingSaves();
        QVERIFY(_root.render());
        QVERIFY(!state->study()->hasReport());
        QVERIFY(!_root.item(QStringLiteral("studySections"))->isVisible());
        QVERIFY(!state->study()->shown());
        for (QQuickItem *line : itemsNamed(current(), "quizStudyFigures"))
            QVERIFY(!line->isVisible());
    }

    // With records: the exams, where to work and the hardest questions above the totals, each
    // card inside the window and spoken whole; each quiz's card with its line of the records;
    // a hardest question opens the review of the attempt it was last missed in.
    void sectionsOfTheRecords_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        QTest::newRow("800x600") << QSize(800, 600) << 100;
        QTest::newRow("1366x768 at 200%") << QSize(1366, 768) << 200;
    }

    void sectionsOfTheRecords()
    {
        QFETCH(QSize, size);
        QFETCH(int, zoom);
        openProgress(size, zoom, true);
        auto *state = _root.state<ProgressScreenState>();
        const StudyProgress *study = state->study();
        QVERIFY(_root.item(QStringLiteral("studySections"))->isVisible());
        const StudyFiguresRow overall = study->overall();
        QVERIFY(overall.known);
        QCOMPARE(overall.questions, 32); // the four quizzes' eight questions
        QCOMPARE(_root.item(QStringLiteral("studyDueToday"))->property("text").toString(),
                 QStringLiteral("Due today: %1").arg(overall.dueToday));
        QCOMPARE(_root.item(QStringLiteral("studyLearned"))->property("text").toString(),
                 QStringLiteral("Learned (held for 21 days or more): %1 of 32 questions")
                     .arg(overall.learned));
        QCOMPARE(_root.item(QStringLiteral("studyRetention"))->property("text").toString(),
                 QStringLiteral("Retention over the last 30 days: %1% of %2 reviews recalled")
                     .arg(overall.retentionPercent)
                     .arg(overall.reviews));
        QCOMPARE(spoken(_root.item(QStringLiteral("studyOverall"))),
                 QStringLiteral("Due today: %1 Learned (held for 21 days or more): %2 of 32 "
                                "questions Retention over the last 30 days: %3% of %4 reviews "
                                "recalled")
                     .arg(overall.dueToday)
                     .arg(overall.learned)
                     .arg(overall.retentionPercent)
                     .arg(overall.reviews));

        // The nearest exam first: history's tomorrow, which a round of 10 a day cannot reach.
        QCOMPARE(study->dailyCap(), 20);
        AppSettings::instance()->setReviewSize(AppSettings::ReviewSize::Ten).waitForFinished();
        QCOMPARE(study->dailyCap(), 10);
        QVERIFY(_root.render());
        const QList<QQuickItem *> exams = itemsNamed(current(), "examCard");
        const QList<ExamRow> rows = study->exams();
        QCOMPARE(rows.at(0).date, QDate::currentDate().addDays(1).toString(Qt::ISODate));
        QCOMPARE(rows.at(0).questions, 24);
        QVERIFY(rows.at(0).capTooLow);
        QVERIFY(!rows.at(1).capTooLow);
        for (qsizetype at = 0; at < exams.size(); ++at) {
            const QString ready = QStringLiteral("Ready for %1: %2% of questions")
                                      .arg(rows.at(at).date)
                                      .arg(rows.at(at).percent);
            QCOMPARE(itemsNamed(exams.at(at), "examReadyText").constFirst()->property("text"),
                     ready);
            QVERIFY2(spoken(exams.at(at)).contains(ready), qPrintable(spoken(exams.at(at))));
        }
        QVERIFY(
            spoken(exams.at(0))
                .endsWith(QStringLiteral(
                              "10 questions a day cannot get every question there by then; %1 a "
                              "day would.")
                              .arg(rows.at(0).perDayNeeded)));

        // Each question missed in a quarter of the attempts: ten of them, each with its quiz.
        const QList<QQuickItem *> hardest = itemsNamed(current(), "hardQuestion");
        QCOMPARE(hardest.size(), 10);
        for (QQuickItem *card : hardest) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY2(face->text(QAccessible::Name).contains(QStringLiteral(" · times missed: ")),
                     qPrintable(face->text(QAccessible::Name)));
            QCOMPARE(face->text(QAccessible::Description),
                     QStringLiteral("Opens the review of the quiz."));
        }

        // Every card of the sections inside the window's width.
        const QRectF window(0, 0, size.width(), size.height());
        for (QQuickItem *card : exams + hardest + QList{_root.item(QStringLiteral("studyOverall"))})
            QVERIFY(within(QRectF(sceneBox(card).x(), 0, sceneBox(card).width(), 1),
                           QRectF(window.x(), 0, window.width(), 1)));

        // Each quiz's card says what the records know of it, to the eye and to the ear.
        for (QQuickItem *card : itemsNamed(current(), "quizProgressCard")) {
            QQuickItem *line = itemsNamed(card, "quizStudyFigures").constFirst();
            QVERIFY(line->isVisible());
            QVERIFY(line->property("text").toString().startsWith(QStringLiteral("Due today: ")));
            QVERIFY(spoken(card).endsWith(line->property("text").toString()));
        }

        // Tab reaches the hardest questions after the review's button, each brought into view.
        _root.item(QStringLiteral("backIcon"))->forceActiveFocus(Qt::TabFocusReason);
        const QRectF page = sceneBox(_root.item(QStringLiteral("progressScroller")));
        for (int i = 0; i < 4 && !hardest.at(1)->hasActiveFocus(); ++i)
            QTest::keyClick(_root.window, Qt::Key_Tab);
        QVERIFY(hardest.at(1)->hasActiveFocus());
        QTRY_VERIFY(within(sceneBox(hardest.at(1)), page));
        QTest::keyClick(_root.window, Qt::Key_Backtab);
        QVERIFY(hardest.at(0)->hasActiveFocus());

        // The first opens the review of the latest attempt it was missed in: missed there,
        // and answered right in every later attempt of its quiz.
        const HardQuestionRow first = study->hardest().constFirst();
        _root.reveal(hardest.constFirst());
        _root.click(hardest.constFirst());
        QVERIFY(_root.reached(QStringLiteral("QuizReviewScreen")));
        auto *review = _root.state<QuizReviewScreenState>();
        QTRY_VERIFY(review->loaded());
        const QList<ReviewRow> reviewed = review->rows();
        QVERIFY(std::any_of(reviewed.begin(), reviewed.end(), [&first](const ReviewRow &row) {
            return row.questionText == first.text && !row.facts.right;
        }));
        const AttemptRef opened = review->attempt();
        const QuizStore store;
        QList<QuizHistory> history = store.loadQuizHistoryAsync().result();
        std::reverse(history.begin(), history.end()); // oldest first, as storedIndex counts
        QCOMPARE(history.at(opened.storedIndex), opened.entry);
        for (qsizetype at = opened.storedIndex + 1; at < history.size(); ++at) {
            const QuizHistory &later = history.at(at);
            if (later.quizId != opened.entry.quizId || later.categoryId != opened.entry.categoryId)
                continue;
            const std::optional<AttemptAnswers> answers =
                store.loadAttemptAnswersAsync(later).result();
            QVERIFY(answers);
            for (const QuestionAnswer &answer : answers->questions)
                QVERIFY(answer.text != first.text || answer.right());
        }
    }

    // Tab walks the page in the order it reads: the back icon, the categories, the quizzes;
    // Down walks the quizzes, and the page scrolls to show the whole card that has the focus.
    void keysWalkThePage()
    {
        openProgress(QSize(800, 600), 200);
        _root.item(QStringLiteral("backIcon"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(_root.window, Qt::Key_Tab);
            walked.append(focusedPart());
        }
        QCOMPARE(walked, QStringList({"categoryList", "progressList", "backIcon"}));

        QTest::keyClick(_root.window, Qt::Key_Backtab);
        QCOMPARE(focusedPart(), QStringLiteral("progressList"));
        QQuickItem *scroller = _root.item(QStringLiteral("progressScroller"));
        const QRectF page = sceneBox(scroller);
        for (qsizetype at = 0; at < played.size(); ++at) {
            if (at > 0)
                QTest::keyClick(_root.window, Qt::Key_Down);
            QCOMPARE(_root.item(QStringLiteral("progressList"))->property("currentIndex").toInt(),
                     int(at));
            QTRY_VERIFY2(within(sceneBox(focusedCard()), page), qPrintable(QString::number(at)));
        }
    }

    // The progress as a person sees it (BRAINHOP_REVIEW_SHOTS).
    void screenshots()
    {
        if (qEnvironmentVariableIsEmpty("BRAINHOP_REVIEW_SHOTS"))
            QSKIP("BRAINHOP_REVIEW_SHOTS is not set");
        for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
            openProgress(size);
            // The names come from the category file, read beside the history.
            QTRY_VERIFY(
                !_root.state<ProgressScreenState>()->categoryNames().constFirst().isEmpty());
            QTest::qWait(400);
            _root.shoot("BRAINHOP_REVIEW_SHOTS", size.width() == 800
                                                     ? QStringLiteral("progress-800x600")
                                                     : QStringLiteral("progress"));
        }
        // With learning records: the sections above the totals, then the settings' exam date.
        for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
            const QString suffix = size.width() == 800 ? QStringLiteral("-800x600") : QString();
            openProgress(size, 100, true);
            AppSettings::instance()->setReviewSize(AppSettings::ReviewSize::Ten).waitForFinished();
            QTRY_VERIFY(!_root.state<ProgressScreenState>()
                             ->study()
                             ->exams()
                             .constFirst()
                             .categoryName.isEmpty());
            QTest::qWait(400);
            _root.shoot("BRAINHOP_REVIEW_SHOTS", QStringLiteral("progress-study") + suffix);
            // The hardest questions at the top of the page.
            QQuickItem *scroller = _root.item(QStringLiteral("progressScroller"));
            QQuickItem *hardest = itemsNamed(current(), "hardQuestion").constFirst();
            const QPointF top = hardest->mapToItem(
                scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, -50));
            scroller->setProperty("contentY", top.y());
            QVERIFY(_root.render());
            _root.shoot("BRAINHOP_REVIEW_SHOTS", QStringLiteral("progress-hardest") + suffix);
            // The quizzes' cards, each with its line of the records.
            QQuickItem *quizArea = itemsNamed(current(), "quizProgressCard").constFirst();
            scroller->setProperty(
                "contentY", _root.item(QStringLiteral("categoryList"))
                                ->mapToItem(scroller->property("contentItem").value<QQuickItem *>(),
                                            QPointF(0, -40))
                                .y());
            QVERIFY(quizArea);
            QVERIFY(_root.render());
            QTest::qWait(200);
            _root.shoot("BRAINHOP_REVIEW_SHOTS", QStringLiteral("progress-quizzes-study") + suffix);

            _root.navigator->push(QStringLiteral("/settings"));
            QVERIFY(_root.reached(QStringLiteral("SettingsScreen")));
            auto *settings = _root.state<SettingsScreenState>();
            QTRY_COMPARE(settings->examCategoryNames().size(), 4);
            settings->chooseExamCategory(2);
            QTRY_VERIFY(!settings->examDateText().isEmpty());
            QQuickItem *field = _root.item(QStringLiteral("examDateField"));
            _root.reveal(_root.item(QStringLiteral("examGroup")));
            _root.reveal(field);
            QTest::qWait(400);
            _root.shoot("BRAINHOP_REVIEW_SHOTS", QStringLiteral("settings-exam-date") + suffix);
        }
    }
};

QTEST_MAIN(TestProgressScreen)
#include "tst_progress_screen.moc"
