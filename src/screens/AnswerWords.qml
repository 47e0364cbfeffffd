pragma Singleton

import QtQml
import Brainhop

// The words that tell how one question was answered (an answerFacts), the same on the quiz
// screen after an answer and in the review.
QtObject {
    // "✓ Right", "✗ Wrong" or "– No answer": a mark and a word, so that colour is never all.
    function mark(facts: answerFacts): string {
        return facts.right ? qsTr("✓ Right")
                           : facts.answered ? qsTr("✗ Wrong") : qsTr("– No answer")
    }

    // Why there is no answer.
    function none(facts: answerFacts): string {
        return facts.skipped ? qsTr("No answer (skipped)") : qsTr("No answer (time ran out)")
    }

    // "Your answer: B. Paris", "Your answers: A, C", or why there is none.
    function given(facts: answerFacts): string {
        if (!facts.answered)
            return none(facts)
        return facts.multiple ? Words.fill(qsTr("Your answers: %1"), [Words.list(facts.chosenLetters)])
                              : Words.fill(qsTr("Your answer: %1"), [facts.chosen])
    }

    // "Correct answer: A. Rome", "Correct answers: A, B", or that the question has none.
    function correct(facts: answerFacts): string {
        if (facts.multiple) {
            if (facts.correctLetters.length === 0)
                return qsTr("This question has no correct option")
            return Words.fill(facts.correctLetters.length === 1 ? qsTr("Correct answer: %1")
                                                                : qsTr("Correct answers: %1"),
                              [Words.list(facts.correctLetters)])
        }
        return facts.correct === "" ? qsTr("This question has no correct option")
                                    : Words.fill(qsTr("Correct answer: %1"), [facts.correct])
    }

    // The same within a sentence: "the correct answer is A. Rome", "the correct answers are
    // A, B", "the question has no correct option".
    function correctClause(facts: answerFacts): string {
        if (facts.multiple && facts.correctLetters.length > 0)
            return Words.fill(facts.correctLetters.length === 1 ? qsTr("the correct answer is %1")
                                                                : qsTr("the correct answers are %1"),
                              [Words.list(facts.correctLetters)])
        if (facts.multiple || facts.correct === "")
            return qsTr("the question has no correct option")
        return Words.fill(qsTr("the correct answer is %1"), [facts.correct])
    }

    // The lines under the mark: the answer given, the correct one, the explanations.
    function lines(facts: answerFacts): list<string> {
        const all = [given(facts), correct(facts)]
        for (const explanation of facts.explanations)
            all.push(explanation)
        return all
    }

    // The explanations as one text, for a screen reader.
    function explained(facts: answerFacts): string {
        return Words.joined(facts.explanations, " ")
    }

    // All of it in one text of sentences, for a screen reader.
    function summary(facts: answerFacts): string {
        let said = Words.sentence(mark(facts))
        for (const line of lines(facts))
            said += " " + Words.sentence(line)
        return said
    }

    // A reviewed question (a reviewRow): its text, or why it is not shown.
    function reviewQuestion(row: reviewRow): string {
        if (row.asked)
            return row.questionText
        return row.quizFound ? qsTr("This question has changed in the quiz file since the attempt.")
                             : qsTr("This quiz is no longer in the quiz file.")
    }

    // The answer given, or only its outcome when the question is not shown.
    function reviewAnswer(row: reviewRow): string {
        if (row.asked || !row.facts.answered)
            return given(row.facts)
        return row.facts.right ? qsTr("Your answer was right.") : qsTr("Your answer was wrong.")
    }

    // The correct option; empty when the question is not shown.
    function reviewCorrect(row: reviewRow): string {
        return row.asked ? correct(row.facts) : ""
    }

    // "4.2 seconds"
    function reviewSeconds(row: reviewRow): string {
        return qsTr("%1 seconds").arg(row.seconds.toFixed(1))
    }

    // One sentence for a screen reader: the question, the answer or none, right or not, and
    // the correct option.
    function reviewName(row: reviewRow): string {
        const number = String(row.number)
        if (!row.asked)
            return Words.sentence(Words.fill(qsTr("Question %1: %2 %3"),
                                             [number, reviewQuestion(row), reviewAnswer(row)]))
        const clause = correctClause(row.facts)
        if (!row.facts.answered)
            return Words.fill(row.facts.skipped ? qsTr("Question %1, %2: no answer, skipped; %3.")
                                                : qsTr("Question %1, %2: no answer, the time ran out; %3."),
                              [number, row.questionText, clause])
        const chosen = row.facts.multiple ? Words.list(row.facts.chosenLetters) : row.facts.chosen
        return Words.fill(row.facts.right ? qsTr("Question %1, %2: your answer %3 was right; %4.")
                                          : qsTr("Question %1, %2: your answer %3 was wrong; %4."),
                          [number, row.questionText, chosen, clause])
    }

    // What a review cannot show (a QuizReviewScreenState.Notice), in a sentence; empty when
    // it shows everything.
    function reviewNotice(notice: int): string {
        switch (notice) {
        case QuizReviewScreenState.AnswersNotKept:
            return qsTr("Answers were not kept for this attempt.")
        case QuizReviewScreenState.QuizGone:
            return qsTr("This quiz is no longer in the quiz file, so its questions cannot be shown.")
        }
        return ""
    }

    // "Practise the 2 missed questions"
    function practise(count: int): string {
        return count === 1 ? qsTr("Practise the missed question")
                           : qsTr("Practise the %n missed questions", "", count)
    }
}
