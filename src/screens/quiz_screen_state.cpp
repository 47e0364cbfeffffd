#include "screens/quiz_screen_state.h"

#include "common/asset_bundle.h"
#include "common/error_text.h"
#include "common/extensions.h"
#include "common/navigator.h"
#include "common/screen_continuation.h"
#include "models/dto/quiz_result.h"
#include "models/quiz_history.h"
#include "services/quiz_engine.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <exception>

namespace {

QuizTimeSource *timeSourceForTesting = nullptr;

// Shown in the picture's place while no question is shown.
constexpr auto placeholderImage = "/images/back2.png";

QString letterOf(int position)
{
    return QString(QChar(char16_t(65 + position)));
}

} // namespace

QuizScreenState::QuizScreenState(QObject *parent) : QObject(parent)
{
    if (timeSourceForTesting) {
        _time = timeSourceForTesting;
    } else {
        _ownTime = std::make_unique<SteadyTimeSource>();
        _time = _ownTime.get();
    }
}

QuizScreenState::~QuizScreenState()
{
    cancelCountdown();
    if (_engine)
        _engine->stop();
}

void QuizScreenState::setTimeSourceForTesting(QuizTimeSource *time)
{
    timeSourceForTesting = time;
}

void QuizScreenState::setQuiz(const Quiz &quiz)
{
    if (_started) {
        qWarning("QuizScreenState: the quiz cannot change once the screen has started");
        return;
    }
    if (_quiz == quiz)
        return;
    _quiz = quiz;
    emit quizChanged();
}

void QuizScreenState::componentComplete()
{
    _started = true;
    _engine = std::make_unique<QuizEngine>(
        _quiz, [this](const Question &question) { onNextQuestion(question); },
        [this](const Quiz &quiz, double score, std::chrono::microseconds elapsed) {
            onQuizComplete(quiz, score, elapsed);
        },
        [this](const Quiz &quiz) { onStop(quiz); }, _time);
    // Serves the first question (or completes a quiz without questions) before returning.
    _engine->start();
}

QString QuizScreenState::questionText() const
{
    return _currentQuestion ? _currentQuestion->text : QString();
}

QUrl QuizScreenState::imageUrl() const
{
    return AssetBundle::url(_currentQuestion ? _currentQuestion->test
                                             : QString::fromLatin1(placeholderImage));
}

QStringList QuizScreenState::optionTexts() const
{
    QStringList texts;
    if (_currentQuestion) {
        for (const Option &option : _currentQuestion->options)
            texts.append(option.text);
    }
    return texts;
}

QStringList QuizScreenState::optionLetters() const
{
    QStringList letters;
    for (const OptionSelection &selection : _optionSelections)
        letters.append(selection.optionLetter);
    return letters;
}

int QuizScreenState::selectedOption() const
{
    for (auto it = _optionSelections.cbegin(); it != _optionSelections.cend(); ++it) {
        if (it->isSelected)
            return it.key();
    }
    return -1;
}

int QuizScreenState::totalTime() const
{
    // The countdown bar needs at least one second.
    if (!_currentQuestion)
        return 1;
    return int(std::clamp<qint64>(_currentQuestion->duration, 1, INT_MAX));
}

int QuizScreenState::shownSeconds() const
{
    return int(std::clamp<qint64>(_remainingSeconds, INT_MIN, INT_MAX));
}

QString QuizScreenState::remainingText() const
{
    return QString::number(_remainingSeconds) + QStringLiteral(" Seconds");
}

void QuizScreenState::selectOption(int position)
{
    if (!_currentQuestion || !_optionSelections.contains(position))
        return;
    if (_engine)
        _engine->updateAnswer(_currentQuestionPosition, position);
    if (selectedOption() == position)
        return;
    for (OptionSelection &selection : _optionSelections)
        selection.isSelected = false;
    _optionSelections[position].isSelected = true;
    emit selectionChanged();
}

void QuizScreenState::next()
{
    if (_engine)
        _engine->next();
}

void QuizScreenState::cancel()
{
    // A second press while the screen is already leaving must not close the page below.
    if (_left)
        return;
    if (_engine)
        _engine->stop();
    cancelCountdown();
    emit remainingSecondsChanged();
    _left = true;
    Navigator::of(this)->pop();
}

bool QuizScreenState::handleKey(int key, int modifiers)
{
    // Shortcuts with Ctrl, Alt or Meta belong to someone else.
    const auto held = Qt::KeyboardModifiers(modifiers) & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::NoModifier)
        return false;

    int position = -1;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        position = key - Qt::Key_1;
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QString letter = letterOf(key - Qt::Key_A);
        for (auto it = _optionSelections.cbegin(); it != _optionSelections.cend(); ++it) {
            if (it->optionLetter == letter)
                position = it.key();
        }
    }
    if (position >= 0) {
        if (!_optionSelections.contains(position))
            return false;
        selectOption(position);
        return true;
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        next();
        return true;
    case Qt::Key_Escape:
        cancel();
        return true;
    default:
        return false;
    }
}

void QuizScreenState::onNextQuestion(const Question &question)
{
    if (_countdownTimer) {
        _remainingSeconds = 0;
        cancelCountdown();
    }

    _currentQuestion = question;
    _currentQuestionPosition = _engine ? _engine->currentQuestionIndex() : -1;
    _remainingSeconds = question.duration;
    _optionSelections.clear();
    for (int position = 0; position < question.options.size(); ++position)
        _optionSelections.insert(position, OptionSelection(false, letterOf(position)));

    emit questionChanged();
    emit selectionChanged();
    emit remainingSecondsChanged();

    startCountdown();
}

void QuizScreenState::onQuizComplete(const Quiz &quiz, double score,
                                     std::chrono::microseconds elapsedTime)
{
    if (isShown())
        setRemainingSeconds(0);
    cancelCountdown();
    if (!_completing) {
        _completing = true;
        emit completingChanged();
    }

    setCompletionStep(CompletionStep::FindingCategory);
    continueWhileAlive(
        this, _store.getCategoryAsync(quiz.categoryId),
        [this, quiz, score, elapsedTime](const Category &category) {
            saveAttempt(quiz, score, elapsedTime, category.id);
        },
        [this] { failCompletion("the quiz's category was not found"); });
}

void QuizScreenState::saveAttempt(const Quiz &quiz, double score,
                                  std::chrono::microseconds elapsedTime, qint64 categoryId)
{
    const auto [date, micros] = QuizHistory::now();
    const QuizHistory entry(quiz.id, quiz.title, categoryId,
                            scoreText(score, quiz.questions.size()), Format::format(elapsedTime),
                            date, QStringLiteral("Complete"), micros);

    setCompletionStep(CompletionStep::Saving);
    // The save runs to its end on the store's own thread whatever happens to the screen; only
    // what follows it depends on the screen.
    continueWhileAlive(
        this, _store.saveQuizHistory(entry),
        [this, quiz, score] { saved(QuizResult(quiz, score)); },
        [this] { failCompletion("the attempt was not saved"); });
}

void QuizScreenState::failCompletion(const char *what)
{
    qWarning("Quiz screen: %s: %s", what, qUtf8Printable(errorText(std::current_exception())));
    setCompletionStep(CompletionStep::Failed);
}

void QuizScreenState::saved(const QuizResult &result)
{
    setCompletionStep(CompletionStep::Saved);
    if (!isShown())
        return;
    _left = true;
    // A store operation that is already done continues at once, which can be inside the
    // navigation stack's own push of this screen (a quiz without questions); the stack takes
    // the replacement only once that push is over.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            Navigator::of(this)->replace(QStringLiteral("/quizResult"),
                                         QVariant::fromValue(result));
        },
        Qt::QueuedConnection);
}

void QuizScreenState::onStop(const Quiz &)
{
    _remainingSeconds = 0;
    cancelCountdown();
}

void QuizScreenState::startCountdown()
{
    _countdownStart = _time->now();
    _countdownFirings = 0;
    armCountdown();
}

void QuizScreenState::armCountdown()
{
    using namespace std::chrono;
    // A periodic one-second timer: each firing is due a whole number of seconds after the
    // start, and seconds that passed without a firing (a busy or suspended process) are
    // skipped rather than caught up.
    const auto elapsed = _time->now() - _countdownStart;
    _countdownFirings = std::max<qint64>(_countdownFirings, elapsed / seconds(1));
    const auto due = _countdownStart + seconds(_countdownFirings + 1);
    const auto wait = ceil<milliseconds>(std::max(due - _time->now(), microseconds(0)));
    _countdownTimer = _time->callLater(wait, [this] { countdownFired(); });
}

void QuizScreenState::countdownFired()
{
    _countdownTimer = 0;
    ++_countdownFirings;
    armCountdown();
    try {
        if (_remainingSeconds < 0 || !isShown())
            return;
        setRemainingSeconds(_remainingSeconds - 1);
    } catch (const std::exception &error) {
        cancelCountdown();
        qWarning("Quiz screen: the countdown stopped: %s", error.what());
    } catch (...) {
        cancelCountdown();
        qWarning("Quiz screen: the countdown stopped");
    }
}

void QuizScreenState::cancelCountdown()
{
    if (!_countdownTimer)
        return;
    _time->cancel(_countdownTimer);
    _countdownTimer = 0;
}

void QuizScreenState::setRemainingSeconds(qint64 seconds)
{
    if (_remainingSeconds == seconds)
        return;
    _remainingSeconds = seconds;
    emit remainingSecondsChanged();
}

void QuizScreenState::setCompletionStep(CompletionStep step)
{
    if (_completionStep == step)
        return;
    _completionStep = step;
    emit completionStepChanged(step);
}
