/*
 * Drives the quiz category list and the page a category opens in a real window, by route pushes,
 * clicks and key presses. A test starts at home, pushes the category route, waits for the page and
 * its cards, then reads items by object name or asks the page's state object for its data. Cards
 * appear only after loading, so their count is awaited before one is indexed. The tests rely on
 * the fixture data: four categories by default, twelve in the "many" set.
 */
#include "data/quiz.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "screens/quiz_category_details_screen_state.h"
#include "screens/quiz_category_screen_state.h"
#include "support/browse_fixture.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

// A statically linked QML plugin has to be referenced from code, or the linker may drop it and its
// QML types would not be found.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

class TestCategoryScreen : public support::BrowseTest {
    Q_OBJECT

public:
    // QStringLiteral works at compile time, so BRAINHOP_FIXTURES has to expand to a string
    // literal, not to a variable.
    TestCategoryScreen() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    // Qt Test calls this slot first, then runs the test of the same name without "_data" once per
    // row. QFETCH finds the columns by name, so names and types must match on both sides.
    void categoryTapOpensExactlyItsQuizzes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QStringList>("titles");
        // The index is the card's place in the list and the id is the category's own: index 0
        // opens category 1, index 3 opens category 4.
        QTest::newRow("first") << 0 << qint64(1) << QStringList({"Planets", "Matter"});
        QTest::newRow("arabic name") << 1 << qint64(2) << QStringList({QStringLiteral("عواصم")});
        // Quiz 11 exists in two categories; only this category's one is listed.
        QTest::newRow("shared quiz id") << 3 << qint64(4) << QStringList({"Old Kingdoms"});
    }

    void categoryTapOpensExactlyItsQuizzes()
    {
        QFETCH(int, index);
        QFETCH(qint64, categoryId);
        QFETCH(QStringList, titles);
        startAtHome();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *categoryPage = current();
        auto *categoryState = stateOf<QuizCategoryScreenState>(categoryPage);
        QTRY_COMPARE(piecesOf(categoryPage, "categoryListViewItem").size(), 4);
        // The spy is created after the four cards have appeared, so the first load is not counted
        // and a signal seen later means a reload.
        QSignalSpy reloads(categoryState, &QuizCategoryScreenState::categoryListChanged);

        const auto items = piecesOf(categoryPage, "categoryListViewItem");
        QStringList names;
        for (QQuickItem *item : items) {
            // A null interface would crash the next line, so the check ends the test with a
            // failure instead.
            QVERIFY(accessible(item));
            names << accessible(item)->text(QAccessible::Name);
        }
        // The order is pinned before the click, because the rows pick their card by index.
        QCOMPARE(names,
                 QStringList({"Science", QStringLiteral("الجغرافيا"), "Empty shelf", "History"}));

        click(items.at(index));
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        // Home, the category list and the details page: the list stays on the stack below, which
        // the way back relies on.
        QCOMPARE(depth(), 3);
        auto *details = stateOf<QuizCategoryDetailsScreenState>(current());
        QCOMPARE(details->category().id, categoryId);
        // Waiting for the exact number of items first lets the titles be compared in one go, in
        // order and with no extra quiz.
        QTRY_COMPARE(piecesOf(current(), "categoryDetailsItemView").size(), titles.size());
        QStringList shown;
        for (QQuickItem *item : piecesOf(current(), "categoryDetailsItemView"))
            shown << piece(item, QStringLiteral("quizTitle"))->property("text").toString();
        QCOMPARE(shown, titles);

        // Back to the same list, not loaded again.
        click(piece(current(), QStringLiteral("backIcon")));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // Comparing pointers shows that the very same page item came back, not a new one that
        // looks alike.
        QCOMPARE(current(), categoryPage);
        QCOMPARE(piecesOf(categoryPage, "categoryListViewItem").size(), 4);
        QCOMPARE(reloads.size(), 0);
    }

    void categoryCardsWrapInsideTheInsets_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<int>("perLine");
        // The list is 2000 - 2 * 500 = 1000 wide, so three cards of 300 fit and the fourth wraps.
        QTest::newRow("wide") << 2000 << 500.0 << 3;
        // Here 1320 - 2 * 500 leaves 320. Below this width the inset shrinks so that 320 remains:
        // (1200 - 320) / 2 = 440 and (800 - 320) / 2 = 240.
        QTest::newRow("just wide enough") << 1320 << 500.0 << 1;
        QTest::newRow("default window") << 1200 << 440.0 << 1;
        QTest::newRow("narrowest window") << 800 << 240.0 << 1;
    }

    void categoryCardsWrapInsideTheInsets()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, inset);
        QFETCH(int, perLine);
        startAtHome();
        window->resize(windowWidth, 600);
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        // The new window size reaches the page through events, so the width is awaited before
        // positions are measured.
        QTRY_COMPARE(page->width(), qreal(windowWidth));
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 4);

        QQuickItem *list = piece(page, QStringLiteral("categoryListView"));
        const QRectF listBox = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        QCOMPARE(listBox.left(), inset);
        QCOMPARE(listBox.right(), windowWidth - inset);
        QVERIFY(listBox.width() >= 320);

        // Cards run left to right, then wrap, with no space between them.
        const auto items = piecesOf(page, "categoryListViewItem");
        // Positions are taken relative to the list's content item, so the insets and the scroll
        // offset don't enter into them.
        auto *contentItem = list->property("contentItem").value<QQuickItem *>();
        for (int i = 0; i < items.size(); ++i) {
            const QPointF at = items.at(i)->mapToItem(contentItem, QPointF(0, 0));
            // With three per line, cards 0 to 3 sit at x = 0, 300, 600 and 0; with one per line
            // each x is 0.
            QCOMPARE(at.x(), 300.0 * (i % perLine));
            QCOMPARE(items.at(i)->width(), 300.0);
            if (i % perLine == 0 && i > 0) {
                // A new line starts right below the deepest card of the line above.
                qreal lineBottom = 0;
                // With three per line, card 3 is compared with the lowest bottom edge among cards
                // 0 to 2. Cards may differ in height, so looking only at the card directly above
                // would not do.
                for (int j = i - perLine; j < i; ++j)
                    lineBottom = std::max(
                        lineBottom,
                        items.at(j)->mapToItem(contentItem, QPointF(0, items.at(j)->height())).y());
                QCOMPARE(at.y(), lineBottom);
            }
        }
        // The header stays above the list.
        QQuickItem *header = piece(page, QStringLiteral("screenHeader"));
        QVERIFY(header->mapToScene(QPointF(0, header->height())).y() <= listBox.top());
    }

    void categoryListScrollsUnderTheHeader()
    {
        startAtHome(fixture(QStringLiteral("many")));
        window->resize(800, 600);
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 12);
        QQuickItem *list = piece(page, QStringLiteral("categoryListView"));
        // Content taller than the view is a precondition: without it the list could not scroll and
        // the contentY check below would fail for the wrong reason.
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        QQuickItem *header = piece(page, QStringLiteral("screenHeader"));
        const qreal headerY = header->mapToScene({0, 0}).y();

        // Tab to the last card: the list scrolls to it and the header stays put.
        QQuickItem *last = piecesOf(page, "categoryListViewItem").constLast();
        // The focus is set directly, with Tab as its reason, which spares walking through the
        // eleven cards before it.
        last->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->property("contentY").toReal() > 0);
        const QRectF lastBox = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        // Half a pixel of slack absorbs rounding in the scroll position.
        QVERIFY(lastBox.bottom() <= window->height() + 0.5);
        QCOMPARE(header->mapToScene({0, 0}).y(), headerY);
    }

    // No categories, or a file that is not JSON: nothing but the header, and the error.
    void emptyListShowsOnlyTheHeader_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("message");
        QTest::newRow("no categories") << "empty"
                                       << ""
                                       << "";
        QTest::newRow("unreadable categories")
            << "broken"
            << "loading the categories"
            << "assets/data/category.json: not valid JSON: incomplete JSON at line 2, column 1";
    }

    void emptyListShowsOnlyTheHeader()
    {
        QFETCH(QString, data);
        QFETCH(QString, warning);
        QFETCH(QString, message);
        // The first four strings name the route, the page type, the list and its items; the row's
        // values follow them.
        listShowsOnlyTheHeader(
            {QStringLiteral("/quizCategory"), QStringLiteral("QuizCategoryScreen"),
             QStringLiteral("categoryListView"), QStringLiteral("categoryListViewItem"),
             QStringLiteral("categories-load-error")},
            data, warning, message);
    }

    void backKeys_data() { addBackKeyRows(); }

    void backKeys() { backKeyLeadsHome(QStringLiteral("/quizCategory")); }

    void tabThroughListItems()
    {
        startAtHome();
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "categoryListViewItem").size(), 4);
        const auto cards = piecesOf(page, "categoryListViewItem");

        QTest::keyClick(window, Qt::Key_Tab);
        // Only this first step waits, to let the new page settle; from here on focus has to move
        // at once with the key press.
        QTRY_COMPARE(window->activeFocusItem(), piece(page, QStringLiteral("backIcon")));
        for (QQuickItem *card : cards) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(window->activeFocusItem(), card);
        }
        QTest::keyClick(window, Qt::Key_Backtab);
        QTest::keyClick(window, Qt::Key_Backtab);
        // The loop ended on card 3, so two steps back reach card 1, the category with id 2.
        QCOMPARE(window->activeFocusItem(), cards.at(1));
        QTest::keyClick(window, Qt::Key_Enter);
        EXPECT_PAGE(QStringLiteral("QuizCategoryDetailsScreen"));
        QCOMPARE(stateOf<QuizCategoryDetailsScreenState>(current())->category().id, 2);

        QQuickItem *details = current();
        QTRY_COMPARE(piecesOf(details, "categoryDetailsItemView").size(), 1);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        // The first Tab on the details page is spent on the stop before the list, the second lands
        // on its only quiz.
        QCOMPARE(window->activeFocusItem(), piecesOf(details, "categoryDetailsItemView").at(0));
        // The spy starts only now because opening the details page was a push too; the count of
        // one is then the Space press alone.
        QSignalSpy pushes(navigator, &Navigator::pushRequested);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(pushes.size(), 1);
        // The signal's first argument carries the route, so the target page and the quiz handed to
        // it can be checked without waiting for the quiz page to open.
        const auto route = pushes.at(0).at(0).value<Route>();
        QCOMPARE(route.page, RouteGenerator::screenUrl(QStringLiteral("QuizScreen.qml")));
        QCOMPARE(route.properties.value(QStringLiteral("quiz")).value<Quiz>().id, 21);
    }
};

// Generates a main() that runs the private slots in order of declaration. The .moc include has to
// follow because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCategoryScreen)
#include "tst_category_screen.moc"
