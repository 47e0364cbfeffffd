/*
 * Keeps quiz rounds, their answers and the memory of each question in a SQLite database. A round
 * is inserted in one transaction: its attempt row first, then its answers, and an answer whose
 * question text is known also moves that question's memory on through MemoryWriter. A round may be
 * stored as pending before its history entry is written; confirm() clears the mark, remove() takes
 * the round back, and settlePending() decides by the history for those left over. Removing rounds
 * makes the memories concerned again from the reviews that remain. The methods share one named
 * connection, and SQL errors leave through fail().
 */
#include "data/learning_records.h"

#include "data/json_format_error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>

namespace {

using Kind = RecordsError::Kind;

// Also the size of the array below: raising it without adding a list leaves an empty step at the
// end, which would mark databases as up to date without changing them. The number is stored in the
// file as user_version.
constexpr int schemaVersion = 4;

// Each version's statements, run in one transaction to bring the one before it up to date.
const std::array<QStringList, schemaVersion> migrations{{
    {
        QStringLiteral("CREATE TABLE attempts ("
                       " id INTEGER PRIMARY KEY,"
                       " category_id INTEGER NOT NULL,"
                       " quiz_id INTEGER NOT NULL,"
                       // As the history entry writes it: the local date and time.
                       " quiz_date TEXT NOT NULL,"
                       " quiz_title TEXT NOT NULL,"
                       " round INTEGER NOT NULL," // AnswerRound
                       // Its history entry was being written; see settlePending().
                       " pending INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX attempts_by_entry ON attempts (quiz_id, category_id, "
                       "quiz_date)"),
        QStringLiteral("CREATE INDEX attempts_pending ON attempts (id) WHERE pending <> 0"),
        QStringLiteral("CREATE TABLE questions ("
                       " id INTEGER PRIMARY KEY,"
                       " category_id INTEGER NOT NULL,"
                       " quiz_id INTEGER NOT NULL,"
                       " text_hash INTEGER NOT NULL," // its 16 hexadecimal digits' value
                       " text TEXT NOT NULL,"
                       " UNIQUE (category_id, quiz_id, text_hash))"),
        QStringLiteral("CREATE TABLE answers ("
                       " id INTEGER PRIMARY KEY,"
                       " attempt_id INTEGER NOT NULL REFERENCES attempts (id) ON DELETE CASCADE,"
                       // Null when the question's text was not noted.
                       " question_id INTEGER REFERENCES questions (id),"
                       " position INTEGER NOT NULL,"
                       // QuestionAnswer::check; as a number when it is 16 hexadecimal digits.
                       // Untyped columns keep what they are given: a number stays one.
                       " digest NOT NULL,"
                       // The option chosen and the correct one recorded, or null; of a
                       // multiple-answer question, the positions ticked and every correct
                       // one, comma-separated.
                       " chosen,"
                       " correct,"
                       " ending INTEGER NOT NULL," // QuestionAnswer::End
                       " multiple INTEGER NOT NULL,"
                       " right INTEGER NOT NULL,"
                       " milliseconds INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX answers_by_attempt ON answers (attempt_id)"),
        QStringLiteral("CREATE INDEX answers_by_question ON answers (question_id)"),
        QStringLiteral("CREATE TABLE memory ("
                       " question_id INTEGER PRIMARY KEY REFERENCES questions (id),"
                       " stability REAL NOT NULL,"
                       " difficulty REAL NOT NULL,"
                       " due INTEGER NOT NULL," // microseconds since 1970, UTC
                       " last_review INTEGER,"
                       " elapsed_days INTEGER NOT NULL,"
                       " scheduled_days INTEGER NOT NULL,"
                       " reps INTEGER NOT NULL,"
                       " lapses INTEGER NOT NULL,"
                       " learning_step INTEGER NOT NULL,"
                       " state INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX memory_by_due ON memory (due)"),
        QStringLiteral("CREATE TABLE reviews ("
                       " id INTEGER PRIMARY KEY,"
                       " question_id INTEGER NOT NULL REFERENCES questions (id),"
                       " reviewed INTEGER NOT NULL,"
                       " rating INTEGER NOT NULL,"
                       " stability REAL NOT NULL,"
                       " difficulty REAL NOT NULL,"
                       " due INTEGER NOT NULL,"
                       " state INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX reviews_by_question ON reviews (question_id, reviewed)"),
    },
    {
        // A category's exam: the day, as the learner's calendar has it ("2025-06-30").
        QStringLiteral("CREATE TABLE exam_dates ("
                       " category_id INTEGER PRIMARY KEY,"
                       " exam_date TEXT NOT NULL)"),
    },
    // Every answer reviews its question, and is that review: the answers stored before review
    // theirs, in their order, once these have run (LearningRecords::reviewStoredAnswers).
    {
        // When the round ended, in microseconds since 1970 (UTC): when its answers reviewed
        // their questions. Null when its date does not read.
        QStringLiteral("ALTER TABLE attempts ADD COLUMN ended INTEGER"),
        // The question's time limit as it was served; null without one.
        QStringLiteral("ALTER TABLE answers ADD COLUMN time_limit_ms INTEGER"),
        // The review the answer made of its question (Fsrs::Rating); null when it made none
        // (the question's text was not noted).
        QStringLiteral("ALTER TABLE answers ADD COLUMN rating INTEGER"),
        // The due questions are those of the quiz files: every memory is read to find them.
        QStringLiteral("DROP INDEX IF EXISTS memory_by_due"),
    },
    {
        // The answers missed, for the progress screen's hardest questions.
        QStringLiteral("CREATE INDEX answers_missed ON answers (question_id, attempt_id) "
                       "WHERE right = 0"),
    },
}};
// The version whose migration reviews the answers stored before it.
constexpr int reviewingVersion = 3;

// Read as a connection opens, so a new value reaches only the records opened after it.
std::atomic<int> busyTimeoutMs{10000};
// Numbers the connections. Qt keeps them by name for the whole process, and adding one under a
// name in use would replace the connection already there.
std::atomic<int> connectionCount{0};

// SQLite's primary result codes that say the file itself is at fault.
bool unusableCode(const QSqlError &error)
{
    // The driver may report an extended code, whose low byte is the primary one: 526 is 14 + 2 *
    // 256, and 526 & 0xff gives 14, cantOpen. A code that is empty or not a number leaves ok
    // false, and the error then does not count against the file.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    constexpr int perm = 3, readOnly = 8, corrupt = 11, cantOpen = 14, notADatabase = 26;
    return ok && (code == perm || code == readOnly || code == corrupt || code == cantOpen ||
                  code == notADatabase);
}

// What SQLite may put beside the database. They belong to it: a -wal file can hold commits that
// the main file does not have yet, so keepAside() moves them along with it.
const std::array<const char *, 3> journalSuffixes{"-wal", "-shm", "-journal"};

// Something that is not a regular file where the database or a journal goes (SQLite would
// follow a link, and write wherever it leads), or a file that cannot be written.
void refuseOddFiles(const QString &path)
{
    QStringList names{path};
    for (const char *suffix : journalSuffixes)
        names << path + QLatin1String(suffix);
    for (const QString &name : names) {
        const QFileInfo info(name);
        // Asked before exists(), which follows a link and says no for one that leads nowhere; such
        // a link would otherwise pass as a file still to be made.
        if (info.isSymLink())
            throw RecordsError(RecordsError::Kind::Unusable,
                               QStringLiteral("%1 is a symbolic link, not a database").arg(name));
        if (info.exists() && !info.isFile())
            throw RecordsError(RecordsError::Kind::Unusable,
                               QStringLiteral("%1 is %2, not a database")
                                   .arg(name, info.isDir() ? QStringLiteral("a folder")
                                                           : QStringLiteral("not a regular file")));
        // SQLite would open it to read only, and fail at the first write.
        if (info.exists() && !info.isWritable())
            throw RecordsError(
                RecordsError::Kind::Unusable,
                QStringLiteral("%1 cannot be written: its permissions forbid it").arg(name));
    }
}

// A text for a NOT NULL column: Qt SQL binds a null QString as NULL.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A digest of 16 lowercase hexadecimal digits as the number it writes, in half the room;
// any other text as it is.
QVariant compactHex(const QString &hex)
{
    // Only texts that hexOf() can write back unchanged become numbers. It writes lowercase and
    // pads to 16 digits, so "AB" would return as "00000000000000ab"; uppercase and shorter texts
    // are therefore kept as they are.
    static const QRegularExpression digits(QStringLiteral("^[0-9a-f]{16}$"));
    if (!digits.match(hex).hasMatch())
        return notNull(hex);
    // SQLite's integers are signed, so digests from 8000000000000000 up turn negative:
    // ffffffffffffffff is stored as -1. The same bits come back in hexOf() by way of quint64.
    return qint64(hex.toULongLong(nullptr, 16));
}

// The inverse of compactHex(): the type of the stored value tells which of the two forms it has.
QString hexOf(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::LongLong)
        return stored.toString();
    // Leading zeros are lost in a number and put back here: 255 gives "ff", then
    // "00000000000000ff".
    return QString::number(quint64(stored.toLongLong()), 16).rightJustified(16, QLatin1Char('0'));
}

// A null that still has an integer type; it is bound as SQL NULL.
QVariant nullInteger()
{
    return QVariant(QMetaType::fromType<qint64>());
}

// Negative stands for no option in memory and NULL in the table; answerFrom() turns NULL back into
// -1. Position 0 is an option like the others and is stored as 0.
QVariant positionOrNull(qint64 position)
{
    return position < 0 ? nullInteger() : QVariant(position);
}

// The positions 0, 2 and 3 become "0,2,3", in the order given. positionsOf() reads this form back.
QString positionsText(const QList<qint64> &positions)
{
    QStringList texts;
    texts.reserve(positions.size());
    for (qint64 position : positions)
        texts << QString::number(position);
    return texts.join(QLatin1Char(','));
}

// Empty parts are skipped because splitting an empty text would otherwise yield one part, read as
// 0: a question with nothing ticked would seem to have its first option ticked.
QList<qint64> positionsOf(const QString &text)
{
    QList<qint64> positions;
    for (const QStringView part : QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        positions << part.toLongLong();
    return positions;
}

// An answer from the columns position, digest, chosen, correct, ending, multiple,
// milliseconds, text and time limit, from `at` on.
QuestionAnswer answerFrom(const QSqlQuery &row, int at)
{
    QuestionAnswer answer;
    answer.position = row.value(at).toLongLong();
    answer.check = hexOf(row.value(at + 1));
    answer.end = QuestionAnswer::End(row.value(at + 4).toInt());
    answer.multiple = row.value(at + 5).toBool();
    // This flag decides how the chosen and correct columns are read: as comma-separated lists for
    // a multiple-answer question, as single numbers or NULL otherwise. insert() writes them by the
    // same rule.
    if (answer.multiple) {
        answer.chosenOptions = positionsOf(row.value(at + 2).toString());
        answer.correctOptions = positionsOf(row.value(at + 3).toString());
        // The single fields are filled too, with the first position of each list, or -1 for an
        // empty one: "1,3" gives chosen 1.
        answer.chosen = answer.chosenOptions.value(0, -1);
        answer.correct = answer.correctOptions.value(0, -1);
    } else {
        // Tested for NULL first, since toLongLong() makes 0 of a null, which is a real position.
        const auto single = [](const QVariant &stored) {
            return stored.isNull() ? qint64(-1) : stored.toLongLong();
        };
        answer.chosen = single(row.value(at + 2));
        answer.correct = single(row.value(at + 3));
    }
    answer.milliseconds = row.value(at + 6).toLongLong();
    answer.text = row.value(at + 7).toString();
    // A missing limit stays unset rather than becoming a limit of 0 milliseconds.
    if (const QVariant limit = row.value(at + 8); !limit.isNull())
        answer.limitMilliseconds = limit.toLongLong();
    return answer;
}

// What ties an attempt to its history entry: the quiz, the category and the date exactly as
// written. The title takes no part in the match.
struct EntryKey {
    qint64 quizId;
    qint64 categoryId;
    QString date;
    friend bool operator==(const EntryKey &, const EntryKey &) = default;
};

// Must go over the same fields as operator==, or equal keys could land in different places of a
// QSet and settlePending() would miss entries that are there.
size_t qHash(const EntryKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.quizId, key.categoryId, key.date);
}

// The scheduler with its published defaults.
const Fsrs::Scheduler &scheduler()
{
    // Made at the first call and shared from then on; C++ makes the initialisation of a local
    // static happen once even when threads meet here.
    static const Fsrs::Scheduler defaults;
    return defaults;
}

// When a round ended, as the scheduler counts time.
qint64 microsOf(const QuizHistory &entry)
{
    // QDateTime stops at milliseconds, so the microseconds within the last one are added:
    // 1700000000123 ms and 456 give 1700000000123456.
    return entry.quizDate.toMSecsSinceEpoch() * 1000 + entry.quizDateMicros;
}

// The rating comes from whether the answer was right, the time it took and the limit, if there was
// one. insert() stores this same value and reviews with it, so a later rebuild() starts from the
// rating first used.
Fsrs::Rating ratingOf(const QuestionAnswer &answer)
{
    std::optional<std::chrono::milliseconds> limit;
    if (answer.limitMilliseconds)
        limit = std::chrono::milliseconds(*answer.limitMilliseconds);
    return Fsrs::ratingOfAnswer(answer.right(), std::chrono::milliseconds(answer.milliseconds),
                                limit);
}

} // namespace

RecordsError::RecordsError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), _kind(kind)
{}

// BEGIN IMMEDIATE: the write lock is taken at once, so a writer of another process is waited
// for there, by the busy timeout, rather than failing later. Rolled back unless committed.
class LearningRecords::Transaction {
public:
    // SQLite does not nest transactions begun this way, so insert(), drop() and
    // reviewStoredAnswers() open none and rely on their caller's. If BEGIN fails the constructor
    // throws, and the destructor, which would roll back, does not run.
    explicit Transaction(const LearningRecords &records) : _records(records)
    {
        QSqlQuery begin(QSqlDatabase::database(records._connection, false));
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            records.fail(QStringLiteral("cannot be written"), begin.lastError());
    }
    // Runs on an early return or an exception as well. The outcome of ROLLBACK is not looked at: a
    // QSqlQuery reports errors by its return value, and throwing while another exception is under
    // way would end the program.
    ~Transaction()
    {
        if (!_done)
            QSqlQuery(QSqlDatabase::database(_records._connection, false))
                .exec(QStringLiteral("ROLLBACK"));
    }
    // A copy would try to end the same transaction a second time.
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        QSqlQuery end(QSqlDatabase::database(_records._connection, false));
        if (!end.exec(QStringLiteral("COMMIT")))
            _records.fail(QStringLiteral("cannot be written"), end.lastError());
        // Set only once COMMIT has succeeded. A COMMIT that fails, say because the database is
        // busy, can leave the transaction open; fail() then throws with _done still false, and the
        // destructor rolls back.
        _done = true;
    }

private:
    const LearningRecords &_records;
    bool _done = false;
};

// Each question's memory, moved on by a review or made again from its reviews, on statements
// prepared once for a transaction's many questions.
class LearningRecords::MemoryWriter {
public:
    // The statements name attempts.ended and answers.rating, so during a migration a writer can be
    // made only after the step that adds those columns. An error in preparing one shows when it is
    // executed.
    explicit MemoryWriter(const LearningRecords &records)
        : _records(records), _read(database()), _write(database()), _answered(database()),
          _reviewed(database()), _amend(database()), _forget(database())
    {
        // stored() reads these columns by number, so their order must match it.
        _read.prepare(QStringLiteral(
            "SELECT stability, difficulty, due, last_review, elapsed_days, scheduled_days, reps, "
            "lapses, learning_step, state FROM memory WHERE question_id = ?"));
        _write.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO memory (question_id, stability, difficulty, due, last_review, "
            "elapsed_days, scheduled_days, reps, lapses, learning_step, state) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The answers that count as reviews: those with a rating, of rounds whose end is known.
        // Pending rounds are not left out, as insert() has already let their answers move the
        // memory.
        _answered.prepare(QStringLiteral(
            "SELECT a.ended, n.rating FROM answers n JOIN attempts a ON a.id = n.attempt_id "
            "WHERE n.question_id = ? AND n.rating IS NOT NULL AND a.ended IS NOT NULL "
            "ORDER BY n.id"));
        _reviewed.prepare(QStringLiteral(
            "SELECT reviewed, rating, id FROM reviews WHERE question_id = ? ORDER BY id"));
        // The state after a review depends on the reviews before it, so rebuild() corrects it in
        // the stored rows; their time and rating stay as they were.
        _amend.prepare(QStringLiteral("UPDATE reviews SET stability = ?, difficulty = ?, due = ?, "
                                      "state = ? WHERE id = ?"));
        _forget.prepare(QStringLiteral("DELETE FROM memory WHERE question_id = ?"));
    }

    // The question reviewed with `rating` at `micros`: its memory moves on from what is stored
    // (or from new).
    void review(qint64 question, Fsrs::Rating rating, qint64 micros)
    {
        // A question without a memory starts from a card that is new at this moment. Reviews are
        // applied in the order of the calls, each upon what the one before it stored, whereas
        // rebuild() sorts them by time.
        const Fsrs::Time now = Fsrs::timeOf(micros);
        store(question, next(stored(question).value_or(Fsrs::newCard(now)), rating, now));
    }

    // The question's memory made again from the reviews it still has, its answers' and any
    // made elsewhere, by their time (in the order made at the same time); none without one.
    // A review made elsewhere keeps the memory after it.
    void rebuild(qint64 question)
    {
        // One review from either table. `elsewhere` is set only for a row of reviews, the only
        // ones that keep the state reached and have to be amended.
        struct Review {
            qint64 micros = 0;
            qint64 rating = 0;
            std::optional<qint64> elsewhere; // its id in reviews
        };
        QList<Review> reviews;
        read(_answered, question, [&](const QSqlQuery &row) {
            reviews.append({row.value(0).toLongLong(), row.value(1).toLongLong(), std::nullopt});
        });
        read(_reviewed, question, [&](const QSqlQuery &row) {
            reviews.append(
                {row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong()});
        });
        // The answers come first in the list, then the reviews made elsewhere: times 500, 900 and
        // 700 are put in order as 500, 700, 900. The sort must be stable because the answers of
        // one round share its end time, and a question that occurs twice there keeps the order of
        // its answers.
        std::stable_sort(reviews.begin(), reviews.end(),
                         [](const Review &a, const Review &b) { return a.micros < b.micros; });
        // Without a review the row goes, so that the question counts as never seen. Returning here
        // also keeps store() below from reading an empty card.
        if (reviews.isEmpty()) {
            _forget.addBindValue(question);
            exec(_forget);
            return;
        }
        std::optional<Fsrs::Card> card;
        for (const Review &review : std::as_const(reviews)) {
            const Fsrs::Time at = Fsrs::timeOf(review.micros);
            // The first review starts from a new card at its own time, the later ones from the
            // card before. A stored rating outside 1 to 4 is taken to the nearer end, 0 to 1 and 7
            // to 4, before it becomes the enum.
            card = next(card.value_or(Fsrs::newCard(at)),
                        Fsrs::Rating(std::clamp<qint64>(review.rating, 1, 4)), at);
            // An answer keeps only its rating, so there is nothing to correct in its row.
            if (!review.elsewhere)
                continue;
            _amend.addBindValue(card->stability);
            _amend.addBindValue(card->difficulty);
            _amend.addBindValue(Fsrs::microsOf(card->due));
            _amend.addBindValue(int(card->state));
            _amend.addBindValue(*review.elsewhere);
            exec(_amend);
        }
        store(question, *card);
    }

private:
    QSqlDatabase database() const { return QSqlDatabase::database(_records._connection, false); }

    // Runs a statement whose values were added just before. Qt begins again at the first
    // placeholder after an execution, so callers add the full set of values each time.
    void exec(QSqlQuery &query) const
    {
        if (!query.exec())
            _records.fail(QStringLiteral("cannot be written"), query.lastError());
    }

    template <typename Visit> void read(QSqlQuery &query, qint64 question, Visit visit) const
    {
        query.addBindValue(question);
        if (!query.exec())
            _records.fail(QStringLiteral("cannot be read"), query.lastError());
        while (query.next())
            visit(query);
        // Lets go of the result, so that the prepared statement can be bound again and no read
        // stays open on tables about to be written.
        query.finish();
    }

    // A memory that the scheduler cannot take (damaged) starts afresh.
    static Fsrs::Card next(const Fsrs::Card &card, Fsrs::Rating rating, Fsrs::Time now)
    {
        try {
            return scheduler().next(card, rating, now);
        } catch (const std::invalid_argument &) {
            // The same rating at the same time, now upon a new card: the damaged past is lost but
            // this review counts. An exception from this second call is passed on.
            return scheduler().next(Fsrs::newCard(now), rating, now);
        }
    }

    // The stored card, or nothing for a question without a memory, which the caller then treats as
    // new.
    std::optional<Fsrs::Card> stored(qint64 question)
    {
        _read.addBindValue(question);
        if (!_read.exec())
            _records.fail(QStringLiteral("cannot be read"), _read.lastError());
        if (!_read.next())
            return std::nullopt;
        QuestionMemory memory;
        memory.stability = _read.value(0).toDouble();
        memory.difficulty = _read.value(1).toDouble();
        memory.dueMicros = _read.value(2).toLongLong();
        // NULL means no last review and leaves the field unset; read as a number it would be 0,
        // the start of 1970.
        if (!_read.value(3).isNull())
            memory.lastReviewMicros = _read.value(3).toLongLong();
        memory.elapsedDays = _read.value(4).toLongLong();
        memory.scheduledDays = _read.value(5).toLongLong();
        memory.reps = _read.value(6).toLongLong();
        memory.lapses = _read.value(7).toLongLong();
        memory.learningStep = _read.value(8).toLongLong();
        memory.state = _read.value(9).toInt();
        // The row is released before store() replaces it through another statement.
        _read.finish();
        return memory.card();
    }

    void store(qint64 question, const Fsrs::Card &card)
    {
        // The identity is left empty because the row is keyed by the question's id, and only the
        // scheduling fields are used below.
        const QuestionMemory memory = QuestionMemory::of({}, card);
        // Bound by position: the order is that of the columns named in _write.
        _write.addBindValue(question);
        _write.addBindValue(memory.stability);
        _write.addBindValue(memory.difficulty);
        _write.addBindValue(memory.dueMicros);
        // An unset last review is written as NULL, as stored() expects to find it.
        _write.addBindValue(memory.lastReviewMicros ? QVariant(*memory.lastReviewMicros)
                                                    : nullInteger());
        _write.addBindValue(memory.elapsedDays);
        _write.addBindValue(memory.scheduledDays);
        _write.addBindValue(memory.reps);
        _write.addBindValue(memory.lapses);
        _write.addBindValue(memory.learningStep);
        _write.addBindValue(memory.state);
        exec(_write);
    }

    // Stays declared ahead of the queries: members are initialised in the order of their
    // declaration, and database(), called for each query, already reads _records.
    const LearningRecords &_records;
    QSqlQuery _read, _write, _answered, _reviewed, _amend, _forget;
};

// Beside the settings file and named after it: "conf/app.user.ini" gives "conf/app.user.db", since
// only the last suffix is replaced. A bare file name gives a path in the current folder,
// "./app.db".
QString LearningRecords::pathFor(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".db");
}

void LearningRecords::setBusyTimeoutMs(int ms)
{
    busyTimeoutMs = ms;
}

// Leaves a database that is open, set up and at the current schema, or throws. With `check` the
// whole file is read for damage first, which takes longer as it grows.
LearningRecords::LearningRecords(const QString &path, bool check)
    : _path(path), _connection(QStringLiteral("learning-records-%1").arg(++connectionCount))
{
    try {
        // Before SQLite comes near the path, since opening could already follow a link or create a
        // file.
        refuseOddFiles(path);
        // The result is not tested: if the folder could not be made, open() fails and reports it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            // The handle lives in its own block, and the query below ends with the try block,
            // because removeDatabase() in the handler expects that nothing uses the connection any
            // more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
            db.setDatabaseName(path);
            // Connect options count only when set before open().
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
            if (!db.open())
                fail(QStringLiteral("cannot be opened"), db.lastError());
        }
        QSqlQuery query(QSqlDatabase::database(_connection, false));
        // A commit is on the disk before the history entry that goes with it is written.
        for (const char *pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                                   "PRAGMA foreign_keys = ON"}) {
            if (!query.exec(QString::fromLatin1(pragma)))
                fail(QStringLiteral("cannot be opened"), query.lastError());
        }
        if (check) {
            if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
                fail(QStringLiteral("cannot be checked"), query.lastError());
            // A sound database yields the single row "ok"; otherwise the first row describes the
            // first problem found, and it goes into the message.
            const QString verdict = query.value(0).toString();
            if (verdict != QLatin1String("ok"))
                throw RecordsError(Kind::Unusable,
                                   QStringLiteral("%1 is damaged: %2").arg(path, verdict));
        }
        // Ends the statement last run, so that no read is still open when migrate() asks for the
        // write lock.
        query.finish();
        migrate();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed and its name given up here before the exception goes on.
        QSqlDatabase::database(_connection, false).close();
        QSqlDatabase::removeDatabase(_connection);
        throw;
    }
}

LearningRecords::~LearningRecords()
{
    QSqlDatabase::database(_connection, false).close();
    QSqlDatabase::removeDatabase(_connection);
}

// Does not return, and callers count on that: the code after a call to it assumes that the
// statement succeeded. The kind follows from the error code: Unusable when the file itself is at
// fault, Unavailable for the rest, such as a lock not obtained in time.
void LearningRecords::fail(const QString &what, const QSqlError &error) const
{
    throw RecordsError(
        unusableCode(error) ? Kind::Unusable : Kind::Unavailable,
        QStringLiteral("the learning records %1 %2: %3")
            .arg(_path, what,
                 error.databaseText().isEmpty() ? error.text() : error.databaseText()));
}

void LearningRecords::migrate()
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        fail(QStringLiteral("cannot be read"), query.lastError());
    // A file just created has version 0, so it goes through all the steps like an old one.
    const int version = query.value(0).toInt();
    query.finish();
    // The usual case ends here without taking the write lock, so opening up-to-date records need
    // not wait for another process that is writing.
    if (version == schemaVersion)
        return;
    // Reported as Unavailable, not Unusable, since nothing is wrong with the file.
    if (version > schemaVersion)
        throw RecordsError(Kind::Unavailable,
                           QStringLiteral("the learning records %1 were made by a later version "
                                          "of the app (schema %2); they are left as they are")
                               .arg(_path)
                               .arg(version));
    Transaction transaction(*this);
    // Another process may have brought it up to date while this one waited for the lock.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        fail(QStringLiteral("cannot be read"), query.lastError());
    // A step's index is the version it starts from: a database at version 2 runs the lists at 2
    // and 3 and ends at 4. The version is the one read under the lock, so steps that another
    // process has finished are not run twice.
    for (int step = query.value(0).toInt(); step < schemaVersion; ++step) {
        for (const QString &statement : migrations.at(std::size_t(step))) {
            if (!query.exec(statement))
                fail(QStringLiteral("cannot be brought up to date"), query.lastError());
        }
        // At this point the list at index 2 has run, so the columns for the end of a round and for
        // ratings exist. A new database comes through here too and finds no attempts.
        if (step + 1 == reviewingVersion)
            reviewStoredAnswers();
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
        fail(QStringLiteral("cannot be brought up to date"), query.lastError());
    transaction.commit();
}

// Gives old rounds their end time, old answers their rating, and the questions their memory, going
// through the rounds in the order they were stored. Runs inside migrate()'s transaction, so a
// failure undoes the whole upgrade.
void LearningRecords::reviewStoredAnswers()
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // The left join keeps rounds without a usable answer, as their end time is to be filled in as
    // well. The condition on question_id belongs to the join for that reason: in a WHERE clause it
    // would drop those rounds.
    if (!rows.exec(QStringLiteral("SELECT a.id, a.quiz_date, n.id, n.question_id, n.right, "
                                  "n.milliseconds FROM attempts a LEFT JOIN answers n ON "
                                  "n.attempt_id = a.id AND n.question_id IS NOT NULL "
                                  "ORDER BY a.id, n.id")))
        fail(QStringLiteral("cannot be brought up to date"), rows.lastError());
    // One row of the join. `answer` and `question` are set together, or both empty for a round
    // that has no answer with a known question.
    struct Answered {
        qint64 attempt = 0;
        QString date;
        std::optional<qint64> answer, question;
        bool right = false;
        qint64 milliseconds = 0;
    };
    // All rows are read before the first update, because the loop below writes to the two tables
    // being read.
    QList<Answered> answered;
    while (rows.next()) {
        Answered row{rows.value(0).toLongLong(), rows.value(1).toString(), {}, {}, false, 0};
        if (!rows.value(2).isNull()) {
            row.answer = rows.value(2).toLongLong();
            row.question = rows.value(3).toLongLong();
            row.right = rows.value(4).toBool();
            row.milliseconds = rows.value(5).toLongLong();
        }
        answered.append(row);
    }
    rows.finish();
    QSqlQuery ended(db);
    ended.prepare(QStringLiteral("UPDATE attempts SET ended = ? WHERE id = ?"));
    QSqlQuery rated(db);
    rated.prepare(QStringLiteral("UPDATE answers SET rating = ? WHERE id = ?"));
    MemoryWriter memory(*this);
    // The round being worked on and its end time, the latter empty while its date does not read.
    // An empty `attempt` equals no id, so the first row starts a round.
    std::optional<qint64> attempt, micros;
    for (const Answered &row : std::as_const(answered)) {
        // Rows of one round follow each other, so its end is written once. Rows for round 1 with
        // answers 10 and 11, then round 2 without any, write two end times but only two ratings,
        // both for round 1.
        if (row.attempt != attempt) {
            attempt = row.attempt;
            // Cleared before the date is read: were the time of the round before still there, a
            // date that does not read would let this round's answers review at the wrong moment.
            micros.reset();
            try {
                const auto [when, within] = QuizHistory::readDate(row.date.toStdString());
                micros = when.toMSecsSinceEpoch() * 1000 + within;
            } catch (const JsonFormatError &) {
                continue; // a round whose date does not read reviews nothing
            }
            ended.addBindValue(*micros);
            ended.addBindValue(row.attempt);
            if (!ended.exec())
                fail(QStringLiteral("cannot be brought up to date"), ended.lastError());
        }
        // Passes over the remaining answers of a round with an unreadable date, and the lone row
        // of a round without answers.
        if (!micros || !row.answer)
            continue;
        // As answers without a time limit, which is all they noted.
        const Fsrs::Rating rating = Fsrs::ratingOfAnswer(
            row.right, std::chrono::milliseconds(row.milliseconds), std::nullopt);
        rated.addBindValue(int(rating));
        rated.addBindValue(*row.answer);
        if (!rated.exec())
            fail(QStringLiteral("cannot be brought up to date"), rated.lastError());
        // The memory moves on with the rating just stored, so a later rebuild() from the answers
        // has the same ratings to work from.
        memory.review(*row.question, rating, *micros);
    }
}

// Moves a database and its journals out of the way under a name that tells when, and returns that
// name, or an empty string when the database could not be renamed. The connection to it should be
// closed by then, as some systems refuse to rename an open file.
QString LearningRecords::keepAside(const QString &path)
{
    const QString stem = path + QStringLiteral(".unusable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // exists() alone says no for a link that leads nowhere, though the name is in use.
    const auto taken = [](const QString &name) {
        return QFileInfo::exists(name) || QFileInfo(name).isSymLink();
    };
    QString aside = stem;
    // The stem is exact to the second, so a second file set aside within it gets "-2", the next
    // "-3". A leftover -wal file rules a name out too, since SQLite would take it for part of the
    // database moved there.
    for (int n = 2; taken(aside) || taken(aside + QStringLiteral("-wal")); ++n)
        aside = stem + QStringLiteral("-%1").arg(n);
    // rename() moves a link itself and never writes through it.
    if (!QDir().rename(path, aside))
        return {};
    // With the same suffixes after the new name, SQLite still finds them when the copy is opened,
    // and a new database at the old path does not start beside old journals.
    for (const char *suffix : journalSuffixes) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal) || QFileInfo(journal).isSymLink())
            QDir().rename(journal, aside + QLatin1String(suffix));
    }
    return aside;
}

// The id of the question's row, which is added if it is not there yet. Writes, so it is called
// within the caller's transaction; the text may be empty, as from addReview().
qint64 LearningRecords::questionId(const QuestionIdentity &identity, const QString &text)
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery upsert(db);
    // A question first known without its text gets it when it comes.
    upsert.prepare(QStringLiteral(
        "INSERT INTO questions (category_id, quiz_id, text_hash, text) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (category_id, quiz_id, text_hash) DO UPDATE SET text = excluded.text "
        "WHERE questions.text = '' AND excluded.text <> ''"));
    upsert.addBindValue(identity.categoryId);
    upsert.addBindValue(identity.quizId);
    upsert.addBindValue(compactHex(identity.textHash));
    upsert.addBindValue(notNull(text));
    if (!upsert.exec())
        fail(QStringLiteral("cannot be written"), upsert.lastError());
    // Looked up rather than taken from lastInsertId(): when the question is there already, the
    // statement above inserts no row and there is no new id to ask for.
    QSqlQuery select(db);
    select.prepare(
        QStringLiteral("SELECT id FROM questions WHERE category_id = ? AND quiz_id = ? AND "
                       "text_hash = ?"));
    // The hash must go through compactHex() here as well, or the number stored would be compared
    // with a text.
    select.addBindValue(identity.categoryId);
    select.addBindValue(identity.quizId);
    select.addBindValue(compactHex(identity.textHash));
    if (!select.exec() || !select.next())
        fail(QStringLiteral("cannot be read"), select.lastError());
    return select.value(0).toLongLong();
}

// Writes one round within the caller's transaction and returns the attempt's id. The attempt and
// the questions are stored before the answers that refer to them, as the foreign keys demand.
qint64 LearningRecords::insert(const RoundAnswers &round, bool pending)
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    const QuizHistory &entry = round.entry;
    // Every answer to a known question reviews it as the round ended.
    const qint64 ended = microsOf(entry);
    QSqlQuery attempt(db);
    attempt.prepare(QStringLiteral("INSERT INTO attempts (category_id, quiz_id, quiz_date, "
                                   "quiz_title, round, pending, ended) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    attempt.addBindValue(entry.categoryId);
    attempt.addBindValue(entry.quizId);
    // Stored as the very text of the history entry, because answersOf(), addMissing() and
    // settlePending() find a round by comparing it.
    attempt.addBindValue(entry.writtenDate());
    attempt.addBindValue(notNull(entry.quizTitle));
    attempt.addBindValue(int(round.round));
    attempt.addBindValue(pending ? 1 : 0);
    attempt.addBindValue(ended);
    if (!attempt.exec())
        fail(QStringLiteral("cannot be written"), attempt.lastError());
    // SQLite remembers the last inserted id per connection, so it must be read before the
    // questions and answers below are inserted.
    const qint64 attemptId = attempt.lastInsertId().toLongLong();

    QSqlQuery answer(db);
    answer.prepare(QStringLiteral(
        "INSERT INTO answers (attempt_id, question_id, position, digest, chosen, correct, "
        "ending, multiple, right, milliseconds, time_limit_ms, rating) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    MemoryWriter memory(*this);
    for (const QuestionAnswer &given : round.answers.questions) {
        // An answer without its question's text is stored with a NULL question: it stays part of
        // its round but reviews nothing.
        const QVariant question = given.text.isEmpty()
                                      ? nullInteger()
                                      : QVariant(questionId({entry.categoryId, entry.quizId,
                                                             QuestionIdentity::hashOf(given.text)},
                                                            given.text));
        // Single answers are stored as a number, or NULL for none; multiple ones as text even when
        // empty. Option 2 is stored as 2, no option (-1) as NULL, and the ticks 0 and 2 as "0,2".
        const QVariant chosen = given.multiple
                                    ? QVariant(notNull(positionsText(given.chosenOptions)))
                                    : positionOrNull(given.chosen);
        const QVariant correct = given.multiple
                                     ? QVariant(notNull(positionsText(given.correctOptions)))
                                     : positionOrNull(given.correct);
        // Positional again: the twelve values follow the order of the columns in the statement.
        answer.addBindValue(attemptId);
        answer.addBindValue(question);
        answer.addBindValue(given.position);
        answer.addBindValue(compactHex(given.check));
        answer.addBindValue(chosen);
        answer.addBindValue(correct);
        answer.addBindValue(int(given.end));
        answer.addBindValue(given.multiple ? 1 : 0);
        answer.addBindValue(given.right() ? 1 : 0);
        answer.addBindValue(given.milliseconds);
        answer.addBindValue(given.limitMilliseconds ? QVariant(*given.limitMilliseconds)
                                                    : nullInteger());
        const Fsrs::Rating rating = ratingOf(given);
        // NULL when there is no question, so a rating in the table means that a review took place.
        // drop() and rebuild() find the reviews by that.
        answer.addBindValue(question.isNull() ? nullInteger() : QVariant(int(rating)));
        if (!answer.exec())
            fail(QStringLiteral("cannot be written"), answer.lastError());
        // One step per answer, with the end of the round as its time. A question that occurs twice
        // in a round is reviewed twice, the second time from the memory the first one left.
        if (!question.isNull())
            memory.review(question.toLongLong(), rating, ended);
    }
    return attemptId;
}

// Stores one round with its reviews, or nothing if any part fails. The id returned is what
// confirm() or remove() needs later; a round added as pending stays out of forEachAnswer() and the
// counts of studyReport() until it is confirmed.
qint64 LearningRecords::add(const RoundAnswers &round, bool pending)
{
    Transaction transaction(*this);
    const qint64 id = insert(round, pending);
    transaction.commit();
    return id;
}

// One transaction for the whole list: a failure in any round leaves none of them stored, and the
// disk is waited for once instead of once per round. None is marked as pending.
void LearningRecords::addAll(const QList<RoundAnswers> &rounds)
{
    Transaction transaction(*this);
    for (const RoundAnswers &round : rounds)
        insert(round, false);
    transaction.commit();
}

// Must not be called within a transaction, where SQLite refuses to change the synchronous setting.
// The update is a single statement and commits by itself; an id that is not there changes nothing
// and is no error.
void LearningRecords::confirm(qint64 attempt)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    // The attempt itself is on the disk already: a confirmation lost to a power cut leaves it
    // pending, and the next start confirms it from the history. It need not wait for the disk.
    query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    query.prepare(QStringLiteral("UPDATE attempts SET pending = 0 WHERE id = ?"));
    query.addBindValue(attempt);
    const bool done = query.exec();
    const QSqlError error = query.lastError();
    query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (!done)
        fail(QStringLiteral("cannot be written"), error);
}

// Takes a round back as if it had not been played: its answers are deleted and the memories they
// moved are made again, in one transaction.
void LearningRecords::remove(qint64 attempt)
{
    Transaction transaction(*this);
    drop({attempt});
    transaction.commit();
}

// Deletes the attempts and mends the memories they touched, within the caller's transaction. An
// empty list changes nothing. The rows in questions stay even when no answer refers to them any
// more.
void LearningRecords::drop(const QList<qint64> &attempts)
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery reviewed(db);
    reviewed.prepare(QStringLiteral("SELECT DISTINCT question_id FROM answers WHERE attempt_id = ? "
                                    "AND rating IS NOT NULL"));
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM attempts WHERE id = ?"));
    // Collected over all attempts and rebuilt at the end: if attempts 4 and 5 both reviewed
    // question 9, it is rebuilt once, when neither of them counts any more.
    QSet<qint64> questions;
    for (qint64 attempt : attempts) {
        // The questions are asked for before the delete, because the answers that name them go
        // with the attempt.
        reviewed.addBindValue(attempt);
        if (!reviewed.exec())
            fail(QStringLiteral("cannot be read"), reviewed.lastError());
        while (reviewed.next())
            questions.insert(reviewed.value(0).toLongLong());
        reviewed.finish();
        // Its answers go with it, and the reviews they made.
        remove.addBindValue(attempt);
        if (!remove.exec())
            fail(QStringLiteral("cannot be written"), remove.lastError());
    }
    // The memory of each question it reviewed, as if the round had never been.
    MemoryWriter memory(*this);
    // Working backwards from the stored card is not possible, so the remaining reviews are run
    // through the scheduler again; a question left with none loses its memory row.
    for (qint64 question : std::as_const(questions))
        memory.rebuild(question);
}

// Settles rounds whose confirmation never came. One whose entry is in the history is confirmed;
// one without an entry is dropped together with its reviews. The history comes as a function so
// that it is fetched only when something is pending.
void LearningRecords::settlePending(const std::function<QList<QuizHistory>()> &history)
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery pending(db);
    if (!pending.exec(QStringLiteral("SELECT id, quiz_id, category_id, quiz_date FROM attempts "
                                     "WHERE pending <> 0")))
        fail(QStringLiteral("cannot be read"), pending.lastError());
    // Read to the end and released first, since the same rows are updated or deleted below.
    QList<std::pair<qint64, EntryKey>> found;
    while (pending.next())
        found.append({pending.value(0).toLongLong(),
                      {pending.value(1).toLongLong(), pending.value(2).toLongLong(),
                       pending.value(3).toString()}});
    pending.finish();
    if (found.isEmpty())
        return;
    QSet<EntryKey> entries;
    // Fetched before the transaction begins, so the write lock is not held meanwhile.
    for (const QuizHistory &entry : history())
        entries.insert({entry.quizId, entry.categoryId, entry.writtenDate()});
    Transaction transaction(*this);
    QSqlQuery confirm(db);
    confirm.prepare(QStringLiteral("UPDATE attempts SET pending = 0 WHERE id = ?"));
    QList<qint64> dropped;
    // A match needs quiz, category and written date alike: a pending round of the same quiz from
    // another moment is not saved by this entry.
    for (const auto &[id, key] : found) {
        if (!entries.contains(key)) {
            dropped.append(id);
            continue;
        }
        confirm.addBindValue(id);
        if (!confirm.exec())
            fail(QStringLiteral("cannot be written"), confirm.lastError());
    }
    // After the loop, so that a question shared by several dropped rounds is rebuilt only once.
    drop(dropped);
    transaction.commit();
}

// Adds the rounds that are not stored yet, so calling it again with the same list adds nothing.
// Checks and inserts share one transaction, which keeps another process from adding a round in
// between.
void LearningRecords::addMissing(const QList<RoundAnswers> &rounds)
{
    Transaction transaction(*this);
    QSqlQuery held(QSqlDatabase::database(_connection, false));
    // The kind of round is part of the match, so rounds of different kinds with the same entry are
    // stored separately. Pending attempts count as present. Inserts made earlier in this loop are
    // seen as well, so a round listed twice is stored once.
    held.prepare(QStringLiteral("SELECT 1 FROM attempts WHERE quiz_id = ? AND category_id = ? AND "
                                "quiz_date = ? AND round = ?"));
    for (const RoundAnswers &round : rounds) {
        held.addBindValue(round.entry.quizId);
        held.addBindValue(round.entry.categoryId);
        held.addBindValue(round.entry.writtenDate());
        held.addBindValue(int(round.round));
        if (!held.exec())
            fail(QStringLiteral("cannot be read"), held.lastError());
        // Kept before finish(), which discards the result it was read from.
        const bool there = held.next();
        held.finish();
        if (!there)
            insert(round, false);
    }
    transaction.commit();
}

// The answers of the quiz round that belongs to a history entry. Nothing is returned when no such
// round is stored; a stored round without answers gives an empty list instead, so the two can be
// told apart. Pending rounds are found too.
std::optional<AttemptAnswers> LearningRecords::answersOf(const QuizHistory &entry)
{
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery attempt(db);
    // Should the same entry be stored more than once, the attempt added last is the one shown.
    attempt.prepare(QStringLiteral("SELECT id FROM attempts WHERE quiz_id = ? AND category_id = ? "
                                   "AND quiz_date = ? AND round = ? ORDER BY id DESC LIMIT 1"));
    attempt.addBindValue(entry.quizId);
    attempt.addBindValue(entry.categoryId);
    attempt.addBindValue(entry.writtenDate());
    attempt.addBindValue(int(AnswerRound::Quiz));
    if (!attempt.exec())
        fail(QStringLiteral("cannot be read"), attempt.lastError());
    if (!attempt.next())
        return std::nullopt;
    QSqlQuery rows(db);
    // The left join keeps answers whose question is NULL and gives them an empty text. The columns
    // come in the order answerFrom() expects, and ordering by id restores the order in which the
    // answers were inserted.
    rows.prepare(QStringLiteral(
        "SELECT n.position, n.digest, n.chosen, n.correct, n.ending, n.multiple, n.milliseconds, "
        "coalesce(q.text, ''), n.time_limit_ms FROM answers n "
        "LEFT JOIN questions q ON q.id = n.question_id "
        "WHERE n.attempt_id = ? ORDER BY n.id"));
    rows.addBindValue(attempt.value(0));
    if (!rows.exec())
        fail(QStringLiteral("cannot be read"), rows.lastError());
    AttemptAnswers answers;
    while (rows.next())
        answers.questions.append(answerFrom(rows, 0));
    return answers;
}

// Hands over the answers one at a time, rounds in the order stored, without holding them all in
// memory. Answers of pending rounds are left out. An exception from the visitor ends the reading
// and passes through.
void LearningRecords::forEachAnswer(const std::function<void(const AnswerRow &)> &visit)
{
    QSqlQuery rows(QSqlDatabase::database(_connection, false));
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral(
            "SELECT a.quiz_date, a.category_id, a.quiz_id, a.quiz_title, a.round, n.position, "
            "n.digest, n.chosen, n.correct, n.ending, n.multiple, n.milliseconds, "
            "coalesce(q.text, ''), n.time_limit_ms FROM answers n "
            "JOIN attempts a ON a.id = n.attempt_id "
            "LEFT JOIN questions q ON q.id = n.question_id WHERE a.pending = 0 "
            "ORDER BY a.id, n.id")))
        fail(QStringLiteral("cannot be read"), rows.lastError());
    // One object is filled again for each row, so a visitor must copy what it wants to keep beyond
    // its call.
    AnswerRow row;
    while (rows.next()) {
        row.quizDate = rows.value(0).toString();
        row.categoryId = rows.value(1).toLongLong();
        row.quizId = rows.value(2).toLongLong();
        row.quizTitle = rows.value(3).toString();
        row.round = AnswerRound(rows.value(4).toInt());
        // The answer's nine columns begin at index 5, after the five of its round, and end with
        // the time limit at 5 + 8 = 13. A column added to the round moves this number.
        row.answer = answerFrom(rows, 5);
        visit(row);
    }
}

// All memories as one list, for callers that want them together; forEachMemory() does the same
// without building the list. The order is not fixed.
QList<QuestionMemory> LearningRecords::memories()
{
    QList<QuestionMemory> memories;
    forEachMemory([&memories](const QuestionMemory &memory) { memories.append(memory); });
    return memories;
}

// Joins each memory with its question, so the identity has the category, the quiz and the hash as
// text instead of the row id used inside the database.
void LearningRecords::forEachMemory(const std::function<void(const QuestionMemory &)> &visit)
{
    QSqlQuery rows(QSqlDatabase::database(_connection, false));
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral(
            "SELECT q.category_id, q.quiz_id, q.text_hash, m.stability, m.difficulty, m.due, "
            "m.last_review, m.elapsed_days, m.scheduled_days, m.reps, m.lapses, m.learning_step, "
            "m.state FROM memory m JOIN questions q ON q.id = m.question_id")))
        fail(QStringLiteral("cannot be read"), rows.lastError());
    QuestionMemory memory;
    while (rows.next()) {
        memory.question = {rows.value(0).toLongLong(), rows.value(1).toLongLong(),
                           hexOf(rows.value(2))};
        memory.stability = rows.value(3).toDouble();
        memory.difficulty = rows.value(4).toDouble();
        memory.dueMicros = rows.value(5).toLongLong();
        // The object is used again for each row: without this, a question with no last review
        // would take over the one of the row before.
        memory.lastReviewMicros.reset();
        if (!rows.value(6).isNull())
            memory.lastReviewMicros = rows.value(6).toLongLong();
        memory.elapsedDays = rows.value(7).toLongLong();
        memory.scheduledDays = rows.value(8).toLongLong();
        memory.reps = rows.value(9).toLongLong();
        memory.lapses = rows.value(10).toLongLong();
        memory.learningStep = rows.value(11).toLongLong();
        memory.state = rows.value(12).toInt();
        visit(memory);
    }
}

// Categories that have a question stored or an exam date set. UNION removes duplicates across both
// halves, so a category with both appears once, and one with only an exam date is there too.
QList<qint64> LearningRecords::studyCategories()
{
    QSqlQuery rows(QSqlDatabase::database(_connection, false));
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT DISTINCT category_id FROM questions UNION "
                                  "SELECT category_id FROM exam_dates")))
        fail(QStringLiteral("cannot be read"), rows.lastError());
    QList<qint64> categories;
    while (rows.next())
        categories.append(rows.value(0).toLongLong());
    return categories;
}

// Feeds the report from the database in turn: exam dates, memories, recent reviews, then missed
// questions. Rows are passed on as they are read, so what is kept is up to the builder.
StudyReport LearningRecords::studyReport(const QuestionsOnFile &files, qint64 nowMicros)
{
    StudyReportBuilder report(files, examDates(), nowMicros);
    forEachMemory([&report](const QuestionMemory &memory) { report.addMemory(memory); });
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    // Counts and recalls are summed in two layers, first per source and then per question. Answers
    // rated 3, 1 and 4 give count 3 and recalled 2, as `rating <> 1` is 1 or 0; one review made
    // elsewhere and rated 3 brings the question to 4 and 3.
    QSqlQuery reviews(db);
    reviews.setForwardOnly(true);
    // The reviews since then per question: the answers of the rounds that ended since (an
    // answer is its question's review) and those made otherwise.
    reviews.prepare(QStringLiteral(
        "SELECT q.category_id, q.quiz_id, q.text_hash, sum(r.count), sum(r.recalled) "
        "FROM (SELECT n.question_id AS question, count(*) AS count, "
        // The rounds first: those of the last days are few (CROSS JOIN keeps the order).
        "sum(n.rating <> 1) AS recalled FROM attempts a "
        "CROSS JOIN answers n ON n.attempt_id = a.id WHERE a.ended >= ? AND a.pending = 0 "
        "AND n.rating IS NOT NULL GROUP BY n.question_id "
        "UNION ALL SELECT question_id, count(*), sum(rating <> 1) FROM reviews "
        "WHERE reviewed >= ? GROUP BY question_id) r "
        "JOIN questions q ON q.id = r.question GROUP BY r.question"));
    const qint64 since = StudyReport::retentionSince(nowMicros);
    // Bound twice, once for the answers and once for the reviews, so both sources are counted from
    // the same moment on.
    reviews.addBindValue(since);
    reviews.addBindValue(since);
    if (!reviews.exec())
        fail(QStringLiteral("cannot be read"), reviews.lastError());
    while (reviews.next())
        report.addReviews({{reviews.value(0).toLongLong(), reviews.value(1).toLongLong(),
                            hexOf(reviews.value(2))},
                           reviews.value(3).toInt(),
                           reviews.value(4).toInt()});
    reviews.finish();
    // Sorted by the number of misses, with the one missed last first among equals; a higher answer
    // id means a later insertion. Answers without a known question are left out, as there would be
    // nothing to show for them.
    QSqlQuery missed(db);
    missed.setForwardOnly(true);
    // Per question its misses and its latest one, of the rounds whose history entry is written
    // (answers_missed holds the missed answers alone); read until the hardest are found.
    if (!missed.exec(QStringLiteral(
            "SELECT q.category_id, q.quiz_id, q.text_hash, q.text, m.misses "
            "FROM (SELECT question_id, count(*) AS misses, max(id) AS latest FROM answers "
            "WHERE right = 0 AND question_id IS NOT NULL AND attempt_id NOT IN "
            "(SELECT id FROM attempts WHERE pending <> 0) GROUP BY question_id) m "
            "JOIN questions q ON q.id = m.question_id ORDER BY m.misses DESC, m.latest DESC")))
        fail(QStringLiteral("cannot be read"), missed.lastError());
    while (missed.next()) {
        // The builder returns false when it wants no more. The rows after that have no more misses
        // than those already given, so the rest need not be read.
        if (!report.addMissed({{missed.value(0).toLongLong(), missed.value(1).toLongLong(),
                                hexOf(missed.value(2))},
                               missed.value(3).toString(),
                               missed.value(4).toInt()}))
            break;
    }
    return report.finish();
}

// The date of the last quiz round in which the question was missed, as its history entry writes
// it. Rounds of other kinds and pending ones do not count. A null string means that there is none,
// whether the question is unknown or was never missed.
QString LearningRecords::lastMissedInQuiz(const QuestionIdentity &question)
{
    QSqlQuery attempt(QSqlDatabase::database(_connection, false));
    attempt.prepare(QStringLiteral(
        "SELECT a.quiz_date FROM questions q JOIN answers n ON n.question_id = q.id "
        "JOIN attempts a ON a.id = n.attempt_id WHERE q.category_id = ? AND q.quiz_id = ? "
        "AND q.text_hash = ? AND n.right = 0 AND a.round = ? AND a.pending = 0 "
        "ORDER BY a.id DESC LIMIT 1"));
    attempt.addBindValue(question.categoryId);
    attempt.addBindValue(question.quizId);
    // In the stored form, so that a hash kept as a number is compared with a number.
    attempt.addBindValue(compactHex(question.textHash));
    attempt.addBindValue(int(AnswerRound::Quiz));
    if (!attempt.exec())
        fail(QStringLiteral("cannot be read"), attempt.lastError());
    return attempt.next() ? attempt.value(0).toString() : QString();
}

// The exam days by category, in ascending order of category id.
QList<ExamDate> LearningRecords::examDates()
{
    QSqlQuery rows(QSqlDatabase::database(_connection, false));
    rows.setForwardOnly(true);
    if (!rows.exec(
            QStringLiteral("SELECT category_id, exam_date FROM exam_dates ORDER BY category_id")))
        fail(QStringLiteral("cannot be read"), rows.lastError());
    QList<ExamDate> dates;
    while (rows.next()) {
        const QDate date = QDate::fromString(rows.value(1).toString(), Qt::ISODate);
        // A day that does not read (written by hand) is no exam.
        if (date.isValid())
            dates.append({rows.value(0).toLongLong(), date});
    }
    return dates;
}

// Sets, replaces or clears a category's exam. No date and an invalid date both delete the row, and
// deleting one that is not there is no error. It is a single statement, so it needs no transaction
// of its own.
void LearningRecords::setExamDate(qint64 categoryId, std::optional<QDate> date)
{
    QSqlQuery query(QSqlDatabase::database(_connection, false));
    if (date && date->isValid()) {
        // The category is the primary key, so a second date takes the place of the first instead
        // of adding a row.
        query.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO exam_dates (category_id, exam_date) VALUES (?, ?)"));
        query.addBindValue(categoryId);
        // The form examDates() reads back, a plain day without a time or time zone.
        query.addBindValue(date->toString(Qt::ISODate));
    } else {
        query.prepare(QStringLiteral("DELETE FROM exam_dates WHERE category_id = ?"));
        query.addBindValue(categoryId);
    }
    if (!query.exec())
        fail(QStringLiteral("cannot be written"), query.lastError());
}

// Takes in a review whose outcome is already worked out: the memory after it is stored as given
// and the scheduler is not asked. The memory and the log entry are written in one transaction, so
// that neither exists without the other.
void LearningRecords::addReview(const QuestionReview &review)
{
    Transaction transaction(*this);
    const QuestionMemory &after = review.after;
    // Only the hash is known here, so a new question gets an empty text, and a later answer that
    // brings the text fills it in. A text already stored is not overwritten.
    const qint64 question = questionId(after.question, QString());
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery memory(db);
    memory.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO memory (question_id, stability, difficulty, due, last_review, "
        "elapsed_days, scheduled_days, reps, lapses, learning_step, state) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Replaces whatever memory the question had, so the caller must have worked it out from the
    // latest one.
    memory.addBindValue(question);
    memory.addBindValue(after.stability);
    memory.addBindValue(after.difficulty);
    memory.addBindValue(after.dueMicros);
    memory.addBindValue(after.lastReviewMicros ? QVariant(*after.lastReviewMicros) : nullInteger());
    memory.addBindValue(after.elapsedDays);
    memory.addBindValue(after.scheduledDays);
    memory.addBindValue(after.reps);
    memory.addBindValue(after.lapses);
    memory.addBindValue(after.learningStep);
    memory.addBindValue(after.state);
    if (!memory.exec())
        fail(QStringLiteral("cannot be written"), memory.lastError());
    // Kept beside the memory because rebuild() needs it: after a round is removed, this review's
    // time and rating are run through the scheduler again among the remaining answers, and the
    // state stored here is amended to match.
    QSqlQuery log(db);
    log.prepare(QStringLiteral("INSERT INTO reviews (question_id, reviewed, rating, stability, "
                               "difficulty, due, state) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    log.addBindValue(question);
    log.addBindValue(review.reviewedMicros);
    log.addBindValue(review.rating);
    log.addBindValue(after.stability);
    log.addBindValue(after.difficulty);
    log.addBindValue(after.dueMicros);
    log.addBindValue(after.state);
    if (!log.exec())
        fail(QStringLiteral("cannot be written"), log.lastError());
    transaction.commit();
}
