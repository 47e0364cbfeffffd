#include "screens/page_state.h"

#include "common/error_text.h"
#include "common/navigator.h"

#include <QException>
#include <QtDebug>

PageState::PageState(QObject *parent) : QObject(parent)
{}

void PageState::setShown(bool shown)
{
    if (_shown == shown)
        return;
    _shown = shown;
    emit shownChanged();
}

void PageState::setInStack(bool inStack)
{
    if (_inStack == inStack)
        return;
    _inStack = inStack;
    emit inStackChanged();
}

void PageState::goBack()
{
    if (onTop())
        navigator()->pop();
}

Navigator *PageState::navigator() const
{
    return Navigator::of(this);
}

void PageState::warnFailed(const char *step, std::exception_ptr error) const
{
    qWarning("%s: %s failed: %s", metaObject()->className(), step,
             qUtf8Printable(errorText(error)));
}

void PageState::showFailed(const char *step, std::exception_ptr error)
{
    warnFailed(step, error);
    _loadError = errorText(error);
    emit loadErrorChanged();
}
