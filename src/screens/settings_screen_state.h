#pragma once

#include "data/category.h"
#include "data/exam_date.h"
#include "screens/page_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The learner's settings: the time per question, the announcement of the last seconds, when
// the answer is shown, the size of a round of review, the zoom and the language. A choice
// applies at once and is kept in the settings store; a save that
// fails is shown. And an exam date per category, kept in the learning records: the categories
// of the category file and their dates are read when the screen starts.
class SettingsScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // Each choice is its position in the order of its enumeration; the view names them.
    // AppSettings::QuestionTime
    Q_PROPERTY(int timeChoice READ timeChoice NOTIFY timeChoiceChanged)
    Q_PROPERTY(bool announceLastSeconds READ announceLastSeconds NOTIFY announceLastSecondsChanged)
    // AppSettings::ShowAnswer
    Q_PROPERTY(int showAnswerChoice READ showAnswerChoice NOTIFY showAnswerChoiceChanged)
    // AppSettings::ReviewSize
    Q_PROPERTY(int reviewSizeChoice READ reviewSizeChoice NOTIFY reviewSizeChoiceChanged)
    // AppSettings::Language
    Q_PROPERTY(int languageChoice READ languageChoice NOTIFY languageChoiceChanged)
    // "100%", "125%", ...
    Q_PROPERTY(QStringList zoomChoices READ zoomChoices CONSTANT)
    Q_PROPERTY(int zoomChoice READ zoomChoice NOTIFY zoomChoiceChanged)
    // Why the last change was not kept, or empty.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

    // The categories, in file order (empty until read), and the exam date of each as
    // "2025-06-30", or empty where none is set.
    Q_PROPERTY(QStringList examCategoryNames READ examCategoryNames NOTIFY examDatesChanged)
    Q_PROPERTY(QStringList examDates READ examDates NOTIFY examDatesChanged)
    // The category whose exam date is being set; -1 while there is none.
    Q_PROPERTY(int examCategoryChoice READ examCategoryChoice NOTIFY examDatesChanged)
    // Its exam date, or empty.
    Q_PROPERTY(QString examDateText READ examDateText NOTIFY examDatesChanged)
    // What is wrong with the date last given (ExamDateProblem), until another is given.
    Q_PROPERTY(int examDateProblem READ examDateProblem NOTIFY examDateProblemChanged)
    // Why the last change of an exam date was not kept, or why the dates could not be read;
    // empty otherwise.
    Q_PROPERTY(QString examSaveError READ examSaveError NOTIFY examSaveErrorChanged)

public:
    enum class ExamDateProblem {
        None,
        NotADate, // not a date written as year-month-day
        Passed,   // a day before today
    };
    Q_ENUM(ExamDateProblem)

    explicit SettingsScreenState(QObject *parent = nullptr);

    int timeChoice() const;
    bool announceLastSeconds() const;
    int showAnswerChoice() const;
    int reviewSizeChoice() const;
    int languageChoice() const;
    static QStringList zoomChoices();
    int zoomChoice() const;
    QString saveError() const;
    QStringList examCategoryNames() const;
    QStringList examDates() const;
    int examCategoryChoice() const { return _examCategory; }
    QString examDateText() const;
    int examDateProblem() const { return int(_examDateProblem); }
    const QString &examSaveError() const { return _examSaveError; }

    // Positions outside the lists change nothing.
    Q_INVOKABLE void chooseTime(int position);
    Q_INVOKABLE void setAnnounceLastSeconds(bool announce);
    Q_INVOKABLE void chooseShowAnswer(int position);
    Q_INVOKABLE void chooseReviewSize(int position);
    Q_INVOKABLE void chooseZoom(int position);
    Q_INVOKABLE void chooseLanguage(int position);
    // The category at `position` of examCategoryNames is the one whose date is set.
    Q_INVOKABLE void chooseExamCategory(int position);
    // Sets the chosen category's exam date from `text` ("2025-06-30"; single-digit months and
    // days too), today or later; anything else is refused with examDateProblem and nothing
    // stored changes.
    Q_INVOKABLE void setExamDate(const QString &text);
    // The chosen category has no exam date any more.
    Q_INVOKABLE void clearExamDate();

signals:
    void timeChoiceChanged();
    void announceLastSecondsChanged();
    void showAnswerChoiceChanged();
    void reviewSizeChoiceChanged();
    void zoomChoiceChanged();
    void languageChoiceChanged();
    void saveErrorChanged();
    void examDatesChanged();
    void examDateProblemChanged();
    void examSaveErrorChanged();

protected:
    void start() override;
    bool settingsOpenOver() const override { return false; }

private:
    void readExamDates();
    void saveExamDate(std::optional<QDate> date);
    void setExamDateProblem(ExamDateProblem problem);
    void setExamSaveError(const QString &error);

    QList<Category> _categories;
    QList<ExamDate> _examDates;
    int _examCategory = -1;
    ExamDateProblem _examDateProblem = ExamDateProblem::None;
    QString _examSaveError;
};
