#pragma once

#include "data/attempt_answers.h"
#include "data/question.h"

#include <chrono>
#include <optional>

// Notes how each question of one attempt ends, in the order asked: the option chosen last, or
// none because the time ran out or because "Next" was pressed, and the time it was shown.
// Fed by the quiz screen as the engine serves questions and the person answers.
class AnswerRecorder {
public:
    // `question`, at `position` in the quiz's questions, is shown from `now` on with `limit`
    // (none: no time limit); the question shown before it ends here.
    void served(const Question &question, qint64 position, std::chrono::microseconds now,
                std::optional<std::chrono::milliseconds> limit);
    // The option at `option` of the question shown is chosen (again).
    void chose(qint64 option);
    // The option at `option` of the multiple-answer question shown is ticked or unticked.
    void toggled(qint64 option);
    // "Next" was asked for while the question is shown.
    void nextAsked();
    // The question shown has ended at `now` (its answer is being shown before the next one).
    void questionEnded(std::chrono::microseconds now);
    // The attempt is over at `now`: the question shown ends. Later calls change nothing.
    void finish(std::chrono::microseconds now);

    // What has ended so far, in the order asked.
    const AttemptAnswers &answers() const { return _answers; }

private:
    void endShown(std::chrono::microseconds now);

    struct Shown {
        Question question;
        qint64 position = -1;
        std::chrono::microseconds since{};
        std::optional<std::chrono::milliseconds> limit;
        qint64 chosen = -1;
        QList<qint64> ticked; // sorted
        bool nextAsked = false;
    };
    std::optional<Shown> _shown;
    AttemptAnswers _answers;
    bool _finished = false;
};
