// Kills a process that is saving attempts (SIGKILL, at a random moment) over and
// over, on one settings file, and after each kill reads the stored history back
// with the app's own readers in a fresh process: it must decode, hold every
// attempt whose save had completed before the kill, in order and unchanged, and
// nothing else but possibly the one save that was under way.
//
// A kill between QSettings creating its lock file and writing its owner into it
// leaves an empty lock, which QSettings alone would take for stale only once it
// is 30 s old. The run reports how often a kill left a lock behind, and the
// longest time the first save after a kill took (from the call to its
// completion, as the writer measures it).
//
// The answers saved with each attempt are kept with it in the learning records:
// after every kill, once the store has opened again, each entry saved here has
// exactly its own answers, no other entry has any, the records hold no round
// that the history does not, and SQLite's integrity check says "ok".
//
// Two writers that save at the same time each keep every entry and its answers.
//
// The history starts with BRAINHOP_DURABILITY_PRELOAD attempts (2,000 unless
// told; a long history makes every save's write take longer).
// BRAINHOP_DURABILITY_KILLS sets the number of kills (20 unless told);
// BRAINHOP_DURABILITY_SEED replays a run (the seed is printed).

#include "durability_entry.h"
#include "support/record_json.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/parse.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace {

// Once the writer has reported its first save, the kill comes within this
// time: a save of a long history takes 5-20 ms here, so kills fall into every
// step of several saves (reading, appending, writing the temporary file,
// syncing it, renaming it, reporting).
constexpr int longestDelayMs = 150;

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct Counts {
    int kills = 0;
    qint64 reported = 0;      // saves that completed before their kill
    int storedUnreported = 0; // the save under way had reached the file all the same
    int staleLocks = 0;       // a kill left the settings lock file behind
    // ... empty: killed between creating it and writing its owner into it. Such a
    // lock counts as stale only when 30 s old, so the next save waits until then.
    int emptyLocks = 0;
    qint64 longestFirstSaveMs = 0; // from a writer's start to its first save
    // The first save after a kill, from the call to its completion.
    qint64 longestSaveAfterKillMs = 0;
    qint64 longestSaveAfterEmptyLockMs = 0;
    qint64 longestOtherSaveMs = 0; // for comparison: any save but the first after a kill
};

// One line of the writer: "<number> <ms>".
struct Saved {
    qint64 number = -1;
    qint64 ms = -1;
};

std::optional<Saved> parseSaved(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    bool numberOk = false;
    bool msOk = false;
    Saved saved;
    if (fields.size() == 2) {
        saved.number = fields.at(0).toLongLong(&numberOk);
        saved.ms = fields.at(1).toLongLong(&msOk);
    }
    if (!numberOk || !msOk)
        return std::nullopt;
    return saved;
}

} // namespace

class TestDurability : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _settingsFile;

    // What the learning records hold, as the listing ends with it.
    struct Records {
        qint64 rounds = -1; // whole-quiz rounds with answers
        QString integrity;  // PRAGMA integrity_check
    };

    // The stored history, oldest first, as a fresh process of the app reads it, and the
    // answers kept for each entry.
    std::optional<QList<QuizHistory>>
    readStored(QString *error, QList<std::optional<AttemptAnswers>> *answers, Records *records)
    {
        QProcess reader;
        reader.start(QStringLiteral(DURABILITY_WRITER), {QStringLiteral("list"), _settingsFile});
        if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit ||
            reader.exitCode() != 0) {
            *error = QString::fromUtf8(reader.readAllStandardError());
            return std::nullopt;
        }
        QList<QuizHistory> entries;
        const QList<QByteArray> lines = reader.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            if (line.startsWith("records ")) {
                const QList<QByteArray> fields = line.split(' ');
                records->rounds = fields.value(1).toLongLong();
                records->integrity = QString::fromUtf8(fields.mid(2).join(' '));
                continue;
            }
            const qsizetype tab = line.indexOf('\t');
            try {
                entries.append(support::readRecord<QuizHistory>(
                    std::string_view(line.constData(), size_t(tab))));
                const QByteArray kept = line.mid(tab + 1);
                answers->append(
                    kept == "none"
                        ? std::nullopt
                        : std::optional(AttemptAnswers::fromJson(boost::json::parse(
                              std::string_view(kept.constData(), size_t(kept.size()))))));
            } catch (const std::exception &e) {
                *error = QStringLiteral("unreadable listing line %1: %2")
                             .arg(QString::fromUtf8(line), QString::fromUtf8(e.what()));
                return std::nullopt;
            }
        }
        return entries;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _settingsFile = _dir.filePath(QStringLiteral("settings.conf"));
    }

    void killedSavesKeepEverySavedEntry()
    {
        const int kills = envInt("BRAINHOP_DURABILITY_KILLS", 20);
        const auto seed = quint32(
            envInt("BRAINHOP_DURABILITY_SEED", int(QRandomGenerator::global()->generate())));
        std::printf("durability: %d kills, seed %u\n", kills, seed);
        QRandomGenerator random(seed);
        Counts counts;
        qint64 stored = envInt("BRAINHOP_DURABILITY_PRELOAD", 2000);
        if (stored > 0) {
            QProcess filler;
            filler.start(QStringLiteral(DURABILITY_WRITER),
                         {QStringLiteral("fill"), _settingsFile, QString::number(stored)});
            QVERIFY(filler.waitForFinished(120000));
            QCOMPARE(filler.exitCode(), 0);
        }
        const qint64 preloaded = stored;
        // Attempts 0 .. stored-1 are in the file.
        QElapsedTimer total;
        total.start();

        // QSettings' own lock, and the one the store holds across a save.
        const QString lockFile = _settingsFile + QStringLiteral(".lock");
        const QString updateLockFile = _settingsFile + QStringLiteral(".update.lock");
        bool lastKillLeftEmptyLock = false;
        for (int round = 0; round < kills; ++round) {
            QProcess writer;
            QElapsedTimer firstSave;
            firstSave.start();
            writer.start(QStringLiteral(DURABILITY_WRITER),
                         {QStringLiteral("save"), _settingsFile, QString::number(stored)});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            // The store is open and saves are under way (the output stays in
            // the buffer for later).
            QVERIFY2(writer.waitForReadyRead(60000),
                     qPrintable(QStringLiteral("no save completed: %1")
                                    .arg(QString::fromUtf8(writer.readAllStandardError()))));
            counts.longestFirstSaveMs = std::max(counts.longestFirstSaveMs, firstSave.elapsed());
            const int delay = int(random.bounded(longestDelayMs + 1));
            QTest::qWait(delay);
            QVERIFY2(writer.state() == QProcess::Running,
                     qPrintable(QStringLiteral("the writer ended by itself: %1")
                                    .arg(QString::fromUtf8(writer.readAllStandardError()))));
            QCOMPARE(::kill(pid_t(writer.processId()), SIGKILL), 0);
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            ++counts.kills;

            // Saves completed before the kill, in the order they completed.
            qint64 reported = 0;
            const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
            for (const QByteArray &line : lines) {
                if (line.isEmpty())
                    continue;
                const auto saved = parseSaved(line);
                QVERIFY2(saved, line.constData());
                QCOMPARE(saved->number, stored + reported);
                if (reported == 0 && round > 0) {
                    counts.longestSaveAfterKillMs =
                        std::max(counts.longestSaveAfterKillMs, saved->ms);
                    if (lastKillLeftEmptyLock)
                        counts.longestSaveAfterEmptyLockMs =
                            std::max(counts.longestSaveAfterEmptyLockMs, saved->ms);
                } else {
                    counts.longestOtherSaveMs = std::max(counts.longestOtherSaveMs, saved->ms);
                }
                ++reported;
            }
            counts.reported += reported;
            lastKillLeftEmptyLock = false;
            for (const QString &lock : {lockFile, updateLockFile}) {
                if (!QFile::exists(lock))
                    continue;
                ++counts.staleLocks;
                if (QFileInfo(lock).size() == 0) {
                    ++counts.emptyLocks;
                    lastKillLeftEmptyLock = true;
                }
            }

            QString error;
            QList<std::optional<AttemptAnswers>> answers;
            Records records;
            const auto entries = readStored(&error, &answers, &records);
            QVERIFY2(
                entries,
                qPrintable(QStringLiteral("kill %1, %2 ms after the first save: the stored history "
                                          "does not read: %3")
                               .arg(round + 1)
                               .arg(delay)
                               .arg(error)));
            const qint64 count = entries->size();
            QVERIFY2(
                count >= stored + reported,
                qPrintable(
                    QStringLiteral("kill %1, %2 ms after the first save: %3 entries stored, but %4 "
                                   "had been saved")
                        .arg(round + 1)
                        .arg(delay)
                        .arg(count)
                        .arg(stored + reported)));
            // At most the one save that was under way may have got there unreported.
            QVERIFY2(count <= stored + reported + 1,
                     qPrintable(QStringLiteral("kill %1: %2 entries stored, only %3 saved")
                                    .arg(round + 1)
                                    .arg(count)
                                    .arg(stored + reported)));
            counts.storedUnreported += int(count - stored - reported);
            // The records hold the rounds of the entries saved here and no others.
            QVERIFY2(records.rounds == count - preloaded,
                     qPrintable(QStringLiteral("kill %1: %2 rounds in the records, %3 entries "
                                               "saved with answers")
                                    .arg(round + 1)
                                    .arg(records.rounds)
                                    .arg(count - preloaded)));
            QVERIFY2(records.integrity == QLatin1String("ok") ||
                         (count == preloaded && records.integrity == QLatin1String("none")),
                     qPrintable(QStringLiteral("kill %1: the records' integrity check says %2")
                                    .arg(round + 1)
                                    .arg(records.integrity)));
            for (qint64 i = 0; i < count; ++i) {
                const QuizHistory &entry = entries->at(i);
                QVERIFY2(
                    DurabilityEntry::matches(entry, i),
                    qPrintable(QStringLiteral("kill %1: entry %2 is not attempt %2 (quizId %3)")
                                   .arg(round + 1)
                                   .arg(i)
                                   .arg(entry.quizId)));
                QVERIFY(entry.quizDate.isValid());
                // Every entry saved here has its answers, and no other has any.
                const auto expected =
                    i < preloaded ? std::nullopt : std::optional(DurabilityEntry::answers(i));
                QVERIFY2(answers.at(i) == expected,
                         qPrintable(QStringLiteral("kill %1: entry %2 has %3 answers")
                                        .arg(round + 1)
                                        .arg(i)
                                        .arg(answers.at(i) ? QStringLiteral("other")
                                                           : QStringLiteral("no"))));
                if (i > 0) {
                    const QuizHistory &before = entries->at(i - 1);
                    QVERIFY2(
                        std::pair(before.quizDate, before.quizDateMicros) <=
                            std::pair(entry.quizDate, entry.quizDateMicros),
                        qPrintable(
                            QStringLiteral("entry %1 is dated before entry %2").arg(i).arg(i - 1)));
                }
            }
            stored = count;
        }

        // Temporary files of writes cut short stay behind; they hold no data the
        // store reads.
        QStringList leftovers =
            QDir(_dir.path()).entryList(QDir::Files).filter(QStringLiteral("settings.conf."));
        leftovers.removeAll(QFileInfo(lockFile).fileName());
        leftovers.removeAll(QFileInfo(updateLockFile).fileName());
        std::printf("durability: %d kills while saving, %lld saves completed before their "
                    "kill, all %lld of them kept in order and intact; %d saves under way reached "
                    "the file anyway; %lld entries stored in the end (%lld at the start); %d lock "
                    "files left behind by kills, %d of them empty; longest first save after a "
                    "kill %lld ms (after an empty lock %lld ms; any other save %lld ms); longest "
                    "wait from a writer's start to its first save %.1f s; %lld temporary files "
                    "left (%s); %.1f s in all\n",
                    counts.kills, counts.reported, counts.reported, counts.storedUnreported, stored,
                    preloaded, counts.staleLocks, counts.emptyLocks, counts.longestSaveAfterKillMs,
                    counts.longestSaveAfterEmptyLockMs, counts.longestOtherSaveMs,
                    double(counts.longestFirstSaveMs) / 1000, qint64(leftovers.size()),
                    qPrintable(leftovers.join(QStringLiteral(", "))),
                    double(total.elapsed()) / 1000);
        std::fflush(stdout);
    }

    // Two processes, as two windows of the app, save 200 attempts each at the
    // same time on one file: every entry of both is kept, each intact and in the
    // order its process saved it.
    void concurrentWritersKeepEveryEntry()
    {
        constexpr qint64 perWriter = 200;
        const QList<qint64> firsts{1000000, 2000000};
        _settingsFile = _dir.filePath(QStringLiteral("concurrent.conf"));
        // A history of some length, so that each save takes a while and the
        // two writers' saves overlap.
        QProcess filler;
        filler.start(QStringLiteral(DURABILITY_WRITER),
                     {QStringLiteral("fill"), _settingsFile, QStringLiteral("500")});
        QVERIFY(filler.waitForFinished(120000));
        QCOMPARE(filler.exitCode(), 0);

        std::vector<std::unique_ptr<QProcess>> writers;
        for (const qint64 first : firsts) {
            auto &writer = writers.emplace_back(std::make_unique<QProcess>());
            writer->start(QStringLiteral(DURABILITY_WRITER),
                          {QStringLiteral("save"), _settingsFile, QString::number(first),
                           QString::number(perWriter)});
        }
        for (auto &writer : writers) {
            QVERIFY(writer->waitForFinished(300000));
            QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0,
                     writer->readAllStandardError().constData());
        }

        QString error;
        QList<std::optional<AttemptAnswers>> answers;
        Records records;
        const auto entries = readStored(&error, &answers, &records);
        QVERIFY2(entries, qPrintable(error));
        QCOMPARE(entries->size(), 500 + perWriter * firsts.size());
        QCOMPARE(records.rounds, perWriter * firsts.size());
        QCOMPARE(records.integrity, QStringLiteral("ok"));
        QList<qint64> next{firsts};
        for (qsizetype i = 0; i < entries->size(); ++i) {
            const QuizHistory &entry = entries->at(i);
            if (i < 500) {
                QVERIFY(DurabilityEntry::matches(entry, i));
                continue;
            }
            const qsizetype writer = entry.quizId >= firsts.at(1) ? 1 : 0;
            QVERIFY2(entry.quizId == next.at(writer) &&
                         DurabilityEntry::matches(entry, entry.quizId) &&
                         answers.at(i) == DurabilityEntry::answers(entry.quizId),
                     qPrintable(QStringLiteral("entry %1 (quizId %2) is not attempt %3")
                                    .arg(i)
                                    .arg(entry.quizId)
                                    .arg(next.at(writer))));
            ++next[writer];
        }
        QCOMPARE(next, QList<qint64>({firsts.at(0) + perWriter, firsts.at(1) + perWriter}));
    }
};

QTEST_GUILESS_MAIN(TestDurability)
#include "tst_durability.moc"
