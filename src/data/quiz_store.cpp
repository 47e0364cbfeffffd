#include "data/quiz_store.h"

#include "data/json_util.h"
#include "data/settings_file.h"

#include <QLockFile>
#include <QSettings>
#include <QThread>
#include <QThreadPool>
#include <QVariant>

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>

namespace {

std::atomic<QSettings *> openedPrefs{nullptr};

// History operations run here one at a time, in call order: a save's
// read-modify-write never overlaps another's.
class HistoryPool : public QThreadPool {
public:
    HistoryPool() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(HistoryPool, historyPool)

// What a worker needs to open its own QSettings on the store's file.
struct StoreLocation {
    QString fileName;
    QSettings::Format format = QSettings::IniFormat;
};

StoreLocation storeLocation()
{
    const QSettings *prefs = openedPrefs.load();
    if (!prefs)
        throw PrefsError("the settings store is not open (QuizStore::initPrefs has not completed)");
    return {prefs->fileName(), prefs->format()};
}

QString historySource()
{
    return QStringLiteral("stored history \"%1\"").arg(QLatin1String(QuizStore::historyKey));
}

// The stored entries, oldest first; an absent key is an empty history. With
// `checkOnly`, the entries are read and checked but their texts are not made.
QList<QuizHistory> decodeHistory(const QVariant &stored, bool checkOnly = false)
{
    if (!stored.isValid())
        return {};
    if (stored.typeId() != QMetaType::QString)
        throw JsonFormatError(std::string("expected a JSON string, found a value of type ") +
                                  stored.metaType().name(),
                              {}, historySource().toStdString());
    try {
        return JsonUtil::decode<QuizHistory>(stored.toString().toUtf8(),
                                             checkOnly ? JsonStream::Keep::textless()
                                                       : JsonStream::Keep::all());
    } catch (const JsonFormatError &error) {
        throw error.from(historySource().toStdString());
    }
}

// The stored history string with `entry` added at its end. The stored text has
// just decoded as an array, so it ends with "]"; the new entry goes before it
// and the entries already there are kept as they are.
QString appendEntry(const QVariant &stored, const QuizHistory &entry)
{
    const bool empty = decodeHistory(stored, true).isEmpty();
    const std::string json = boost::json::serialize(entry.toJson());
    const QString entryText = QString::fromUtf8(json.data(), qsizetype(json.size()));
    if (empty)
        return QLatin1Char('[') + entryText + QLatin1Char(']');

    QString text = stored.toString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end - 1); // the closing "]"
    text.reserve(text.size() + entryText.size() + 2);
    text += QLatin1Char(',');
    text += entryText;
    text += QLatin1Char(']');
    return text;
}

template <typename MakeSettings> QFuture<void> openPrefs(MakeSettings makeSettings)
{
    QThread *owner = QThread::currentThread();
    return runAsync(
        [makeSettings, owner] {
            std::unique_ptr<QSettings> settings(makeSettings());
            const QString file = settings->fileName();
            switch (settings->status()) {
            case QSettings::NoError:
                break;
            case QSettings::AccessError:
                throw PrefsError(
                    QStringLiteral("the settings file %1 cannot be read").arg(file).toStdString());
            case QSettings::FormatError:
                throw PrefsError(QStringLiteral("the settings file %1 is not a valid settings file")
                                     .arg(file)
                                     .toStdString());
            }
            if (!settings->isWritable())
                throw PrefsError(QStringLiteral("the settings file %1 cannot be written")
                                     .arg(file)
                                     .toStdString());
            settings->moveToThread(owner);
            if (QSettings *previous = openedPrefs.exchange(settings.release()))
                previous->deleteLater();
        },
        historyPool());
}

// The quizzes of one category. Quizzes of other categories are checked as
// fully but not kept.
QList<Quiz> quizzesOf(const QString &quizFile, qint64 categoryId)
{
    return JsonUtil::loadFromJson<Quiz>(quizFile,
                                        JsonStream::Keep::where("categoryId", categoryId));
}

} // namespace

QuizStore::QuizStore()
    : _categoryFile(QString::fromLatin1(categoryFilePath)),
      _quizFile(QString::fromLatin1(quizFilePath))
{}

QFuture<void> QuizStore::initPrefs()
{
    return initPrefs(SettingsFile::userFilePath());
}

QFuture<void> QuizStore::initPrefs(const QString &settingsFilePath)
{
    return openPrefs(
        [settingsFilePath] { return new QSettings(settingsFilePath, SettingsFile::format()); });
}

QSettings *QuizStore::prefs()
{
    return openedPrefs.load();
}

void QuizStore::closePrefs()
{
    historyPool()->waitForDone();
    delete openedPrefs.exchange(nullptr);
}

void QuizStore::waitForPendingSaves()
{
    historyPool()->waitForDone();
}

QFuture<QList<Category>> QuizStore::loadCategoriesAsync() const
{
    return JsonUtil::loadFromJsonAsync<Category>(_categoryFile);
}

QFuture<Category> QuizStore::getCategoryAsync(qint64 categoryId) const
{
    return runAsync([file = _categoryFile, categoryId] {
        const auto categories = JsonUtil::loadFromJson<Category>(file);
        const auto found =
            std::find_if(categories.begin(), categories.end(),
                         [categoryId](const Category &c) { return c.id == categoryId; });
        if (found == categories.end())
            throw NotFoundError(QStringLiteral("no category with id %1 in %2")
                                    .arg(categoryId)
                                    .arg(file)
                                    .toStdString());
        return *found;
    });
}

QFuture<QList<Quiz>> QuizStore::loadQuizListByCategoryAsync(qint64 categoryId) const
{
    return runAsync([file = _quizFile, categoryId] { return quizzesOf(file, categoryId); });
}

QFuture<Quiz> QuizStore::getQuizByIdAsync(qint64 quizId, qint64 categoryId) const
{
    return runAsync([file = _quizFile, quizId, categoryId] {
        const auto quizzes = quizzesOf(file, categoryId);
        const auto found = std::find_if(quizzes.begin(), quizzes.end(),
                                        [quizId](const Quiz &quiz) { return quiz.id == quizId; });
        if (found == quizzes.end())
            throw NotFoundError(QStringLiteral("no quiz with id %1 in category %2 in %3")
                                    .arg(quizId)
                                    .arg(categoryId)
                                    .arg(file)
                                    .toStdString());
        return *found;
    });
}

QFuture<Quiz> QuizStore::getRandomQuizAsync() const
{
    return runAsync([file = _quizFile] {
        const auto quizzes = JsonUtil::loadFromJson<Quiz>(file);
        if (quizzes.isEmpty())
            throw std::out_of_range(
                QStringLiteral("%1 holds no quiz to draw from").arg(file).toStdString());
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        std::mt19937_64 generator(seed);
        std::uniform_int_distribution<qsizetype> index(0, quizzes.size() - 1);
        return quizzes.at(index(generator));
    });
}

QFuture<void> QuizStore::saveQuizHistory(const QuizHistory &history) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    historyPool()->start([promise, location, history] {
        try {
            // Held until the new history is in the file: another process that
            // saves meanwhile reads it only after this entry is there.
            QString lockError;
            const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
            if (!lock)
                throw PrefsError(QStringLiteral("the history could not be saved to %1: %2")
                                     .arg(location.fileName, lockError)
                                     .toStdString());
            QSettings store(location.fileName, location.format);
            const QVariant stored = store.value(QLatin1String(historyKey));
            store.setValue(QLatin1String(historyKey), appendEntry(stored, history));
            // Completes only once the file holds the entry.
            store.sync();
            if (store.status() != QSettings::NoError) {
                // Leave the store as it was; a later write would otherwise carry
                // an entry that this save reported lost.
                if (stored.isValid())
                    store.setValue(QLatin1String(historyKey), stored);
                else
                    store.remove(QLatin1String(historyKey));
                throw PrefsError(QStringLiteral("the history could not be written to %1")
                                     .arg(location.fileName)
                                     .toStdString());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

QFuture<void> QuizStore::saveSetting(const QString &key, const QVariant &value)
{
    StoreLocation location;
    try {
        location = storeLocation();
        if (key == QLatin1String(historyKey))
            throw PrefsError("the history is not a setting");
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return runAsync(
        [location, key, value] {
            QString lockError;
            const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
            if (!lock)
                throw PrefsError(QStringLiteral("the setting %1 could not be saved to %2: %3")
                                     .arg(key, location.fileName, lockError)
                                     .toStdString());
            QSettings store(location.fileName, location.format);
            const QVariant stored = store.value(key);
            store.setValue(key, value);
            store.sync();
            if (store.status() != QSettings::NoError) {
                if (stored.isValid())
                    store.setValue(key, stored);
                else
                    store.remove(key);
                throw PrefsError(QStringLiteral("the setting %1 could not be written to %2")
                                     .arg(key, location.fileName)
                                     .toStdString());
            }
        },
        historyPool());
}

QFuture<QList<QuizHistory>> QuizStore::loadQuizHistoryAsync() const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QList<QuizHistory>>(std::current_exception());
    }
    return runAsync(
        [location] {
            const QSettings store(location.fileName, location.format);
            QList<QuizHistory> entries = decodeHistory(store.value(QLatin1String(historyKey)));
            std::reverse(entries.begin(), entries.end());
            return entries;
        },
        historyPool());
}
