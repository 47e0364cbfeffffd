#include "services/answer_recorder.h"

void AnswerRecorder::served(const Question &question, qint64 position,
                            std::chrono::microseconds now)
{
    if (_finished)
        return;
    endShown(now);
    _shown = Shown{question, position, now};
}

void AnswerRecorder::chose(qint64 option)
{
    if (_finished || !_shown)
        return;
    _shown->chosen = option;
}

void AnswerRecorder::nextAsked()
{
    if (_finished || !_shown)
        return;
    _shown->nextAsked = true;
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
    answer.chosen = _shown->chosen;
    answer.correct = QuestionAnswer::correctOf(_shown->question, _shown->chosen);
    answer.end = _shown->chosen >= 0 ? QuestionAnswer::End::Answered
                 : _shown->nextAsked ? QuestionAnswer::End::Skipped
                                     : QuestionAnswer::End::TimedOut;
    answer.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - _shown->since).count();
    _answers.questions.append(answer);
    _shown.reset();
}
