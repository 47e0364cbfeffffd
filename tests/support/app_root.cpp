/*
 * Drives a real QML window for a test. open() builds the engine, finds the window and its page
 * stack and keeps plain pointers to them; the queries then read the stack's properties, and the
 * gestures send mouse events to that window. The pointers are good from a successful open() until
 * close(), and queries such as depth() use them without a null check.
 */
#include "support/app_root.h"

#include "shell/app_startup.h"
#include "support/items.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace support {

bool AppRoot::open(QSize size)
{
    engine = std::make_unique<QQmlApplicationEngine>();
    navigator = Navigator::forEngine(engine.get());
    if (!AppStartup::showRoot(*engine))
        return false;
    window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
    if (!window)
        return false;
    stack = window->findChild<QQuickItem *>(QStringLiteral("pageStack"));
    if (!stack)
        return false;
    // A default QSize is -1 by -1, so not valid, and takes the exposure wait below. The minimum is
    // lowered first so that one set in QML can't stand in the way of a small size.
    if (size.isValid()) {
        window->setMinimumSize(QSize(1, 1));
        window->resize(size);
        window->requestActivate();
        return QTest::qWaitForWindowActive(window);
    }
    return QTest::qWaitForWindowExposed(window);
}

void AppRoot::close()
{
    engine.reset();
    window = nullptr;
    stack = nullptr;
    navigator = nullptr;
}

int AppRoot::depth() const
{
    return stack->property("depth").toInt();
}

QQuickItem *AppRoot::current() const
{
    return stack->property("currentItem").value<QQuickItem *>();
}

bool AppRoot::settled() const
{
    return !stack->property("busy").toBool();
}

bool AppRoot::reached(const QString &type, int timeoutMs) const
{
    // The type alone would already match while the page slides in, so the stack must be idle too.
    // An empty stack gives an empty type name and the wait goes on.
    return QTest::qWaitFor([&] { return settled() && typeOf(current()) == type; }, timeoutMs);
}

QQuickItem *AppRoot::item(const QString &name) const
{
    return findItem(current(), name);
}

bool AppRoot::render() const
{
    // The spy must exist before update(), or a quick frame could be missed.
    QSignalSpy frame(window, &QQuickWindow::frameSwapped);
    window->update();
    return frame.wait(5000);
}

bool AppRoot::inWindow(const QQuickItem *item) const
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, window->width(), window->height()).contains(box);
}

void AppRoot::reveal(QQuickItem *item)
{
    // Stops at the nearest flickable ancestor; flickables further out are not scrolled.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        // The box is in content coordinates, so it compares directly with contentY. With contentY
        // 100, height 200 and an item from 350 to 390, the bottom passes 300 and contentY becomes
        // 190.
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

void AppRoot::click(QQuickItem *item) const
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    // The first frame settles the layout that reveal() measures, the second applies the scroll
    // before the centre is computed. A failed check returns from click() alone, so the caller
    // carries on.
    QVERIFY(render());
    reveal(item);
    QVERIFY(render());
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QVERIFY2(window->contentItem()->contains(centre), "the item lies outside the window");
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

void AppRoot::swipeFromLeftEdge() const
{
    // Moves in 24 steps of 10 pixels, from x = 2 to x = 242, so that the window sees a drag and
    // not one jump.
    QPoint at(2, window->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    for (int step = 0; step < 24; ++step) {
        at.rx() += 10;
        QTest::mouseMove(window, at);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

void shoot(QQuickWindow *window, const char *folderVariable, const QString &name)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(window->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace support
