#pragma once

#include "data/category.h"
#include "data/progress.h"
#include "screens/due_review.h"
#include "screens/page_state.h"
#include "screens/progress_chart.h"
#include "screens/study_progress.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

// A category's totals as its card gives them, written out for the view's words
// (ScreenWords.categoryFigures).
struct CategoryFigures {
    Q_GADGET
    QML_VALUE_TYPE(categoryFigures)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(int quizzes MEMBER quizzes)
    Q_PROPERTY(QString correct MEMBER correct)
    Q_PROPERTY(QString questions MEMBER questions)
    Q_PROPERTY(QString share MEMBER share)
    Q_PROPERTY(QString time MEMBER time)

public:
    QString number; // the category's id, "7", which names a category the file does not name
    int attempts = 0;
    int quizzes = 0;
    QString correct;   // "10", of
    QString questions; // "15"
    QString share;     // "66.7%"
    QString time;      // "00:04:45"

    friend bool operator==(const CategoryFigures &, const CategoryFigures &) = default;
};

// The learner's progress: per quiz played, the attempts, the best and the last score and the
// scores over time; per category, the totals. Read from the history when the screen opens; the
// quizzes' pass marks from the quiz file, a category at a time, after it. Beside it, what the
// learning records say (StudyProgress), with the quizzes of each category they need.
class ProgressScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // Most recently played first; empty until the history has been read.
    Q_PROPERTY(QList<QuizProgress> quizzes READ quizzes NOTIFY figuresChanged)
    Q_PROPERTY(QList<CategoryProgress> categories READ categories NOTIFY figuresChanged)
    // Grows whenever the charts change (chartAt), for bindings to follow.
    Q_PROPERTY(int chartsRevision READ chartsRevision NOTIFY chartsChanged)
    // The names of `categories`, in their order; empty where the category file does not name
    // one. Names read after the history still reach the cards shown.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoryNamesChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY figuresChanged)
    // The review of due questions, read again each time the screen is shown.
    Q_PROPERTY(DueReview *review READ review CONSTANT)
    // The entries of the history whose score is in another form, left out.
    Q_PROPERTY(int unreadable READ unreadable NOTIFY figuresChanged)
    // The sections of the learning records: where to work, the hardest questions, the exams.
    Q_PROPERTY(StudyProgress *study READ study CONSTANT)

public:
    explicit ProgressScreenState(QObject *parent = nullptr);

    const QList<QuizProgress> &quizzes() const { return _figures.quizzes; }
    const QList<CategoryProgress> &categories() const { return _figures.categories; }
    // The chart of each of `quizzes`, in their order. A pass mark shows once the quiz's
    // category has been read: at the quiz's pass percentage, or the default one for a quiz
    // the file no longer holds or a category that does not read.
    QList<ProgressChart> charts() const;
    bool loaded() const { return _loaded; }
    DueReview *review() const { return _review; }
    // "Review 12 due questions": the round of due questions over this screen.
    Q_INVOKABLE void openReview();
    int unreadable() const { return int(_figures.unreadable); }
    QStringList categoryNames() const;
    StudyProgress *study() { return &_study; }
    // What the learning records say of the quiz of `quizzes` at `index`.
    Q_INVOKABLE StudyFiguresRow studyFiguresAt(int index) const;
    // Opens the review of the attempt the hardest question at `index` was last missed in (or
    // of its quiz's latest attempt; StudyProgress::reviewOf) above this screen, once the
    // records have said which; nothing when the history holds no attempt of the quiz.
    Q_INVOKABLE void openHardQuestion(int index);

    // One chart of `charts()` by position, for the list's cards. It is made when asked for:
    // only the cards in view ask, and a long history's charts are never all made at once.
    Q_INVOKABLE ProgressChart chartAt(int index) const;
    int chartsRevision() const { return _chartsRevision; }
    // A share as the cards write it, "66.7%".
    Q_INVOKABLE static QString percentText(double percent);
    // The totals of one of `categories`, written out.
    Q_INVOKABLE static CategoryFigures figuresOf(const CategoryProgress &category);

signals:
    void figuresChanged();
    void categoryNamesChanged();
    void chartsChanged();

protected:
    void start() override;

private:
    // Reads the category's quizzes once: their pass marks and questions.
    void readQuizzes(qint64 categoryId);
    // Asks the store for the study figures: the quiz file's questions, then the records' figures
    // with them; nothing when the records know no question or exam.
    void readStudyReport();
    QString categoryNameOf(qint64 categoryId) const;
    void markChartsChanged();

    ProgressFigures _figures;
    int _chartsRevision = 0;
    // Pass percentages by (category, quiz), of the categories read so far.
    QHash<std::pair<qint64, qint64>, qint64> _passPercents;
    QSet<qint64> _passMarksRead;
    QHash<qint64, QString> _categoryNames;
    QSet<qint64> _quizzesAsked;
    bool _loaded = false;
    StudyProgress _study;
    DueReview *_review = new DueReview(this);
    bool _covered = false; // by a screen over it since it was last shown
};
