#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

// A page of three buttons, one of them left out of the tree by its own choice, under a
// PageFocus that starts covered. The page makes rows while it stands (as a list makes its
// delegates, or a question its options), and one item gets its accessibility object only
// when asked (as a control makes its own once a screen reader turns accessibility on).
// Over the page, two modal parts: a drawer, and a dialog opened from it.
static const QByteArray pageQml = R"(
import QtQuick
import Brainhop
Item {
    width: 400; height: 300
    property int made: 0
    Item {
        id: page
        objectName: "page"
        anchors.fill: parent
        Accessible.role: Accessible.Pane
        Accessible.name: "Page"
        Key { objectName: "first"; Accessible.name: "First" }
        Key { objectName: "second"; y: 50; Accessible.name: "Second"; Accessible.ignored: true }
        Key { objectName: "third"; y: 100; Accessible.name: "Third" }
        Column {
            y: 150
            Repeater {
                model: made
                delegate: Key {
                    required property int index
                    Accessible.name: "Row " + index
                }
            }
        }
        Rectangle {
            objectName: "late"
            x: 200; width: 80; height: 40
            function expose() { Accessible.role = Accessible.Button; Accessible.name = "Late" }
        }
    }
    PageFocus { objectName: "pageFocus"; page: page }

    Item {
        id: drawer
        width: 100; height: 300
        Key { id: home; objectName: "home"; Accessible.name: "Home" }
        Key { objectName: "about"; y: 50; Accessible.name: "About" }
    }
    PageFocus { objectName: "drawerFocus"; page: drawer; modal: true; initialFocus: home }

    Item {
        id: dialog
        objectName: "dialog"
        x: 150; width: 100; height: 100
        Key { id: ok; objectName: "ok"; Accessible.name: "Ok" }
    }
    PageFocus { objectName: "dialogFocus"; page: dialog; modal: true; initialFocus: ok }

    component Key: Rectangle {
        width: 80; height: 40
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
    }
}
)";

class TestPageFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void init()
    {
        _engine = std::make_unique<QQmlEngine>();
        _engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(_engine.get());
        component.setData(pageQml, QUrl(QStringLiteral("page.qml")));
        _root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(_root, qPrintable(component.errorString()));
        _window = std::make_unique<QQuickWindow>();
        _window->resize(400, 300);
        _root->setParentItem(_window->contentItem());
        _window->show();
        _window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
        _focus = _root->findChild<QObject *>(QStringLiteral("pageFocus"));
        QVERIFY(_focus);
    }

    void cleanup()
    {
        _root.reset();
        _window.reset();
        _engine.reset();
    }

    // Covered, nothing of the page is offered; uncovered, all of it is again, except
    // what the page itself leaves out.
    void coveredPageLeavesTheTree()
    {
        QCOMPARE(offered(), QStringList());
        setActive(true);
        QCOMPARE(offered(), QStringList({"Page", "First", "Third"}));
        setActive(false);
        QCOMPARE(offered(), QStringList());
        setActive(true);
        QCOMPARE(offered(), QStringList({"Page", "First", "Third"}));
    }

    // The page takes focus when it first comes on top; the item focused when it was
    // covered takes focus back when it is uncovered.
    void focusComesBackToWhereItWasLeft()
    {
        setActive(true);
        QVERIFY(item("page")->hasActiveFocus());
        QCOMPARE(_window->activeFocusItem(), item("page"));

        item("third")->forceActiveFocus(Qt::TabFocusReason);
        setActive(false);
        item("first")->forceActiveFocus(); // what a page above does with focus is its own
        _window->contentItem()->forceActiveFocus();
        setActive(true);
        QCOMPARE(_window->activeFocusItem(), item("third"));
    }

    void initialFocusWinsOnFirstShow()
    {
        _focus->setProperty("initialFocus", QVariant::fromValue(item("first")));
        setActive(true);
        QCOMPARE(_window->activeFocusItem(), item("first"));
    }

    // What the page makes while it is covered (the rows of a list that loads under the
    // page above, the next question when time runs out under a dialog) stays out of the
    // tree with the rest of the page, and comes in with it when the page is uncovered.
    void itemsMadeWhileCoveredStayOut_data()
    {
        QTest::addColumn<bool>("underModal");
        QTest::newRow("under a page") << false;
        QTest::newRow("under a modal drawer") << true;
    }

    void itemsMadeWhileCoveredStayOut()
    {
        QFETCH(bool, underModal);
        const QStringList made = {"Row 0", "Row 1", "Late"};
        const auto cover = [&](bool covered) {
            if (underModal)
                setActive("drawerFocus", covered);
            else
                setActive(!covered);
        };
        setActive(true);
        cover(true);
        make(1);
        make(2);
        QVERIFY(QMetaObject::invokeMethod(item("late"), "expose"));
        QCoreApplication::processEvents();
        for (const QString &name : made)
            QVERIFY2(!offered().contains(name), qPrintable(name + " is offered under the cover"));

        cover(false);
        QCOMPARE(offered(), QStringList({"Page", "First", "Third"}) + made);

        cover(true);
        make(3);
        const QStringList left = offered();
        QVERIFY2(!left.contains("Row 0") && !left.contains("Row 2"), qPrintable(left.join(", ")));
    }

    // A drawer over the page, a dialog opened from the drawer: each covers everything under
    // it and takes focus; when it goes, what it covered comes back with focus where it was.
    void modalPartsCoverWhatIsUnderThem()
    {
        setActive(true);
        item("third")->forceActiveFocus(Qt::TabFocusReason);

        setActive("drawerFocus", true);
        QCOMPARE(offered(), QStringList({"Home", "About"}));
        QCOMPARE(_window->activeFocusItem(), item("home"));
        item("about")->forceActiveFocus(Qt::TabFocusReason);

        setActive("dialogFocus", true);
        QCOMPARE(offered(), QStringList({"Ok"}));
        QCOMPARE(_window->activeFocusItem(), item("ok"));

        setActive("dialogFocus", false);
        QCOMPARE(offered(), QStringList({"Home", "About"}));
        QCOMPARE(_window->activeFocusItem(), item("about"));

        setActive("drawerFocus", false);
        QCOMPARE(offered(), QStringList({"Page", "First", "Third"}));
        QCOMPARE(_window->activeFocusItem(), item("third"));
    }

    // A page that comes on top while a dialog is open stays under the dialog, and comes
    // out when the dialog goes: closed after it left the window (a popup's item leaves the
    // window's overlay as it closes), or gone while open (its loader let go of it).
    void aPageUnderAnOpenDialogWaitsForIt_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<QStringList>("offeredAfter");
        QTest::newRow("closed") << false << QStringList({"Page", "First", "Third"});
        QTest::newRow("destroyed") << true << QStringList({"Page", "First", "Third", "Ok"});
    }

    void aPageUnderAnOpenDialogWaitsForIt()
    {
        QFETCH(bool, destroyed);
        QFETCH(QStringList, offeredAfter);
        setActive("dialogFocus", true);
        setActive(true);
        QCOMPARE(offered(), QStringList({"Ok"}));
        QCOMPARE(_window->activeFocusItem(), item("ok"));

        if (destroyed) {
            delete _root->findChild<QObject *>(QStringLiteral("dialogFocus"));
        } else {
            item("dialog")->setParentItem(nullptr);
            setActive("dialogFocus", false);
        }
        QTRY_COMPARE(offered(), offeredAfter);
        QCOMPARE(_window->activeFocusItem(), item("page"));
    }

    // Shown again after the page it covers comes back, the drawer keeps where focus was;
    // closed by the person (keepFocus false) and opened again, it starts at its first entry.
    void closedDrawerOpensAtItsStart()
    {
        QObject *drawerFocus = _root->findChild<QObject *>(QStringLiteral("drawerFocus"));
        setActive(true);
        setActive("drawerFocus", true);
        item("about")->forceActiveFocus(Qt::TabFocusReason);
        setActive("drawerFocus", false);
        setActive("drawerFocus", true);
        QCOMPARE(_window->activeFocusItem(), item("about"));

        QVERIFY(drawerFocus->setProperty("keepFocus", false));
        setActive("drawerFocus", false);
        QVERIFY(drawerFocus->setProperty("keepFocus", true));
        setActive("drawerFocus", true);
        QCOMPARE(_window->activeFocusItem(), item("home"));
    }

private:
    QQuickItem *item(const char *name) const
    {
        return _root->findChild<QQuickItem *>(QLatin1String(name));
    }

    void setActive(bool active) { setActive("pageFocus", active); }
    void setActive(const char *part, bool active) const
    {
        auto *focus = _root->findChild<QObject *>(QLatin1String(part));
        QVERIFY(focus);
        QVERIFY(focus->setProperty("active", active));
    }

    // The page makes `count` rows, and the events that finish them are handled.
    void make(int count) const
    {
        QVERIFY(_root->setProperty("made", count));
        QCoreApplication::processEvents();
    }

    // The names of every object the window offers to assistive tools.
    QStringList offered() const
    {
        QStringList names;
        collect(QAccessible::queryAccessibleInterface(_window.get()), names);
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

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQuickItem> _root;
    QObject *_focus = nullptr;
};

QTEST_MAIN(TestPageFocus)
#include "tst_page_focus.moc"
