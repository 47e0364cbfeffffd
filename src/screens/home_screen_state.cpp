#include "screens/home_screen_state.h"

#include "navigation/about_request.h"
#include "navigation/open_request.h"

#include <QCoreApplication>

HomeScreenState::HomeScreenState(QObject *parent) : PageState(parent)
{
    connect(this, &PageState::shownChanged, this, &HomeScreenState::followPlace);
}

// Covered, the page lets its drawer go: the person left home for the screen on top.
void HomeScreenState::followPlace()
{
    if (!shown())
        setDrawerOpen(false);
    emit drawerShownChanged();
}

void HomeScreenState::setDrawerOpen(bool open)
{
    moveDrawer(open, false);
}

void HomeScreenState::toggleDrawerByKeyboard()
{
    moveDrawer(!_drawerOpen, true);
}

// How it opens is told first: the drawer takes focus as it comes.
void HomeScreenState::moveDrawer(bool open, bool byKeyboard)
{
    if (_drawerOpen == open)
        return;
    setDrawerByKeyboard(open && byKeyboard);
    const bool wasShown = drawerShown();
    _drawerOpen = open;
    if (open)
        _review->refresh();
    emit drawerOpenChanged();
    if (drawerShown() != wasShown)
        emit drawerShownChanged();
}

void HomeScreenState::setDrawerByKeyboard(bool byKeyboard)
{
    if (_drawerByKeyboard == byKeyboard)
        return;
    _drawerByKeyboard = byKeyboard;
    emit drawerByKeyboardChanged();
}

void HomeScreenState::drawerMoved(bool open)
{
    if (shown())
        setDrawerOpen(open);
}

void HomeScreenState::openCategories()
{
    if (onTop())
        navigator()->push(QStringLiteral("/quizCategory"));
}

void HomeScreenState::openHistory()
{
    if (onTop())
        navigator()->push(QStringLiteral("/quizHistory"));
}

void HomeScreenState::openProgress()
{
    if (onTop())
        navigator()->push(QStringLiteral("/progress"));
}

void HomeScreenState::openReview()
{
    if (onTop())
        _review->open();
}

void HomeScreenState::goHome()
{
    replaceSelf(QStringLiteral("/home"));
}

void HomeScreenState::startRandomQuiz()
{
    if (!started())
        return;
    whileAlive(
        store()->getRandomQuizAsync(),
        [this](const Quiz &quiz) {
            // A draw that ends after the page has left the stack is dropped.
            if (!gone())
                navigator()->push(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        },
        [this](const std::exception_ptr &error) { warnFailed("drawing a random quiz", error); });
}

void HomeScreenState::showAbout()
{
    AboutRequest::open(this);
}

// The dialog takes the window's middle, where the drawer would be left standing behind it.
void HomeScreenState::openFile()
{
    setDrawerOpen(false);
    OpenRequest::openDialog(this);
}

void HomeScreenState::exitApplication()
{
    QCoreApplication::quit();
}
