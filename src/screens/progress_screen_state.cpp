#include "screens/progress_screen_state.h"

#include "data/app_settings.h"
#include "data/duration_text.h"
#include "data/history_figures.h"
#include "data/quiz.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

ProgressScreenState::ProgressScreenState(QObject *parent) : PageState(parent)
{
    // Back from a round of review, or any other screen, the counts are read again.
    connect(this, &PageState::shownChanged, this, [this] {
        if (!started())
            return;
        if (!shown())
            _covered = true;
        else if (std::exchange(_covered, false))
            _review->refresh();
    });
    // The review's daily cap: one round a day of the settings' size.
    const auto takeCap = [this] {
        _study.setDailyCap(int(AppSettings::instance()->reviewRoundSize().value_or(0)));
    };
    takeCap();
    connect(AppSettings::instance(), &AppSettings::reviewSizeChanged, this, takeCap);
}

void ProgressScreenState::openReview()
{
    if (onTop())
        _review->open();
}

namespace {

qint64 nowMicros()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

} // namespace

void ProgressScreenState::start()
{
    // The history first: the page's lists wait for it, and the learning records' reads queue
    // behind it on the same worker.
    whileAlive(
        store()->loadQuizHistoryAsync(),
        [this](QList<QuizHistory> entries) {
            std::reverse(entries.begin(), entries.end()); // oldest first
            _figures = ProgressFigures::of(entries);
            _loaded = true;
            markChartsChanged();
            emit figuresChanged();
            emit categoryNamesChanged();
            _study.setHistory(entries);
            for (const CategoryProgress &category : std::as_const(_figures.categories))
                readQuizzes(category.categoryId);
        },
        [this](const std::exception_ptr &error) { showFailed("loading the history", error); });
    // The study figures' first step before the count of the review: the quiz file is read for
    // them while the review reads its memories.
    readStudyReport();
    _review->refresh();
    // Names only: a category file that does not read leaves the ids.
    whileAlive(
        store()->loadCategoriesAsync(),
        [this](const QList<Category> &categories) {
            for (const Category &category : categories) {
                if (!_categoryNames.contains(category.id))
                    _categoryNames.insert(category.id, category.name);
            }
            // The names only: the quiz list keeps its place.
            emit categoryNamesChanged();
            _study.setCategoryNames(_categoryNames);
        },
        [this](const std::exception_ptr &error) { warnFailed("loading the categories", error); });
}

QString ProgressScreenState::percentText(double percent)
{
    return HistoryFigures::percentText(percent) + QLatin1Char('%');
}

CategoryFigures ProgressScreenState::figuresOf(const CategoryProgress &category)
{
    CategoryFigures figures;
    figures.number = QString::number(category.categoryId);
    figures.attempts = category.attempts;
    figures.quizzes = category.quizzes;
    figures.correct = QString::number(category.correct);
    figures.questions = QString::number(category.questions);
    figures.share = percentText(category.percent());
    figures.time = DurationText::format(std::chrono::seconds(category.seconds));
    return figures;
}

void ProgressScreenState::readQuizzes(qint64 categoryId)
{
    if (_quizzesAsked.contains(categoryId))
        return;
    _quizzesAsked.insert(categoryId);
    whileAlive(
        store()->loadQuizListByCategoryAsync(categoryId),
        [this, categoryId](const QList<Quiz> &quizzes) {
            for (const Quiz &quiz : quizzes) {
                // The first of a repeated id, as a quiz is looked up to be played.
                const std::pair key{categoryId, quiz.id};
                if (!_passPercents.contains(key))
                    _passPercents.insert(key, quiz.passPercent);
            }
            _passMarksRead.insert(categoryId);
            markChartsChanged();
            _study.addQuizTitles(categoryId, quizzes);
        },
        [this, categoryId](const std::exception_ptr &error) {
            warnFailed("loading the quizzes' pass marks", error);
            _passMarksRead.insert(categoryId);
            markChartsChanged();
        });
}

void ProgressScreenState::readStudyReport()
{
    const qint64 now = nowMicros();
    // None of it unless the records know a question or an exam.
    whileAlive(
        store()->loadStudyCategoriesAsync(),
        [this, now](const QList<qint64> &categories) {
            if (categories.isEmpty())
                return;
            const auto report = [this, now](const QuestionsOnFile &files) {
                whileAlive(
                    store()->loadStudyReportAsync(files, now),
                    [this](const StudyReport &report) { _study.setReport(report); },
                    [this](const std::exception_ptr &error) {
                        warnFailed("loading the learning records", error);
                    });
            };
            whileAlive(store()->loadQuestionsOnFileAsync(), report,
                       [this, report](const std::exception_ptr &error) {
                           // Every question of the records counts, as none can be told gone.
                           warnFailed("reading the questions of the quiz file", error);
                           report(QuestionsOnFile::unreadableFile());
                       });
        },
        // The history's figures stand without them.
        [this](const std::exception_ptr &error) {
            warnFailed("loading the learning records", error);
        });
}

QString ProgressScreenState::categoryNameOf(qint64 categoryId) const
{
    return _categoryNames.value(categoryId);
}

StudyFiguresRow ProgressScreenState::studyFiguresAt(int index) const
{
    if (index < 0 || index >= _figures.quizzes.size())
        return {};
    const QuizProgress &quiz = _figures.quizzes.at(index);
    return _study.quizFigures(quiz.categoryId, quiz.quizId);
}

void ProgressScreenState::openHardQuestion(int index)
{
    const std::optional<QuestionIdentity> question = _study.hardQuestion(index);
    if (!question || !_study.reviewOf(index, QString()) || !onTop())
        return;
    const auto open = [this, index](const QString &missedDate) {
        const std::optional<AttemptRef> attempt = _study.reviewOf(index, missedDate);
        if (attempt && onTop())
            navigator()->push(QStringLiteral("/quizReview"), QVariant::fromValue(*attempt));
    };
    whileAlive(store()->loadLastMissedQuizDateAsync(*question), open,
               [this, open](const std::exception_ptr &error) {
                   // The quiz's latest attempt, then.
                   warnFailed("finding the attempt the question was missed in", error);
                   open(QString());
               });
}

void ProgressScreenState::markChartsChanged()
{
    ++_chartsRevision;
    emit chartsChanged();
}

ProgressChart ProgressScreenState::chartAt(int index) const
{
    if (index < 0 || index >= _figures.quizzes.size())
        return {};
    const QuizProgress &quiz = _figures.quizzes.at(index);
    std::optional<qint64> pass;
    if (_passMarksRead.contains(quiz.categoryId))
        pass = _passPercents.value({quiz.categoryId, quiz.quizId}, Quiz::defaultPassPercent);
    return ProgressChart::of(quiz, pass);
}

QList<ProgressChart> ProgressScreenState::charts() const
{
    QList<ProgressChart> all;
    all.reserve(_figures.quizzes.size());
    for (qsizetype i = 0; i < _figures.quizzes.size(); ++i)
        all.append(chartAt(int(i)));
    return all;
}

QStringList ProgressScreenState::categoryNames() const
{
    QStringList names;
    names.reserve(_figures.categories.size());
    for (const CategoryProgress &category : _figures.categories)
        names.append(categoryNameOf(category.categoryId));
    return names;
}
