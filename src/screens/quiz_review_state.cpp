#include "screens/quiz_review_state.h"

#include "data/asset_bundle.h"
#include "data/quiz_store.h"
#include "data/shown_text.h"
#include "screens/answer_words.h"

#include <QVariant>

#include <algorithm>
#include <exception>

namespace {

QString secondsOf(qint64 milliseconds)
{
    const double seconds = double(milliseconds) / 1000.0;
    return QStringLiteral("%1 seconds").arg(seconds, 0, 'f', 1);
}

// The question as it was asked, when the quiz file still holds it unchanged.
const Question *askedQuestion(const QuestionAnswer &answer, const std::optional<Quiz> &quiz)
{
    if (!quiz || answer.position < 0 || answer.position >= quiz->questions.size())
        return nullptr;
    const Question &question = quiz->questions.at(answer.position);
    if (QuestionAnswer::checkOf(question) != answer.check)
        return nullptr;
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
    return inRange(answer.chosen) && inRange(answer.correct) ? &question : nullptr;
}

QString noAnswerText(QuestionAnswer::End end)
{
    return end == QuestionAnswer::End::Skipped ? QStringLiteral("No answer (skipped)")
                                               : QStringLiteral("No answer (time ran out)");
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

QString QuizReviewScreenState::titleText() const
{
    return _attempt.entry.quizTitle.isEmpty() ? QStringLiteral("Question")
                                              : ShownText::capped(_attempt.entry.quizTitle);
}

QString QuizReviewScreenState::scoreText() const
{
    return QStringLiteral("Score: ") + _attempt.entry.score;
}

QString QuizReviewScreenState::practiseLabel() const
{
    const int count = practiceCount();
    return count == 1 ? QStringLiteral("Practise the missed question")
                      : QStringLiteral("Practise the %1 missed questions").arg(count);
}

void QuizReviewScreenState::start()
{
    const QuizHistory &entry = _attempt.entry;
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
        _notice = QStringLiteral("Answers were not kept for this attempt.");
    } else {
        _rows = rowsOf(*answers, quiz);
        if (!quiz)
            _notice = QStringLiteral("This quiz is no longer in the quiz file, so its questions "
                                     "cannot be shown.");
        else
            _practice = practiceQuizOf(*answers, *quiz);
    }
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
        row.right = answer.right();
        row.answered = answer.chosen >= 0;
        row.markText = AnswerWords::mark(row.right, row.answered);
        row.secondsText = secondsOf(answer.milliseconds);
        const QString rightness = row.right ? QStringLiteral("right") : QStringLiteral("wrong");

        if (const Question *question = askedQuestion(answer, quiz)) {
            row.questionText = ShownText::capped(question->text);
            row.imageUrl = AssetBundle::url(question->picture);
            const QList<qint64> chosenOptions = answer.multiple ? answer.chosenOptions
                                                : row.answered  ? QList<qint64>{answer.chosen}
                                                                : QList<qint64>();
            row.correctText = AnswerWords::correctAnswer(*question, answer.correct);
            // Every explanation the question has, under it: the review is where it is read.
            QList<qint64> everyOption;
            for (qint64 position = 0; position < question->options.size(); ++position)
                everyOption.append(position);
            row.explanations = AnswerWords::explanations(*question, everyOption);
            for (qint64 position : chosenOptions) {
                if (const QString &picture = question->options.at(position).imagePath;
                    !picture.isEmpty())
                    row.answerPictures.append(AssetBundle::url(picture).toString());
            }
            const QString correctPart = AnswerWords::correctClause(*question, answer.correct);
            if (row.answered) {
                row.answerText = AnswerWords::yourAnswer(*question, chosenOptions);
                const QString chosen = answer.multiple
                                           ? AnswerWords::letters(chosenOptions)
                                           : AnswerWords::option(*question, answer.chosen);
                row.accessibleName = QStringLiteral("Question %1, %2: your answer %3 was %4; %5.")
                                         .arg(row.number)
                                         .arg(row.questionText, chosen, rightness, correctPart);
            } else {
                row.answerText = noAnswerText(answer.end);
                row.accessibleName = QStringLiteral("Question %1, %2: no answer, %3; %4.")
                                         .arg(row.number)
                                         .arg(row.questionText,
                                              answer.end == QuestionAnswer::End::Skipped
                                                  ? QStringLiteral("skipped")
                                                  : QStringLiteral("the time ran out"),
                                              correctPart);
            }
        } else {
            // The quiz file no longer asks this question as it was asked: today's texts would
            // misreport the answer, so only its outcome is told.
            row.questionText =
                quiz ? QStringLiteral("This question has changed in the quiz file since the "
                                      "attempt.")
                     : QStringLiteral("This quiz is no longer in the quiz file.");
            row.answerText = row.answered ? QStringLiteral("Your answer was ") + rightness + '.'
                                          : noAnswerText(answer.end);
            row.accessibleName = QStringLiteral("Question %1: %2 %3")
                                     .arg(row.number)
                                     .arg(row.questionText, row.answerText);
            if (!row.accessibleName.endsWith(QLatin1Char('.')))
                row.accessibleName += QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows;
}

Quiz QuizReviewScreenState::practiceQuizOf(const AttemptAnswers &answers, const Quiz &quiz)
{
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
