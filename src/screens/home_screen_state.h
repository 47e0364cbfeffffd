#pragma once

#include "screens/due_review.h"
#include "screens/page_state.h"

#include <QtQml/qqmlregistration.h>

// The main menu: its buttons and the entries of its drawer.
//
// The drawer belongs to the page. A screen that covers the page closes it: coming
// back from a screen opened from it, the person finds home as they left it for the
// drawer, and opening the drawer again starts at its first entry. Since the toolkit
// draws an open drawer above every page, the view shows it only while the page is
// on top (drawerShown) and keeps the person's wish in drawerOpen.
class HomeScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The drawer is open as far as the person is concerned.
    Q_PROPERTY(bool drawerOpen READ drawerOpen WRITE setDrawerOpen NOTIFY drawerOpenChanged)
    // The drawer is to be drawn: open, and the page on top.
    Q_PROPERTY(bool drawerShown READ drawerShown NOTIFY drawerShownChanged)
    // The drawer is open, and the keyboard opened it (F10, the Menu key): its focus shows. A
    // swipe may show the drawer before it counts as open, so this is false while it is closed.
    Q_PROPERTY(bool drawerByKeyboard READ drawerByKeyboard NOTIFY drawerByKeyboardChanged)
    // The drawer's review of due questions, read again each time the drawer opens.
    Q_PROPERTY(DueReview *review READ review CONSTANT)

public:
    explicit HomeScreenState(QObject *parent = nullptr);

    bool drawerOpen() const { return _drawerOpen; }
    void setDrawerOpen(bool open);
    bool drawerShown() const { return _drawerOpen && shown(); }
    bool drawerByKeyboard() const { return _drawerByKeyboard; }
    DueReview *review() const { return _review; }

    // F10 and the Menu key: open the drawer, or close it when open.
    Q_INVOKABLE void toggleDrawerByKeyboard();

    // The drawer reports that it opened or closed by itself (swipe, Escape, a
    // press outside it). Closing because the page is covered is not the
    // person's doing and changes nothing.
    Q_INVOKABLE void drawerMoved(bool open);

    // "المحاور", "الامتحانات" and the drawer's "Quiz Category".
    Q_INVOKABLE void openCategories();
    // "Quiz History", button and drawer entry.
    Q_INVOKABLE void openHistory();
    // "Progress": pushes the progress screen.
    Q_INVOKABLE void openProgress();
    // "Review 12 due questions": the round of due questions over home (DueReview::open).
    Q_INVOKABLE void openReview();
    // "Home": a fresh home page in this one's place.
    Q_INVOKABLE void goHome();
    // "Start Quiz": draws a quiz at random and pushes it when it arrives, while the
    // page is still in the stack (a push adds a page and takes none away, so it may
    // land over a quiz drawn before). Each call draws anew; a failed draw changes nothing.
    Q_INVOKABLE void startRandomQuiz();
    // "About"
    Q_INVOKABLE void showAbout();
    // "Open…": the dialog that opens a quiz folder or a question bank; the drawer closes.
    Q_INVOKABLE void openFile();
    // "Exit": the application quits.
    Q_INVOKABLE void exitApplication();

signals:
    void drawerOpenChanged();
    void drawerShownChanged();
    void drawerByKeyboardChanged();

private:
    void followPlace();
    void moveDrawer(bool open, bool byKeyboard);
    void setDrawerByKeyboard(bool byKeyboard);

    bool _drawerOpen = false;
    bool _drawerByKeyboard = false;
    DueReview *_review = new DueReview(this);
};
