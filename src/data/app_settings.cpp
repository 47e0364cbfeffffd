/*
 * Keeps the choices in memory and passes each change on to the store. A setter changes its field,
 * emits the signal and then calls save(), which hands the value to QuizStore and later records the
 * outcome in the error message. load() goes the other way and sets the fields directly, so reading
 * the store never writes to it. Signals are emitted only for values that really changed.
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

// A value outside the table gets the first name, which is also the default choice.
const char *nameOf(AppSettings::QuestionTime time)
{
    for (const auto &[value, name] : questionTimeNames) {
        if (value == time)
            return name;
    }
    return questionTimeNames.front().second;
}

// The value as the file has it: a text in quotes, a real with its fraction.
QString storedForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Double: {
        // 17 significant digits are enough to tell any two doubles apart. A real 125 prints as
        // "125", so ".0" is added to show in the warning why it was not taken as a whole number.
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

} // namespace

AppSettings *AppSettings::instance()
{
    static auto *settings = new AppSettings; // lives as long as the process
    return settings;
}

void AppSettings::load(const QSettings *store)
{
    // Starting from the defaults and not from the current fields, a second load also resets a
    // choice that the new store lacks.
    QuestionTime time = QuestionTime::AsTheQuizSets;
    bool announce = true;
    int zoom = 100;
    if (store) {
        const QVariant storedTime = store->value(QLatin1String(questionTimeKey));
        if (storedTime.isValid()) {
            bool known = false;
            // Only a text is compared, exactly and with its case: "Double" is unknown, and a
            // number is not turned into a text first.
            if (storedTime.typeId() == QMetaType::QString) {
                for (const auto &[value, name] : questionTimeNames) {
                    if (storedTime.toString() == QLatin1String(name)) {
                        time = value;
                        known = true;
                    }
                }
            }
            if (!known)
                warnUnknown(*store, questionTimeKey, storedTime);
        }
        const QVariant storedAnnounce = store->value(QLatin1String(announceKey));
        if (storedAnnounce.isValid()) {
            // The type itself must be Bool. A text "true" would convert, but it is warned about
            // and the default stands.
            if (storedAnnounce.typeId() == QMetaType::Bool)
                announce = storedAnnounce.toBool();
            else
                warnUnknown(*store, announceKey, storedAnnounce);
        }
        const QVariant storedZoom = store->value(QLatin1String(zoomKey));
        if (storedZoom.isValid()) {
            const bool whole =
                storedZoom.typeId() == QMetaType::LongLong || storedZoom.typeId() == QMetaType::Int;
            // Looked up as 64 bits before it is narrowed: 4294967396 would become 100 as a 32-bit
            // int and pass for a valid step.
            if (whole && zoomSteps().contains(storedZoom.toLongLong()))
                zoom = storedZoom.toInt();
            else
                warnUnknown(*store, zoomKey, storedZoom);
        }
    }
    // exchange() stores the new value and returns the old one, so a slot already reads the new
    // choice. The fields are set one after another: during this signal the other two still hold
    // their earlier values.
    if (std::exchange(_questionTime, time) != time)
        emit questionTimeChanged();
    if (std::exchange(_announceLastSeconds, announce) != announce)
        emit announceLastSecondsChanged();
    if (std::exchange(_zoomPercent, zoom) != zoom)
        emit zoomPercentChanged();
    // A message left from an earlier save does not outlive a load.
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
        // No limit leaves the switch and returns no value, so callers must test the result before
        // multiplying.
        break;
    }
    return std::nullopt;
}

QFuture<void> AppSettings::setQuestionTime(QuestionTime time)
{
    // An unchanged choice is not written again; the caller still gets a future, already finished,
    // to wait on.
    if (_questionTime == time)
        return QtFuture::makeReadyFuture();
    _questionTime = time;
    emit questionTimeChanged();
    // Stored by name, so the numeric values of the enum never reach the file. The field keeps the
    // new choice even if this save fails.
    return save(questionTimeKey, QString::fromLatin1(nameOf(time)));
}

QFuture<void> AppSettings::setAnnounceLastSeconds(bool announce)
{
    if (_announceLastSeconds == announce)
        return QtFuture::makeReadyFuture();
    _announceLastSeconds = announce;
    emit announceLastSecondsChanged();
    return save(announceKey, announce);
}

QFuture<void> AppSettings::setZoomPercent(int percent)
{
    // This check and the one in load() keep the field on one of the steps, which zoomIn() and
    // zoomOut() rely on to find their place.
    if (_zoomPercent == percent || !zoomSteps().contains(percent))
        return QtFuture::makeReadyFuture();
    _zoomPercent = percent;
    emit zoomPercentChanged();
    return save(zoomKey, percent);
}

QFuture<void> AppSettings::zoomIn()
{
    const QList<int> steps = zoomSteps();
    const qsizetype at = steps.indexOf(_zoomPercent);
    // From 125 at index 1 this takes 150. At 200 index 4 does not exist, so value() returns the
    // current zoom and the setter does nothing.
    return setZoomPercent(steps.value(at + 1, _zoomPercent));
}

QFuture<void> AppSettings::zoomOut()
{
    const QList<int> steps = zoomSteps();
    const qsizetype at = steps.indexOf(_zoomPercent);
    // At 100 the index is 0 and the zoom is passed back unchanged.
    return setZoomPercent(at > 0 ? steps.at(at - 1) : _zoomPercent);
}

QFuture<void> AppSettings::save(const char *key, const QVariant &value)
{
    QFuture<void> saved = QuizStore::saveSetting(QLatin1String(key), value);
    // Handed the future itself, the continuation runs whether the save failed or not.
    saved.then(this, [this](QFuture<void> done) {
        try {
            // The future has already finished here; the call serves to rethrow the exception of a
            // failed save. With `this` as context the continuation runs on this object's thread,
            // where the message may be changed.
            done.waitForFinished();
            setSaveError({});
        } catch (...) {
            const QString reason = errorText(std::current_exception());
            qWarning("Settings: %s", qUtf8Printable(reason));
            setSaveError(QStringLiteral("The setting was not saved: %1").arg(reason));
        }
    });
    // The save's own future is returned, not the continuation's: the continuation catches the
    // exception, so its future would hide the failure from the caller.
    return saved;
}

void AppSettings::setSaveError(const QString &message)
{
    // The same message twice in a row gives no second signal.
    if (_saveError == message)
        return;
    _saveError = message;
    emit saveErrorChanged();
}
