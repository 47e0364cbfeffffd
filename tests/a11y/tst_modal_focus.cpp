#include "data/quiz_store.h"
#include "screens/quiz_screen_state.h"
#include "screens/splash_screen_state.h"
#include "shell/content_note.h"
#include "support/app_root.h"
#include "support/items.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

using namespace std::chrono_literals;

// Home's drawer and the About dialog over it, on the real root view and the app's own
// assets, driven from the keyboard: what is under the dialog is out of the tree and out of
// reach of Tab, and focus goes back to the entry that opened the dialog or the screen.
class TestModalFocus : public QObject {
    Q_OBJECT

    support::AppRoot _root;
    support::FreshHistory _history;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QAccessible::setActive(true);
        SplashScreenState::setDelay(20ms);
        QVERIFY(_history.open());
        QVERIFY(_root.open(QSize(1200, 900)));
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
    }

    void cleanupTestCase()
    {
        _root.close();
        QuizStore::closePrefs();
    }

    void aboutFromTheKeyboard()
    {
        QQuickWindow *window = _root.window;
        QQuickItem *home = _root.current();
        auto *drawer = home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        const auto entry = [drawer](const char *name) {
            return drawer->findChild<QQuickItem *>(QLatin1String(name));
        };
        QVERIFY(!drawer->property("visible").toBool());
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTRY_COMPARE(window->activeFocusItem(), entry("homeEntry"));
        while (window->activeFocusItem() != entry("aboutEntry") && !QTest::currentTestFailed()) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(window->activeFocusItem() != before);
        }

        QTest::keyClick(window, Qt::Key_Return);
        auto *dialog = window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto *ok = window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton"));
        QTRY_COMPARE(window->activeFocusItem(), ok);
        QStringList names = offered(window);
        for (const char *under : {"Brainhop", "المحاور", "Quiz History", "Menu", "About", "Home"})
            QVERIFY2(!names.contains(QString::fromUtf8(under)),
                     qPrintable(QStringLiteral("%1 is offered under the dialog: %2")
                                    .arg(QString::fromUtf8(under), names.join(", "))));
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), ok);
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(window->activeFocusItem(), ok);

        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_COMPARE(window->activeFocusItem(), entry("aboutEntry"));
        names = offered(window);
        QVERIFY2(names.contains("About") && names.contains("Home") && !names.contains("Menu"),
                 qPrintable(names.join(", ")));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    // Return, Enter and Escape close the About dialog as Space does; focus goes back to the
    // entry that opened it, in the drawer still open.
    void okTakesItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void okTakesItsKeys()
    {
        QFETCH(int, key);
        QQuickWindow *window = _root.window;
        auto *drawer = _root.current()->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        auto *about = drawer->findChild<QQuickItem *>(QStringLiteral("aboutEntry"));
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        while (window->activeFocusItem() != about && !QTest::currentTestFailed()) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(window->activeFocusItem() != before);
        }
        QTest::keyClick(window, Qt::Key_Return);
        auto *dialog = window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QTRY_VERIFY(dialog && dialog->property("opened").toBool());
        auto *ok = window->findChild<QQuickItem *>(QStringLiteral("aboutOkButton"));
        QTRY_COMPARE(window->activeFocusItem(), ok);

        QTest::keyClick(window, Qt::Key(key));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_COMPARE(window->activeFocusItem(), about);
        QVERIFY(drawer->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    // From the keyboard the drawer opens on its first entry with its ring, every time: the
    // same keys reach the same entry. The screen an entry opens closes it, and coming back
    // from that screen finds home without it.
    void drawerOpensAtItsFirstEntry()
    {
        QQuickWindow *window = _root.window;
        QQuickItem *home = _root.current();
        auto *drawer = home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        const auto entry = [drawer](const char *name) {
            return drawer->findChild<QQuickItem *>(QLatin1String(name));
        };
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(window, Qt::Key_F10);
            QTRY_VERIFY(drawer->property("opened").toBool());
            QTRY_COMPARE(window->activeFocusItem(), entry("homeEntry"));
            QVERIFY(entry("homeEntry")->property("visualFocus").toBool());
            auto *ring = support::findItem(entry("homeEntry"), QStringLiteral("focusRing"));
            QVERIFY(ring && ring->isVisible());
            _root.shoot("BRAINHOP_FOCUS_SHOTS", QStringLiteral("drawer-keyboard-focus"));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(window, Qt::Key_Down);
            QCOMPARE(window->activeFocusItem(), entry("historyEntry"));
            QVERIFY(entry("historyEntry")->property("visualFocus").toBool());
            QTest::keyClick(window, Qt::Key_Return);
            QVERIFY(_root.reached(QStringLiteral("QuizHistoryScreen")));
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
            QCOMPARE(_root.current(), home);
            QVERIFY(_root.render());
            QVERIFY(!drawer->property("visible").toBool());
            QVERIFY(!home->findChild<QObject *>(QStringLiteral("homeState"))
                         ->property("drawerOpen")
                         .toBool());
            // Focus is on home, where its keys work.
            QTRY_VERIFY(window->activeFocusItem() == home ||
                        home->isAncestorOf(window->activeFocusItem()));
        }

        // Opened by a swipe, the drawer also starts at "Home", without the keyboard's ring.
        _root.swipeFromLeftEdge();
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTRY_COMPARE(window->activeFocusItem(), entry("homeEntry"));
        QVERIFY(!entry("homeEntry")->property("visualFocus").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    // "Open…" closes the drawer and opens its dialog: home leaves the tree while the dialog is
    // open, its list has focus, and Escape closes it with focus back on home.
    void openDialogClosesTheDrawer()
    {
        QQuickWindow *window = _root.window;
        QQuickItem *home = _root.current();
        auto *drawer = home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        auto *openEntry = drawer->findChild<QQuickItem *>(QStringLiteral("openEntry"));
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        while (window->activeFocusItem() != openEntry && !QTest::currentTestFailed()) {
            QQuickItem *before = window->activeFocusItem();
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(window->activeFocusItem() != before);
        }

        QTest::keyClick(window, Qt::Key_Return);
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = window->findChild<QObject *>(QStringLiteral("openDialog"))) &&
                    dialog->property("opened").toBool());
        QTRY_VERIFY(!drawer->property("visible").toBool());
        auto *list = window->findChild<QQuickItem *>(QStringLiteral("openDialogList"));
        QTRY_VERIFY(window->activeFocusItem() == list ||
                    list->isAncestorOf(window->activeFocusItem()));
        const QStringList names = offered(window);
        for (const char *under : {"Brainhop", "المحاور", "Quiz History", "About", "Home", "Open…"})
            QVERIFY2(!names.contains(QString::fromUtf8(under)),
                     qPrintable(QStringLiteral("%1 is offered under the dialog: %2")
                                    .arg(QString::fromUtf8(under), names.join(", "))));
        QVERIFY2(names.contains(dialog->property("title").toString()),
                 qPrintable(names.join(", ")));

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_VERIFY(window->activeFocusItem() == home ||
                    home->isAncestorOf(window->activeFocusItem()));
        QVERIFY(!drawer->property("visible").toBool());
        QVERIFY2(offered(window).contains("المحاور"), qPrintable(offered(window).join(", ")));
    }

    // The content note closed with the mouse while a quiz is played: the keys reach the quiz
    // again, where they were before the note came.
    void keysComeBackAfterTheNoteCloses()
    {
        QQuickWindow *window = _root.window;
        QQuickItem *home = _root.current();
        auto *drawer = home->findChild<QObject *>(QStringLiteral("navigationDrawer"));
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(window->activeFocusItem(),
                 drawer->findChild<QQuickItem *>(QStringLiteral("startQuizEntry")));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(_root.reached(QStringLiteral("QuizScreen")));
        auto *quiz = _root.state<QuizScreenState>();
        QVERIFY(quiz);
        QTRY_VERIFY(!quiz->optionTexts().isEmpty());
        QQuickItem *focused = window->activeFocusItem();
        QVERIFY(focused && (focused == _root.current() || _root.current()->isAncestorOf(focused)));

        ContentNote::instance()->setText(QStringLiteral("bank.gift:7: skipped: essay"));
        auto *note = window->findChild<QQuickItem *>(QStringLiteral("contentNote"));
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(window->activeFocusItem(), focused);
        _root.click(window->findChild<QQuickItem *>(QStringLiteral("contentNoteClose")));
        QTRY_VERIFY(!note->isVisible());
        QTRY_COMPARE(window->activeFocusItem(), focused);
        QTest::keyClick(window, Qt::Key_A);
        QTRY_COMPARE(quiz->selectedOption(), 0);

        quiz->cancel();
        QVERIFY(_root.reached(QStringLiteral("HomeScreen")));
    }

private:
    // The names of every object the window offers to assistive tools.
    static QStringList offered(QQuickWindow *window)
    {
        QStringList names;
        collect(QAccessible::queryAccessibleInterface(window), names);
        return names;
    }

    static void collect(QAccessibleInterface *iface, QStringList &names)
    {
        for (int i = 0; iface && i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child)
                continue;
            names << child->text(QAccessible::Name);
            collect(child, names);
        }
    }
};

QTEST_MAIN(TestModalFocus)
#include "tst_modal_focus.moc"
