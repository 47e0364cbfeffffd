#pragma once

#include "screens/page_state.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The learner's settings: the time per question, the announcement of the last seconds, the
// zoom and the language. A choice applies at once and is kept in the settings store; a save that
// fails is shown.
class SettingsScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The labels follow the language: they are given again when it changes.
    // The labels of the time choices, in the order of AppSettings::QuestionTime.
    Q_PROPERTY(QStringList timeChoices READ timeChoices NOTIFY languageChoiceChanged)
    Q_PROPERTY(int timeChoice READ timeChoice NOTIFY timeChoiceChanged)
    Q_PROPERTY(bool announceLastSeconds READ announceLastSeconds NOTIFY announceLastSecondsChanged)
    // The labels of the choices of when the answer is shown, in the order of
    // AppSettings::ShowAnswer.
    Q_PROPERTY(QStringList showAnswerChoices READ showAnswerChoices NOTIFY languageChoiceChanged)
    Q_PROPERTY(int showAnswerChoice READ showAnswerChoice NOTIFY showAnswerChoiceChanged)
    // The labels of the languages, in the order of AppSettings::Language; each language is
    // named in its own words, so that it can be found whatever is shown.
    Q_PROPERTY(QStringList languageChoices READ languageChoices NOTIFY languageChoiceChanged)
    Q_PROPERTY(int languageChoice READ languageChoice NOTIFY languageChoiceChanged)
    // "100%", "125%", ...
    Q_PROPERTY(QStringList zoomChoices READ zoomChoices CONSTANT)
    Q_PROPERTY(int zoomChoice READ zoomChoice NOTIFY zoomChoiceChanged)
    // Why the last change was not kept, or empty.
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    explicit SettingsScreenState(QObject *parent = nullptr);

    static QStringList timeChoices();
    int timeChoice() const;
    bool announceLastSeconds() const;
    static QStringList showAnswerChoices();
    int showAnswerChoice() const;
    static QStringList languageChoices();
    int languageChoice() const;
    static QStringList zoomChoices();
    int zoomChoice() const;
    QString saveError() const;

    // Positions outside the lists change nothing.
    Q_INVOKABLE void chooseTime(int position);
    Q_INVOKABLE void setAnnounceLastSeconds(bool announce);
    Q_INVOKABLE void chooseShowAnswer(int position);
    Q_INVOKABLE void chooseZoom(int position);
    Q_INVOKABLE void chooseLanguage(int position);

signals:
    void timeChoiceChanged();
    void announceLastSecondsChanged();
    void showAnswerChoiceChanged();
    void zoomChoiceChanged();
    void languageChoiceChanged();
    void saveErrorChanged();

protected:
    bool settingsOpenOver() const override { return false; }
};
