#pragma once

#include "data/attempt_answers.h"
#include "data/quiz.h"
#include "screens/page_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One question of a reviewed attempt as the review lists it.
struct ReviewRow {
    Q_GADGET
    QML_VALUE_TYPE(reviewRow)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString questionText MEMBER questionText)
    Q_PROPERTY(QUrl imageUrl MEMBER imageUrl)
    Q_PROPERTY(bool right MEMBER right)
    Q_PROPERTY(bool answered MEMBER answered)
    Q_PROPERTY(QString markText MEMBER markText)
    Q_PROPERTY(QString answerText MEMBER answerText)
    Q_PROPERTY(QString correctText MEMBER correctText)
    Q_PROPERTY(QString secondsText MEMBER secondsText)
    Q_PROPERTY(QStringList explanations MEMBER explanations)
    Q_PROPERTY(QString explanationsText READ explanationsText)
    Q_PROPERTY(QStringList answerPictures MEMBER answerPictures)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)

public:
    int number = 0; // 1 for the first question asked
    // The question's text; for a question that changed since, or is gone, a sentence saying so.
    QString questionText;
    QUrl imageUrl; // empty when the question cannot be shown
    bool right = false;
    bool answered = false;
    QString markText;    // "✓ Right", "✗ Wrong", "– No answer": a mark and a word
    QString answerText;  // "Your answer: B. Paris", "No answer (time ran out)", ...
    QString correctText; // "Correct answer: A. Rome"; empty when it cannot be shown
    QString secondsText; // "4.2 seconds"
    // Every option's explanation and the question's, as the quiz file gives them.
    QStringList explanations;
    // The same as one text, for a screen reader.
    QString explanationsText() const { return explanations.join(QLatin1Char(' ')); }
    // The pictures of the options chosen, for options that are pictures, as URL texts (a
    // QList<QUrl> reaches this Qt's views as nothing).
    QStringList answerPictures;
    // One sentence for a screen reader: the question, the answer or none, right or not, and
    // the correct option.
    QString accessibleName;

    friend bool operator==(const ReviewRow &, const ReviewRow &) = default;
};

// The answers of one past attempt, question by question, and a practice round of the ones
// missed. It loads the attempt's answers and its quiz as the quiz file holds it now; a
// question that changed since is said to have changed, never shown with today's texts.
class QuizReviewScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The attempt to review; set once, before the screen starts.
    Q_PROPERTY(AttemptRef attempt READ attempt WRITE setAttempt NOTIFY attemptChanged REQUIRED)
    Q_PROPERTY(QString titleText READ titleText NOTIFY attemptChanged)
    // "Score: 3.0/5"
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY attemptChanged)
    // Empty until both the answers and the quiz have been looked up.
    Q_PROPERTY(QList<ReviewRow> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    // What the review cannot show, in a sentence; empty when it shows everything.
    Q_PROPERTY(QString notice READ notice NOTIFY rowsChanged)
    // Missed questions that can be asked again (wrong or unanswered, unchanged since).
    Q_PROPERTY(int practiceCount READ practiceCount NOTIFY rowsChanged)
    // "Practise the 2 missed questions"
    Q_PROPERTY(QString practiseLabel READ practiseLabel NOTIFY rowsChanged)

public:
    explicit QuizReviewScreenState(QObject *parent = nullptr);

    const AttemptRef &attempt() const { return _attempt; }
    void setAttempt(const AttemptRef &attempt);
    QString titleText() const;
    QString scoreText() const;
    const QList<ReviewRow> &rows() const { return _rows; }
    bool loaded() const { return _loaded; }
    const QString &notice() const { return _notice; }
    int practiceCount() const { return int(_practice.questions.size()); }
    QString practiseLabel() const;

    // The rows of `answers` against `quiz` as the quiz file holds it now (none: not found).
    static QList<ReviewRow> rowsOf(const AttemptAnswers &answers, const std::optional<Quiz> &quiz);
    // The quiz's missed questions that are unchanged since, in the order asked, as a quiz of
    // their own with the same id, title and category, asked in that order.
    static Quiz practiceQuizOf(const AttemptAnswers &answers, const Quiz &quiz);

    // Opens a quiz screen on the missed questions; its round is not kept in the history.
    Q_INVOKABLE void practise();

signals:
    void attemptChanged();
    void rowsChanged();

protected:
    void start() override;

private:
    void showWhenBothArrived();

    AttemptRef _attempt;
    // Each empty until looked up; the quiz stays empty when it is not found.
    std::optional<std::optional<AttemptAnswers>> _answers;
    std::optional<std::optional<Quiz>> _quiz;
    QList<ReviewRow> _rows;
    bool _loaded = false;
    QString _notice;
    Quiz _practice;
};
