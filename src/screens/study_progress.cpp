#include "screens/study_progress.h"

#include "data/shown_text.h"
#include "screens/page_state.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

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

void StudyProgress::setRecords(const StudyRecords &records, qint64 nowMicros)
{
    _records = records;
    _nowMicros = nowMicros;
    _haveRecords = true;
    update();
}

void StudyProgress::setHistory(const QList<QuizHistory> &oldestFirst)
{
    _history = oldestFirst;
    update();
}

void StudyProgress::addQuizzes(qint64 categoryId, const QList<Quiz> &quizzes)
{
    for (const Quiz &quiz : quizzes) {
        const std::pair key{categoryId, quiz.id};
        if (!_quizTitles.contains(key))
            _quizTitles.insert(key, ShownText::capped(quiz.title));
    }
    // Hashing every question's text takes a while in a large bank.
    continueWhileAlive(
        this,
        QtConcurrent::run([categoryId, quizzes] { return QuizQuestions::of(categoryId, quizzes); }),
        [this](const QuizQuestions &questions) {
            _files.insert(questions.categoryId, questions);
            update();
        },
        [](const std::exception_ptr &) {});
}

void StudyProgress::setCategoryNames(const QHash<qint64, QString> &names)
{
    _categoryNames = names;
    update();
}

void StudyProgress::addUnreadableCategory(qint64 categoryId)
{
    _files.insert(categoryId, QuizQuestions::unreadableCategory(categoryId));
    update();
}

QSet<qint64> StudyProgress::categoriesNeeded() const
{
    QSet<qint64> needed;
    for (const QuestionMemory &memory : _records.memories)
        needed.insert(memory.question.categoryId);
    for (const MissedQuestion &missed : _records.missed)
        needed.insert(missed.question.categoryId);
    const QDate today = QDateTime::fromMSecsSinceEpoch(_nowMicros / 1000).date();
    for (const ExamDate &exam : _records.examDates) {
        if (exam.aheadOn(today))
            needed.insert(exam.categoryId);
    }
    return needed;
}

std::optional<AttemptRef> StudyProgress::reviewOf(int index) const
{
    return _reviews.value(index);
}

void StudyProgress::update()
{
    if (!_haveRecords)
        return;
    _report = StudyReport::of(_records, _files, _nowMicros);

    _hardest.clear();
    _reviews.clear();
    for (const MissedQuestion &missed : std::as_const(_report.hardest)) {
        const qint64 categoryId = missed.question.categoryId;
        const qint64 quizId = missed.question.quizId;
        // The latest whole quiz it was missed in, or the quiz's latest attempt.
        std::optional<AttemptRef> review;
        std::optional<AttemptRef> latest;
        for (qsizetype at = _history.size(); at-- > 0;) {
            const QuizHistory &entry = _history.at(at);
            if (entry.quizId != quizId || entry.categoryId != categoryId)
                continue;
            if (!latest)
                latest = AttemptRef{entry, at};
            if (missed.lastMissedQuizDate.isEmpty())
                break;
            if (entry.writtenDate() == missed.lastMissedQuizDate) {
                review = AttemptRef{entry, at};
                break;
            }
        }
        if (!review)
            review = latest;
        HardQuestionRow row;
        row.text = ShownText::capped(missed.text);
        row.quizTitle = _quizTitles.value(
            {categoryId, quizId}, latest ? ShownText::capped(latest->entry.quizTitle) : QString());
        row.misses = missed.misses;
        row.canOpen = review.has_value();
        _hardest.append(row);
        _reviews.append(review);
    }

    _exams.clear();
    for (const ExamReadiness &exam : std::as_const(_report.exams)) {
        ExamRow row;
        row.categoryId = exam.categoryId;
        const QString name = _categoryNames.value(exam.categoryId);
        row.categoryName = name.isEmpty() ? QStringLiteral("Category %1").arg(exam.categoryId)
                                          : ShownText::capped(name);
        row.date = exam.date.toString(Qt::ISODate);
        row.percent = exam.percent();
        row.questions = exam.questions;
        row.ready = exam.ready;
        row.daysLeft = exam.daysLeft;
        row.perDayNeeded = exam.perDayNeeded;
        row.capTooLow = _dailyCap > 0 && exam.perDayNeeded > _dailyCap;
        _exams.append(row);
    }
    ++_revision;
    emit changed();
}
