#pragma once

#include "data/learning_records.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The learning records of the open store for one run of the app: its database
// (LearningRecords, beside the settings file) when it can be used, and otherwise the rounds
// of this run kept in memory, so that a round's answers never keep its history entry from
// being written. Used on the store's history worker only, one call at a time, with the
// settings file's update lock held by the caller.
//
// A database that is damaged or is no file a database can be (a folder, a link, a file that
// cannot be opened or written) is kept aside under a new name beside it, never followed, and
// a fresh one takes its place; when that cannot be done either, or the database is held by
// another program or the disk is full, this run's rounds wait in memory until it ends. Each
// of these is said once, through `say`.
class RecordsSession {
public:
    using Say = std::function<void(const QString &)>;
    // The history, oldest first, as the store reads it.
    using History = std::function<QList<QuizHistory>()>;

    RecordsSession(QString settingsFile, Say say);
    ~RecordsSession();

    // Whether there is a database beside `settingsFile`, or an answers file to read into one.
    static bool anyAt(const QString &settingsFile);

    // At start: checks the database when there is one (SQLite's quick check), reads the
    // answers file of earlier versions into it and renames that file "<file>.imported", and
    // settles the rounds that a process ended before it confirmed (LearningRecords).
    void start(const History &history);

    // Adds the round; its id in the database, or none when it waits in memory.
    std::optional<qint64> add(const RoundAnswers &round, bool pending);
    // Adds the rounds in one transaction (LearningRecords::addAll); they wait in memory when
    // the database cannot take them.
    void addAll(const QList<RoundAnswers> &rounds);
    // The history entry of the pending round `id` was written, or was not.
    void confirm(qint64 id);
    void remove(qint64 id);
    // The round added last waits in memory no longer: its history entry was not written.
    void forgetLastWaiting();

    // The answers of the whole quiz whose history entry is `entry`. Throws RecordsError.
    std::optional<AttemptAnswers> answersOf(const QuizHistory &entry);
    // The database, opened when there is one, made with `create`; nullptr when there is
    // none or it cannot be used in this run. Throws nothing.
    LearningRecords *database(bool create = false);

    const QString &settingsFile() const { return _settingsFile; }

private:
    // Opens the database, creating it with `create`; keeps an unusable one aside and starts
    // afresh; false when it cannot be used (said).
    bool open(bool create, bool check);
    void keepAside(const RecordsError &why);
    void wait(const QString &why);
    void importAnswersFile(const History &history);

    QString _settingsFile;
    QString _path;
    Say _say;
    std::unique_ptr<LearningRecords> _records;
    bool _unavailable = false; // this run's rounds wait in memory
    QList<RoundAnswers> _waiting;
};
