#include "screens/settings_screen_state.h"

#include "data/app_settings.h"

SettingsScreenState::SettingsScreenState(QObject *parent) : PageState(parent)
{
    const AppSettings *settings = AppSettings::instance();
    connect(settings, &AppSettings::questionTimeChanged, this,
            &SettingsScreenState::timeChoiceChanged);
    connect(settings, &AppSettings::announceLastSecondsChanged, this,
            &SettingsScreenState::announceLastSecondsChanged);
    connect(settings, &AppSettings::showAnswerChanged, this,
            &SettingsScreenState::showAnswerChoiceChanged);
    connect(settings, &AppSettings::zoomPercentChanged, this,
            &SettingsScreenState::zoomChoiceChanged);
    connect(settings, &AppSettings::languageChanged, this,
            &SettingsScreenState::languageChoiceChanged);
    connect(settings, &AppSettings::saveErrorChanged, this, &SettingsScreenState::saveErrorChanged);
}

QStringList SettingsScreenState::timeChoices()
{
    return {tr("As the quiz sets"), tr("Double time"), tr("Ten times the time"),
            tr("No time limit")};
}

int SettingsScreenState::timeChoice() const
{
    return int(AppSettings::instance()->questionTime());
}

bool SettingsScreenState::announceLastSeconds() const
{
    return AppSettings::instance()->announceLastSeconds();
}

QStringList SettingsScreenState::showAnswerChoices()
{
    return {tr("In practice rounds"), tr("Also in whole quizzes"), tr("Never")};
}

int SettingsScreenState::showAnswerChoice() const
{
    return int(AppSettings::instance()->showAnswer());
}

void SettingsScreenState::chooseShowAnswer(int position)
{
    if (position < 0 || position >= showAnswerChoices().size())
        return;
    AppSettings::instance()->setShowAnswer(AppSettings::ShowAnswer(position));
}

QStringList SettingsScreenState::languageChoices()
{
    return {tr("As shipped"), QStringLiteral("English"), QStringLiteral("العربية")};
}

int SettingsScreenState::languageChoice() const
{
    return int(AppSettings::instance()->language());
}

void SettingsScreenState::chooseLanguage(int position)
{
    if (position < 0 || position >= languageChoices().size())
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
    if (position < 0 || position >= timeChoices().size())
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
