#pragma once

// The real root view offscreen, a page standing for the screen a quiz is started from, and
// helpers to find, reveal and click the pieces of the screen on top.

#include "common/app_startup.h"
#include "common/navigator.h"
#include "common/route_generator.h"
#include "stores/quiz_store.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class PlayRoot {
public:
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    QQuickItem *stack = nullptr;
    Navigator *navigator = nullptr;

    // A QML object's type name without the engine's suffix ("QuizScreen_QMLTYPE_3").
    static QString typeOf(const QObject *object)
    {
        return object ? QString::fromLatin1(object->metaObject()->className()).section('_', 0, 0)
                      : QString();
    }

    // Loads the root at `size` and puts the fixture page in place of the first page.
    bool open(QSize size)
    {
        engine = std::make_unique<QQmlApplicationEngine>();
        navigator = Navigator::forEngine(engine.get());
        if (!AppStartup::showRoot(*engine))
            return false;
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        if (!window)
            return false;
        stack = window->findChild<QQuickItem *>(QStringLiteral("pageStack"));
        window->setMinimumSize(QSize(1, 1));
        window->resize(size);
        window->requestActivate();
        if (!stack || !QTest::qWaitForWindowActive(window))
            return false;
        navigator->replaceWith(RouteGenerator::pageFor(
            QUrl::fromLocalFile(QStringLiteral(BRAINHOP_FIXTURES "/BelowPage.qml"))));
        return QTest::qWaitFor([this] { return settled() && typeOf(current()) == "BelowPage"; });
    }

    void close()
    {
        engine.reset();
        window = nullptr;
        stack = nullptr;
        navigator = nullptr;
    }

    int depth() const { return stack->property("depth").toInt(); }
    QQuickItem *current() const { return stack->property("currentItem").value<QQuickItem *>(); }
    bool settled() const { return !stack->property("busy").toBool(); }

    // A piece of the page on top, by object name. Searched through the visual tree, which
    // also holds the items that a Repeater made.
    QQuickItem *item(const QString &name) const { return find(current(), name); }
    static QQuickItem *find(QQuickItem *under, const QString &name)
    {
        if (!under)
            return nullptr;
        const auto children = under->childItems();
        for (QQuickItem *child : children) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    template <typename T> T *state() const
    {
        QQuickItem *page = current();
        return page ? page->findChild<T *>() : nullptr;
    }

    // Scrolls the column that holds `item` so that all of it is in view.
    static void reveal(QQuickItem *item)
    {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            auto *content = p->property("contentItem").value<QQuickItem *>();
            const QRectF box =
                item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
            const qreal top = p->property("contentY").toReal();
            if (box.top() < top)
                p->setProperty("contentY", box.top());
            else if (box.bottom() > top + p->height())
                p->setProperty("contentY", box.bottom() - p->height());
            return;
        }
    }

    // True when the whole of `item` lies inside the window.
    bool inWindow(const QQuickItem *item) const
    {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(0, 0, window->width(), window->height()).contains(box);
    }

    // Lets the window lay out and draw what changed, as it does before a person can click.
    bool render() const
    {
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->update();
        return frame.wait(5000);
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(render());
        reveal(item);
        QVERIFY(render());
        const QPoint centre =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    }
};

// Opens a settings file of its own for the store, so that a test starts without history.
inline bool openFreshHistory(const QString &filePath)
{
    QuizStore::closePrefs();
    return !AppStartup::waitFor(QuizStore::initPrefs(filePath)).has_value();
}
