/*
 * Matches a past attempt's stored answers against the quiz as it is now, giving review rows and a
 * quiz of the missed questions. start() begins two separate lookups; their callbacks fill _answers
 * and _quiz and call showWhenBothArrived(), which waits for both, in either order. rowsOf() and
 * practiceQuizOf() both go through askedQuestion(), so a question is offered for practice by the
 * same test that lets its texts be shown.
 */
#include "screens/quiz_review_screen_state.h"

#include "data/asset_bundle.h"
#include "data/quiz_store.h"
#include "data/shown_text.h"

#include <QVariant>

#include <algorithm>
#include <exception>

namespace {

// The question as it was asked, when the quiz file still holds it unchanged.
const Question *askedQuestion(const QuestionAnswer &answer, const std::optional<Quiz> &quiz)
{
    if (!quiz || answer.position < 0 || answer.position >= quiz->questions.size())
        return nullptr;
    const Question &question = quiz->questions.at(answer.position);
    if (QuestionAnswer::checkOf(question) != answer.check)
        return nullptr;
    // Here -1 passes as "no option": with 4 options, -1 to 3 are accepted. The lists below name
    // real options, so allInRange refuses -1; an empty list passes.
    const auto inRange = [&](qint64 option) {
        return option >= -1 && option < question.options.size();
    };
    const auto allInRange = [&](const QList<qint64> &options) {
        return std::all_of(options.cbegin(), options.cend(),
                           [&](qint64 option) { return option >= 0 && inRange(option); });
    };
    if (answer.multiple != question.multipleAnswers || !allInRange(answer.chosenOptions) ||
        !allInRange(answer.correctOptions))
        return nullptr;
    // The pointer leads into the quiz's own question list, so it holds only while that quiz lives
    // and its list is unchanged.
    return inRange(answer.chosen) && inRange(answer.correct) ? &question : nullptr;
}

} // namespace

QuizReviewScreenState::QuizReviewScreenState(QObject *parent) : PageState(parent)
{}

void QuizReviewScreenState::setAttempt(const AttemptRef &attempt)
{
    if (started()) {
        qWarning("QuizReviewScreenState: the attempt cannot change once the screen has started");
        return;
    }
    if (_attempt == attempt)
        return;
    _attempt = attempt;
    emit attemptChanged();
}

QString QuizReviewScreenState::quizTitle() const
{
    return ShownText::capped(_attempt.entry.quizTitle);
}

void QuizReviewScreenState::start()
{
    const QuizHistory &entry = _attempt.entry;
    // Answers that were not kept arrive here as an empty optional and count as looked up. A failed
    // load leaves _answers unset, so the review stays unloaded.
    whileAlive(
        store()->loadAttemptAnswersAsync(entry),
        [this](const std::optional<AttemptAnswers> &answers) {
            _answers = answers;
            showWhenBothArrived();
        },
        [this](const std::exception_ptr &error) { showFailed("loading the answers", error); });
    whileAlive(
        store()->getQuizByIdAsync(entry.quizId, entry.categoryId),
        [this](const Quiz &quiz) {
            _quiz = std::optional<Quiz>(quiz);
            showWhenBothArrived();
        },
        [this](const std::exception_ptr &error) {
            warnFailed("finding the quiz", error);
            // Sets the outer optional around an empty inner one: looked up, not found. Resetting
            // _quiz itself would leave the review waiting for it.
            _quiz = std::optional<Quiz>();
            showWhenBothArrived();
        });
}

void QuizReviewScreenState::showWhenBothArrived()
{
    if (!_answers || !_quiz)
        return;
    const std::optional<AttemptAnswers> &answers = *_answers;
    const std::optional<Quiz> &quiz = *_quiz;
    if (!answers) {
        _notice = Notice::AnswersNotKept;
    } else {
        _rows = rowsOf(*answers, quiz);
        if (!quiz)
            _notice = Notice::QuizGone;
        else
            _practice = practiceQuizOf(*answers, *quiz);
    }
    // One signal announces rows, loaded, notice and practiceCount, so it comes after they are all
    // set; sent earlier, a view could read a half-filled state.
    _loaded = true;
    emit rowsChanged();
}

QList<ReviewRow> QuizReviewScreenState::rowsOf(const AttemptAnswers &answers,
                                               const std::optional<Quiz> &quiz)
{
    QList<ReviewRow> rows;
    rows.reserve(answers.questions.size());
    for (const QuestionAnswer &answer : answers.questions) {
        ReviewRow row;
        row.number = int(rows.size()) + 1;
        row.quizFound = quiz.has_value();
        row.seconds = double(answer.milliseconds) / 1000.0;
        if (const Question *question = askedQuestion(answer, quiz)) {
            row.asked = true;
            row.questionText = ShownText::capped(question->text);
            row.imageUrl = AssetBundle::url(question->picture);
            // Brings both kinds of question to one list: a single choice of 2 becomes {2}, a
            // choice of -1 an empty list.
            const QList<qint64> chosenOptions = answer.multiple      ? answer.chosenOptions
                                                : answer.chosen >= 0 ? QList<qint64>{answer.chosen}
                                                                     : QList<qint64>();
            // Every explanation the question has, under it: the review is where it is read.
            QList<qint64> everyOption;
            for (qint64 position = 0; position < question->options.size(); ++position)
                everyOption.append(position);
            row.facts = AnswerFacts::of(*question, chosenOptions, answer.correct, everyOption);
            // at() needs valid positions; askedQuestion() has already checked them against this
            // question's options.
            for (qint64 position : chosenOptions) {
                if (const QString &picture = question->options.at(position).imagePath;
                    !picture.isEmpty())
                    row.answerPictures.append(AssetBundle::url(picture).toString());
            }
        }
        // These follow the lookup because AnswerFacts::of() replaces the whole of facts. They are
        // set for a changed or missing question too, whose outcome is still told.
        row.facts.answered = answer.chosen >= 0;
        row.facts.right = answer.right();
        row.facts.skipped = answer.end == QuestionAnswer::End::Skipped;
        rows.append(row);
    }
    return rows;
}

Quiz QuizReviewScreenState::practiceQuizOf(const AttemptAnswers &answers, const Quiz &quiz)
{
    // Copying the quiz first keeps its other fields; then shuffling is switched off and the
    // questions are replaced.
    Quiz practice = quiz;
    practice.shuffleQuestions = false;
    practice.questions.clear();
    for (const QuestionAnswer &answer : answers.questions) {
        if (!answer.missed())
            continue;
        if (const Question *question = askedQuestion(answer, quiz))
            practice.questions.append(*question);
    }
    return practice;
}

void QuizReviewScreenState::practise()
{
    if (_practice.questions.isEmpty() || !onTop())
        return;
    navigator()->push(QStringLiteral("/practice"), QVariant::fromValue(_practice));
}
