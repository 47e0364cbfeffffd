#pragma once

#include "data/review_round.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PageState;

// The review of due questions as a page offers it (home's drawer, the progress screen): how
// many are due, when the next ones are while none is, and the way into the round. Read anew
// each time it is asked for, at the time of the wall clock (WallClock); the round asks at most
// as many questions as the settings say (AppSettings::reviewRoundSize). Its view makes the
// words ("Review 12 due questions", "Nothing is due. Next: tomorrow, 14 questions").
class DueReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's state offers it.")

    // The counts below have been read at least once.
    Q_PROPERTY(bool known READ known NOTIFY changed)
    // The questions a round would bring now, its size aside.
    Q_PROPERTY(int dueCount READ dueCount NOTIFY changed)
    // Of the others: in how many days the first falls due by the local calendar (0: later
    // today), and how many fall due that day; -1 and 0 when there are none.
    Q_PROPERTY(int nextInDays READ nextInDays NOTIFY changed)
    Q_PROPERTY(int nextCount READ nextCount NOTIFY changed)
    // Why the round could not be read (a quiz file that does not read, say); empty otherwise.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)

public:
    // Belongs to `page`, whose store it reads and over which it opens the round.
    explicit DueReview(PageState *page);

    bool known() const { return _known; }
    int dueCount() const { return _dueCount; }
    int nextInDays() const { return _nextInDays; }
    int nextCount() const { return _nextCount; }
    const QString &loadError() const { return _loadError; }

    // Reads the counts again; a read asked for later wins over one still under way.
    Q_INVOKABLE void refresh();
    // Reads the round again and, when it asks anything, pushes it ("/reviewRound") over the
    // page while that is still on top; with nothing due the counts say when the next are.
    Q_INVOKABLE void open();

signals:
    void changed();

private:
    void read(bool thenOpen);
    void take(const ReviewRound &round, qint64 nowMicros);

    PageState *_page;
    int _reads = 0; // the reads asked for so far; only the latest is taken
    bool _known = false;
    int _dueCount = 0;
    int _nextInDays = -1;
    int _nextCount = 0;
    QString _loadError;
};
