#pragma once

#include "data/quiz_history.h"
#include "screens/page_state.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The past attempts, newest first, each of which can be started again.
class QuizHistoryScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // Empty until the load completes, then the stored entries in the order the
    // store gives them (newest first). A failed load leaves it empty.
    Q_PROPERTY(
        QList<QuizHistory> quizHistoryList READ quizHistoryList NOTIFY quizHistoryListChanged)
    // Said once, after the load that found it: stored attempts that could not be read
    // and the file they were kept in. Empty when there is nothing to say.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    explicit QuizHistoryScreenState(QObject *parent = nullptr);

    const QList<QuizHistory> &quizHistoryList() const { return _quizHistoryList; }
    const QString &notice() const { return _notice; }

    // The figures of an entry as the list shows them after their words (ShownText::capped).
    // The quiz's title; empty when it has none.
    Q_INVOKABLE static QString shownTitle(const QuizHistory &entry);
    // "3.0/5"
    Q_INVOKABLE static QString shownScore(const QuizHistory &entry);
    // "00:01:23"
    Q_INVOKABLE static QString shownTimeTaken(const QuizHistory &entry);
    // "2024-3-7 9:5": year, month, day, hour and minute of the local date and time, without
    // leading zeros, seconds or zone.
    Q_INVOKABLE static QString shownDate(const QuizHistory &entry);

    // "Start Again" on the entry at `index`: looks its quiz up and, when found,
    // puts the quiz screen in this screen's place. A quiz that is no longer in
    // the quiz file leaves the screen as it is.
    Q_INVOKABLE void startAgain(int index);
    // "Review" on the entry at `index`: opens the review of that attempt above this screen.
    Q_INVOKABLE void review(int index);
    // "Progress": opens the progress screen above this one.
    Q_INVOKABLE void openProgress();

signals:
    void quizHistoryListChanged();
    void noticeChanged();

protected:
    void start() override;

private:
    void takeNotice();

    QList<QuizHistory> _quizHistoryList;
    QString _notice;
};
