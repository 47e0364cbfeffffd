#include "screens/page_state.h"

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

QString PageState::errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException &unhandled) {
        if (unhandled.exception())
            return errorText(unhandled.exception());
        return QStringLiteral("unknown error");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void PageState::warnFailed(const char *step, std::exception_ptr error) const
{
    qWarning("%s: %s failed: %s", metaObject()->className(), step,
             qUtf8Printable(errorText(error)));
}
