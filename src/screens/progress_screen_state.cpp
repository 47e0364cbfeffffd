/*
 * Turns the stored history into the figures, sentences and chart points of a progress view. Two
 * loads start together: the history gives the figures, the categories only names for them, and
 * either may finish first. The text and chart functions work from the figures they are passed
 * alone, while the notice and the category names read what the loads have left in the state.
 */
#include "screens/progress_screen_state.h"

#include "data/duration_text.h"
#include "data/history_figures.h"

#include <algorithm>
#include <chrono>

namespace {

QString percent(double value)
{
    return HistoryFigures::percentText(value) + QLatin1Char('%');
}

QString dayOf(const QDateTime &date)
{
    return date.date().toString(Qt::ISODate);
}

// Past this many attempts the chart's words give its outline, not every score.
constexpr qsizetype longestSpokenList = 12;

} // namespace

ProgressScreenState::ProgressScreenState(QObject *parent) : PageState(parent)
{}

void ProgressScreenState::start()
{
    whileAlive(
        store()->loadQuizHistoryAsync(),
        [this](QList<QuizHistory> entries) {
            std::reverse(entries.begin(), entries.end()); // oldest first
            _figures = ProgressFigures::of(entries);
            // Set on success only, so notice() stays empty while the history loads and after a
            // failure, which loadError tells instead.
            _loaded = true;
            emit figuresChanged();
            // categoryNames() is built from the figures and the loaded names together, so each of
            // the two loads has to announce it.
            emit categoryNamesChanged();
        },
        [this](const std::exception_ptr &error) { showFailed("loading the history", error); });
    // Names only: a category file that does not read leaves the ids.
    whileAlive(
        store()->loadCategoriesAsync(),
        [this](const QList<Category> &categories) {
            for (const Category &category : categories) {
                // The first name met for an id stays; a plain insert would let a later duplicate
                // replace it.
                if (!_categoryNames.contains(category.id))
                    _categoryNames.insert(category.id, category.name);
            }
            // The names only: the quiz list keeps its place.
            emit categoryNamesChanged();
        },
        [this](const std::exception_ptr &error) { warnFailed("loading the categories", error); });
}

// With no quizzes and 3 unreadable entries the first message is passed over and the second is
// given, so a history that exists is not called unplayed.
QString ProgressScreenState::notice() const
{
    if (!_loaded)
        return {};
    if (_figures.quizzes.isEmpty() && _figures.unreadable == 0)
        return QStringLiteral("No quiz played yet.");
    if (_figures.unreadable > 0)
        return QStringLiteral("%1 entries of the history have a score in another form and are "
                              "left out.")
            .arg(_figures.unreadable);
    return {};
}

QString ProgressScreenState::quizFiguresText(const QuizProgress &quiz)
{
    // One arg() call fills all three places in a single pass, so the percent signs in the inserted
    // texts are not searched for place markers.
    return QStringLiteral("%1 · best %2 · last %3")
        .arg(quiz.attempts == 1 ? QStringLiteral("1 attempt")
                                : QStringLiteral("%1 attempts").arg(quiz.attempts),
             percent(quiz.bestPercent), percent(quiz.lastPercent));
}

QString ProgressScreenState::chartText(const QuizProgress &quiz)
{
    if (quiz.percents.isEmpty())
        return {};
    const QString span =
        quiz.attempts == 1
            ? QStringLiteral("Score over time: 1 attempt on %1").arg(dayOf(quiz.firstDate))
            : QStringLiteral("Score over time: %1 attempts from %2 to %3")
                  .arg(quiz.attempts)
                  .arg(dayOf(quiz.firstDate), dayOf(quiz.lastDate));
    // 12 scores are still listed one by one; with 13 the text falls through to first, lowest,
    // highest and last.
    if (quiz.percents.size() <= longestSpokenList) {
        QStringList scores;
        for (double value : quiz.percents)
            scores.append(percent(value));
        return span + QStringLiteral(", scoring in order ") + scores.join(QStringLiteral(", ")) +
               QLatin1Char('.');
    }
    // Both iterators may be dereferenced because the list cannot be empty here: it holds more than
    // `longestSpokenList` scores.
    const auto [lowest, highest] = std::minmax_element(quiz.percents.begin(), quiz.percents.end());
    return span + QStringLiteral(", first %1, lowest %2, highest %3, last %4.")
                      .arg(percent(quiz.percents.first()), percent(*lowest), percent(*highest),
                           percent(quiz.percents.last()));
}

// Spreads the scores evenly from edge to edge, with y growing downwards. For 0, 50 and 120 on a
// 300 by 100 area the points are (0, 100), (150, 50) and (300, 0), the last one clamped to 100
// percent. No scores give no points.
QList<QPointF> ProgressScreenState::chartPoints(const QuizProgress &quiz, double width,
                                                double height)
{
    QList<QPointF> points;
    const qsizetype count = quiz.percents.size();
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // A single score sits in the middle, as the general formula would divide by zero.
        const double x = count == 1 ? width / 2 : width * double(i) / double(count - 1);
        const double y = height - height * std::clamp(quiz.percents.at(i), 0.0, 100.0) / 100.0;
        points.append(QPointF(x, y));
    }
    return points;
}

// Keeps the order of `_figures.categories`, so a name and its category share an index. A category
// whose name is unknown or empty shows its id.
QStringList ProgressScreenState::categoryNames() const
{
    QStringList names;
    names.reserve(_figures.categories.size());
    for (const CategoryProgress &category : _figures.categories) {
        const QString name = _categoryNames.value(category.categoryId);
        names.append(name.isEmpty() ? QStringLiteral("Category %1").arg(category.categoryId)
                                    : name);
    }
    return names;
}

QString ProgressScreenState::categoryFiguresText(const CategoryProgress &category)
{
    // Each arg() call fills the lowest markers still left: the first takes %1 and %2, the next two
    // %3 and %4, the last %5 and %6. Moving a call puts its value in another place.
    return QStringLiteral("%1 of %2 · %3 of %4 right (%5) · %6")
        .arg(category.attempts == 1 ? QStringLiteral("1 attempt")
                                    : QStringLiteral("%1 attempts").arg(category.attempts),
             category.quizzes == 1 ? QStringLiteral("1 quiz")
                                   : QStringLiteral("%1 quizzes").arg(category.quizzes))
        .arg(category.correct)
        .arg(category.questions)
        .arg(percent(category.percent()),
             DurationText::format(std::chrono::seconds(category.seconds)));
}
