#pragma once

#include "data/attempt_answers.h"
#include "data/quiz.h"
#include "screens/answer_facts.h"
#include "screens/page_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One question of a reviewed attempt as the review lists it; the view puts it into words
// (ScreenWords.qml).
struct ReviewRow {
    Q_GADGET
    QML_VALUE_TYPE(reviewRow)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(bool asked MEMBER asked)
    Q_PROPERTY(bool quizFound MEMBER quizFound)
    Q_PROPERTY(QString questionText MEMBER questionText)
    Q_PROPERTY(QUrl imageUrl MEMBER imageUrl)
    Q_PROPERTY(AnswerFacts facts MEMBER facts)
    Q_PROPERTY(double seconds MEMBER seconds)
    Q_PROPERTY(QStringList answerPictures MEMBER answerPictures)

public:
    int number = 0; // 1 for the first question asked
    // The quiz file still holds the question as it was asked. When it does not, today's texts
    // would misreport the answer: only its outcome is told.
    bool asked = false;
    // The quiz is still in the quiz file (the question may have changed in it).
    bool quizFound = false;
    QString questionText; // empty when not asked
    QUrl imageUrl;        // empty when the question cannot be shown
    // Right or not, answered or why not; when asked, the options chosen and the correct ones,
    // and the explanation of every option and the question's, as the quiz file gives them.
    AnswerFacts facts;
    double seconds = 0; // the time the question took
    // The pictures of the options chosen, for options that are pictures, as URL texts (a
    // QList<QUrl> reaches this Qt's views as nothing).
    QStringList answerPictures;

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
    // The quiz's title as shown (ShownText::capped); empty when the entry has none.
    Q_PROPERTY(QString quizTitle READ quizTitle NOTIFY attemptChanged)
    // "3.0/5"
    Q_PROPERTY(QString score READ score NOTIFY attemptChanged)
    // Empty until both the answers and the quiz have been looked up.
    Q_PROPERTY(QList<ReviewRow> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    // What the review cannot show; None when it shows everything.
    Q_PROPERTY(Notice notice READ notice NOTIFY rowsChanged)
    // Missed questions that can be asked again (wrong or unanswered, unchanged since).
    Q_PROPERTY(int practiceCount READ practiceCount NOTIFY rowsChanged)

public:
    // The answers were not kept (an attempt from before they were), or the quiz is gone.
    enum class Notice { None, AnswersNotKept, QuizGone };
    Q_ENUM(Notice)

    explicit QuizReviewScreenState(QObject *parent = nullptr);

    const AttemptRef &attempt() const { return _attempt; }
    void setAttempt(const AttemptRef &attempt);
    QString quizTitle() const;
    QString score() const { return _attempt.entry.score; }
    const QList<ReviewRow> &rows() const { return _rows; }
    bool loaded() const { return _loaded; }
    Notice notice() const { return _notice; }
    int practiceCount() const { return int(_practice.questions.size()); }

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
    Notice _notice = Notice::None;
    Quiz _practice;
};
