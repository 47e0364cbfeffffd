#include "screens/quiz_screen_state.h"

#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "data/duration_text.h"
#include "data/error_text.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/shown_text.h"
#include "services/quiz_engine.h"

#include <QAccessible>
#include <QFuture>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>

namespace {

QuizTimeSource *timeSourceForTesting = nullptr;
bool (*assistiveToolActive)() = &QAccessible::isActive;

// Shown in the picture's place while no question is shown.
constexpr auto placeholderImage = "/images/back2.png";

QString letterOf(int position)
{
    return QString(QChar(char16_t(65 + position)));
}

} // namespace

QuizScreenState::QuizScreenState(QObject *parent)
    : PageState(parent),
      _ownTime(timeSourceForTesting ? nullptr : std::make_unique<SteadyTimeSource>()),
      _time(timeSourceForTesting ? timeSourceForTesting : _ownTime.get()),
      _countdown(_time, [this] { countdownSecond(); })
{
    connect(this, &PageState::onTopChanged, this, &QuizScreenState::showResultWhenOnTop);
}

QuizScreenState::~QuizScreenState()
{
    _countdown.stop();
    if (_engine)
        _engine->stop();
}

void QuizScreenState::setTimeSourceForTesting(QuizTimeSource *time)
{
    timeSourceForTesting = time;
}

void QuizScreenState::setAssistiveToolCheckForTesting(bool (*active)())
{
    assistiveToolActive = active ? active : &QAccessible::isActive;
}

void QuizScreenState::setQuiz(const Quiz &quiz)
{
    if (started()) {
        qWarning("QuizScreenState: the quiz cannot change once the screen has started");
        return;
    }
    if (_quiz == quiz)
        return;
    _quiz = quiz;
    emit quizChanged();
    emit titleChanged();
}

void QuizScreenState::setPractice(bool practice)
{
    if (started() || _practice == practice)
        return;
    _practice = practice;
    emit practiceChanged();
}

void QuizScreenState::setReview(const ReviewRound &review)
{
    if (started()) {
        qWarning("QuizScreenState: the round of review cannot change once the screen has started");
        return;
    }
    if (_review == review)
        return;
    _review = review;
    emit reviewChanged();
    emit titleChanged();
}

void QuizScreenState::start()
{
    _engine = std::make_unique<QuizEngine>(
        _quiz, [this](const Question &question) { onNextQuestion(question); },
        [this](const Quiz &quiz, double score, std::chrono::microseconds elapsed) {
            onQuizComplete(quiz, score, elapsed);
        },
        [this](const Quiz &quiz) { onStop(quiz); }, _time);
    // The learner's time per question and announcement; a change applies from the next
    // question on.
    AppSettings *settings = AppSettings::instance();
    const auto takeSettings = [this, settings] {
        _engine->setTimeMultiplier(settings->timeMultiplier());
        _engine->setAnnounceLastSeconds(settings->announceLastSeconds());
    };
    takeSettings();
    connect(settings, &AppSettings::questionTimeChanged, this, takeSettings);
    connect(settings, &AppSettings::announceLastSecondsChanged, this, takeSettings);
    _engine->setLastSecondsCallback([this] { lastSecondsLeft(); });
    // Taken once per round: a round does not change its ways halfway.
    if (settings->showsAnswerAfterEachQuestion(_practice || reviewing()))
        _engine->setHoldAfterEachQuestion([this](qint64 position) { onQuestionEnded(position); });
    // Serves the first question (or completes a quiz without questions) before returning.
    _engine->start();
}

QString QuizScreenState::title() const
{
    if (reviewing()) {
        const qint64 at = std::max<qint64>(_currentQuestionPosition, 0);
        return ShownText::capped(_review.questions.value(at).quizTitle);
    }
    return ShownText::capped(_quiz.title);
}

QString QuizScreenState::questionText() const
{
    return _currentQuestion ? ShownText::capped(_currentQuestion->text) : QString();
}

QUrl QuizScreenState::imageUrl() const
{
    return AssetBundle::url(_currentQuestion ? _currentQuestion->picture
                                             : QString::fromLatin1(placeholderImage));
}

QStringList QuizScreenState::optionTexts() const
{
    QStringList texts;
    if (_currentQuestion) {
        for (const Option &option : _currentQuestion->options)
            texts.append(ShownText::capped(option.text));
    }
    return texts;
}

QList<QUrl> QuizScreenState::optionImageUrls() const
{
    QList<QUrl> urls;
    if (_currentQuestion) {
        for (const Option &option : _currentQuestion->options)
            urls.append(option.imagePath.isEmpty() ? QUrl() : AssetBundle::url(option.imagePath));
    }
    return urls;
}

QStringList QuizScreenState::optionImageUrlTexts() const
{
    QStringList texts;
    for (const QUrl &url : optionImageUrls())
        texts.append(url.toString());
    return texts;
}

QStringList QuizScreenState::upcomingImageUrls() const
{
    // In stored order the next question is the one after this; a shuffled quiz draws it.
    const qint64 next = _currentQuestionPosition + 1;
    if (!_currentQuestion || _quiz.shuffleQuestions || next >= _quiz.questions.size())
        return {};
    QStringList urls;
    for (const Option &option : _quiz.questions.at(next).options) {
        if (!option.imagePath.isEmpty())
            urls.append(AssetBundle::url(option.imagePath).toString());
    }
    return urls;
}

bool QuizScreenState::multipleAnswers() const
{
    return _currentQuestion && _currentQuestion->multipleAnswers;
}

QList<int> QuizScreenState::selectedOptions() const
{
    QList<int> positions;
    for (auto it = _optionSelections.cbegin(); it != _optionSelections.cend(); ++it) {
        if (it->isSelected)
            positions.append(it.key());
    }
    return positions;
}

QList<bool> QuizScreenState::optionTicked() const
{
    QList<bool> ticked;
    for (const OptionSelection &selection : _optionSelections)
        ticked.append(selection.isSelected);
    return ticked;
}

int QuizScreenState::selectedOption() const
{
    for (auto it = _optionSelections.cbegin(); it != _optionSelections.cend(); ++it) {
        if (it->isSelected)
            return it.key();
    }
    return -1;
}

int QuizScreenState::questionNumber() const
{
    if (!_currentQuestion || !_engine)
        return 0;
    return int(_engine->questionIndex());
}

int QuizScreenState::totalTime() const
{
    // The countdown bar needs at least one second.
    if (!_currentQuestion || !_limitSeconds)
        return 1;
    return int(std::clamp<qint64>(*_limitSeconds, 1, INT_MAX));
}

int QuizScreenState::shownSeconds() const
{
    return int(std::clamp<qint64>(_remainingSeconds, INT_MIN, INT_MAX));
}

namespace {
// The longest count the words under the bar give; past it they say "99999+".
constexpr qint64 longestShown = 99999;
} // namespace

int QuizScreenState::countShown() const
{
    // The count keeps to a field of six characters whatever the data says: a count below -1
    // (a negative duration) shows -1, and one past the longest shown stops there.
    return int(std::clamp<qint64>(_remainingSeconds, -1, longestShown));
}

bool QuizScreenState::countPastShown() const
{
    return _remainingSeconds > longestShown;
}

void QuizScreenState::selectOption(int position)
{
    if (!_currentQuestion || !_optionSelections.contains(position) || _answerShown)
        return;
    if (_currentQuestion->multipleAnswers) {
        if (_engine)
            _engine->toggleOption(_currentQuestionPosition, position);
        _recorder.toggled(position);
        _optionSelections[position].isSelected = !_optionSelections[position].isSelected;
        emit selectionChanged();
        return;
    }
    // The choice is noted before the engine hears of it: with the answer shown after each
    // question, the engine ends the question from within updateAnswer.
    _recorder.chose(position);
    if (selectedOption() != position) {
        for (OptionSelection &selection : _optionSelections)
            selection.isSelected = false;
        _optionSelections[position].isSelected = true;
        emit selectionChanged();
    }
    if (_engine)
        _engine->updateAnswer(_currentQuestionPosition, position);
}

void QuizScreenState::next()
{
    if (_answerShown) {
        continueAfterAnswer();
        return;
    }
    _recorder.nextAsked();
    _nextAsked = true;
    if (_engine)
        _engine->next();
}

bool QuizScreenState::hasAnswers() const
{
    if (selectedOption() >= 0)
        return true;
    const QList<QuestionAnswer> &asked = _recorder.answers().questions;
    return std::any_of(asked.cbegin(), asked.cend(), [](const QuestionAnswer &answer) {
        return answer.end == QuestionAnswer::End::Answered;
    });
}

void QuizScreenState::requestLeave()
{
    if (!hasAnswers()) {
        goBack();
        return;
    }
    if (!_leaveAsked) {
        _leaveAsked = true;
        emit leaveAskedChanged();
    }
}

void QuizScreenState::leave()
{
    keepPlaying();
    goBack();
}

void QuizScreenState::keepPlaying()
{
    if (_leaveAsked) {
        _leaveAsked = false;
        emit leaveAskedChanged();
    }
}

void QuizScreenState::continueAfterAnswer()
{
    if (!_answerShown)
        return;
    _answerShown = false;
    emit answerShownChanged();
    if (_engine)
        _engine->resume();
}

void QuizScreenState::onQuestionEnded(qint64 position)
{
    if (!_currentQuestion || position != _currentQuestionPosition)
        return;
    _countdown.stop();
    _recorder.questionEnded(_time->now());
    const Question &question = *_currentQuestion;
    QList<qint64> chosen;
    for (int option : selectedOptions())
        chosen.append(option);
    const bool answered = !chosen.isEmpty();
    const qint64 single = chosen.value(0, -1);
    _answerFacts =
        AnswerFacts::of(question, chosen, QuestionAnswer::correctOf(question, single), chosen);
    _answerFacts.right = question.multipleAnswers
                             ? answered && chosen == QuestionAnswer::correctOptionsOf(question)
                             : answered && question.options.at(single).isCorrect;
    _answerFacts.skipped = !answered && _nextAsked;
    _answerShown = true;
    emit answerShownChanged();
}

void QuizScreenState::leaving()
{
    // The attempt ends without a result; a result already pending is not shown.
    _result.reset();
    if (_engine)
        _engine->stop();
    _countdown.stop();
    emit remainingSecondsChanged();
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
        if (!_optionSelections.contains(position) || _answerShown)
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
    default:
        return false;
    }
}

void QuizScreenState::onNextQuestion(const Question &question)
{
    if (_countdown.isRunning()) {
        _remainingSeconds = 0;
        _countdown.stop();
    }

    _currentQuestion = question;
    _nextAsked = false;
    _currentQuestionPosition = _engine ? _engine->currentQuestionIndex() : -1;
    // The question's duration times the factor the engine served it with, or no limit.
    const std::optional<int> factor = _engine ? _engine->questionTimeMultiplier() : 1;
    _timeLimited = factor.has_value();
    _limitSeconds.reset();
    if (factor) {
        // Far beyond any real duration; keeps the product in range.
        constexpr qint64 longest = qint64(1) << 40;
        _limitSeconds = *factor == 1 ? question.duration
                                     : std::clamp(question.duration, -longest, longest) * *factor;
    }
    // Without a limit there is nothing to count down.
    _remainingSeconds = _limitSeconds.value_or(0);
    setAnnouncedSeconds(0);
    std::optional<std::chrono::milliseconds> limit;
    if (_limitSeconds) {
        // The longest limit a millisecond count holds; far beyond any real one.
        constexpr qint64 longest = std::numeric_limits<qint64>::max() / 1000;
        limit = std::chrono::milliseconds(std::clamp<qint64>(*_limitSeconds, 0, longest) * 1000);
    }
    _recorder.served(question, _currentQuestionPosition, _time->now(), limit);
    _optionSelections.clear();
    for (int position = 0; position < question.options.size(); ++position)
        _optionSelections.insert(position, OptionSelection(false, letterOf(position)));

    emit questionChanged();
    emit selectionChanged();
    emit remainingSecondsChanged();
    if (reviewing())
        emit titleChanged();

    if (_timeLimited)
        _countdown.start();
}

void QuizScreenState::onQuizComplete(const Quiz &quiz, double score,
                                     std::chrono::microseconds elapsedTime)
{
    if (!gone())
        setRemainingSeconds(0);
    _countdown.stop();
    _recorder.finish(_time->now());

    // The save starts at once: the application waits for queued saves before it exits, so
    // an ended attempt is stored however the window closes.
    const auto [date, micros] = QuizHistory::now();
    const QuizHistory entry(
        quiz.id, quiz.title, quiz.categoryId, scoreText(score, quiz.questions.size()),
        DurationText::format(elapsedTime), date, QStringLiteral("Complete"), micros);
    if (reviewing()) {
        // Nothing for the history either: each answer goes to the quiz its question came
        // from, all in one go. The result does not wait for them.
        store()->saveReviewAnswers(reviewAnswers(entry));
        QuizResult result(quiz, score);
        result.review = true;
        completed(result, CompletionStep::Saved);
        return;
    }
    if (_practice) {
        // Not an attempt at the whole quiz: the history keeps whole quizzes only, the
        // learning records every answer. The result does not wait for them.
        store()->saveRoundAnswers({entry, AnswerRound::Practice, _recorder.answers()});
        completed(QuizResult(quiz, score, true), CompletionStep::Saved);
        return;
    }
    setCompletionStep(CompletionStep::Saving);
    const QuizResult result(quiz, score);
    whileAlive(
        store()->saveQuizHistory(entry, _recorder.answers()),
        [this, result] { completed(result, CompletionStep::Saved); },
        [this, result](const std::exception_ptr &error) {
            // The learner still sees the result, and is told that it was not kept and why.
            warnFailed("saving the attempt", error);
            QuizResult unsaved = result;
            unsaved.notSavedReason = errorText(error);
            completed(unsaved, CompletionStep::Failed);
        });
}

QList<RoundAnswers> QuizScreenState::reviewAnswers(const QuizHistory &ended) const
{
    QList<RoundAnswers> rounds;
    for (const QuestionAnswer &given : _recorder.answers().questions) {
        if (given.position < 0 || given.position >= _review.questions.size())
            continue;
        const ReviewQuestion &asked = _review.questions.at(given.position);
        auto round = std::find_if(rounds.begin(), rounds.end(), [&](const RoundAnswers &r) {
            return r.entry.quizId == asked.quizId && r.entry.categoryId == asked.categoryId;
        });
        if (round == rounds.end()) {
            QuizHistory entry = ended;
            entry.quizId = asked.quizId;
            entry.categoryId = asked.categoryId;
            entry.quizTitle = asked.quizTitle;
            rounds.append({entry, AnswerRound::Review, {}});
            round = rounds.end() - 1;
        }
        QuestionAnswer answer = given;
        answer.position = asked.position; // in its own quiz
        round->answers.questions.append(answer);
    }
    // Each round's score, of its own questions.
    for (RoundAnswers &round : rounds)
        round.entry.score =
            scoreText(double(round.answers.rightCount()), round.answers.questions.size());
    return rounds;
}

void QuizScreenState::completed(const QuizResult &result, CompletionStep step)
{
    setCompletionStep(step);
    if (gone())
        return;
    _result = result;
    showResultWhenOnTop();
}

void QuizScreenState::showResultWhenOnTop()
{
    if (!_result || !onTop())
        return;
    // A store operation that is already done continues at once, which can be inside the
    // navigation stack's own push of this screen (a quiz without questions), and a page
    // uncovered by a pop is on top while that pop still runs; the stack takes the
    // replacement once it is done with either.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_result && onTop())
                replaceSelf(QStringLiteral("/quizResult"), QVariant::fromValue(*_result));
        },
        Qt::QueuedConnection);
}

void QuizScreenState::onStop(const Quiz &)
{
    _remainingSeconds = 0;
    _countdown.stop();
}

void QuizScreenState::countdownSecond()
{
    try {
        if (_remainingSeconds < 0 || gone())
            return;
        setRemainingSeconds(_remainingSeconds - 1);
    } catch (const std::exception &error) {
        _countdown.stop();
        qWarning("Quiz screen: the countdown stopped: %s", error.what());
    } catch (...) {
        _countdown.stop();
        qWarning("Quiz screen: the countdown stopped");
    }
}

void QuizScreenState::lastSecondsLeft()
{
    // Only a screen reader hears it; with none running there is nobody to tell.
    if (!assistiveToolActive() || gone())
        return;
    setAnnouncedSeconds(int(QuizEngine::lastSeconds.count()));
}

void QuizScreenState::setAnnouncedSeconds(int seconds)
{
    if (_announcedSeconds == seconds)
        return;
    _announcedSeconds = seconds;
    emit announcementChanged();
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
