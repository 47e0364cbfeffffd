#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QSettings;

// The learner's own choices: the time given to each question, whether the last seconds of a
// question are announced to assistive tools, the zoom, and how many questions a round of
// review asks. They live in the settings store beside the history, each under a key of its
// own; a default is never written (a choice set back to its default removes its key), so a
// store that holds none of them gives the application as it always was.
//
// One instance per process, on the interface thread. A change applies at once (the signals
// tell) and is then saved; the save's future fails with a PrefsError naming the file when the
// store cannot take it, and saveError() keeps that message until a later save succeeds.
class AppSettings : public QObject {
    Q_OBJECT

public:
    enum class QuestionTime { AsTheQuizSets, Double, TenTimes, NoLimit };
    Q_ENUM(QuestionTime)
    // When the right answer and its explanations are shown after each question.
    enum class ShowAnswer { InPracticeRounds, AlsoInWholeQuizzes, Never };
    Q_ENUM(ShowAnswer)
    // The language of the app's own texts. AsShipped loads no catalogue: the texts stand as the
    // sources have them, left to right.
    enum class Language { AsShipped, English, Arabic };
    Q_ENUM(Language)
    // How many due questions a round of review asks at most.
    enum class ReviewSize { Ten, Twenty, Fifty, All };
    Q_ENUM(ReviewSize)

    static constexpr auto questionTimeKey = "QuestionTimeKey";
    static constexpr auto announceKey = "AnnounceLastSecondsKey";
    static constexpr auto zoomKey = "ZoomPercentKey";
    static constexpr auto showAnswerKey = "ShowAnswerKey";
    static constexpr auto languageKey = "LanguageKey";
    static constexpr auto reviewSizeKey = "ReviewRoundSizeKey";

    // The defaults: the application as it always was.
    static constexpr QuestionTime defaultQuestionTime = QuestionTime::AsTheQuizSets;
    static constexpr bool defaultAnnounceLastSeconds = true;
    static constexpr int defaultZoomPercent = 100;
    static constexpr ShowAnswer defaultShowAnswer = ShowAnswer::InPracticeRounds;
    static constexpr Language defaultLanguage = Language::AsShipped;
    static constexpr ReviewSize defaultReviewSize = ReviewSize::Twenty;

    static AppSettings *instance();

    // Takes the choices kept in `store`, or the defaults where it holds none (or is nullptr).
    // A stored value that is not one of the choices is ignored with one warning, and the
    // default stands.
    void load(const QSettings *store);

    QuestionTime questionTime() const { return _questionTime; }
    // The factor applied to each question's own duration; none means no time limit.
    std::optional<int> timeMultiplier() const;
    bool announceLastSeconds() const { return _announceLastSeconds; }
    ShowAnswer showAnswer() const { return _showAnswer; }
    Language language() const { return _language; }
    ReviewSize reviewSize() const { return _reviewSize; }
    // The most questions a round of review asks; none: every one due.
    std::optional<qint64> reviewRoundSize() const;
    // Whether a round shows the answer after each question, by this setting.
    bool showsAnswerAfterEachQuestion(bool practiceRound) const;
    // One of zoomSteps().
    int zoomPercent() const { return _zoomPercent; }
    static QList<int> zoomSteps() { return {100, 125, 150, 200}; }
    // The message of the last save that failed, or empty.
    QString saveError() const { return _saveError; }

    QFuture<void> setQuestionTime(QuestionTime time);
    QFuture<void> setAnnounceLastSeconds(bool announce);
    QFuture<void> setShowAnswer(ShowAnswer show);
    QFuture<void> setLanguage(Language language);
    // Back to Twenty removes the stored choice.
    QFuture<void> setReviewSize(ReviewSize size);
    // A percentage that is not one of zoomSteps() changes nothing.
    QFuture<void> setZoomPercent(int percent);
    // The next step up or down; at either end the zoom stays.
    QFuture<void> zoomIn();
    QFuture<void> zoomOut();

signals:
    void questionTimeChanged();
    void announceLastSecondsChanged();
    void zoomPercentChanged();
    void showAnswerChanged();
    void languageChanged();
    void reviewSizeChanged();
    void saveErrorChanged();

private:
    AppSettings() = default;
    // Stores `value` under `key`, or removes the key when `value` is the default.
    QFuture<void> save(const char *key, const QVariant &value, bool isDefault);
    void setSaveError(const QString &message);

    QuestionTime _questionTime = defaultQuestionTime;
    bool _announceLastSeconds = defaultAnnounceLastSeconds;
    int _zoomPercent = defaultZoomPercent;
    ShowAnswer _showAnswer = defaultShowAnswer;
    Language _language = defaultLanguage;
    ReviewSize _reviewSize = defaultReviewSize;
    QString _saveError;
};
