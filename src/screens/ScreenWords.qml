pragma Singleton

import QtQml
import Brainhop

// The words the screens make of the numbers and records their states hand over: how a question
// was answered (an answerFacts), on the quiz screen and in the review; a quiz's badge; the
// progress screen's figures and charts. One object for them all: a second singleton of this
// module that imports the module would make the two load each other.
QtObject {
    // A quiz's badge: its count of questions and "سؤال", the count in the digits of the
    // language (Arabic-Indic as shipped: 30 gives "٣٠ سؤال").
    function badge(count: int): string {
        const digits = qsTr("٠١٢٣٤٥٦٧٨٩", "the ten digits a badge writes its count in, 0 to 9")
        const written = String(count).replace(/[0-9]/g, digit => digits.charAt(Number(digit)))
        return qsTr("%1 سؤال", "a badge: the count of questions of a quiz", count).arg(written)
    }

    // A category by its name, or by its number where the category file does not name it.
    function categoryName(name: string, number: string): string {
        return name !== "" ? name : qsTr("Category %1").arg(number)
    }

    // What the progress screen says above its cards: that nothing was played yet, or how many
    // entries of the history are left out; empty otherwise.
    function progressNotice(loaded: bool, played: int, unreadable: int): string {
        if (!loaded)
            return ""
        if (played === 0 && unreadable === 0)
            return qsTr("No quiz played yet.")
        if (unreadable === 1)
            return qsTr("1 entry of the history has a score in another form and is left out.")
        if (unreadable > 0)
            return qsTr("%n entries of the history have a score in another form and are left out.",
                        "", unreadable)
        return ""
    }

    // "1 attempt", "3 attempts"
    function attempts(count: int): string {
        return count === 1 ? qsTr("1 attempt") : qsTr("%n attempts", "", count)
    }

    // A quiz's figures: "3 attempts · best 100% · last 25%", the shares already written.
    function quizFigures(count: int, best: string, last: string): string {
        return Words.fill(qsTr("%1 · best %2 · last %3"), [attempts(count), best, last])
    }

    // A category's totals (a categoryFigures): "4 attempts of 2 quizzes · 10 of 15 right
    // (66.7%) · 00:04:45".
    function categoryFigures(figures: categoryFigures): string {
        const quizzes = figures.quizzes === 1 ? qsTr("1 quiz")
                                              : qsTr("%n quizzes", "", figures.quizzes)
        return Words.fill(qsTr("%1 of %2 · %3 of %4 right (%5) · %6"),
                          [attempts(figures.attempts), quizzes, figures.correct, figures.questions,
                           figures.share, figures.time])
    }

    // A chart's pass mark (a progressChart): "pass 80%"; empty while it is not known.
    function chartPass(chart: progressChart): string {
        return chart.passShown ? qsTr("pass %1%").arg(chart.passPercent) : ""
    }

    // Beside a single attempt's point, its score and day: "75% on 2025-01-06"; empty otherwise.
    function chartPoint(chart: progressChart): string {
        return chart.scores.length === 1 ? Words.fill(qsTr("%1 on %2"), [chart.scores[0], chart.firstDay])
                                         : ""
    }

    // The chart in words, for a screen reader: how many attempts from when to when, the scores
    // in order (the first, lowest, highest and last ones when there are many), and the pass
    // mark when it is known.
    function chartSpoken(chart: progressChart): string {
        if (chart.scores.length === 0)
            return ""
        let said = chart.attempts === 1
                ? Words.fill(qsTr("Score over time: 1 attempt on %1"), [chart.firstDay])
                : Words.fill(qsTr("Score over time: %n attempts from %1 to %2", "", chart.attempts),
                             [chart.firstDay, chart.lastDay])
        if (chart.outlined)
            said += Words.fill(qsTr(", first %1, lowest %2, highest %3, last %4."),
                               [chart.scores[0], chart.lowestScore, chart.highestScore,
                                chart.scores[chart.scores.length - 1]])
        else
            said += Words.fill(qsTr(", scoring in order %1."), [Words.list(chart.scores)])
        if (chart.passShown)
            said += qsTr(" The pass mark is %1%.").arg(chart.passPercent)
        return said
    }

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

    // A file's size as the "Open…" dialog gives it: `sized` in the units people read ("12.3
    // kB"), or where it is empty the `bytes` below 1000: "1 byte", "999 bytes".
    function fileSize(sized: string, bytes: int): string {
        if (sized !== "")
            return sized
        return bytes === 1 ? qsTr("1 byte") : qsTr("%n bytes", "", bytes)
    }

    // The line under an entry's name: "Folder", or its size and when it changed.
    function fileDetail(isFolder: bool, size: string, changed: string): string {
        return isFolder ? qsTr("Folder") : Words.fill("%1  ·  %2", [size, changed])
    }

    // An entry in one sentence for a screen reader.
    function fileSpoken(name: string, isFolder: bool, size: string, changed: string): string {
        return isFolder ? Words.fill(qsTr("%1, folder"), [name])
                        : Words.fill(qsTr("%1, %2, changed %3"), [name, size, changed])
    }
}
