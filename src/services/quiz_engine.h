#pragma once

#include "data/quiz.h"
#include "services/quiz_time_source.h"

#include <QList>
#include <QMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

// Runs one timed attempt at one quiz: serves the questions one at a time (in stored order, or in
// random order when the quiz asks for it), gives each at most its own number of seconds, keeps the
// last chosen option's correctness per question, and reports the score and the elapsed time.
//
// A run is a tick followed by a 500 ms pause, repeated; the pause is measured from the end of the
// tick. All calls and callbacks happen on the owner's thread. Elapsed times come from the
// monotonic clock of the time source, never from the wall clock.
class QuizEngine {
public:
    using NextQuestionCallback = std::function<void(const Question &)>;
    using QuizCompleteCallback =
        std::function<void(const Quiz &, double score, std::chrono::microseconds elapsedTime)>;
    using StopCallback = std::function<void(const Quiz &)>;
    using LastSecondsCallback = std::function<void()>;
    // Position in quiz().questions of the question that has just ended.
    using QuestionEndedCallback = std::function<void(qint64 position)>;

    static constexpr std::chrono::milliseconds tickPause{500};
    // The time left when the last seconds of a question are announced.
    static constexpr std::chrono::seconds lastSeconds{10};

    // `time` must outlive the engine; nullptr uses a SteadyTimeSource of the engine's own.
    QuizEngine(Quiz quiz, NextQuestionCallback onNextQuestion, QuizCompleteCallback onQuizComplete,
               StopCallback onStop, QuizTimeSource *time = nullptr);
    QuizEngine(const QuizEngine &) = delete;
    QuizEngine &operator=(const QuizEngine &) = delete;
    // Cancels a pending tick: no callback runs after destruction.
    ~QuizEngine();

    // Begins a run; the first tick runs inside this call, so the first question (or, for a quiz
    // without questions, the completion) is reported before it returns. Meant to be called once;
    // a second call abandons the run in progress and begins afresh.
    void start();
    // The next tick serves the next question, answered or not. Repeated calls before that tick
    // count as one.
    void next();
    // Records the correctness of option `optionIndex` of question `questionIndex` (its position in
    // quiz().questions, not the order served), replacing an earlier choice for that question.
    // Positions out of range change nothing and are reported with qWarning.
    void updateAnswer(qint64 questionIndex, qint64 optionIndex);
    // Ticks or unticks option `optionIndex` of the multiple-answer question now shown. The
    // options ticked when the question ends (by next() or its time) are its answer: right when
    // they are exactly its correct options. Nothing ticked leaves it unanswered.
    void toggleOption(qint64 questionIndex, qint64 optionIndex);
    // The options ticked so far of the question now shown, in stored order.
    QList<qint64> tickedOptions() const;
    // No question is served and no completion reported after this; the pause in progress runs
    // out and the run ends there. Calls onStop every time, also when the run is already over.
    void stop();

    // Each question's limit is its own duration times `factor`; with none, a question never
    // runs out of time (the time taken is still measured). Taken up when a question is served.
    void setTimeMultiplier(std::optional<int> factor);
    // Called from a tick, once per question, when `lastSeconds` or less are left of a limit
    // longer than that, while announcing is on (it is off at first). A question without a
    // limit is never announced.
    void setLastSecondsCallback(LastSecondsCallback onLastSeconds);
    void setAnnounceLastSeconds(bool enabled) { _announceLastSeconds = enabled; }
    // With a callback, each question that ends (answered, by next() or by its time) holds the
    // run: onQuestionEnded is called and nothing is served nor timed until resume(). A single
    // answer ends its question at once; a multiple-answer question ends by next() or its time.
    // The time held does not count in the attempt's elapsed time.
    void setHoldAfterEachQuestion(QuestionEndedCallback onQuestionEnded);
    // Ends a hold: the next question is served (or the attempt completes) within this call.
    void resume();
    // True while a hold waits for resume().
    bool isHolding() const { return _holding; }

    const Quiz &quiz() const { return _quiz; }
    // Questions served so far in this run.
    qint64 questionIndex() const { return _questionIndex; }
    // True from start() until stop(); completion alone does not clear it.
    bool isRunning() const { return _isRunning; }
    // True when the next tick will serve a new question (after next() or a time-out).
    bool takeNewQuestion() const { return _takeNewQuestion; }
    // Position in quiz().questions of the question now shown, or -1.
    qint64 currentQuestionIndex() const { return _currentQuestion.value_or(-1); }
    // Position in quiz().questions → whether the answer given to it is right.
    const QMap<qint64, bool> &answers() const { return _answers; }
    // The limit of the question now shown, as it was served; none without a limit.
    std::optional<std::chrono::seconds> questionLimit() const { return _questionLimit; }
    // The factor the question now shown was served with; none without a limit.
    std::optional<int> questionTimeMultiplier() const { return _questionMultiplier; }

private:
    void tick();
    // The ticked options of the question now shown become its answer.
    void takeTickedAnswer();
    // Holds the run for the question now shown, once; false when there is nothing to hold.
    bool holdCurrentQuestion();
    void scheduleTick();
    std::optional<qint64> nextQuestionPosition(const Quiz &quiz, qint64 index);
    std::optional<std::chrono::seconds> limitOf(const Question &question) const;

    qint64 _questionIndex = 0;
    bool _isRunning = false;
    bool _takeNewQuestion = true;
    std::chrono::microseconds _quizStartTime{};     // monotonic
    std::chrono::microseconds _questionStartTime{}; // monotonic
    Quiz _quiz;
    QList<qint64> _servedIndexes;
    QMap<qint64, bool> _answers;
    QList<qint64> _ticked; // of the multiple-answer question now shown, sorted
    QuestionEndedCallback _onQuestionEnded;
    bool _holding = false;
    bool _heldCurrent = false; // the question now shown has had its hold
    std::chrono::microseconds _holdStart{};
    std::chrono::microseconds _heldTotal{};
    NextQuestionCallback _onNextQuestion;
    QuizCompleteCallback _onQuizComplete;
    StopCallback _onStop;

    std::optional<qint64> _currentQuestion;
    std::optional<int> _timeMultiplier = 1;
    std::optional<std::chrono::seconds> _questionLimit;
    std::optional<int> _questionMultiplier;
    bool _announceLastSeconds = false;
    bool _lastSecondsAnnounced = false;
    LastSecondsCallback _onLastSeconds;
    std::unique_ptr<QuizTimeSource> _ownTime;
    QuizTimeSource *_time = nullptr;
    QuizTimeSource::TimerId _pendingTick = 0;
    std::mt19937_64 _random;
    // Expires with the engine, so a tick can tell that a callback destroyed it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
