/*
 * Gives the browsing tests their life cycle and shared scenarios. Process-wide settings are made
 * once in initTestCase(), while init() and cleanup() reset warnings, window and clock around each
 * test function, and startApp() brings up a new history and root view. window and navigator are
 * copies of root's pointers, to be used between startApp() and cleanup(). The QtTest macros return
 * from the helper they stand in and not from its caller, so a caller that needs the result must
 * check for failure itself.
 */
#include "support/browse_fixture.h"

#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/quiz_store.h"
#include "navigation/navigator.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/app_startup.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVariant>

#include <chrono>

using namespace std::chrono_literals;

namespace support {

QuizHistory historyEntry(qint64 quizId, qint64 categoryId, const QString &title,
                         const QDateTime &date)
{
    return QuizHistory(quizId, title, categoryId, QStringLiteral("1.0/2"),
                       QStringLiteral("00:00:07"), date, QStringLiteral("Passed"));
}

QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, 3, 120));
}

void BrowseTest::initTestCase()
{
    // Test mode comes first so that standard paths looked up from here on lead to test locations.
    // The warning capture starts last and so leaves out what prepare() writes.
    QStandardPaths::setTestModeEnabled(true);
    AppStartup::prepare();
    QAccessible::setActive(true);
    SplashScreenState::setDelay(20ms);
    warnings = std::make_unique<WarningCapture>();
}

void BrowseTest::cleanupTestCase()
{
    // The view goes before the store's settings are closed, so no page is left that could still
    // use them. After cleanup() this second close() finds no engine and changes nothing.
    root.close();
    QuizStore::closePrefs();
    warnings.reset();
}

void BrowseTest::init()
{
    warnings->clear();
    QuizScreenState::setTimeSourceForTesting(nullptr);
}

void BrowseTest::cleanup()
{
    // The order matters: the screens go first, then the static pointer to the clock is cleared,
    // and then the clock itself is freed. Freed earlier, it would leave a dangling pointer behind.
    root.close();
    window = nullptr;
    navigator = nullptr;
    SplashScreenState::setDelay(20ms);
    QuizScreenState::setTimeSourceForTesting(nullptr);
    virtualTime.reset();
}

QQuickItem *BrowseTest::piece(const QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    // findChild() follows QObject parents, which delegates of views may lack, so a miss falls back
    // to the visual tree. The first way gives the first match in object order, the second the
    // topmost on screen.
    if (auto *found = root->findChild<QQuickItem *>(name))
        return found;
    const auto items = itemsNamed(root, name);
    return items.isEmpty() ? nullptr : items.constFirst();
}

QObject *BrowseTest::drawerOf(const QQuickItem *home)
{
    return home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
}

QQuickItem *BrowseTest::drawerEntry(const QQuickItem *home, const QString &name)
{
    return drawerOf(home)->findChild<QQuickItem *>(name);
}

void BrowseTest::openDrawer(const QQuickItem *home) const
{
    root.swipeFromLeftEdge();
    // The drawer takes several frames to slide in, so its state is polled instead of read once.
    QTRY_VERIFY(drawerOf(home)->property("opened").toBool());
}

void BrowseTest::startApp(const QString &dataRoot)
{
    // The old view is closed before the data under it changes, and the new data and history are in
    // place before the new view loads.
    root.close();
    AssetBundle::setRoot(dataRoot);
    QVERIFY(history.open());
    QVERIFY(root.open());
    window = root.window;
    navigator = root.navigator;
}

void BrowseTest::startAtHome(const QString &dataRoot)
{
    startApp(dataRoot);
    // Without this check a failed open() would lead on to current(), which reads through a null
    // stack.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(typeOf(current()), QStringLiteral("HomeScreen"));
    QTRY_VERIFY(settled());
    QCOMPARE(depth(), 1);
}

VirtualTimeSource &BrowseTest::useVirtualTime()
{
    // The fixture owns the clock: the returned reference is good until cleanup() or the next call
    // here.
    virtualTime = std::make_unique<VirtualTimeSource>();
    QuizScreenState::setTimeSourceForTesting(virtualTime.get());
    return *virtualTime;
}

void BrowseTest::saveHistory(const QList<QuizHistory> &entries)
{
    QuizStore store;
    // waitFor() yields an error when there is one, so an empty result means success. Waiting for
    // one save before starting the next keeps the list's order.
    for (const QuizHistory &e : entries)
        QVERIFY(!AppStartup::waitFor(store.saveQuizHistory(e)));
}

void BrowseTest::listShowsOnlyTheHeader(const ListScreen &screen, const QString &dataFolder,
                                        const QString &warning, const QString &message)
{
    startAtHome(fixture(dataFolder));
    // Made once home is settled, the spy counts from the push below. The final count of 1 is that
    // push, so a page that pushed another route by itself would fail the test.
    QSignalSpy anyChange(navigator, &Navigator::pushRequested);
    const Category empty{3, QStringLiteral("Empty shelf"), QString()};
    navigator->push(screen.route, QVariant::fromValue(empty));
    EXPECT_PAGE(screen.page);
    QQuickItem *page = current();
    // A failed load can be awaited through its warning; without one there is nothing to poll for
    // here, hence the fixed pause.
    if (!warning.isEmpty())
        QTRY_VERIFY(warned(warning));
    else
        QTest::qWait(100); // time for the load to complete
    QVERIFY(piece(page, screen.list));
    QCOMPARE(piecesOf(page, screen.item).size(), 0);

    // Nothing on screen but the header's title, and after a failed load the
    // store's message in the list's place.
    QStringList texts;
    // isVisible() also takes hidden ancestors into account. The texts keep the order of
    // findChildren(), so the comparison expects the title before the message.
    for (QQuickItem *child : page->findChildren<QQuickItem *>())
        if (child->isVisible() && !child->property("text").toString().isEmpty())
            texts << child->property("text").toString();
    QStringList expected{piece(page, QStringLiteral("screenHeader"))->property("title").toString()};
    if (!message.isEmpty()) {
        expected << message;
        shoot(screen.loadErrorShot);
    }
    QCOMPARE(texts, expected);
    QCOMPARE(anyChange.size(), 1);
}

void BrowseTest::addBackKeyRows()
{
    // Key and modifiers travel as plain ints and are cast back in backKeyLeadsHome(), which
    // fetches them by these column names.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
}

void BrowseTest::backKeyLeadsHome(const QString &route)
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    startAtHome();
    QQuickItem *home = current();
    const Category science{1, QStringLiteral("Science"), QString()};
    navigator->push(route, QVariant::fromValue(science));
    // The page change is awaited first because the stack may still count as settled before the
    // push begins; then the transition must end before the key is sent.
    QTRY_VERIFY(current() != home);
    QTRY_VERIFY(settled());
    QCOMPARE(depth(), 2);
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    EXPECT_PAGE(QStringLiteral("HomeScreen"));
    QCOMPARE(depth(), 1);
    // The home screen has no way back: the keys do nothing there.
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Leaves time for an unwanted pop to show. Comparing the pointer as well proves that the same
    // home page is still there, not a new one.
    QTest::qWait(20);
    QCOMPARE(depth(), 1);
    QCOMPARE(current(), home);
}

} // namespace support
