#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>

#include <optional>

// The day of a category's exam, as the learner's calendar has it. The spaced review aims at
// it until the day has come: the questions of the category are to be recalled then.
struct ExamDate {
    qint64 categoryId = 0;
    QDate date;

    // The moment recall is predicted for: the start of the exam day, local time, in
    // microseconds since 1970 (UTC).
    qint64 momentMicros() const;
    // Whether the exam is still to come on `today` (the exam day itself included).
    bool aheadOn(QDate today) const { return date.isValid() && today <= date; }

    // The exam of `categoryId` in `dates`, when there is one.
    static std::optional<ExamDate> of(const QList<ExamDate> &dates, qint64 categoryId);

    friend bool operator==(const ExamDate &, const ExamDate &) = default;
};
