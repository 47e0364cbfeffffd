/*
 * Joins a study report with the history, quiz titles and category names into rows that a view can
 * bind to. Each setter stores its part and runs update(), which does nothing until a report has
 * arrived, then rebuilds the hardest-question and exam rows and emits changed(); so the parts may
 * come in any order. The overall and per-quiz figures are converted from the stored report on each
 * call instead.
 */
#include "screens/study_progress.h"

#include "data/shown_text.h"

StudyFiguresRow StudyFiguresRow::of(const StudyFigures &figures)
{
    StudyFiguresRow row;
    row.known = figures.questions > 0;
    row.questions = figures.questions;
    row.dueToday = figures.dueToday;
    row.learned = figures.learned;
    row.reviews = figures.reviews;
    row.retentionPercent = figures.retentionPercent();
    return row;
}

StudyProgress::StudyProgress(QObject *parent) : QObject(parent)
{}

StudyFiguresRow StudyProgress::overall() const
{
    return StudyFiguresRow::of(_report.overall);
}

StudyFiguresRow StudyProgress::quizFigures(qint64 categoryId, qint64 quizId) const
{
    const auto found = _report.quizzes.constFind({categoryId, quizId});
    if (found == _report.quizzes.cend())
        return {};
    // The report has a quiz only where the records know questions of it.
    StudyFiguresRow row = StudyFiguresRow::of(*found);
    // of() goes by the question count alone, so an entry counting 0 questions would otherwise come
    // out as unknown.
    row.known = true;
    return row;
}

void StudyProgress::setDailyCap(int cap)
{
    if (_dailyCap == cap)
        return;
    _dailyCap = cap;
    update();
}

void StudyProgress::setReport(const StudyReport &report)
{
    _report = report;
    _hasReport = true;
    update();
}

void StudyProgress::setHistory(const QList<QuizHistory> &oldestFirst)
{
    _history = oldestFirst;
    update();
}

void StudyProgress::addQuizTitles(qint64 categoryId, const QList<Quiz> &quizzes)
{
    for (const Quiz &quiz : quizzes) {
        const std::pair key{categoryId, quiz.id};
        // The first title given for a quiz stays; a later call with the same pair of ids does not
        // replace it.
        if (!_quizTitles.contains(key))
            _quizTitles.insert(key, ShownText::capped(quiz.title));
    }
    update();
}

void StudyProgress::setCategoryNames(const QHash<qint64, QString> &names)
{
    _categoryNames = names;
    update();
}

std::optional<QuestionIdentity> StudyProgress::hardQuestion(int index) const
{
    if (index < 0 || index >= _report.hardest.size())
        return std::nullopt;
    return _report.hardest.at(index).question;
}

std::optional<AttemptRef> StudyProgress::reviewOf(int index, const QString &missedDate) const
{
    // value() gives an empty optional for an index out of range, negative ones included, so this
    // one test also covers a bad index.
    const std::optional<qsizetype> latest = _latestAttempts.value(index);
    if (!latest)
        return std::nullopt;
    const QuizHistory &quiz = _history.at(*latest);
    if (!missedDate.isEmpty()) {
        // Walks back from the latest attempt, itself included: with *latest at 4 the body sees 4,
        // 3, 2, 1, 0. Of several attempts on that date the newest is taken.
        for (qsizetype at = *latest + 1; at-- > 0;) {
            const QuizHistory &entry = _history.at(at);
            if (entry.quizId == quiz.quizId && entry.categoryId == quiz.categoryId &&
                entry.writtenDate() == missedDate)
                return AttemptRef{entry, at};
        }
    }
    return AttemptRef{quiz, *latest};
}

void StudyProgress::update()
{
    if (!_hasReport)
        return;
    _hardest.clear();
    _latestAttempts.clear();
    for (const MissedQuestion &missed : std::as_const(_report.hardest)) {
        const qint64 categoryId = missed.question.categoryId;
        const qint64 quizId = missed.question.quizId;
        std::optional<qsizetype> latest;
        // The history is oldest first, so the first match from the end is the latest attempt.
        for (qsizetype at = _history.size(); at-- > 0 && !latest;) {
            if (_history.at(at).quizId == quizId && _history.at(at).categoryId == categoryId)
                latest = at;
        }
        HardQuestionRow row;
        row.text = ShownText::capped(missed.text);
        row.quizTitle = _quizTitles.value({categoryId, quizId},
                                          latest ? ShownText::capped(_history.at(*latest).quizTitle)
                                                 : QString());
        row.misses = missed.misses;
        row.canOpen = latest.has_value();
        _hardest.append(row);
        // Appended even when empty, so that an index into _hardest fits _latestAttempts too.
        _latestAttempts.append(latest);
    }

    _exams.clear();
    for (const ExamReadiness &exam : std::as_const(_report.exams)) {
        ExamRow row;
        row.categoryId = exam.categoryId;
        const QString name = _categoryNames.value(exam.categoryId);
        row.categoryName = ShownText::capped(name);
        row.date = exam.date.toString(Qt::ISODate);
        row.percent = exam.percent();
        row.questions = exam.questions;
        row.ready = exam.ready;
        row.daysLeft = exam.daysLeft;
        row.perDayNeeded = exam.perDayNeeded;
        // A cap of 0 means none. With a cap of 20, needing 25 a day sets this, needing 20 does
        // not.
        row.capTooLow = _dailyCap > 0 && exam.perDayNeeded > _dailyCap;
        _exams.append(row);
    }
    ++_revision;
    emit changed();
}
