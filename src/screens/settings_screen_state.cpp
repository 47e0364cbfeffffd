#include "screens/settings_screen_state.h"

#include "data/app_settings.h"
#include "data/error_text.h"
#include "data/shown_text.h"

#include <QMetaEnum>
#include <QRegularExpression>

namespace {

// A position among the values of the enumeration `Choice`.
template <typename Choice> bool isChoice(int position)
{
    return position >= 0 && position < QMetaEnum::fromType<Choice>().keyCount();
}

} // namespace

SettingsScreenState::SettingsScreenState(QObject *parent) : PageState(parent)
{
    const AppSettings *settings = AppSettings::instance();
    connect(settings, &AppSettings::questionTimeChanged, this,
            &SettingsScreenState::timeChoiceChanged);
    connect(settings, &AppSettings::announceLastSecondsChanged, this,
            &SettingsScreenState::announceLastSecondsChanged);
    connect(settings, &AppSettings::showAnswerChanged, this,
            &SettingsScreenState::showAnswerChoiceChanged);
    connect(settings, &AppSettings::reviewSizeChanged, this,
            &SettingsScreenState::reviewSizeChoiceChanged);
    connect(settings, &AppSettings::zoomPercentChanged, this,
            &SettingsScreenState::zoomChoiceChanged);
    connect(settings, &AppSettings::languageChanged, this,
            &SettingsScreenState::languageChoiceChanged);
    connect(settings, &AppSettings::saveErrorChanged, this, &SettingsScreenState::saveErrorChanged);
}

int SettingsScreenState::timeChoice() const
{
    return int(AppSettings::instance()->questionTime());
}

bool SettingsScreenState::announceLastSeconds() const
{
    return AppSettings::instance()->announceLastSeconds();
}

int SettingsScreenState::showAnswerChoice() const
{
    return int(AppSettings::instance()->showAnswer());
}

void SettingsScreenState::chooseShowAnswer(int position)
{
    if (!isChoice<AppSettings::ShowAnswer>(position))
        return;
    AppSettings::instance()->setShowAnswer(AppSettings::ShowAnswer(position));
}

int SettingsScreenState::reviewSizeChoice() const
{
    return int(AppSettings::instance()->reviewSize());
}

void SettingsScreenState::chooseReviewSize(int position)
{
    if (!isChoice<AppSettings::ReviewSize>(position))
        return;
    AppSettings::instance()->setReviewSize(AppSettings::ReviewSize(position));
}

int SettingsScreenState::languageChoice() const
{
    return int(AppSettings::instance()->language());
}

void SettingsScreenState::chooseLanguage(int position)
{
    if (!isChoice<AppSettings::Language>(position))
        return;
    AppSettings::instance()->setLanguage(AppSettings::Language(position));
}

QStringList SettingsScreenState::zoomChoices()
{
    QStringList labels;
    for (int percent : AppSettings::zoomSteps())
        labels.append(QStringLiteral("%1%").arg(percent));
    return labels;
}

int SettingsScreenState::zoomChoice() const
{
    return int(AppSettings::zoomSteps().indexOf(AppSettings::instance()->zoomPercent()));
}

QString SettingsScreenState::saveError() const
{
    return AppSettings::instance()->saveError();
}

void SettingsScreenState::chooseTime(int position)
{
    if (!isChoice<AppSettings::QuestionTime>(position))
        return;
    AppSettings::instance()->setQuestionTime(AppSettings::QuestionTime(position));
}

void SettingsScreenState::setAnnounceLastSeconds(bool announce)
{
    AppSettings::instance()->setAnnounceLastSeconds(announce);
}

void SettingsScreenState::chooseZoom(int position)
{
    const QList<int> steps = AppSettings::zoomSteps();
    if (position < 0 || position >= steps.size())
        return;
    AppSettings::instance()->setZoomPercent(steps.at(position));
}

void SettingsScreenState::start()
{
    whileAlive(
        store()->loadCategoriesAsync(),
        [this](const QList<Category> &categories) {
            _categories = categories;
            if (_examCategory < 0 && !_categories.isEmpty())
                _examCategory = 0;
            emit examDatesChanged();
        },
        // The categories do not read: no exam date can be set, the rest of the settings stand.
        [this](const std::exception_ptr &error) { warnFailed("loading the categories", error); });
    readExamDates();
}

void SettingsScreenState::readExamDates()
{
    whileAlive(
        store()->loadExamDatesAsync(),
        [this](const QList<ExamDate> &dates) {
            _examDates = dates;
            emit examDatesChanged();
        },
        [this](const std::exception_ptr &error) {
            warnFailed("loading the exam dates", error);
            setExamSaveError(errorText(error));
        });
}

QStringList SettingsScreenState::examCategoryNames() const
{
    QStringList names;
    names.reserve(_categories.size());
    for (const Category &category : _categories)
        names.append(ShownText::capped(category.name));
    return names;
}

QStringList SettingsScreenState::examDates() const
{
    QStringList dates;
    dates.reserve(_categories.size());
    for (const Category &category : _categories) {
        const std::optional<ExamDate> exam = ExamDate::of(_examDates, category.id);
        dates.append(exam ? exam->date.toString(Qt::ISODate) : QString());
    }
    return dates;
}

QString SettingsScreenState::examDateText() const
{
    return examDates().value(_examCategory);
}

void SettingsScreenState::chooseExamCategory(int position)
{
    if (position < 0 || position >= _categories.size() || position == _examCategory)
        return;
    _examCategory = position;
    setExamDateProblem(ExamDateProblem::None);
    emit examDatesChanged();
}

void SettingsScreenState::setExamDate(const QString &text)
{
    if (_examCategory < 0)
        return;
    // Digits of any script count (an Arabic keyboard's too).
    QString latin = text;
    for (QChar &c : latin) {
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    }
    static const QRegularExpression written(
        QStringLiteral("^\\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})\\s*$"));
    const QRegularExpressionMatch match = written.match(latin);
    const QDate date =
        match.hasMatch()
            ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QDate();
    if (!date.isValid()) {
        setExamDateProblem(ExamDateProblem::NotADate);
        return;
    }
    if (date < QDate::currentDate()) {
        setExamDateProblem(ExamDateProblem::Passed);
        return;
    }
    setExamDateProblem(ExamDateProblem::None);
    saveExamDate(date);
}

void SettingsScreenState::clearExamDate()
{
    if (_examCategory < 0)
        return;
    setExamDateProblem(ExamDateProblem::None);
    saveExamDate(std::nullopt);
}

void SettingsScreenState::saveExamDate(std::optional<QDate> date)
{
    const qint64 categoryId = _categories.at(_examCategory).id;
    // Shown at once; what is stored is read back after the save, kept or not.
    _examDates.removeIf(
        [categoryId](const ExamDate &exam) { return exam.categoryId == categoryId; });
    if (date)
        _examDates.append({categoryId, *date});
    emit examDatesChanged();
    whileAlive(
        store()->saveExamDate(categoryId, date),
        [this] {
            setExamSaveError({});
            readExamDates();
        },
        [this](const std::exception_ptr &error) {
            warnFailed("keeping the exam date", error);
            setExamSaveError(errorText(error));
            readExamDates();
        });
}

void SettingsScreenState::setExamDateProblem(ExamDateProblem problem)
{
    if (_examDateProblem == problem)
        return;
    _examDateProblem = problem;
    emit examDateProblemChanged();
}

void SettingsScreenState::setExamSaveError(const QString &error)
{
    if (_examSaveError == error)
        return;
    _examSaveError = error;
    emit examSaveErrorChanged();
}
