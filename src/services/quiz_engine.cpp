#include "services/quiz_engine.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <utility>

namespace {
// Longest question limit taken literally; keeps the microsecond arithmetic far from overflow.
constexpr qint64 maxDurationSeconds = qint64(1) << 32;
} // namespace

QuizEngine::QuizEngine(Quiz quiz, NextQuestionCallback onNextQuestion,
                       QuizCompleteCallback onQuizComplete, StopCallback onStop,
                       QuizTimeSource *time)
    : _quiz(std::move(quiz)), _onNextQuestion(std::move(onNextQuestion)),
      _onQuizComplete(std::move(onQuizComplete)), _onStop(std::move(onStop)),
      _random(std::random_device{}())
{
    if (!time) {
        _ownTime = std::make_unique<SteadyTimeSource>();
        time = _ownTime.get();
    }
    _time = time;
    _quizStartTime = _questionStartTime = _time->now();
}

QuizEngine::~QuizEngine()
{
    if (_pendingTick)
        _time->cancel(_pendingTick);
}

void QuizEngine::start()
{
    // A run already in progress must not keep ticking beside the new one.
    if (_pendingTick) {
        _time->cancel(_pendingTick);
        _pendingTick = 0;
    }
    _questionIndex = 0;
    _servedIndexes.clear();
    _answers.clear();
    _ticked.clear();
    _holding = false;
    _heldCurrent = false;
    _heldTotal = {};
    _isRunning = true;
    _takeNewQuestion = true;
    _quizStartTime = _questionStartTime = _time->now();
    _currentQuestion.reset();
    _questionLimit.reset();
    _questionMultiplier.reset();
    tick();
}

void QuizEngine::next()
{
    _takeNewQuestion = true;
    if (_onQuestionEnded && _isRunning && !_holding)
        holdCurrentQuestion();
}

void QuizEngine::updateAnswer(qint64 questionIndex, qint64 optionIndex)
{
    if (_holding) // the answer held is the one shown
        return;
    if (questionIndex < 0 || questionIndex >= _quiz.questions.size()) {
        qWarning("QuizEngine::updateAnswer: no question at position %lld (the quiz has %lld)",
                 questionIndex, qint64(_quiz.questions.size()));
        return;
    }
    const QList<Option> &options = _quiz.questions.at(questionIndex).options;
    if (optionIndex < 0 || optionIndex >= options.size()) {
        qWarning("QuizEngine::updateAnswer: question %lld has no option at position %lld (it has "
                 "%lld)",
                 questionIndex, optionIndex, qint64(options.size()));
        return;
    }
    _answers.insert(questionIndex, options.at(optionIndex).isCorrect);
    // A single answer is given once it is chosen: the hold shows it at once.
    if (_onQuestionEnded && _isRunning && !_holding && _currentQuestion == questionIndex)
        holdCurrentQuestion();
}

void QuizEngine::toggleOption(qint64 questionIndex, qint64 optionIndex)
{
    if (!_currentQuestion || *_currentQuestion != questionIndex || _holding) {
        qWarning("QuizEngine::toggleOption: question %lld is not the one shown", questionIndex);
        return;
    }
    const QList<Option> &options = _quiz.questions.at(questionIndex).options;
    if (optionIndex < 0 || optionIndex >= options.size()) {
        qWarning("QuizEngine::toggleOption: question %lld has no option at position %lld",
                 questionIndex, optionIndex);
        return;
    }
    if (const qsizetype at = _ticked.indexOf(optionIndex); at >= 0) {
        _ticked.removeAt(at);
        return;
    }
    _ticked.insert(std::lower_bound(_ticked.begin(), _ticked.end(), optionIndex), optionIndex);
}

QList<qint64> QuizEngine::tickedOptions() const
{
    return _ticked;
}

void QuizEngine::setHoldAfterEachQuestion(QuestionEndedCallback onQuestionEnded)
{
    _onQuestionEnded = std::move(onQuestionEnded);
}

void QuizEngine::resume()
{
    if (!_holding)
        return;
    _holding = false;
    _heldTotal += _time->now() - _holdStart;
    _takeNewQuestion = true;
    if (_isRunning)
        tick();
}

void QuizEngine::takeTickedAnswer()
{
    if (!_currentQuestion)
        return;
    const Question &question = _quiz.questions.at(*_currentQuestion);
    if (!question.multipleAnswers)
        return;
    if (!_ticked.isEmpty()) {
        QList<qint64> correct;
        for (qint64 position = 0; position < question.options.size(); ++position) {
            if (question.options.at(position).isCorrect)
                correct.append(position);
        }
        _answers.insert(*_currentQuestion, _ticked == correct);
    }
    _ticked.clear();
}

bool QuizEngine::holdCurrentQuestion()
{
    if (!_currentQuestion || _heldCurrent)
        return false;
    takeTickedAnswer();
    _heldCurrent = true;
    _holding = true;
    _holdStart = _time->now();
    if (_pendingTick) {
        _time->cancel(_pendingTick);
        _pendingTick = 0;
    }
    const QuestionEndedCallback callback = _onQuestionEnded;
    callback(*_currentQuestion);
    return true;
}

void QuizEngine::stop()
{
    _takeNewQuestion = false;
    _isRunning = false;
    if (!_onStop)
        return;
    // The owner may stop from a destructor; a failing callback must not escape from there.
    try {
        const StopCallback callback = _onStop;
        callback(_quiz);
    } catch (const std::exception &e) {
        qWarning("QuizEngine: the stop callback failed: %s", e.what());
    } catch (...) {
        qWarning("QuizEngine: the stop callback failed");
    }
}

void QuizEngine::setTimeMultiplier(std::optional<int> factor)
{
    _timeMultiplier = factor ? std::optional<int>(std::max(1, *factor)) : std::nullopt;
}

void QuizEngine::setLastSecondsCallback(LastSecondsCallback onLastSeconds)
{
    _onLastSeconds = std::move(onLastSeconds);
}

void QuizEngine::tick()
{
    _pendingTick = 0;
    const std::weak_ptr<bool> alive = _alive;
    try {
        // A question that ends is held first, when holds are asked for.
        if (_onQuestionEnded && _takeNewQuestion && _currentQuestion && !_heldCurrent) {
            holdCurrentQuestion();
            return;
        }

        // Serve.
        if (_takeNewQuestion) {
            takeTickedAnswer();
            _currentQuestion = nextQuestionPosition(_quiz, _questionIndex);
            if (_currentQuestion) {
                _takeNewQuestion = false;
                _heldCurrent = false;
                ++_questionIndex;
                _questionStartTime = _time->now();
                _questionLimit = limitOf(_quiz.questions.at(*_currentQuestion));
                _questionMultiplier = _timeMultiplier;
                _lastSecondsAnnounced = false;
                if (_onNextQuestion) {
                    // Copies: the callback may destroy this engine.
                    const NextQuestionCallback callback = _onNextQuestion;
                    const Question question = _quiz.questions.at(*_currentQuestion);
                    callback(question);
                    if (alive.expired())
                        return;
                    if (!_isRunning) // stopped from within the callback
                        return;
                }
            }
        }

        // Time limit: less than one whole second left ends the question.
        if (_currentQuestion && _questionLimit) {
            const auto remaining = _questionStartTime + *_questionLimit - _time->now();
            if (_announceLastSeconds && _onLastSeconds && !_lastSecondsAnnounced &&
                *_questionLimit > lastSeconds && remaining <= lastSeconds) {
                _lastSecondsAnnounced = true;
                const LastSecondsCallback callback = _onLastSeconds;
                callback();
                if (alive.expired() || !_isRunning)
                    return;
            }
            if (std::chrono::duration_cast<std::chrono::seconds>(remaining).count() < 1)
                _takeNewQuestion = true;
        }

        // Completion. With holds, the last answer is held before the attempt completes.
        const bool allAnswered = _answers.size() == _quiz.questions.size();
        if (allAnswered && _onQuestionEnded && _currentQuestion && !_heldCurrent) {
            holdCurrentQuestion();
            return;
        }
        if (!_currentQuestion || allAnswered) {
            double score = 0.0;
            for (bool correct : std::as_const(_answers))
                score += correct ? 1.0 : 0.0;
            const auto elapsed = _time->now() - _quizStartTime - _heldTotal;
            if (_onQuizComplete) {
                const QuizCompleteCallback callback = _onQuizComplete;
                callback(_quiz, score, elapsed);
            }
            return; // the run ends: no further tick
        }
    } catch (const std::exception &e) {
        qWarning("QuizEngine: a callback failed, the run ends: %s", e.what());
        return;
    } catch (...) {
        qWarning("QuizEngine: a callback failed, the run ends");
        return;
    }
    if (!alive.expired())
        scheduleTick();
}

void QuizEngine::scheduleTick()
{
    _pendingTick = _time->callLater(tickPause, [this] {
        _pendingTick = 0;
        if (_isRunning)
            tick();
    });
}

std::optional<qint64> QuizEngine::nextQuestionPosition(const Quiz &quiz, qint64 index)
{
    const qint64 count = quiz.questions.size();
    if (_servedIndexes.size() >= count)
        return std::nullopt;
    if (!quiz.shuffleQuestions)
        return index < count ? std::optional<qint64>(index) : std::nullopt;

    // Uniform over the positions not served yet: the same draw as redrawing on a repeat, without
    // the unbounded loop.
    std::uniform_int_distribution<qint64> draw(0, count - _servedIndexes.size() - 1);
    qint64 skip = draw(_random);
    for (qint64 position = 0; position < count; ++position) {
        if (_servedIndexes.contains(position))
            continue;
        if (skip-- == 0) {
            _servedIndexes.append(position);
            return position;
        }
    }
    return std::nullopt; // not reached: fewer served than count leaves a free position
}

std::optional<std::chrono::seconds> QuizEngine::limitOf(const Question &question) const
{
    if (!_timeMultiplier)
        return std::nullopt;
    // A limit of zero or less would end the question before anyone saw it.
    return std::chrono::seconds(std::clamp<qint64>(question.duration, 1, maxDurationSeconds) *
                                *_timeMultiplier);
}
