/*
 * Turns an exam day into the moment it starts, and finds a category's exam by a linear search in
 * which the first match wins.
 */
#include "data/exam_date.h"

#include "data/local_date_time.h"

#include <algorithm>

qint64 ExamDate::momentMicros() const
{
    return LocalDateTime::fromWallClock(date, QTime(0, 0)).toMSecsSinceEpoch() * 1000;
}

std::optional<ExamDate> ExamDate::of(const QList<ExamDate> &dates, qint64 categoryId)
{
    const auto found = std::find_if(dates.begin(), dates.end(), [categoryId](const ExamDate &exam) {
        return exam.categoryId == categoryId;
    });
    if (found == dates.end())
        return std::nullopt;
    return *found;
}
