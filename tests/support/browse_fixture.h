#pragma once

// The browsing screens' tests: the real root view on the data of a fixture folder and
// a history of its own, and what a person does to it.

#include "data/quiz_history.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"
#include "support/virtual_time_source.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>

#include <memory>

class Navigator;
class QAccessibleInterface;
class QQuickWindow;

// The page on top becomes a `type` (a test-function body only: it returns on failure).
#define EXPECT_PAGE(type)                                                                          \
    QVERIFY2(reached(type), qPrintable(QStringLiteral("the page on top is %1, not %2")             \
                                           .arg(support::typeOf(current()), QString(type))))

namespace support {

// An attempt at quiz `quizId` of `categoryId`, scored 1.0/2 in seven seconds.
QuizHistory historyEntry(qint64 quizId, qint64 categoryId, const QString &title,
                         const QDateTime &date);
// A local time on the given minute (with seconds and milliseconds that no line shows).
QDateTime localTime(int year, int month, int day, int hour, int minute);

// A browsing test: each test function starts the app itself (startApp, startAtHome);
// every one ends with the window closed and the quiz screens back on the steady clock.
// The fixture folders (each holding assets/data) lie in `fixtures`.
class BrowseTest : public QObject {
    Q_OBJECT

public:
    explicit BrowseTest(QString fixtures) : _fixtures(std::move(fixtures)) {}

protected slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

protected:
    AppRoot root;
    QQuickWindow *window = nullptr;
    Navigator *navigator = nullptr;
    FreshHistory history;
    std::unique_ptr<WarningCapture> warnings;
    // The quiz screens' clock, when a test sets one; outlives the screens.
    std::unique_ptr<VirtualTimeSource> virtualTime;

    QString fixture(const QString &name) const { return _fixtures + u'/' + name; }

    int depth() const { return root.depth(); }
    QQuickItem *current() const { return root.current(); }
    bool settled() const { return root.settled(); }
    bool warned(const QString &part) const { return warnings->warned(part); }
    // Waits until the page on top is a `type` and no transition runs.
    bool reached(const QString &type) const { return root.reached(type); }

    template <typename T> static T *stateOf(const QQuickItem *page)
    {
        return page ? page->findChild<T *>() : nullptr;
    }
    // The first piece named `name` below `root`, or nullptr.
    static QQuickItem *piece(const QObject *root, const QString &name);
    static QList<QQuickItem *> piecesOf(const QObject *root, const QString &name)
    {
        return itemsNamed(root, name);
    }
    static QAccessibleInterface *accessible(QQuickItem *item) { return accessibleOf(item); }
    static QObject *drawerOf(const QQuickItem *home);
    static QQuickItem *drawerEntry(const QQuickItem *home, const QString &name);

    void click(QQuickItem *item) const { root.click(item); }
    void openDrawer(const QQuickItem *home) const;

    // Starts the root view on the data of `dataRoot` and an empty history.
    void startApp(const QString &dataRoot);
    // The app past the splash screen: the home screen alone on the stack, on the data
    // of `dataRoot` (the "standard" fixture without one).
    void startAtHome(const QString &dataRoot);
    void startAtHome() { startAtHome(fixture(QStringLiteral("standard"))); }
    // Starts the quiz screens made from now on with a clock of their own.
    VirtualTimeSource &useVirtualTime();

    static void saveHistory(const QList<QuizHistory> &entries);

    // A list screen: where it is opened, its view type, its list and the list's items,
    // and the name of its picture with a load error.
    struct ListScreen {
        QString route;
        QString page;
        QString list;
        QString item;
        QString loadErrorShot;
    };
    // `screen`, opened with the category "Empty shelf" as its argument on the data of
    // `dataFolder`, shows no item, and nothing on screen but the header's title; after a
    // failed load, which warns `warning`, the store's `message` shows in the list's place.
    void listShowsOnlyTheHeader(const ListScreen &screen, const QString &dataFolder,
                                const QString &warning, const QString &message);

    // Rows "Escape" and "Alt+Left" of columns key and modifiers.
    static void addBackKeyRows();
    // The current row's back key leaves the page opened at `route` (with the category
    // "Science" as its argument) for home, and does nothing on the home screen.
    void backKeyLeadsHome(const QString &route);

    // Saves what a person would see, when BRAINHOP_BROWSE_SHOTS names a folder.
    void shoot(const QString &name) const { root.shoot("BRAINHOP_BROWSE_SHOTS", name); }

private:
    QString _fixtures;
};

} // namespace support
