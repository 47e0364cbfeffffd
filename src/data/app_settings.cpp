/*
 * Holds the learner's choices in memory and passes changes on to the settings store. load() fills
 * the fields from the store and writes nothing back; a setter changes its field, emits the signal
 * and then calls save(), which records the outcome in _saveError. Choices of an enum are stored as
 * text through the name tables below, which serve both directions: nameOf() for writing,
 * storedChoice() for reading. The switch to Bool and the zoom's whole number are stored as such,
 * and load() checks for those types.
 */
#include "data/app_settings.h"

#include "data/error_text.h"
#include "data/quiz_store.h"

#include <QSettings>
#include <QVariant>

#include <array>
#include <exception>
#include <utility>

namespace {

// How each choice of time is stored; the names never change once written.
constexpr std::array<std::pair<AppSettings::QuestionTime, const char *>, 4> questionTimeNames{{
    {AppSettings::QuestionTime::AsTheQuizSets, "asTheQuizSets"},
    {AppSettings::QuestionTime::Double, "double"},
    {AppSettings::QuestionTime::TenTimes, "tenTimes"},
    {AppSettings::QuestionTime::NoLimit, "noLimit"},
}};

constexpr std::array<std::pair<AppSettings::ShowAnswer, const char *>, 3> showAnswerNames{{
    {AppSettings::ShowAnswer::InPracticeRounds, "inPracticeRounds"},
    {AppSettings::ShowAnswer::AlsoInWholeQuizzes, "alsoInWholeQuizzes"},
    {AppSettings::ShowAnswer::Never, "never"},
}};

constexpr std::array<std::pair<AppSettings::Language, const char *>, 3> languageNames{{
    {AppSettings::Language::AsShipped, "asShipped"},
    {AppSettings::Language::English, "english"},
    {AppSettings::Language::Arabic, "arabic"},
}};

constexpr std::array<std::pair<AppSettings::ReviewSize, const char *>, 4> reviewSizeNames{{
    {AppSettings::ReviewSize::Ten, "ten"},
    {AppSettings::ReviewSize::Twenty, "twenty"},
    {AppSettings::ReviewSize::Fifty, "fifty"},
    {AppSettings::ReviewSize::All, "all"},
}};

// A choice without a row is written under the first row's name: a new ReviewSize left out of its
// table would be saved as "ten" and come back as Ten. A new enum value therefore needs a row, and
// the array's size raised with it.
template <typename Choice, std::size_t N>
const char *nameOf(const std::array<std::pair<Choice, const char *>, N> &names, Choice choice)
{
    for (const auto &[value, name] : names) {
        if (value == choice)
            return name;
    }
    return names.front().second;
}

// The value as the file has it: a text in quotes, a real with its fraction.
QString storedForm(const QVariant &value)
{
    // Shows the type as well as the value, so that the warning explains itself: the text 125
    // prints as "125" in quotes, the real as 125.0, and the whole number as plain 125.
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Double: {
        // 17 significant digits tell any two doubles apart, so a value just beside a valid one
        // does not print like it.
        const QString text = QString::number(value.toDouble(), 'g', 17);
        return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))
                   ? text
                   : text + QStringLiteral(".0");
    }
    default:
        return value.toString();
    }
}

void warnUnknown(const QSettings &store, const char *key, const QVariant &value)
{
    qWarning("%s: the stored %s %s is not a known choice; the default is used",
             qUtf8Printable(store.fileName()), key, qUtf8Printable(storedForm(value)));
}

// The choice stored by name under `key`, or `fallback` when none (or an unknown one) is.
template <typename Choice, std::size_t N>
Choice storedChoice(const QSettings &store, const char *key,
                    const std::array<std::pair<Choice, const char *>, N> &names, Choice fallback)
{
    const QVariant stored = store.value(QLatin1String(key));
    if (!stored.isValid())
        return fallback;
    // The type is checked first because toString() would also turn a number into text. Names must
    // match to the letter, case included; whatever matches none goes on to the warning.
    if (stored.typeId() == QMetaType::QString) {
        for (const auto &[value, name] : names) {
            if (stored.toString() == QLatin1String(name))
                return value;
        }
    }
    warnUnknown(store, key, stored);
    return fallback;
}

} // namespace

AppSettings *AppSettings::instance()
{
    // Built by the first call, whose thread becomes the object's own. save() has its continuation
    // run on that thread, so the first call belongs on the interface thread.
    static auto *settings = new AppSettings; // lives as long as the process
    return settings;
}

void AppSettings::load(const QSettings *store)
{
    // The start is the defaults, not the current fields, so a key absent from the store resets a
    // choice made earlier.
    QuestionTime time = defaultQuestionTime;
    bool announce = defaultAnnounceLastSeconds;
    int zoom = defaultZoomPercent;
    ShowAnswer show = defaultShowAnswer;
    Language language = defaultLanguage;
    ReviewSize reviewSize = defaultReviewSize;
    if (store) {
        language = storedChoice(*store, languageKey, languageNames, language);
        reviewSize = storedChoice(*store, reviewSizeKey, reviewSizeNames, reviewSize);
        time = storedChoice(*store, questionTimeKey, questionTimeNames, time);
        show = storedChoice(*store, showAnswerKey, showAnswerNames, show);
        const QVariant storedAnnounce = store->value(QLatin1String(announceKey));
        if (storedAnnounce.isValid()) {
            // A text such as "false" is not converted: it draws the warning and the default
            // stands.
            if (storedAnnounce.typeId() == QMetaType::Bool)
                announce = storedAnnounce.toBool();
            else
                warnUnknown(*store, announceKey, storedAnnounce);
        }
        const QVariant storedZoom = store->value(QLatin1String(zoomKey));
        if (storedZoom.isValid()) {
            // Both conditions must hold: a real 125.0 fails on its type, and the whole number 110
            // fails because it is no step.
            const bool whole =
                storedZoom.typeId() == QMetaType::LongLong || storedZoom.typeId() == QMetaType::Int;
            if (whole && zoomSteps().contains(storedZoom.toLongLong()))
                zoom = storedZoom.toInt();
            else
                warnUnknown(*store, zoomKey, storedZoom);
        }
    }
    // A field is set before its signal, so a slot reads the new value. The fields change one after
    // another, though: a slot on questionTimeChanged still sees the old zoom.
    if (std::exchange(_questionTime, time) != time)
        emit questionTimeChanged();
    if (std::exchange(_announceLastSeconds, announce) != announce)
        emit announceLastSecondsChanged();
    if (std::exchange(_zoomPercent, zoom) != zoom)
        emit zoomPercentChanged();
    if (std::exchange(_showAnswer, show) != show)
        emit showAnswerChanged();
    if (std::exchange(_language, language) != language)
        emit languageChanged();
    if (std::exchange(_reviewSize, reviewSize) != reviewSize)
        emit reviewSizeChanged();
    // An error from a save before this load no longer describes the choices now held.
    setSaveError({});
}

std::optional<int> AppSettings::timeMultiplier() const
{
    switch (_questionTime) {
    case QuestionTime::AsTheQuizSets:
        return 1;
    case QuestionTime::Double:
        return 2;
    case QuestionTime::TenTimes:
        return 10;
    case QuestionTime::NoLimit:
        // Having no default label lets a compiler's switch warning point out a new choice; without
        // a case here it would count as no limit.
        break;
    }
    return std::nullopt;
}

QFuture<void> AppSettings::setQuestionTime(QuestionTime time)
{
    // The choice already held ends here with a finished future: no signal, no write, and
    // saveError() left as it was. The other setters do the same.
    if (_questionTime == time)
        return QtFuture::makeReadyFuture();
    // The field is not put back when the save fails, so the choice holds until the next change or
    // load().
    _questionTime = time;
    emit questionTimeChanged();
    return save(questionTimeKey, QString::fromLatin1(nameOf(questionTimeNames, time)),
                time == defaultQuestionTime);
}

bool AppSettings::showsAnswerAfterEachQuestion(bool practiceRound) const
{
    switch (_showAnswer) {
    case ShowAnswer::InPracticeRounds:
        // True for a practice round and false for a whole quiz.
        return practiceRound;
    case ShowAnswer::AlsoInWholeQuizzes:
        return true;
    case ShowAnswer::Never:
        break;
    }
    return false;
}

QFuture<void> AppSettings::setShowAnswer(ShowAnswer show)
{
    if (_showAnswer == show)
        return QtFuture::makeReadyFuture();
    _showAnswer = show;
    emit showAnswerChanged();
    return save(showAnswerKey, QString::fromLatin1(nameOf(showAnswerNames, show)),
                show == defaultShowAnswer);
}

QFuture<void> AppSettings::setLanguage(Language language)
{
    if (_language == language)
        return QtFuture::makeReadyFuture();
    _language = language;
    emit languageChanged();
    return save(languageKey, QString::fromLatin1(nameOf(languageNames, language)),
                language == defaultLanguage);
}

std::optional<qint64> AppSettings::reviewRoundSize() const
{
    switch (_reviewSize) {
    case ReviewSize::Ten:
        return 10;
    case ReviewSize::Twenty:
        return 20;
    case ReviewSize::Fifty:
        return 50;
    case ReviewSize::All:
        break;
    }
    return std::nullopt;
}

QFuture<void> AppSettings::setReviewSize(ReviewSize size)
{
    if (_reviewSize == size)
        return QtFuture::makeReadyFuture();
    _reviewSize = size;
    emit reviewSizeChanged();
    return save(reviewSizeKey, QString::fromLatin1(nameOf(reviewSizeNames, size)),
                size == defaultReviewSize);
}

QFuture<void> AppSettings::setAnnounceLastSeconds(bool announce)
{
    if (_announceLastSeconds == announce)
        return QtFuture::makeReadyFuture();
    _announceLastSeconds = announce;
    emit announceLastSecondsChanged();
    // Passed as a bool, not as text, because load() accepts no other type under this key.
    return save(announceKey, announce, announce == defaultAnnounceLastSeconds);
}

QFuture<void> AppSettings::setZoomPercent(int percent)
{
    // A refused percentage gives the same finished future as an unchanged one. This check and the
    // one in load() keep _zoomPercent among the steps, which zoomIn() and zoomOut() count on to
    // find their place.
    if (_zoomPercent == percent || !zoomSteps().contains(percent))
        return QtFuture::makeReadyFuture();
    _zoomPercent = percent;
    emit zoomPercentChanged();
    return save(zoomKey, percent, percent == defaultZoomPercent);
}

QFuture<void> AppSettings::zoomIn()
{
    const QList<int> steps = zoomSteps();
    const qsizetype at = steps.indexOf(_zoomPercent);
    // From 150, at position 2, this gives 200. From 200 it asks for position 4, past the end, gets
    // the current zoom back, and setZoomPercent() then changes nothing.
    return setZoomPercent(steps.value(at + 1, _zoomPercent));
}

QFuture<void> AppSettings::zoomOut()
{
    const QList<int> steps = zoomSteps();
    const qsizetype at = steps.indexOf(_zoomPercent);
    // The test keeps position 0 from reaching for -1. Both directions rely on zoomSteps() being in
    // ascending order.
    return setZoomPercent(at > 0 ? steps.at(at - 1) : _zoomPercent);
}

QFuture<void> AppSettings::save(const char *key, const QVariant &value, bool isDefault)
{
    // A default is never written: a store set back to it holds no choice.
    QFuture<void> saved =
        QuizStore::saveSetting(QLatin1String(key), isDefault ? QVariant() : value);
    // Handed the future itself, the continuation runs whether the save failed or not.
    saved.then(this, [this](QFuture<void> done) {
        try {
            // The future has already finished, so this does not block; it is here to rethrow the
            // exception of a failed save.
            done.waitForFinished();
            // A success clears the message whichever key had failed: a saved language removes the
            // error of an earlier zoom.
            setSaveError({});
        } catch (...) {
            const QString reason = errorText(std::current_exception());
            qWarning("Settings: %s", qUtf8Printable(reason));
            setSaveError(QStringLiteral("The setting was not saved: %1").arg(reason));
        }
    });
    // The save's own future is returned, not the continuation's, whose catch has swallowed the
    // exception; the caller can still see the failure.
    return saved;
}

void AppSettings::setSaveError(const QString &message)
{
    // The same failure twice in a row signals once.
    if (_saveError == message)
        return;
    _saveError = message;
    emit saveErrorChanged();
}
