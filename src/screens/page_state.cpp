/*
 * Decides when a page may start and when it may change the navigation stack. The setters feed in
 * the page's place, navigator and store, and once these are complete startWhenReady() calls
 * start(). Going back and replacing the page both set _leaving before they touch the stack, and
 * nothing here clears it, so a page leaves once.
 */
#include "screens/page_state.h"

#include "data/error_text.h"
#include "data/shown_text.h"

#include <QtDebug>

PageState::PageState(QObject *parent) : QObject(parent)
{}

// onTop is worked out from three flags, so it is compared before and after the change. Setting
// shown while inStack is false leaves it false, and no signal goes out.
template <typename Change> void PageState::changingPlace(Change change)
{
    const bool wasOnTop = onTop();
    change();
    if (onTop() != wasOnTop)
        emit onTopChanged();
}

void PageState::setShown(bool shown)
{
    if (_shown == shown)
        return;
    changingPlace([&] { _shown = shown; });
    emit shownChanged();
}

void PageState::setInStack(bool inStack)
{
    if (_inStack == inStack)
        return;
    changingPlace([&] { _inStack = inStack; });
    emit inStackChanged();
    startWhenReady();
}

void PageState::setNavigator(Navigator *navigator)
{
    if (_navigator == navigator)
        return;
    _navigator = navigator;
    emit navigatorChanged();
    startWhenReady();
}

void PageState::setStore(PageStore *store)
{
    if (_store == store)
        return;
    _store = store;
    emit storeChanged();
    startWhenReady();
}

void PageState::startWhenReady()
{
    if (_started || !_inStack || !_navigator || !_store)
        return;
    // Set before start() runs, so a setter called from within it cannot start the page twice.
    _started = true;
    start();
}

bool PageState::goBackPast(int pages)
{
    if (!onTop() || !_navigator || !_navigator->canPop(pages))
        return false;
    // Comes after canPop(), so a refused request leaves the page usable. Inside leaving(), onTop()
    // is already false though the stack still holds the page.
    changingPlace([this] { _leaving = true; });
    leaving();
    _navigator->pop(pages);
    return true;
}

bool PageState::replaceSelf(const QString &name, const QVariant &argument)
{
    if (!onTop() || !_navigator)
        return false;
    return replaceSelf(_navigator->routeFor(name, argument));
}

bool PageState::replaceSelf(const Route &route)
{
    if (!onTop())
        return false;
    changingPlace([this] { _leaving = true; });
    leaving();
    _navigator->replaceWith(route);
    return true;
}

void PageState::warnFailed(const char *step, const std::exception_ptr &error) const
{
    qWarning("%s: %s failed: %s", metaObject()->className(), step,
             qUtf8Printable(errorText(error)));
}

void PageState::showFailed(const char *step, const std::exception_ptr &error)
{
    warnFailed(step, error);
    // Only the shown text goes through the cap; the warning above has it whole.
    _loadError = ShownText::capped(errorText(error));
    emit loadErrorChanged();
}

void PageState::openSettings()
{
    if (onTop() && settingsOpenOver() && _navigator)
        _navigator->push(QStringLiteral("/settings"));
}
