// The progress screen's charts on the real root view with the shipped quizzes: every piece of
// a chart inside its card and the window at the sizes and zooms people use; with
// BRAINHOP_REVIEW_SHOTS naming a folder, its pictures as a person sees them.

#include "data/app_settings.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "screens/progress_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"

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

    // The shipped app with the history of `played`, opened on the progress screen at `size`
    // and `zoom` percent, once every chart has its pass mark.
    void openProgress(QSize size, int zoom = 100)
    {
        _root.close();
        QVERIFY(_history.open());
        AppSettings::instance()->setZoomPercent(zoom).waitForFinished();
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
                QVERIFY(!AppStartup::waitFor(store.saveQuizHistory(entry)));
                date = date.addSecs(qint64(3600) * 26);
            }
        }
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
        QVERIFY(_root.render());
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
                !_root.state<ProgressScreenState>()->categoryNames().constFirst().startsWith(
                    QStringLiteral("Category ")));
            QTest::qWait(400);
            _root.shoot("BRAINHOP_REVIEW_SHOTS", size.width() == 800
                                                     ? QStringLiteral("progress-800x600")
                                                     : QStringLiteral("progress"));
        }
    }
};

QTEST_MAIN(TestProgressScreen)
#include "tst_progress_screen.moc"
