#pragma once

#include "models/dto/option_selection.h"
#include "models/dto/quiz_result.h"
#include "models/quiz.h"
#include "services/quiz_time_source.h"
#include "stores/quiz_store.h"

#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class QuizEngine;

// What the quiz screen shows and does while one quiz is played. It owns the engine that serves
// the questions, a store for the history, and the one-second countdown, which only informs: the
// engine alone decides when a question's time is up. At completion it looks up the quiz's
// category, saves one history entry and puts the result screen in the quiz screen's place.
class QuizScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The quiz to play; set once, before the screen starts.
    Q_PROPERTY(Quiz quiz READ quiz WRITE setQuiz NOTIFY quizChanged REQUIRED)

    // The question on screen; until the first one is served there is none.
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY questionChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY questionChanged)
    // The question's picture, or the placeholder picture while no question is shown.
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY questionChanged)
    // The options' texts and letters, in stored order.
    Q_PROPERTY(QStringList optionTexts READ optionTexts NOTIFY questionChanged)
    Q_PROPERTY(QStringList optionLetters READ optionLetters NOTIFY questionChanged)
    // Position of the chosen option, or -1.
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY selectionChanged)
    // The question's whole time in seconds; 1 while no question is shown.
    Q_PROPERTY(int totalTime READ totalTime NOTIFY questionChanged)
    // The seconds left as the countdown shows them; may reach -1.
    Q_PROPERTY(int remainingSeconds READ shownSeconds NOTIFY remainingSecondsChanged)
    // "10 Seconds"
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingSecondsChanged)
    // True once the engine has reported the end of the attempt.
    Q_PROPERTY(bool completing READ isCompleting NOTIFY completingChanged)

public:
    // How far the saving of a finished attempt has come.
    enum class CompletionStep { None, FindingCategory, Saving, Saved, Failed };
    Q_ENUM(CompletionStep)

    explicit QuizScreenState(QObject *parent = nullptr);
    // The screen is gone for good: the countdown stops and the engine with it.
    ~QuizScreenState() override;

    // The clock and timers of every state made from now on; nullptr goes back to the steady
    // clock. The source must outlive those states.
    static void setTimeSourceForTesting(QuizTimeSource *time);

    const Quiz &quiz() const { return _quiz; }
    void setQuiz(const Quiz &quiz);

    bool hasQuestion() const { return _currentQuestion.has_value(); }
    QString questionText() const;
    QUrl imageUrl() const;
    QStringList optionTexts() const;
    QStringList optionLetters() const;
    int selectedOption() const;
    int totalTime() const;
    qint64 remainingSeconds() const { return _remainingSeconds; }
    // The same within the range of the view's integers.
    int shownSeconds() const;
    QString remainingText() const;
    bool isCompleting() const { return _completing; }

    // One entry per option of the question on screen, keyed by the option's position.
    const QMap<int, OptionSelection> &optionSelections() const { return _optionSelections; }
    const std::optional<Question> &currentQuestion() const { return _currentQuestion; }
    const QuizEngine *engine() const { return _engine.get(); }
    CompletionStep completionStep() const { return _completionStep; }

    // Chooses the option at `position` of the question on screen, as a tap on it does.
    // Positions without an option are ignored.
    Q_INVOKABLE void selectOption(int position);
    // Asks the engine for the next question; it comes with the engine's next tick.
    Q_INVOKABLE void next();
    // Abandons the attempt: nothing is saved and the screen closes.
    Q_INVOKABLE void cancel();
    // A key pressed on the screen and not taken by a focused control: the letter of an option
    // or its number (1 to 9) chooses it, Enter, Return and Right go to the next question,
    // Escape cancels. True when the key was used.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

    // QQmlParserStatus: the engine starts once the view has given the quiz, so the first
    // display already shows the first question.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void quizChanged();
    void questionChanged();
    void selectionChanged();
    void remainingSecondsChanged();
    void completingChanged();
    void completionStepChanged(QuizScreenState::CompletionStep step);

private:
    // The engine's three callbacks.
    void onNextQuestion(const Question &question);
    void onQuizComplete(const Quiz &quiz, double score, std::chrono::microseconds elapsedTime);
    void onStop(const Quiz &quiz);

    void startCountdown();
    void armCountdown();
    void countdownFired();
    void cancelCountdown();
    void setRemainingSeconds(qint64 seconds);

    void saveAttempt(const Quiz &quiz, double score, std::chrono::microseconds elapsedTime,
                     qint64 categoryId);
    void saved(const QuizResult &result);
    // Called inside the handler of a failed completion step.
    void failCompletion(const char *what);
    void setCompletionStep(CompletionStep step);
    // The screen is on the navigation stack and has not asked to leave it.
    bool isShown() const { return !_left; }

    Quiz _quiz;
    QuizStore _store;
    std::optional<Question> _currentQuestion;
    qint64 _currentQuestionPosition = -1; // in _quiz.questions
    qint64 _remainingSeconds = 0;
    QMap<int, OptionSelection> _optionSelections;
    bool _completing = false;
    bool _left = false;
    bool _started = false;
    CompletionStep _completionStep = CompletionStep::None;

    // Declared before the engine, which cancels its pending tick on the time source when it
    // goes.
    std::unique_ptr<QuizTimeSource> _ownTime;
    QuizTimeSource *_time = nullptr;
    std::unique_ptr<QuizEngine> _engine;

    // The countdown fires every whole second after the question was served.
    QuizTimeSource::TimerId _countdownTimer = 0;
    std::chrono::microseconds _countdownStart{};
    qint64 _countdownFirings = 0;
};
