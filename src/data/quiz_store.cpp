#include "data/quiz_store.h"

#include "data/json_util.h"
#include "data/records_session.h"
#include "data/settings_file.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QSemaphore>
#include <QSettings>
#include <QThread>
#include <QThreadPool>
#include <QVariant>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>

namespace {

std::atomic<QSettings *> openedPrefs{nullptr};
std::atomic<bool> prefsWritable{true};

// History operations run here one at a time, in call order: a save's
// read-modify-write never overlaps another's. Its one thread lives until the store
// closes, because the learning records' connection belongs to the thread that opened it.
class HistoryPool : public QThreadPool {
public:
    HistoryPool()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(-1);
    }
};
Q_GLOBAL_STATIC(HistoryPool, historyPool)

// Blocks until every history operation queued so far is done, without ending the
// worker's thread as QThreadPool::waitForDone() does; false when `timeoutMs` (-1: no
// limit) passed first.
bool waitForHistoryQueue(int timeoutMs)
{
    const auto done = std::make_shared<QSemaphore>();
    historyPool()->start([done] { done->release(); });
    return done->tryAcquire(1, timeoutMs);
}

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

// What was said about damaged histories since a history screen last asked.
QMutex noticeMutex;
QStringList pendingNotices;

void addNotice(const QString &notice)
{
    const QMutexLocker locker(&noticeMutex);
    pendingNotices.append(notice);
}

// Runs `work` on the history worker's thread, and never on a thread that waits for its
// future, as QtConcurrent's tasks may be: the learning records' connection belongs to the
// worker's thread.
template <typename Work> auto onHistoryWorker(Work work)
{
    using T = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    historyPool()->start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// The learning records of the open store; touched on the history worker only. Never
// destroyed but by closePrefs(): its connection is closed on the worker's thread.
RecordsSession *openedRecords = nullptr;

RecordsSession &recordsOf(const QString &settingsFile)
{
    if (!openedRecords || openedRecords->settingsFile() != settingsFile) {
        delete openedRecords;
        openedRecords = new RecordsSession(settingsFile, addNotice);
    }
    return *openedRecords;
}

// The stored value as the bytes to keep aside: a string's UTF-8 text, any other
// value in its JSON form.
QByteArray storedBytes(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QString)
        return stored.toString().toUtf8();
    if (stored.typeId() == QMetaType::QStringList) {
        boost::json::array list;
        for (const QString &text : stored.toStringList()) {
            const QByteArray utf8 = text.toUtf8();
            list.emplace_back(boost::json::string_view(utf8.constData(), std::size_t(utf8.size())));
        }
        const std::string json = boost::json::serialize(list);
        return QByteArray(json.data(), qsizetype(json.size()));
    }
    return stored.toString().toUtf8();
}

// Keeps `bytes` in a new file beside the settings file; its path, or an empty
// one when it could not be written.
QString keepAside(const QString &settingsFile, const QByteArray &bytes)
{
    const QString stem = settingsFile + QStringLiteral(".unreadable-history-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        QString path =
            n == 1 ? stem + QStringLiteral(".txt") : stem + QStringLiteral("-%1.txt").arg(n);
        QFile file(path);
        if (file.exists())
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {};
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.remove();
            return {};
        }
        return path;
    }
    return {};
}

// A stored history that does not decode as a whole, taken apart: the texts of
// the entries that still read, and how many did not (-1 when the text is not a
// JSON array at all, so there is nothing to count).
struct Salvage {
    QStringList readable;
    qsizetype unreadable = -1;
};

Salvage salvage(const QVariant &stored)
{
    Salvage result;
    if (stored.typeId() != QMetaType::QString)
        return result;
    const QByteArray utf8 = stored.toString().toUtf8();
    boost::json::error_code error;
    const boost::json::value document =
        boost::json::parse(JsonStream::withoutByteOrderMark(
                               std::string_view(utf8.constData(), std::size_t(utf8.size()))),
                           error, {}, JsonStream::parseOptions());
    const auto *array = error ? nullptr : document.if_array();
    if (!array)
        return result;
    result.unreadable = 0;
    for (const auto &element : *array) {
        // Each entry is read alone, by the reader that reads the whole history.
        const std::string json = '[' + boost::json::serialize(element) + ']';
        try {
            JsonUtil::decode<QuizHistory>(QByteArray(json.data(), qsizetype(json.size())),
                                          JsonStream::Keep::textless());
            result.readable.append(QString::fromUtf8(json.data() + 1, qsizetype(json.size()) - 2));
        } catch (const JsonFormatError &) {
            ++result.unreadable;
        }
    }
    return result;
}

// The history to go on with when the stored value does not decode: the entries
// that still read, after the whole value was kept aside byte for byte. A value
// that cannot be kept aside is not replaced: the write fails with a PrefsError.
// The notice for the history screen says how many entries were lost and where
// they are kept.
QString recoverHistory(const QVariant &stored, const JsonFormatError &why,
                       const QString &settingsFile)
{
    qWarning("Stored history: %s", why.what());
    const QString kept = keepAside(settingsFile, storedBytes(stored));
    if (kept.isEmpty())
        throw PrefsError(QStringLiteral("the stored history cannot be read, and it could not be "
                                        "kept aside before starting a new one: %1")
                             .arg(SettingsFile::whyNotWritten(settingsFile))
                             .toStdString());
    const Salvage found = salvage(stored);
    QString text = QLatin1Char('[') + found.readable.join(QLatin1Char(',')) + QLatin1Char(']');
    // The entries that read one by one do not read together: start afresh.
    bool readsTogether = found.unreadable > 0;
    if (readsTogether) {
        try {
            decodeHistory(text, true);
        } catch (const JsonFormatError &) {
            readsTogether = false;
        }
    }
    if (!readsTogether) {
        addNotice(QStringLiteral("The stored history could not be read; kept in %1").arg(kept));
        return QStringLiteral("[]");
    }
    addNotice(
        QStringLiteral("%1 stored %2 could not be read; kept in %3")
            .arg(found.unreadable)
            .arg(found.unreadable == 1 ? QStringLiteral("attempt") : QStringLiteral("attempts"))
            .arg(kept));
    return text;
}

// The stored history string with `entry` added at its end. A stored text that
// decodes as an array ends with "]"; the new entry goes before it and the
// entries already there are kept as they are. One that does not decode is kept
// aside first (recoverHistory), and the entry is added to what still reads.
QString appendEntry(const QVariant &stored, const QuizHistory &entry, const QString &settingsFile)
{
    QString text;
    bool empty = true;
    try {
        empty = decodeHistory(stored, true).isEmpty();
        if (!empty)
            text = stored.toString();
    } catch (const JsonFormatError &error) {
        text = recoverHistory(stored, error, settingsFile);
        empty = decodeHistory(text, true).isEmpty();
    }
    const std::string json = boost::json::serialize(entry.toJson());
    const QString entryText = QString::fromUtf8(json.data(), qsizetype(json.size()));
    if (empty)
        return QLatin1Char('[') + entryText + QLatin1Char(']');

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

// A stored history that did not decode when it was loaded: under the update
// lock it is kept aside and replaced by what still reads, as a save would. Where
// it cannot be kept aside (a read-only folder), what reads is shown and the
// stored value stays as it is.
QList<QuizHistory> repairHistory(const QString &settingsFile, QSettings::Format format)
{
    QString lockError;
    const auto lock = SettingsFile::lockForUpdate(settingsFile, &lockError);
    if (!lock)
        throw PrefsError(lockError.toStdString());
    QSettings store(settingsFile, format);
    const QVariant stored = store.value(QLatin1String(QuizStore::historyKey));
    try {
        return decodeHistory(stored);
    } catch (const JsonFormatError &error) {
        QString text;
        try {
            text = recoverHistory(stored, error, settingsFile);
        } catch (const PrefsError &) {
            const Salvage found = salvage(stored);
            addNotice(QStringLiteral("The stored history could not be read whole, and it could "
                                     "not be kept aside: %1")
                          .arg(SettingsFile::whyNotWritten(settingsFile)));
            try {
                return decodeHistory(QLatin1Char('[') + found.readable.join(QLatin1Char(',')) +
                                     QLatin1Char(']'));
            } catch (const JsonFormatError &) {
                return {};
            }
        }
        store.setValue(QLatin1String(QuizStore::historyKey), text);
        store.sync();
        if (store.status() != QSettings::NoError)
            store.setValue(QLatin1String(QuizStore::historyKey), stored);
        return decodeHistory(text);
    }
}

// The learning records beside the store, checked and brought up to date once the store is
// open: queued behind its opening on the history worker, so that start-up does not wait for
// them and every later history operation does.
void startRecords(const QString &settingsFile, QSettings::Format format)
{
    historyPool()->start([settingsFile, format] {
        // Nothing to check or bring in: no lock is taken, and no database made.
        if (!RecordsSession::anyAt(settingsFile))
            return;
        QString lockError;
        const auto lock = SettingsFile::lockForUpdate(settingsFile, &lockError);
        if (!lock) {
            qWarning("The learning records are opened unchecked: %s", qUtf8Printable(lockError));
            return;
        }
        recordsOf(settingsFile).start([&] {
            return decodeHistory(
                QSettings(settingsFile, format).value(QLatin1String(QuizStore::historyKey)));
        });
    });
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
                throw SettingsFormatError(QStringLiteral("the settings file %1 cannot be read: %2")
                                              .arg(file, SettingsFile::whatIsWrong(file))
                                              .toStdString(),
                                          file);
            }
            // A store that cannot be written still opens: the quizzes play, and each
            // save says why it failed.
            prefsWritable = settings->isWritable();
            if (!prefsWritable)
                qWarning("The settings file %s cannot be written: attempts will not be kept",
                         qUtf8Printable(file));
            const QSettings::Format format = settings->format();
            settings->moveToThread(owner);
            if (QSettings *previous = openedPrefs.exchange(settings.release()))
                previous->deleteLater();
            startRecords(file, format);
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

bool QuizStore::prefsWritable()
{
    return ::prefsWritable.load();
}

QSettings *QuizStore::prefs()
{
    return openedPrefs.load();
}

void QuizStore::closePrefs()
{
    // The records' connection is closed on the thread that opened it.
    historyPool()->start([] {
        delete openedRecords;
        openedRecords = nullptr;
    });
    historyPool()->waitForDone();
    delete openedPrefs.exchange(nullptr);
}

QString QuizStore::takeHistoryNotice()
{
    const QMutexLocker locker(&noticeMutex);
    QString notice = pendingNotices.join(QLatin1Char('\n'));
    pendingNotices.clear();
    return notice;
}

void QuizStore::waitForPendingSaves()
{
    waitForHistoryQueue(-1);
}

bool QuizStore::waitForPendingSaves(int timeoutMs)
{
    return waitForHistoryQueue(timeoutMs);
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
    return save(history, std::nullopt);
}

QFuture<void> QuizStore::saveQuizHistory(const QuizHistory &history,
                                         const AttemptAnswers &answers) const
{
    return save(history, answers);
}

QFuture<void> QuizStore::save(const QuizHistory &history,
                              const std::optional<AttemptAnswers> &answers) const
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
    historyPool()->start([promise, location, history, answers] {
        try {
            // Held until the new history is in the file: another process that
            // saves meanwhile reads it only after this entry is there.
            QString lockError;
            const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
            if (!lock)
                throw PrefsError(lockError.toStdString());
            QSettings store(location.fileName, location.format);
            const QVariant stored = store.value(QLatin1String(historyKey));
            const QString updated = appendEntry(stored, history, location.fileName);
            // The answers go first, pending until the entry is in the history: a kill before
            // it is written leaves a pending round, which the next start finds missing from
            // the history and removes. Answers that cannot be kept in the records wait in
            // memory: they never keep the entry from being written.
            RecordsSession &records = recordsOf(location.fileName);
            std::optional<qint64> recorded;
            if (answers)
                recorded = records.add({history, AnswerRound::Quiz, *answers}, true);
            store.setValue(QLatin1String(historyKey), updated);
            // Completes only once the file holds the entry.
            store.sync();
            if (store.status() != QSettings::NoError) {
                // Leave the store as it was; a later write would otherwise carry
                // an entry that this save reported lost.
                if (stored.isValid())
                    store.setValue(QLatin1String(historyKey), stored);
                else
                    store.remove(QLatin1String(historyKey));
                if (recorded)
                    records.remove(*recorded);
                else if (answers)
                    records.forgetLastWaiting();
                throw PrefsError(SettingsFile::whyNotWritten(location.fileName).toStdString());
            }
            if (recorded)
                records.confirm(*recorded);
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
            if (value.isValid())
                store.setValue(key, value);
            else
                store.remove(key);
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
            QList<QuizHistory> entries;
            try {
                const QSettings store(location.fileName, location.format);
                entries = decodeHistory(store.value(QLatin1String(historyKey)));
            } catch (const JsonFormatError &) {
                entries = repairHistory(location.fileName, location.format);
            }
            std::reverse(entries.begin(), entries.end());
            return entries;
        },
        historyPool());
}

QFuture<std::optional<AttemptAnswers>>
QuizStore::loadAttemptAnswersAsync(const QuizHistory &entry) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<std::optional<AttemptAnswers>>(
            std::current_exception());
    }
    return onHistoryWorker(
        [location, entry] { return recordsOf(location.fileName).answersOf(entry); });
}

QFuture<void> QuizStore::saveRoundAnswers(const RoundAnswers &round) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return onHistoryWorker([location, round] {
        // Under the history's lock, as every change of the records is.
        QString lockError;
        const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
        if (!lock)
            throw PrefsError(lockError.toStdString());
        recordsOf(location.fileName).add(round, false);
    });
}

QFuture<QList<QuestionMemory>> QuizStore::loadQuestionMemoryAsync() const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QList<QuestionMemory>>(std::current_exception());
    }
    return onHistoryWorker([location] {
        LearningRecords *records = recordsOf(location.fileName).database();
        return records ? records->memories() : QList<QuestionMemory>();
    });
}

QFuture<void> QuizStore::saveReview(const QuestionReview &review) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return onHistoryWorker([location, review] {
        QString lockError;
        const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
        if (!lock)
            throw PrefsError(lockError.toStdString());
        LearningRecords *records = recordsOf(location.fileName).database(true);
        if (!records)
            throw RecordsError(RecordsError::Kind::Unavailable,
                               QStringLiteral("the learning records cannot be written"));
        records->addReview(review);
    });
}

QFuture<QList<qint64>> QuizStore::loadStudyCategoriesAsync() const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QList<qint64>>(std::current_exception());
    }
    return onHistoryWorker([location] {
        LearningRecords *records = recordsOf(location.fileName).database();
        return records ? records->studyCategories() : QList<qint64>();
    });
}

QFuture<QuestionsOnFile> QuizStore::loadQuestionsOnFileAsync() const
{
    return runAsync([file = _quizFile] {
        QuestionsOnFile questions;
        AssetText text(file);
        try {
            JsonStream::forEach<Quiz>(text, [&questions](Quiz &&quiz) { questions.add(quiz); });
        } catch (const JsonFormatError &error) {
            throw error.from(file.toStdString());
        }
        return questions;
    });
}

QFuture<StudyReport> QuizStore::loadStudyReportAsync(const QuestionsOnFile &files,
                                                     qint64 nowMicros) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<StudyReport>(std::current_exception());
    }
    return onHistoryWorker([location, files, nowMicros] {
        LearningRecords *records = recordsOf(location.fileName).database();
        return records ? records->studyReport(files, nowMicros) : StudyReport();
    });
}

namespace {

// What the records remember, for a round of review.
struct Remembered {
    QList<QuestionMemory> memories;
    QList<ExamDate> exams;
};

} // namespace

QFuture<ReviewRound> QuizStore::loadReviewRoundAsync(qint64 nowMicros,
                                                     std::optional<qint64> size) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<ReviewRound>(std::current_exception());
    }
    return onHistoryWorker([location] {
               Remembered remembered;
               if (LearningRecords *records = recordsOf(location.fileName).database()) {
                   remembered.memories = records->memories();
                   remembered.exams = records->examDates();
               }
               return remembered;
           })
        .then(QtFuture::Launch::Async, [file = _quizFile, nowMicros,
                                        size](const Remembered &remembered) {
            if (remembered.memories.isEmpty())
                return ReviewRound();
            // One quiz at a time is read; only those that hold a question remembered stay.
            const QSet<std::pair<qint64, qint64>> wanted =
                ReviewRound::quizzesOf(remembered.memories);
            QList<Quiz> quizzes;
            AssetText text(file);
            try {
                JsonStream::forEach<Quiz>(text, [&](Quiz &&quiz) {
                    if (wanted.contains({quiz.categoryId, quiz.id}))
                        quizzes.append(std::move(quiz));
                });
            } catch (const JsonFormatError &error) {
                throw error.from(file.toStdString());
            }
            return ReviewRound::of(remembered.memories, remembered.exams, quizzes, nowMicros, size);
        });
}

QFuture<void> QuizStore::saveReviewAnswers(const QList<RoundAnswers> &rounds) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return onHistoryWorker([location, rounds] {
        QString lockError;
        const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
        if (!lock)
            throw PrefsError(lockError.toStdString());
        recordsOf(location.fileName).addAll(rounds);
    });
}

QFuture<QString> QuizStore::loadLastMissedQuizDateAsync(const QuestionIdentity &question) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    return onHistoryWorker([location, question] {
        LearningRecords *records = recordsOf(location.fileName).database();
        return records ? records->lastMissedInQuiz(question) : QString();
    });
}

QFuture<QList<ExamDate>> QuizStore::loadExamDatesAsync() const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QList<ExamDate>>(std::current_exception());
    }
    return onHistoryWorker([location] {
        LearningRecords *records = recordsOf(location.fileName).database();
        return records ? records->examDates() : QList<ExamDate>();
    });
}

QFuture<void> QuizStore::saveExamDate(qint64 categoryId, std::optional<QDate> date) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return onHistoryWorker([location, categoryId, date] {
        QString lockError;
        const auto lock = SettingsFile::lockForUpdate(location.fileName, &lockError);
        if (!lock)
            throw PrefsError(lockError.toStdString());
        LearningRecords *records = recordsOf(location.fileName).database(date.has_value());
        if (!records) {
            // Nothing to clear where there are no records.
            if (!date)
                return;
            throw RecordsError(RecordsError::Kind::Unavailable,
                               QStringLiteral("the learning records cannot be written"));
        }
        records->setExamDate(categoryId, date);
    });
}

QFuture<void>
QuizStore::forEachStoredAnswer(const std::function<void(const AnswerRow &)> &visit) const
{
    StoreLocation location;
    try {
        location = storeLocation();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    return onHistoryWorker([location, visit] {
        if (LearningRecords *records = recordsOf(location.fileName).database())
            records->forEachAnswer(visit);
    });
}
