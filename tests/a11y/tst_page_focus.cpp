#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

// A page of three buttons, one of them left out of the tree by its own choice, under
// a PageFocus that starts covered.
static const QByteArray pageQml = R"(
import QtQuick
import Brainhop
Item {
    width: 400; height: 300
    Item {
        id: page
        objectName: "page"
        anchors.fill: parent
        Accessible.role: Accessible.Pane
        Accessible.name: "Page"
        Key { objectName: "first"; Accessible.name: "First" }
        Key { objectName: "second"; y: 50; Accessible.name: "Second"; Accessible.ignored: true }
        Key { objectName: "third"; y: 100; Accessible.name: "Third" }
    }
    PageFocus { objectName: "pageFocus"; page: page }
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

private:
    QQuickItem *item(const char *name) const
    {
        return _root->findChild<QQuickItem *>(QLatin1String(name));
    }

    void setActive(bool active) { QVERIFY(_focus->setProperty("active", active)); }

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
