/*
 * Folds a play history into figures per quiz and per category in a single pass. Hash maps give
 * each quiz or category its position in the result lists, so entries update their totals in place
 * while the lists keep first-seen order. Sorting comes last, because moving an element earlier
 * would make those positions wrong.
 */
#include "data/progress.h"

#include "data/history_figures.h"
#include "data/shown_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <utility>

double CategoryProgress::percent() const
{
    return HistoryFigures::Score{correct, questions}.percent();
}

ProgressFigures ProgressFigures::of(const QList<QuizHistory> &oldestFirst)
{
    ProgressFigures figures;
    // Keyed by category and quiz together, so the same quiz id under two categories counts as two
    // quizzes.
    QHash<std::pair<qint64, qint64>, qsizetype> quizAt;
    QHash<qint64, qsizetype> categoryAt;
    QHash<qint64, QSet<qint64>> quizzesOfCategory;
    QList<qsizetype> lastSeen; // per quiz, the position of its latest attempt

    for (qsizetype i = 0; i < oldestFirst.size(); ++i) {
        const QuizHistory &entry = oldestFirst.at(i);
        const auto score = HistoryFigures::score(entry.score);
        // An unreadable score drops the whole entry: its title, date and time taken count nowhere.
        if (!score) {
            ++figures.unreadable;
            continue;
        }
        const double percent = score->percent();
        const std::pair key{entry.categoryId, entry.quizId};
        auto found = quizAt.constFind(key);
        if (found == quizAt.cend()) {
            QuizProgress quiz;
            quiz.quizId = entry.quizId;
            quiz.categoryId = entry.categoryId;
            quiz.firstDate = entry.quizDate;
            quiz.bestPercent = percent;
            found = quizAt.insert(key, figures.quizzes.size());
            figures.quizzes.append(quiz);
            lastSeen.append(i);
        }
        QuizProgress &quiz = figures.quizzes[*found];
        // Overwritten by each later attempt, as are lastPercent and lastDate, so the input must be
        // oldest first.
        quiz.title = ShownText::capped(entry.quizTitle);
        ++quiz.attempts;
        quiz.bestPercent = std::max(quiz.bestPercent, percent);
        quiz.lastPercent = percent;
        quiz.lastDate = entry.quizDate;
        quiz.percents.append(percent);
        lastSeen[*found] = i;

        auto category = categoryAt.constFind(entry.categoryId);
        if (category == categoryAt.cend()) {
            CategoryProgress made;
            made.categoryId = entry.categoryId;
            category = categoryAt.insert(entry.categoryId, figures.categories.size());
            figures.categories.append(made);
        }
        CategoryProgress &totals = figures.categories[*category];
        ++totals.attempts;
        totals.correct += score->correct;
        totals.questions += score->questions;
        // A time that does not read adds 0 seconds, but the attempt and its score still count.
        totals.seconds += HistoryFigures::seconds(entry.timeTaken).value_or(0);
        quizzesOfCategory[entry.categoryId].insert(entry.quizId);
    }

    // Most recently played first.
    QList<qsizetype> order(figures.quizzes.size());
    // Sorts positions, not quizzes, because lastSeen runs parallel to the unsorted list. For the
    // history A, B, B, lastSeen is [0, 2] and order becomes [1, 0], so B comes before A.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return lastSeen.at(a) > lastSeen.at(b); });
    QList<QuizProgress> sorted;
    sorted.reserve(order.size());
    for (qsizetype at : order)
        sorted.append(std::move(figures.quizzes[at]));
    // Each position occurs once in order, so no quiz is moved from twice.
    figures.quizzes = std::move(sorted);

    for (CategoryProgress &totals : figures.categories)
        totals.quizzes = int(quizzesOfCategory.value(totals.categoryId).size());
    std::sort(figures.categories.begin(), figures.categories.end(),
              [](const CategoryProgress &a, const CategoryProgress &b) {
                  return a.categoryId < b.categoryId;
              });
    return figures;
}
