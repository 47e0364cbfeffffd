#include "services/answer_recorder.h"

#include <algorithm>

void AnswerRecorder::served(const Question &question, qint64 position,
                            std::chrono::microseconds now,
                            std::optional<std::chrono::milliseconds> limit)
{
    if (_finished)
        return;
    endShown(now);
    _shown = Shown{question, position, now, limit, -1, {}, false};
}

void AnswerRecorder::chose(qint64 option)
{
    if (_finished || !_shown)
        return;
    _shown->chosen = option;
}

void AnswerRecorder::toggled(qint64 option)
{
    if (_finished || !_shown)
        return;
    QList<qint64> &ticked = _shown->ticked;
    if (const qsizetype at = ticked.indexOf(option); at >= 0)
        ticked.removeAt(at);
    else
        ticked.insert(std::lower_bound(ticked.begin(), ticked.end(), option), option);
}

void AnswerRecorder::nextAsked()
{
    if (_finished || !_shown)
        return;
    _shown->nextAsked = true;
}

void AnswerRecorder::questionEnded(std::chrono::microseconds now)
{
    if (!_finished)
        endShown(now);
}

void AnswerRecorder::finish(std::chrono::microseconds now)
{
    if (_finished)
        return;
    endShown(now);
    _finished = true;
}

void AnswerRecorder::endShown(std::chrono::microseconds now)
{
    if (!_shown)
        return;
    QuestionAnswer answer;
    answer.position = _shown->position;
    answer.check = QuestionAnswer::checkOf(_shown->question);
    answer.text = _shown->question.text;
    answer.multiple = _shown->question.multipleAnswers;
    if (answer.multiple) {
        answer.chosenOptions = _shown->ticked;
        answer.correctOptions = QuestionAnswer::correctOptionsOf(_shown->question);
        answer.chosen = answer.chosenOptions.value(0, -1);
        answer.correct = answer.correctOptions.value(0, -1);
    } else {
        answer.chosen = _shown->chosen;
        answer.correct = QuestionAnswer::correctOf(_shown->question, _shown->chosen);
    }
    answer.end = answer.chosen >= 0  ? QuestionAnswer::End::Answered
                 : _shown->nextAsked ? QuestionAnswer::End::Skipped
                                     : QuestionAnswer::End::TimedOut;
    answer.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - _shown->since).count();
    if (_shown->limit)
        answer.limitMilliseconds = _shown->limit->count();
    _answers.questions.append(answer);
    _shown.reset();
}
