#pragma once

#include "data/option_selection.h"
#include "data/quiz.h"
#include "data/quiz_result.h"
#include "data/review_round.h"
#include "screens/answer_facts.h"
#include "screens/page_state.h"
#include "services/answer_recorder.h"
#include "services/countdown.h"
#include "services/quiz_time_source.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class QuizEngine;

// What the quiz screen shows and does while one quiz is played. It owns the engine that serves
// the questions and the one-second countdown, which only informs: the engine alone decides when
// a question's time is up. When the attempt ends it saves one history entry at once, so that the
// application can wait for it on the way out; once the save is over it puts the result screen in
// the quiz screen's place, whether the entry was stored or not (the result then says why not).
// A covered quiz screen does that only when it is on top again: another page's attempt is never
// thrown away.
class QuizScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The quiz to play; set once, before the screen starts.
    Q_PROPERTY(Quiz quiz READ quiz WRITE setQuiz NOTIFY quizChanged REQUIRED)
    // A practice round: its end goes straight to the result, and nothing is saved.
    Q_PROPERTY(bool practice READ practice WRITE setPractice NOTIFY practiceChanged)
    // A round of review: its questions, from the quizzes they belong to, are the quiz played;
    // its end goes straight to the result, and its answers go to the learning records only,
    // each to its own quiz. Set once, before the screen starts, with the quiz of its questions.
    Q_PROPERTY(ReviewRound review READ review WRITE setReview NOTIFY reviewChanged)
    // A round of review is played.
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY reviewChanged)
    // The quiz's title as shown (ShownText::capped): the page's name for a screen reader. In a
    // round of review, the title of the quiz the question on screen comes from.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

    // The question on screen; until the first one is served there is none.
    Q_PROPERTY(QString questionText READ questionText NOTIFY questionChanged)
    // The question's picture, or the placeholder picture while no question is shown.
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY questionChanged)
    // The options' texts, in stored order.
    Q_PROPERTY(QStringList optionTexts READ optionTexts NOTIFY questionChanged)
    // The options' pictures as URLs, in stored order; empty for an option without one. Texts:
    // a QList<QUrl> reaches this Qt's views as nothing.
    Q_PROPERTY(QStringList optionImageUrls READ optionImageUrlTexts NOTIFY questionChanged)
    // The option pictures of the question that comes next, when the order is known: the view
    // decodes them while this one is read, so that the next comes with its pictures at once.
    Q_PROPERTY(QStringList upcomingImageUrls READ upcomingImageUrls NOTIFY questionChanged)
    // "Select all that apply": the options are ticked, and "Next" or the time takes them.
    Q_PROPERTY(bool multipleAnswers READ multipleAnswers NOTIFY questionChanged)
    // Position of the chosen option, or -1; the first ticked of a multiple-answer question.
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY selectionChanged)
    // Per option in stored order, whether it is chosen or ticked.
    Q_PROPERTY(QList<bool> optionTicked READ optionTicked NOTIFY selectionChanged)
    // The question on screen counted from 1, of how many; 0 until the first one is served.
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY questionChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY quizChanged)
    // The question on screen has a time limit; false with no time limit.
    Q_PROPERTY(bool timeLimited READ timeLimited NOTIFY questionChanged)
    // The question's whole time in seconds, the chosen time per question included; 1 while no
    // question is shown.
    Q_PROPERTY(int totalTime READ totalTime NOTIFY questionChanged)
    // The seconds left as the countdown shows them; may reach -1.
    Q_PROPERTY(int remainingSeconds READ shownSeconds NOTIFY remainingSecondsChanged)
    // The count of seconds as the words under the bar give it, kept to a field of six
    // characters: never below -1, and no more than 99999, past which countPastShown is true.
    Q_PROPERTY(int countShown READ countShown NOTIFY remainingSecondsChanged)
    Q_PROPERTY(bool countPastShown READ countPastShown NOTIFY remainingSecondsChanged)
    // The seconds left that assistive tools are told of without moving focus ("10 seconds
    // left"), or 0. Set only while an assistive tool is active; 0 again when the next
    // question comes.
    Q_PROPERTY(int announcedSeconds READ announcedSeconds NOTIFY announcementChanged)

    // After each question, when the settings ask for it (AppSettings::ShowAnswer): the answer
    // given, whether it was right, the correct options and the explanations, until "Continue".
    // The countdown stands still meanwhile.
    Q_PROPERTY(bool answerShown READ answerShown NOTIFY answerShownChanged)
    Q_PROPERTY(bool answerRight READ answerRight NOTIFY answerShownChanged)
    Q_PROPERTY(AnswerFacts answerFacts READ answerFacts NOTIFY answerShownChanged)
    // A back key asked to leave a quiz with answers in it: the screen asks first.
    Q_PROPERTY(bool leaveAsked READ leaveAsked NOTIFY leaveAskedChanged)

public:
    // How far the saving of a finished attempt has come; Failed: the entry was not stored.
    enum class CompletionStep { None, Saving, Saved, Failed };
    Q_ENUM(CompletionStep)

    explicit QuizScreenState(QObject *parent = nullptr);
    // The screen is gone for good: the countdown stops and the engine with it.
    ~QuizScreenState() override;

    // The clock and timers of every state made from now on; nullptr goes back to the steady
    // clock. The source must outlive those states.
    static void setTimeSourceForTesting(QuizTimeSource *time);
    // Whether an assistive tool listens, asked when the last seconds begin; nullptr goes back
    // to asking the platform (QAccessible::isActive), which offscreen has no tool to tell.
    static void setAssistiveToolCheckForTesting(bool (*active)());

    const Quiz &quiz() const { return _quiz; }
    void setQuiz(const Quiz &quiz);
    bool practice() const { return _practice; }
    void setPractice(bool practice);
    const ReviewRound &review() const { return _review; }
    void setReview(const ReviewRound &review);
    // A round of review is played.
    bool reviewing() const { return !_review.questions.isEmpty(); }

    QString title() const;
    QString questionText() const;
    QUrl imageUrl() const;
    QStringList optionTexts() const;
    QList<QUrl> optionImageUrls() const;
    QStringList optionImageUrlTexts() const;
    QStringList upcomingImageUrls() const;
    bool multipleAnswers() const;
    int selectedOption() const;
    // Positions of the options chosen or ticked, in stored order.
    QList<int> selectedOptions() const;
    QList<bool> optionTicked() const;
    int questionNumber() const;
    int questionCount() const { return int(_quiz.questions.size()); }
    bool timeLimited() const { return _timeLimited; }
    int totalTime() const;
    qint64 remainingSeconds() const { return _remainingSeconds; }
    // The same within the range of the view's integers.
    int shownSeconds() const;
    int countShown() const;
    bool countPastShown() const;
    int announcedSeconds() const { return _announcedSeconds; }
    bool answerShown() const { return _answerShown; }
    bool answerRight() const { return _answerFacts.right; }
    // Empty until an answer is shown.
    const AnswerFacts &answerFacts() const { return _answerFacts; }
    bool leaveAsked() const { return _leaveAsked; }
    // An option chosen or ticked, now or for a question asked before.
    bool hasAnswers() const;

    // One entry per option of the question on screen, keyed by the option's position.
    const QMap<int, OptionSelection> &optionSelections() const { return _optionSelections; }
    const QuizEngine *engine() const { return _engine.get(); }
    // How the questions asked so far ended; whole once the attempt is complete.
    const AttemptAnswers &answers() const { return _recorder.answers(); }
    CompletionStep completionStep() const { return _completionStep; }

    // Chooses the option at `position` of the question on screen, as a tap on it does; ticks
    // or unticks it for a multiple-answer question. Positions without an option, and taps
    // while an answer is shown, are ignored.
    Q_INVOKABLE void selectOption(int position);
    // Asks the engine for the next question; it comes with the engine's next tick. While an
    // answer is shown it goes on, as "Continue".
    Q_INVOKABLE void next();
    // Leaves the answer shown: the next question comes at once.
    Q_INVOKABLE void continueAfterAnswer();
    // Abandons the attempt: nothing is saved and the screen closes (the guarded way back).
    Q_INVOKABLE void cancel() { goBack(); }
    // A back key (Escape, Alt+Left, Back): leaves at once while nothing is answered, else
    // asks (leaveAsked) and waits for leave() or keepPlaying().
    Q_INVOKABLE void requestLeave();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void keepPlaying();
    // A key pressed on the screen and not taken by a focused control: the letter of an option
    // or its number (1 to 9) chooses it, Enter, Return and Right go to the next question.
    // True when the key was used. The back keys are the page's.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

signals:
    void quizChanged();
    void practiceChanged();
    void reviewChanged();
    void titleChanged();
    void questionChanged();
    void selectionChanged();
    void remainingSecondsChanged();
    void announcementChanged();
    void answerShownChanged();
    void leaveAskedChanged();
    void completionStepChanged(QuizScreenState::CompletionStep step);

protected:
    // The engine starts once the page is placed on the stack, so the first display already
    // shows the first question.
    void start() override;
    void leaving() override;

private:
    // The engine's three callbacks.
    void onNextQuestion(const Question &question);
    void onQuizComplete(const Quiz &quiz, double score, std::chrono::microseconds elapsedTime);
    void onStop(const Quiz &quiz);
    // The engine holds after a question when the answer is shown after each.
    void onQuestionEnded(qint64 position);

    void countdownSecond();
    void lastSecondsLeft();
    void setAnnouncedSeconds(int seconds);
    void setRemainingSeconds(qint64 seconds);

    // The answers of a round of review, each to the quiz its question came from.
    QList<RoundAnswers> reviewAnswers(const QuizHistory &ended) const;
    void completed(const QuizResult &result, CompletionStep step);
    // Replaces the screen by its result once it is on top.
    void showResultWhenOnTop();
    void setCompletionStep(CompletionStep step);

    Quiz _quiz;
    bool _practice = false;
    ReviewRound _review;
    std::optional<Question> _currentQuestion;
    qint64 _currentQuestionPosition = -1; // in _quiz.questions
    qint64 _remainingSeconds = 0;
    // The limit of the question on screen, as the engine served it.
    std::optional<qint64> _limitSeconds;
    bool _timeLimited = true;
    int _announcedSeconds = 0;
    QMap<int, OptionSelection> _optionSelections;
    bool _nextAsked = false; // for the question on screen
    bool _leaveAsked = false;
    bool _answerShown = false;
    AnswerFacts _answerFacts;
    // The result to show once the screen is on top.
    std::optional<QuizResult> _result;
    CompletionStep _completionStep = CompletionStep::None;

    // Declared before the engine, which cancels its pending tick on the time source when it
    // goes.
    std::unique_ptr<QuizTimeSource> _ownTime;
    QuizTimeSource *_time = nullptr;
    std::unique_ptr<QuizEngine> _engine;
    // Fires every whole second after the question was served.
    Countdown _countdown;
    AnswerRecorder _recorder;
};
