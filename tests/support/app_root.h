#pragma once

// The real root view offscreen, as the application loads it, and what a person does to it.

#include "navigation/navigator.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>

#include <memory>

namespace support {

// Saves the window as <folder>/<name>.png when the environment names a folder in
// `folderVariable`; does nothing otherwise.
void shoot(QQuickWindow *window, const char *folderVariable, const QString &name);

class AppRoot {
public:
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    QQuickItem *stack = nullptr;
    Navigator *navigator = nullptr;

    // Loads the root view; with a size, the window is resized to it and activated.
    // False when the view could not be made or shown.
    bool open(QSize size = {});
    void close();

    int depth() const;
    QQuickItem *current() const;
    // No transition runs on the stack.
    bool settled() const;
    // Waits until the page on top is a `type` and no transition runs.
    bool reached(const QString &type, int timeoutMs = 5000) const;
    // The state object of the page on top.
    template <typename T> T *state() const
    {
        QQuickItem *page = current();
        return page ? page->findChild<T *>() : nullptr;
    }
    // A piece of the page on top, by object name.
    QQuickItem *item(const QString &name) const;

    // Lets the window lay out and draw what changed, as it does before a person can click.
    bool render() const;
    // True when the whole of `item` lies inside the window.
    bool inWindow(const QQuickItem *item) const;
    // Scrolls the column that holds `item` so that all of it is in view.
    static void reveal(QQuickItem *item);
    // A left click at the centre of `item`, once it is drawn and in view.
    void click(QQuickItem *item) const;
    // The platform's drawer gesture: a press at the left edge, then a drag to the right.
    void swipeFromLeftEdge() const;
    void shoot(const char *folderVariable, const QString &name) const
    {
        support::shoot(window, folderVariable, name);
    }
};

} // namespace support
