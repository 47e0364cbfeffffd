#pragma once

#include "navigation/navigator.h"
#include "screens/page_store.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <type_traits>
#include <utility>

// Continues an asynchronous step of a screen on the interface thread, for as long as
// the screen's object exists: `onResult` gets the result, `onFailure` the failure as a
// std::exception_ptr. Once the object is gone, both are dropped.
//
// Qt 6.4's QFuture::then(context, ...) asserts in debug builds, and warns in release
// builds, when the context dies before the future finishes, which is what happens
// whenever a person leaves a screen while its data is still loading. So the continuation
// runs in the application's context and checks a guard instead.
template <typename T, typename OnResult, typename OnFailure>
void continueWhileAlive(const QObject *screen, QFuture<T> future, OnResult onResult,
                        OnFailure onFailure)
{
    const QPointer<const QObject> guard(screen);
    QObject *context = QCoreApplication::instance();
    // Qt hands a failure over only inside its handler; it leaves here as a value.
    auto guardedFailure = [guard, onFailure = std::move(onFailure)]() mutable {
        const std::exception_ptr error = std::current_exception();
        if (guard)
            onFailure(error);
    };
    if constexpr (std::is_void_v<T>) {
        future
            .then(context,
                  [guard, onResult = std::move(onResult)]() mutable {
                      if (guard)
                          onResult();
                  })
            .onFailed(context, std::move(guardedFailure));
    } else {
        future
            .then(context,
                  [guard, onResult = std::move(onResult)](const T &value) mutable {
                      if (guard)
                          onResult(value);
                  })
            .onFailed(context, std::move(guardedFailure));
    }
}

// The lifecycle every screen's state shares: where its page stands on the navigation
// stack, the one guarded way back, and the continuation of asynchronous steps.
//
// The page's view (BrainhopPage.qml) binds `shown` and `inStack` to its StackView
// attached properties and hands the state the app's navigator and store; a test sets
// the same properties by hand. The state starts once it has both and its page is
// placed on the stack, which is before the page's first display.
//
// A page taken off the stack lives on until its exit transition ends, and an
// asynchronous step that completes in that time must change nothing: `inStack` turns
// false as soon as the stack no longer holds the page, and a page that has asked to
// leave (back, or its own replacement) counts as gone at once. A page changes the
// stack only while it is on top, and leaves at most once.
class PageState : public QObject {
    Q_OBJECT
    // A page without rules of its own (the error page) uses it as it is.
    QML_ELEMENT

    // The page is the top of the stack, or is becoming it.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The stack holds the page, on top or covered.
    Q_PROPERTY(bool inStack READ inStack WRITE setInStack NOTIFY inStackChanged)
    // Why the page's content could not be loaded, in words an author can act
    // on (the file, the place in it, the reason); empty while nothing failed.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    // The stack the page belongs to and the data it reads; handed by the view.
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(PageStore *store READ store WRITE setStore NOTIFY storeChanged)
    // Shown, in the stack and not leaving: the page may change the stack.
    Q_PROPERTY(bool onTop READ onTop NOTIFY onTopChanged)

public:
    explicit PageState(QObject *parent = nullptr);

    bool shown() const { return _shown; }
    void setShown(bool shown);
    bool inStack() const { return _inStack; }
    void setInStack(bool inStack);
    const QString &loadError() const { return _loadError; }
    Navigator *navigator() const { return _navigator; }
    void setNavigator(Navigator *navigator);
    PageStore *store() const { return _store; }
    void setStore(PageStore *store);

    bool onTop() const { return _shown && _inStack && !_leaving; }
    // In the stack under another page, and not leaving.
    bool covered() const { return !_shown && _inStack && !_leaving; }
    // The page has asked to leave the stack, or the stack dropped it.
    bool gone() const { return _leaving || (_started && !_inStack); }
    bool started() const { return _started; }

    // Every way back (back icon, Escape, Alt+Left, the Back key, "Cancel", "Close"): pops
    // this page, once, and only while it is on top with a page below it.
    Q_INVOKABLE void goBack() { goBackPast(1); }
    // Ctrl+Comma: the settings screen over this page, while it is on top and lets it.
    Q_INVOKABLE void openSettings();

signals:
    void shownChanged();
    void inStackChanged();
    void loadErrorChanged();
    void navigatorChanged();
    void storeChanged();
    void onTopChanged();

protected:
    // Runs once: the page is on the stack and has its navigator and store.
    virtual void start() {}
    // The page leaves by its own way back or replacement; it is still on top.
    virtual void leaving() {}
    // Whether the settings screen may open over the page; not over itself, nor over a page
    // that moves on by itself.
    virtual bool settingsOpenOver() const { return true; }

    // The one guarded way back: pops this page and the `pages` - 1 below it, once, while it
    // is on top and a page stays under them. True when the pop was asked for.
    bool goBackPast(int pages);

    // Puts the page for `name` in this page's place, once, while it is on top. True
    // when the replacement was asked for.
    bool replaceSelf(const QString &name, const QVariant &argument = {});
    bool replaceSelf(const Route &route);

    // Continues `future` on the interface thread while this state exists: `onResult`
    // with the value, `onFailure` with the error.
    template <typename T, typename OnResult, typename OnFailure>
    void whileAlive(QFuture<T> future, OnResult onResult, OnFailure onFailure) const
    {
        continueWhileAlive(this, std::move(future), std::move(onResult), std::move(onFailure));
    }

    // Writes a failed step to the debug output; the screen keeps its state.
    void warnFailed(const char *step, const std::exception_ptr &error) const;
    // The same, and the error's message becomes loadError, which the view
    // shows in place of the content that failed.
    void showFailed(const char *step, const std::exception_ptr &error);

private:
    void startWhenReady();
    // Runs `change` and tells whether onTop changed with it.
    template <typename Change> void changingPlace(Change change);

    bool _shown = false;
    bool _inStack = false;
    QString _loadError;
    bool _leaving = false;
    bool _started = false;
    QPointer<Navigator> _navigator;
    QPointer<PageStore> _store;
};
