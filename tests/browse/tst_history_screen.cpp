/*
 * Checks the page that lists past quiz attempts: its texts and order, the notice for unreadable
 * entries, starting a quiz again, and leaving or walking the page by keyboard. Tests that need
 * attempts call startAtHome, then saveHistory, and only then push the history route, so that the
 * entries are stored when the page loads them. They wait for the expected entries before touching
 * them, then read texts and buttons by object name. Date formatting is checked separately, without
 * opening a page.
 */
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "screens/quiz_history_screen_state.h"
#include "support/browse_fixture.h"
#include "support/record_json.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <boost/json.hpp>

// The macro keeps a statically linked plugin in the program, so that its QML types can be found at
// run time.
Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using support::historyEntry;
using support::localTime;

class TestHistoryScreen : public support::BrowseTest {
    Q_OBJECT

public:
    TestHistoryScreen() : BrowseTest(QStringLiteral(BRAINHOP_FIXTURES)) {}

private slots:
    // Numbers are shown without leading zeros, minutes included: 9:05 reads "9:5" and midnight
    // reads "0:0".
    void shownDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("single digits")
            << localTime(2024, 3, 7, 9, 5) << QStringLiteral("2024-3-7 9:5");
        QTest::newRow("midnight, first of January")
            << localTime(2025, 1, 1, 0, 0) << QStringLiteral("2025-1-1 0:0");
        QTest::newRow("two digits everywhere")
            << localTime(2023, 12, 31, 23, 59) << QStringLiteral("2023-12-31 23:59");
    }

    void shownDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        const QuizHistory written = historyEntry(1, 1, QStringLiteral("x"), date);
        QCOMPARE(QuizHistoryScreenState::shownDate(written), text);
        // The same line for the entry as stored and read back.
        const auto readBack = support::readRecord<QuizHistory>(written.toJson());
        QCOMPARE(QuizHistoryScreenState::shownDate(readBack), text);
    }

    void historyListsEntriesNewestFirst()
    {
        startAtHome();
        // The entries are saved oldest first, so the page has to turn them round to pass. The
        // middle one has an empty title, for which the page shows "Question".
        saveHistory(
            {historyEntry(11, 1, QStringLiteral("Planets"), localTime(2023, 12, 31, 23, 59)),
             historyEntry(12, 1, QString(), localTime(2024, 3, 7, 9, 5)),
             historyEntry(21, 2, QStringLiteral("عواصم"), localTime(2025, 1, 1, 0, 0))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "quizHistoryViewItem").size(), 3);

        struct Expected {
            QString title;
            QString date;
        };
        // Listed in the order expected on screen, the reverse of the saved order, so that index i
        // serves both lists.
        const QList<Expected> expected = {
            {QStringLiteral("عواصم"), QStringLiteral("Date: 2025-1-1 0:0")},
            {QStringLiteral("Question"), QStringLiteral("Date: 2024-3-7 9:5")},
            {QStringLiteral("Planets"), QStringLiteral("Date: 2023-12-31 23:59")},
        };
        const auto items = piecesOf(page, "quizHistoryViewItem");
        for (int i = 0; i < items.size(); ++i) {
            QQuickItem *item = items.at(i);
            // Looks only inside the current item, because the same object names recur in every
            // entry.
            auto text = [&](const char *name) {
                return piece(item, QString::fromLatin1(name))->property("text").toString();
            };
            QCOMPARE(text("entryTitle"), expected.at(i).title);
            // Score and time are the same for all three, since historyEntry is given only ids,
            // title and date here.
            QCOMPARE(text("entryScore"), QStringLiteral("Score: 1.0/2"));
            QCOMPARE(text("entryTime"), QStringLiteral("Time Taken: 00:00:07"));
            QCOMPARE(text("entryDate"), expected.at(i).date);
            QCOMPARE(accessible(item)->role(), QAccessible::ListItem);
            // The spoken name has to match the visible title, including the "Question" shown for
            // the entry without one.
            QCOMPARE(accessible(item)->text(QAccessible::Name), expected.at(i).title);
        }
        // Inset by 10 on both sides.
        const QRectF first =
            items.at(0)->mapRectToScene(QRectF(0, 0, items.at(0)->width(), items.at(0)->height()));
        QCOMPARE(first.left(), 10.0);
        QCOMPARE(first.right(), window->width() - 10.0);
    }

    // One unreadable entry: the others are listed, and the screen says once how many could
    // not be read and the file that keeps them; a second visit says nothing more.
    void unreadableEntriesAreSaidOnce()
    {
        startAtHome();
        saveHistory({historyEntry(11, 1, QStringLiteral("Planets"), localTime(2024, 3, 7, 9, 5))});
        QString stored = QuizStore::prefs()->value(QuizStore::historyKey).toString();
        // The stored value is a JSON array as text. Position 1 is just after the opening bracket,
        // so the result is [{"quizId":"12"},{...}]. The trailing comma needs a real entry behind
        // it, which is why one is saved first; the array stays valid JSON and only the added entry
        // is unreadable.
        stored.insert(1, QStringLiteral(R"({"quizId":"12"},)"));
        QuizStore::prefs()->setValue(QuizStore::historyKey, stored);
        // Writes the change through to the settings file now, before the page is opened.
        QuizStore::prefs()->sync();

        // Two visits over the same store: the readable entry is listed both times, while the
        // notice is visible only on the first.
        for (const bool first : {true, false}) {
            navigator->push(QStringLiteral("/quizHistory"));
            EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
            QQuickItem *page = current();
            QTRY_COMPARE(piecesOf(page, "quizHistoryViewItem").size(), 1);
            QQuickItem *notice = piece(page, QStringLiteral("historyNotice"));
            QCOMPARE(notice->isVisible(), first);
            if (first) {
                const QString text =
                    piece(notice, QStringLiteral("loadErrorText"))->property("text").toString();
                // Only the start is compared, because the file name goes on after the last dash
                // with a part the test does not fix.
                QVERIFY2(text.startsWith("1 stored attempt could not be read; kept in " +
                                         history.fileName() + ".unreadable-history-"),
                         qPrintable(text));
                QVERIFY(root.inWindow(notice));
                // The top of the first entry has to lie below the bottom of the notice, so the
                // notice pushes the list down and does not cover it.
                QVERIFY(piecesOf(page, "quizHistoryViewItem").at(0)->mapToScene({0, 0}).y() >
                        notice->mapToScene({0, notice->height()}).y());
                shoot(QStringLiteral("history-notice"));
            }
            root.navigator->pop();
            QTRY_VERIFY(reached(QStringLiteral("HomeScreen")));
        }
    }

    void startAgainReplacesTheHistoryScreen_data()
    {
        QTest::addColumn<qint64>("quizId");
        QTest::addColumn<qint64>("categoryId");
        QTest::addColumn<QString>("title");
        // The ids and the title have to match a quiz in the fixtures, since the title is compared
        // with that of the quiz that opens.
        QTest::newRow("quiz 12") << qint64(12) << qint64(1) << "Matter";
        // Quiz 11 of category 4, not quiz 11 of category 1.
        QTest::newRow("id shared across categories") << qint64(11) << qint64(4) << "Old Kingdoms";
    }

    void startAgainReplacesTheHistoryScreen()
    {
        QFETCH(qint64, quizId);
        QFETCH(qint64, categoryId);
        QFETCH(QString, title);
        startAtHome();
        saveHistory({historyEntry(quizId, categoryId, title, localTime(2024, 3, 7, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        // A QPointer becomes null when its object is destroyed, so it can tell later that the old
        // page is really gone; a plain pointer would dangle.
        QPointer<QQuickItem> history = current();
        QTRY_COMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);

        click(piece(history, QStringLiteral("startAgainButton")));
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        // Still home plus one page: the quiz took the history page's place. A push would have
        // given a depth of 3.
        QCOMPARE(depth(), 2);
        // The replaced page may be deleted some time after the new one shows, so this waits.
        QTRY_VERIFY(history.isNull());
        // The state is found by object name and read through its property, so the test needs no
        // header for its class.
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        const Quiz quiz = quizState->property("quiz").value<Quiz>();
        QCOMPARE(quiz.id, quizId);
        // The quiz id alone would not do: quiz 11 exists in categories 1 and 4, and only the
        // category id and title tell them apart.
        QCOMPARE(quiz.categoryId, categoryId);
        QCOMPARE(quiz.title, title);
    }

    void startAgainOnAMissingQuizChangesNothing()
    {
        startAtHome();
        // No quiz has id 99 in the fixtures, so the entry is listed from its stored title but its
        // quiz can't be found.
        saveHistory({historyEntry(99, 1, QStringLiteral("Gone"), localTime(2024, 3, 7, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *history = current();
        QTRY_COMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);
        // Watches the request itself, so that even a replace that later came to nothing would be
        // noticed.
        QSignalSpy requests(navigator, &Navigator::replaceRequested);

        click(piece(history, QStringLiteral("startAgainButton")));
        // The warning shows that the search has ended. Checking for no request before that would
        // pass simply because nothing had happened yet; the short wait after it leaves room for a
        // late one.
        QTRY_VERIFY(warned(QStringLiteral("finding the quiz")));
        QTest::qWait(20);
        QCOMPARE(requests.size(), 0);
        QCOMPARE(depth(), 2);
        QCOMPARE(current(), history);
        QCOMPARE(piecesOf(history, "quizHistoryViewItem").size(), 1);
    }

    // No attempt stored yet: nothing but the header.
    void emptyHistoryShowsOnlyTheHeader()
    {
        // Nothing is saved beforehand, so the list is empty for lack of attempts, not because of
        // unreadable data.
        listShowsOnlyTheHeader({QStringLiteral("/quizHistory"), QStringLiteral("QuizHistoryScreen"),
                                QStringLiteral("quizHistoryView"),
                                QStringLiteral("quizHistoryViewItem"), QString()},
                               QStringLiteral("standard"), QString(), QString());
    }

    // The back icon, however pressed, goes back through the page's one guarded way back:
    // two presses while the pop runs take one page away, not the one below as well.
    void backIconPopsOnlyItsOwnPage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap") << "tap";
        QTest::newRow("Space") << "Space";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("accessibility press") << "press";
    }

    void backIconPopsOnlyItsOwnPage()
    {
        QFETCH(QString, how);
        startAtHome();
        // The category page is put between home and history on purpose. With home directly below,
        // a second pop would have no page left to take and would go unnoticed.
        navigator->push(QStringLiteral("/quizCategory"));
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        QQuickItem *categories = current();
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QCOMPARE(depth(), 3);
        QQuickItem *icon = piece(current(), QStringLiteral("backIcon"));
        QVERIFY(icon);
        // The second press follows without waiting for the first pop to finish, which is the case
        // under test.
        for (int press = 0; press < 2; ++press) {
            if (how == "tap") {
                click(icon);
            } else if (how == "press") {
                support::pressAccessibly(icon);
            } else {
                // Focus is set again before each key press, because the first pop may already have
                // moved it and the key goes to whatever holds it.
                icon->forceActiveFocus();
                // The "Enter" row sends the main Return key; the keypad's Key_Enter is a different
                // key code.
                QTest::keyClick(window, how == "Space" ? Qt::Key_Space : Qt::Key_Return);
            }
        }
        EXPECT_PAGE(QStringLiteral("QuizCategoryScreen"));
        // A second pop could still be under way, so the depth is read only after a pause. It has
        // to be 2; two pops would have left 1.
        QTest::qWait(50);
        QCOMPARE(depth(), 2);
        QCOMPARE(current(), categories);
    }

    void backKeys_data() { addBackKeyRows(); }

    void backKeys() { backKeyLeadsHome(QStringLiteral("/quizHistory")); }

    void tabToStartAgain()
    {
        startAtHome();
        // Quiz 11 is a day newer and so comes first, which leaves quiz 12 as the second entry.
        saveHistory({historyEntry(12, 1, QStringLiteral("Matter"), localTime(2024, 3, 7, 9, 5)),
                     historyEntry(11, 1, QStringLiteral("Planets"), localTime(2024, 3, 8, 9, 5))});
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        QTRY_COMPARE(piecesOf(page, "quizHistoryViewItem").size(), 2);
        const auto buttons = piecesOf(page, "startAgainButton");
        const auto reviews = piecesOf(page, "reviewButton");
        // The expected Tab order is the back icon, the progress button, then "start again" and
        // "review" of one entry before those of the next.
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(window->activeFocusItem(), piece(page, QStringLiteral("backIcon")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), piece(page, QStringLiteral("progressButton")));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), buttons.at(0));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), reviews.at(0));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), buttons.at(1));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_PAGE(QStringLiteral("QuizScreen"));
        auto *quizState = current()->findChild<QObject *>(QStringLiteral("quizScreenState"));
        // The second entry's button was pressed, so quiz 12 shows that a button acts on its own
        // entry and not on the first.
        QCOMPARE(quizState->property("quiz").value<Quiz>().id, 12);
    }

    // A long history: Tab goes from entry to entry in list order, also after the
    // list has been scrolled away and back, and brings the focused entry into view.
    void tabThroughALongHistory()
    {
        startAtHome();
        QList<QuizHistory> entries;
        // The entries lie one minute apart, so their order is unambiguous: "Attempt 39" is the
        // newest and comes first, "Attempt 0" last.
        for (int i = 0; i < 40; ++i)
            entries << historyEntry(12, 1, QStringLiteral("Attempt %1").arg(i),
                                    localTime(2024, 1, 1, 0, 0).addSecs(qint64(60) * i));
        saveHistory(entries);
        navigator->push(QStringLiteral("/quizHistory"));
        EXPECT_PAGE(QStringLiteral("QuizHistoryScreen"));
        QQuickItem *page = current();
        auto *state = stateOf<QuizHistoryScreenState>(page);
        // The state's list is counted, not the items on screen, because a list view may create
        // items only near its visible part.
        QTRY_COMPARE(state->quizHistoryList().size(), 40);
        QQuickItem *list = piece(page, QStringLiteral("quizHistoryView"));
        // The content has to be several views high, so that scrolling to the end takes the first
        // entries well out of sight.
        QTRY_VERIFY(list->property("contentHeight").toReal() > 4 * list->height());
        // Away to the end and back.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(50);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTest::qWait(50);

        // Starts on the last stop before the list, so the first Tab lands on the first entry.
        piece(page, QStringLiteral("progressButton"))->forceActiveFocus(Qt::TabFocusReason);
        // Forty entries with two buttons each make 80 steps: steps 0 and 1 belong to entry 0,
        // steps 78 and 79 to entry 39.
        for (int step = 0; step < 80; ++step) {
            const int i = step / 2;
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), step % 2 == 0 ? QStringLiteral("startAgainButton")
                                                          : QStringLiteral("reviewButton"));
            // The focused button belongs to entry i and is in view.
            QQuickItem *card = focused;
            // Climbs from the button to the entry that holds it; card ends up null if there is
            // none, which the check below catches.
            while (card && card->objectName() != QStringLiteral("quizHistoryViewItem"))
                card = card->parentItem();
            QVERIFY(card);
            // Row i shows attempt 39 - i: row 0 is "Attempt 39", row 39 is "Attempt 0".
            QCOMPARE(piece(card, QStringLiteral("entryTitle"))->property("text").toString(),
                     QStringLiteral("Attempt %1").arg(39 - i));
            const QRectF box =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            // Both edges are checked, with half a pixel of slack: not above the top of the list,
            // where the header would be, and not below the window.
            QVERIFY2(box.top() >= list->mapToScene({0, 0}).y() - 0.5 &&
                         box.bottom() <= window->height() + 0.5,
                     qPrintable(QStringLiteral("entry %1 out of view").arg(i)));
        }
        // Shift+Tab walks back.
        QTest::keyClick(window, Qt::Key_Backtab);
        QTest::keyClick(window, Qt::Key_Backtab);
        // The loop ended on "review" of "Attempt 0". One step back is its "start again" button,
        // the second is "review" of the entry above, "Attempt 1".
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("reviewButton"));
        QQuickItem *card = window->activeFocusItem();
        while (card && card->objectName() != QStringLiteral("quizHistoryViewItem"))
            card = card->parentItem();
        QVERIFY(card);
        QCOMPARE(piece(card, QStringLiteral("entryTitle"))->property("text").toString(),
                 QStringLiteral("Attempt 1"));
    }
};

QTEST_MAIN(TestHistoryScreen)
#include "tst_history_screen.moc"
