#pragma once

#include "data/attempt_answers.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/study_figures.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

// One quiz's study figures, or all quizzes', as the progress screen shows them.
struct StudyFiguresRow {
    Q_GADGET
    QML_VALUE_TYPE(studyFigures)
    Q_PROPERTY(bool known MEMBER known)
    Q_PROPERTY(int questions MEMBER questions)
    Q_PROPERTY(int dueToday MEMBER dueToday)
    Q_PROPERTY(int learned MEMBER learned)
    Q_PROPERTY(int reviews MEMBER reviews)
    Q_PROPERTY(int retentionPercent MEMBER retentionPercent)

public:
    bool known = false; // the learning records know questions of it
    int questions = 0;
    int dueToday = 0;
    int learned = 0;
    int reviews = 0; // over the last 30 days
    int retentionPercent = 0;

    // Known when it has questions.
    static StudyFiguresRow of(const StudyFigures &figures);
    friend bool operator==(const StudyFiguresRow &, const StudyFiguresRow &) = default;
};

// One of the hardest questions: its text, its quiz, how often it was missed, and whether its
// quiz's review can be opened (the history holds an attempt of the quiz).
struct HardQuestionRow {
    Q_GADGET
    QML_VALUE_TYPE(hardQuestion)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString quizTitle MEMBER quizTitle)
    Q_PROPERTY(int misses MEMBER misses)
    Q_PROPERTY(bool canOpen MEMBER canOpen)

public:
    QString text; // cut as the screens show texts
    QString quizTitle;
    int misses = 0;
    bool canOpen = false;

    friend bool operator==(const HardQuestionRow &, const HardQuestionRow &) = default;
};

// A category's readiness for its exam.
struct ExamRow {
    Q_GADGET
    QML_VALUE_TYPE(examReadiness)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(QString categoryNumber READ categoryNumber)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(int percent MEMBER percent)
    Q_PROPERTY(int questions MEMBER questions)
    Q_PROPERTY(int ready MEMBER ready)
    Q_PROPERTY(int daysLeft MEMBER daysLeft)
    Q_PROPERTY(int perDayNeeded MEMBER perDayNeeded)
    Q_PROPERTY(bool capTooLow MEMBER capTooLow)

public:
    qint64 categoryId = 0;
    QString categoryName; // empty where the category file does not name it
    // The id as text, "7", which names a category the file does not name.
    QString categoryNumber() const { return QString::number(categoryId); }
    QString date; // "2025-06-30"
    int percent = 0;
    int questions = 0;
    int ready = 0;
    int daysLeft = 0;
    int perDayNeeded = 0;
    // The review's daily cap is under perDayNeeded: it cannot get there by the day.
    bool capTooLow = false;

    friend bool operator==(const ExamRow &, const ExamRow &) = default;
};

// The progress screen's study sections: what the learning records say of each quiz and of all
// (due today, learned, retention over 30 days), the hardest questions, and each exam's
// readiness. Fed by the screen's state with the report the store makes, the history, the
// categories' names and the quizzes' titles.
class StudyProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The progress screen's state holds it.")

    // Whether the records know any question on file: the sections show only then.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(StudyFiguresRow overall READ overall NOTIFY changed)
    Q_PROPERTY(QList<HardQuestionRow> hardest READ hardest NOTIFY changed)
    Q_PROPERTY(QList<ExamRow> exams READ exams NOTIFY changed)
    // How many questions a day the review brings at most, a round a day of the settings' size
    // (AppSettings::reviewRoundSize); 0 for no cap.
    Q_PROPERTY(int dailyCap READ dailyCap NOTIFY changed)
    // Grows with every change, for bindings that call quizFigures() to follow.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit StudyProgress(QObject *parent = nullptr);

    bool shown() const { return _report.overall.questions > 0 || !_report.exams.isEmpty(); }
    StudyFiguresRow overall() const;
    const QList<HardQuestionRow> &hardest() const { return _hardest; }
    const QList<ExamRow> &exams() const { return _exams; }
    int dailyCap() const { return _dailyCap; }
    void setDailyCap(int cap);
    int revision() const { return _revision; }
    const StudyReport &report() const { return _report; }

    // The figures of one quiz; not `known` when the records know none of its questions.
    StudyFiguresRow quizFigures(qint64 categoryId, qint64 quizId) const;

    // The figures, once the store has made them with the questions of the categories read.
    void setReport(const StudyReport &report);
    bool hasReport() const { return _hasReport; }
    // The history, oldest first, whose attempts the hardest questions open.
    void setHistory(const QList<QuizHistory> &oldestFirst);
    // The titles of a category's quizzes, as the quiz file holds them.
    void addQuizTitles(qint64 categoryId, const QList<Quiz> &quizzes);
    // The names of the categories, as the category file gives them.
    void setCategoryNames(const QHash<qint64, QString> &names);

    // The question of the hardest at `index`; none past them.
    std::optional<QuestionIdentity> hardQuestion(int index) const;
    // The attempt whose review the hardest question at `index` opens: that of the history
    // entry written at `missedDate` (LearningRecords::lastMissedInQuiz), or else the quiz's
    // latest attempt; none when the history has neither.
    std::optional<AttemptRef> reviewOf(int index, const QString &missedDate) const;

signals:
    void changed();

private:
    void update();

    bool _hasReport = false;
    QHash<std::pair<qint64, qint64>, QString> _quizTitles; // (category, quiz) as the file has it
    QList<QuizHistory> _history;
    QHash<qint64, QString> _categoryNames;
    StudyReport _report;
    QList<HardQuestionRow> _hardest;
    QList<std::optional<qsizetype>> _latestAttempts; // of _hardest, in _history
    QList<ExamRow> _exams;
    int _dailyCap = 0;
    int _revision = 0;
};
