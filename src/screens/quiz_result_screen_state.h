#pragma once

#include "data/quiz_result.h"
#include "screens/page_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// What the result screen shows of a finished attempt, and where its three buttons lead. It
// reads and writes no stored data: the attempt was saved, or failed to be, before the screen
// opened.
class QuizResultScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The attempt; set once, before the screen starts.
    Q_PROPERTY(
        QuizResult quizResult READ quizResult WRITE setQuizResult NOTIFY quizResultChanged REQUIRED)
    // Number of correct answers and of questions; 0 until the screen starts.
    Q_PROPERTY(double score READ score NOTIFY scoreChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY scoreChanged)
    // More than one correct answer passes, whatever the number of questions.
    Q_PROPERTY(bool passed READ passed NOTIFY scoreChanged)
    // "17.0/30"
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY scoreChanged)
    // Why the attempt is not in the history; empty when it was saved.
    Q_PROPERTY(QString notSavedReason READ notSavedReason NOTIFY scoreChanged)
    // A practice round, kept out of the history.
    Q_PROPERTY(bool practice READ practice NOTIFY quizResultChanged)
    // A round of the questions due for review, kept out of the history.
    Q_PROPERTY(bool review READ review NOTIFY quizResultChanged)

public:
    explicit QuizResultScreenState(QObject *parent = nullptr);

    const QuizResult &quizResult() const { return _quizResult; }
    void setQuizResult(const QuizResult &result);

    double score() const { return _score; }
    int questionCount() const { return _questionCount; }
    // The quiz's share of right answers reached (passes()).
    bool passed() const { return passes(_score, _questionCount, _quizResult.quiz.passPercent); }
    QString scoreText() const;
    QString notSavedReason() const;
    bool practice() const { return _quizResult.practice; }
    bool review() const { return _quizResult.review; }

    // "Close" and "Correction": back to the screen below, through the guarded way back.
    Q_INVOKABLE void close() { goBack(); }
    // There is no correction view; it leaves exactly as "Close" does.
    Q_INVOKABLE void correction() { goBack(); }
    // "History": the history screen takes this screen's place. After a practice round, the
    // way back to the history it was practised from, past the review: the round and the
    // review leave no page under the history.
    Q_INVOKABLE void history();

signals:
    void quizResultChanged();
    void scoreChanged();

protected:
    // The values are copied once the page is placed, before the first display.
    void start() override;

private:
    QuizResult _quizResult;
    double _score = 0.0;
    int _questionCount = 0;
};
