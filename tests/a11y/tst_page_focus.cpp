#include "shell/accessible_properties.h"
#include "shell/top_part.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

// A page of three buttons, one of them left out of the tree by its own choice, that the
// window's TopPart is handed during its transition (not yet on top). The page makes rows while
// it stands (as a list makes its delegates, or a question its options), and one item gets its
// accessibility object only when asked (as a control makes its own once a screen reader turns
// accessibility on). Over the page, two modal parts: a drawer, and a dialog opened from it.
static const QByteArray pageQml = R"(
import QtQuick
import Brainhop
Item {
    width: 400; height: 300
    property int made: 0
    FocusScope {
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

    Item {
        id: drawer
        width: 100; height: 300
        Key { id: home; objectName: "home"; Accessible.name: "Home" }
        Key { objectName: "about"; y: 50; Accessible.name: "About" }
    }
    ModalPart { objectName: "drawerPart"; item: drawer; initialFocus: home }

    Item {
        id: dialog
        objectName: "dialog"
        x: 150; width: 100; height: 100
        Key { id: ok; objectName: "ok"; Accessible.name: "Ok" }
    }
    ModalPart { objectName: "dialogPart"; item: dialog; initialFocus: ok }

    component Key: Rectangle {
        width: 80; height: 40
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
    }
}
)";

// What the part tells assistive tools: the events that add an object to the tree or take
// it out, and those that say it shows or no longer does.
struct Announcement {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString name;
};

static QList<Announcement> heard;

static void hear(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide: {
        // Read as a bridge reads it, at the moment of the event.
        QAccessibleInterface *iface = event->accessibleInterface();
        heard.append(
            {event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString()});
        break;
    }
    default:
        break;
    }
}

// One object offered to assistive tools, with the name it had when it was read.
struct Offered {
    QPointer<QObject> object;
    QString name;
};

static bool inside(const QObject *object, const QObject *outer)
{
    if (object == outer)
        return true;
    const auto *item = qobject_cast<const QQuickItem *>(object);
    const auto *outerItem = qobject_cast<const QQuickItem *>(outer);
    return item && outerItem && outerItem->isAncestorOf(item);
}

// A tool that reads the tree once and then keeps its copy up to date from what it hears
// alone, as a screen reader's cache does: an object taken out goes with all it held, an
// object added is read again with what lies inside it.
static QStringList toolCopy(QList<Offered> copy, const QList<Announcement> &announcements,
                            const QList<Offered> &offeredNow)
{
    for (const Announcement &announcement : announcements) {
        if (announcement.type == QAccessible::ObjectDestroyed) {
            copy.removeIf(
                [&](const Offered &held) { return inside(held.object, announcement.object); });
        } else if (announcement.type == QAccessible::ObjectCreated) {
            copy.append({announcement.object, announcement.name});
            for (const Offered &now : offeredNow) {
                if (now.object != announcement.object && inside(now.object, announcement.object))
                    copy.append(now);
            }
        }
    }
    QStringList names;
    for (const Offered &held : std::as_const(copy))
        names << held.name;
    names.sort();
    names.removeDuplicates();
    return names;
}

class TestPageFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        // Run where the bridge must come on: it does once it has reached the accessibility bus.
        if (qEnvironmentVariableIsSet("BRAINHOP_ACCESSIBILITY_BRIDGE"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }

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
        // Before the parts come into the window, where the modal ones find it.
        _top = new TopPart(_window.get());
        _top->setPage(item("page"));
        _root->setParentItem(_window->contentItem());
        _window->show();
        _window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    }

    void cleanup()
    {
        QAccessible::installUpdateHandler(nullptr);
        heard.clear();
        _root.reset();
        _window.reset();
        _engine.reset();
    }

    // Covering a part takes each of its items out through Qt's object behind `Accessible`:
    // found on an item that has the properties, and none made on one that has none (making
    // one would put it in the tree).
    void accessiblePropertiesAreFound()
    {
        QObject *properties = accessiblePropertiesOf(item("first"));
        QVERIFY2(properties, "not found: a covered part would stay in reach of assistive tools");
        QCOMPARE(properties->property("name").toString(), QStringLiteral("First"));
        QVERIFY(properties->property("ignored").isValid());

        QQuickItem *plain = item("late");
        QVERIFY(!accessiblePropertiesOf(plain));
        QVERIFY(!QAccessible::queryAccessibleInterface(plain));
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

    // A page is a focus scope: the item it gives focus to takes it the first time.
    void initialFocusWinsOnFirstShow()
    {
        item("first")->setFocus(true);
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
                setActive("drawerPart", covered);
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

        setActive("drawerPart", true);
        QCOMPARE(offered(), QStringList({"Home", "About"}));
        QCOMPARE(_window->activeFocusItem(), item("home"));
        item("about")->forceActiveFocus(Qt::TabFocusReason);

        setActive("dialogPart", true);
        QCOMPARE(offered(), QStringList({"Ok"}));
        QCOMPARE(_window->activeFocusItem(), item("ok"));

        setActive("dialogPart", false);
        QCOMPARE(offered(), QStringList({"Home", "About"}));
        QCOMPARE(_window->activeFocusItem(), item("about"));

        setActive("drawerPart", false);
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
        setActive("dialogPart", true);
        setActive(true);
        QCOMPARE(offered(), QStringList({"Ok"}));
        QCOMPARE(_window->activeFocusItem(), item("ok"));

        if (destroyed) {
            delete _root->findChild<QObject *>(QStringLiteral("dialogPart"));
        } else {
            item("dialog")->setParentItem(nullptr);
            setActive("dialogPart", false);
        }
        QTRY_COMPARE(offered(), offeredAfter);
        QCOMPARE(_window->activeFocusItem(), item("page"));
    }

    // Shown again after the page it covers comes back, the drawer keeps where focus was;
    // closed by the person (keepFocus false) and opened again, it starts at its first entry.
    void closedDrawerOpensAtItsStart()
    {
        auto *drawer = _root->findChild<QObject *>(QStringLiteral("drawerPart"));
        setActive(true);
        setActive("drawerPart", true);
        item("about")->forceActiveFocus(Qt::TabFocusReason);
        setActive("drawerPart", false);
        setActive("drawerPart", true);
        QCOMPARE(_window->activeFocusItem(), item("about"));

        QVERIFY(drawer->setProperty("keepFocus", false));
        setActive("drawerPart", false);
        QVERIFY(drawer->setProperty("keepFocus", true));
        setActive("drawerPart", true);
        QCOMPARE(_window->activeFocusItem(), item("home"));
    }

    // A tool that keeps a copy of the tree is told when a part leaves it and when it comes
    // back, so its copy stays what the window offers; only the outermost object of what leaves
    // or comes back is announced, what lies inside goes and comes with it.
    void toolsAreToldWhatLeavesAndComesBack_data()
    {
        QTest::addColumn<QByteArray>("part");
        // The modal part that covers it; none: a page comes on top of it.
        QTest::addColumn<QByteArray>("over");
        QTest::addColumn<bool>("makeUnderCover");
        QTest::newRow("page under a page") << QByteArray("page") << QByteArray() << false;
        QTest::newRow("page under the drawer")
            << QByteArray("page") << QByteArray("drawerPart") << false;
        QTest::newRow("drawer under the dialog")
            << QByteArray("drawerPart") << QByteArray("dialogPart") << false;
        QTest::newRow("rows made under a page") << QByteArray("page") << QByteArray() << true;
        QTest::newRow("rows made under the drawer")
            << QByteArray("page") << QByteArray("drawerPart") << true;
    }

    void toolsAreToldWhatLeavesAndComesBack()
    {
        // Qt hands announcements on only while a platform bridge is on, which the offscreen
        // platform has not: this runs under X with the bridge on (a11y_page_focus_announced).
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge is on");
        QFETCH(QByteArray, part);
        QFETCH(QByteArray, over);
        QFETCH(bool, makeUnderCover);
        setActive(true);
        if (part != "page")
            setActive(part, true);
        const auto cover = [&](bool covered) {
            if (over.isEmpty())
                setActive(part, !covered);
            else
                setActive(over, covered);
        };
        QAccessible::installUpdateHandler(hear);

        QList<Offered> before = offeredObjects();
        QList<QQuickItem *> existing = exposedItems();
        heard.clear();
        cover(true);
        if (makeUnderCover) {
            make(2);
            QVERIFY(QMetaObject::invokeMethod(item("late"), "expose"));
            QCoreApplication::processEvents();
        }
        checkAnnounced(before, existing, QAccessible::ObjectDestroyed, QAccessible::ObjectHide);

        before = offeredObjects();
        existing = exposedItems();
        heard.clear();
        cover(false);
        checkAnnounced(before, existing, QAccessible::ObjectCreated, QAccessible::ObjectShow);
    }

private:
    // What was heard since `before` was read keeps a tool's copy equal to what is offered
    // now; each object added or taken out (`change`) is also said to show or no longer show
    // (`shows`), as all of the fixture is drawn. Of the items `existing` before, only the
    // outermost is announced; one made or exposed meanwhile may have been announced by Qt on
    // its own, and is taken out again by itself.
    void checkAnnounced(const QList<Offered> &before, const QList<QQuickItem *> &existing,
                        QAccessible::Event change, QAccessible::Event shows)
    {
        const QList<Offered> now = offeredObjects();
        QStringList offeredNames;
        for (const Offered &offered : now)
            offeredNames << offered.name;
        offeredNames.sort();
        QCOMPARE(toolCopy(before, heard, now), offeredNames);

        QList<QObject *> changed;
        QList<QObject *> shown;
        for (const Announcement &announcement : std::as_const(heard)) {
            if (announcement.type == change)
                changed << announcement.object;
            else if (announcement.type == shows)
                shown << announcement.object;
        }
        QVERIFY2(!changed.isEmpty(), "nothing was announced");
        for (QObject *object : std::as_const(changed)) {
            QVERIFY2(shown.contains(object), qPrintable(object->objectName()));
            if (!existing.contains(object))
                continue;
            for (QObject *other : std::as_const(changed))
                QVERIFY2(other == object || !inside(object, other),
                         qPrintable(object->objectName() + " is announced with what holds it"));
        }
    }

    QQuickItem *item(const char *name) const
    {
        return _root->findChild<QQuickItem *>(QLatin1String(name));
    }

    // The page is on top of the stack, its transition over, or it is covered by the page
    // coming on top; a modal part is open or closed.
    void setActive(bool active) { setActive("page", active); }
    void setActive(const QByteArray &part, bool active) const
    {
        if (part == "page") {
            _top->setPageSettled(active);
            return;
        }
        auto *modal = _root->findChild<QObject *>(QLatin1String(part));
        QVERIFY(modal);
        QVERIFY(modal->setProperty("open", active));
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
        const QList<Offered> objects = offeredObjects();
        for (const Offered &offered : objects)
            names << offered.name;
        return names;
    }

    // The items that have their accessibility object now.
    QList<QQuickItem *> exposedItems() const
    {
        QList<QQuickItem *> items = {_root.get()};
        for (qsizetype i = 0; i < items.size(); ++i)
            items += items.at(i)->childItems();
        items.removeIf([](QQuickItem *item) { return !accessiblePropertiesOf(item); });
        return items;
    }

    QList<Offered> offeredObjects() const
    {
        QList<Offered> objects;
        collect(QAccessible::queryAccessibleInterface(_window.get()), objects);
        return objects;
    }

    static void collect(QAccessibleInterface *iface, QList<Offered> &objects)
    {
        for (int i = 0; iface && i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child)
                continue;
            objects.append({child->object(), child->text(QAccessible::Name)});
            collect(child, objects);
        }
    }

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQuickItem> _root;
    TopPart *_top = nullptr;
};

QTEST_MAIN(TestPageFocus)
#include "tst_page_focus.moc"
