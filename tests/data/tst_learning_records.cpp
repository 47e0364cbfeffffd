// The learning records: answers read back as given, which question is which, the answers file
// of earlier versions brought in once, a database that cannot be used kept aside or the
// answers kept in memory instead, rounds left by a killed save, the schema's version, the
// scheduler's memory and reviews, and practice rounds kept apart from the history.

#include "data/asset_bundle.h"
#include "data/fsrs.h"
#include "data/learning_records.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <optional>
#include <unistd.h>

namespace {

const QString storeRoot = QStringLiteral(BRAINHOP_FIXTURES "/store");
using End = QuestionAnswer::End;

QuizHistory entry(qint64 quizId, int minute, qint64 categoryId = 1)
{
    return QuizHistory(quizId, QStringLiteral("Quiz %1").arg(quizId), categoryId, scoreText(1, 2),
                       QStringLiteral("00:01:23"),
                       QDateTime(QDate(2024, 3, 7), QTime(9, minute, 3, 120)),
                       QStringLiteral("Complete"), 417);
}

QuestionAnswer single(qint64 position, qint64 chosen, qint64 correct, End end, QString text)
{
    return {position, QStringLiteral("c%1").arg(position),
            chosen,   correct,
            end,      1200 + position,
            false,    {},
            {},       std::move(text)};
}

AttemptAnswers answersOf(int n)
{
    AttemptAnswers answers;
    answers.questions = {single(0, n % 2, 0, End::Answered, QStringLiteral("First %1?").arg(n)),
                         single(1, -1, 1, End::TimedOut, QStringLiteral("Second %1?").arg(n))};
    return answers;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One value from the database at `path`, read on a connection of its own; invalid when the
// query fails.
QVariant valueAt(const QString &path, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase("count");
    return value;
}

// One number from the database at `path`; -1 when the query fails.
qint64 count(const QString &path, const QString &sql)
{
    const QVariant value = valueAt(path, sql);
    return value.isValid() ? value.toLongLong() : -1;
}

template <typename T> T valueOf(QFuture<T> future)
{
    return future.result();
}

// The end of the round `played`, as the scheduler counts time.
qint64 endOf(const QuizHistory &played)
{
    return played.quizDate.toMSecsSinceEpoch() * 1000 + played.quizDateMicros;
}

// The memory of each question by its text, of quiz 10 in category 1.
QuestionMemory memoryOf(const QList<QuestionMemory> &memories, const QString &text)
{
    const QuestionIdentity question{1, 10, QuestionIdentity::hashOf(text)};
    for (const QuestionMemory &memory : memories)
        if (memory.question == question)
            return memory;
    return {};
}

// What the scheduler makes of `before` (new when none) reviewed with `rating` at `micros`.
QuestionMemory reviewed(const QString &text, std::optional<QuestionMemory> before,
                        Fsrs::Rating rating, qint64 micros)
{
    const Fsrs::Time at = Fsrs::timeOf(micros);
    const Fsrs::Card card = before ? before->card() : Fsrs::newCard(at);
    return QuestionMemory::of({1, 10, QuestionIdentity::hashOf(text)},
                              Fsrs::Scheduler().next(card, rating, at));
}

QList<QuestionMemory> sorted(QList<QuestionMemory> memories)
{
    std::sort(memories.begin(), memories.end(), [](const auto &a, const auto &b) {
        return a.question.textHash < b.question.textHash;
    });
    return memories;
}

// Files beside the settings file whose names start with `prefix`.
QStringList filesStarting(const QString &folder, const QString &prefix)
{
    return QDir(folder).entryList({prefix + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestLearningRecords : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _settingsFile;
    QString _dbPath;

    void openStore()
    {
        QuizStore::initPrefs(_settingsFile).waitForFinished();
        QVERIFY(QuizStore::prefs());
        // The records' start is queued behind the opening.
        QuizStore::waitForPendingSaves();
    }

    void storeHistory(const QList<QuizHistory> &entries)
    {
        boost::json::array list;
        for (const QuizHistory &e : entries)
            list.emplace_back(e.toJson());
        QSettings settings(_settingsFile, SettingsFile::format());
        settings.setValue(QLatin1String(QuizStore::historyKey),
                          QString::fromStdString(boost::json::serialize(list)));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_dir.isValid());
        AssetBundle::setRoot(storeRoot);
    }

    void init()
    {
        const QString folder = _dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                             QString::fromLatin1(QTest::currentDataTag()));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        _settingsFile = folder + QStringLiteral("/Brainhop.conf");
        _dbPath = LearningRecords::pathFor(_settingsFile);
        QCOMPARE(_dbPath, folder + QStringLiteral("/Brainhop.db"));
        QuizStore::takeHistoryNotice();
    }

    void cleanup()
    {
        QuizStore::closePrefs();
        LearningRecords::setBusyTimeoutMs(10000);
    }

    void answersReadBackAsGiven_data()
    {
        QTest::addColumn<QuestionAnswer>("answer");
        QTest::newRow("right") << single(0, 1, 1, End::Answered, QStringLiteral("Right?"));
        QTest::newRow("wrong") << single(3, 0, 2, End::Answered, QStringLiteral("Wrong?"));
        QTest::newRow("time ran out") << single(1, -1, 0, End::TimedOut, QStringLiteral("Out?"));
        QTest::newRow("skipped") << single(2, -1, 0, End::Skipped, QStringLiteral("Skip?"));
        QTest::newRow("no correct option") << single(2, 1, -1, End::Answered, QStringLiteral("?"));
        QTest::newRow("text not noted") << single(4, 0, 0, End::Answered, QString());
        QuestionAnswer ticked{0, "m", 0, 0, End::Answered, 5000, true, {0, 2}, {0, 1}, "All?"};
        QTest::newRow("multiple, some ticked") << ticked;
        QuestionAnswer none{1, "n", -1, 1, End::TimedOut, 9000, true, {}, {1, 3}, "None?"};
        QTest::newRow("multiple, none ticked") << none;
    }

    void answersReadBackAsGiven()
    {
        QFETCH(QuestionAnswer, answer);
        LearningRecords records(_dbPath, true);
        AttemptAnswers answers;
        answers.questions = {answer, single(9, 0, 0, End::Answered, QStringLiteral("Last?"))};
        const QuizHistory played = entry(10, 5);
        records.add({played, AnswerRound::Quiz, answers}, false);
        QCOMPARE(records.answersOf(played), answers);
        QCOMPARE(records.answersOf(entry(10, 6)), std::nullopt);
        QCOMPARE(records.answersOf(entry(10, 5, 2)), std::nullopt);
        int rows = 0;
        records.forEachAnswer([&](const AnswerRow &row) {
            QCOMPARE(row.answer, answers.questions.at(rows++));
            QCOMPARE(row.quizTitle, played.quizTitle);
            QCOMPARE(row.quizDate, played.writtenDate());
        });
        QCOMPARE(rows, 2);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers WHERE right = 1")),
                 qint64(answers.rightCount()));
    }

    void aQuestionIsItsQuizAndText_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("white space") << "What is H2O?"
                                     << "  What is\tH2O?\n"
                                     << true;
        QTest::newRow("case") << "What is H2O?"
                              << "what is h2o?" << true;
        QTest::newRow("composed or not")
            << QString::fromUtf8("Caf\u00e9?") << QString::fromUtf8("Cafe\u0301?") << true;
        QTest::newRow("edited") << "What is H2O?"
                                << "What is H2O made of?" << false;
        QTest::newRow("punctuation") << "What is H2O?"
                                     << "What is H2O" << false;
    }

    // Options, pictures and places may change; the text is what tells.
    void aQuestionIsItsQuizAndText()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(QuestionIdentity::hashOf(first) == QuestionIdentity::hashOf(second), same);
        QCOMPARE(QuestionIdentity::hashOf(first).size(), 16);

        LearningRecords records(_dbPath, true);
        AttemptAnswers before, after;
        before.questions = {single(0, 1, 1, End::Answered, first)};
        QuestionAnswer moved = single(3, 0, 1, End::Answered, second);
        moved.check = QStringLiteral("options changed");
        after.questions = {moved};
        records.add({entry(10, 1), AnswerRound::Quiz, before}, false);
        records.add({entry(10, 2), AnswerRound::Quiz, after}, false);
        // The same text in another quiz is another question.
        records.add({entry(11, 3), AnswerRound::Quiz, before}, false);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM questions")), same ? 2 : 3);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers")), 3);
        // Both answers stay; a question keeps the text it was first asked by.
        QCOMPARE(records.answersOf(entry(10, 2))->questions.at(0).text, same ? first : second);
    }

    // The answers file of earlier versions is read in one transaction and renamed; read
    // again (a kill between the two), it adds nothing twice.
    void anAnswersFileIsBroughtInOnce()
    {
        const Quiz planets = QuizStore().getQuizByIdAsync(10, 1).result();
        const QList<QuizHistory> history{entry(10, 1), entry(10, 2), entry(10, 3)};
        storeHistory(history);
        const auto line = [](qint64 index, const QuizHistory &e, const AttemptAnswers &a) {
            boost::json::object record;
            record["entry"] = index;
            record["quizId"] = e.quizId;
            record["categoryId"] = e.categoryId;
            record["quizDate"] = e.toJson().at("quizDate");
            record["answers"] = a.toJson();
            return QByteArray::fromStdString(boost::json::serialize(record)) + '\n';
        };
        // Kept before texts were noted: the quiz file gives the text where it still holds
        // the question unchanged.
        AttemptAnswers first;
        first.questions = {
            {0,
             QuestionAnswer::checkOf(planets.questions.at(0)),
             0,
             0,
             End::Answered,
             3000,
             false,
             {},
             {},
             {}},
            {0, QStringLiteral("changed since"), 1, 0, End::Answered, 2000, false, {}, {}, {}}};
        AttemptAnswers superseded = answersOf(7), third = answersOf(8);
        for (QuestionAnswer &answer : superseded.questions)
            answer.text.clear();
        for (QuestionAnswer &answer : third.questions)
            answer.text.clear();
        const QByteArray bytes =
            line(0, history.at(0), first) +
            line(1, entry(12, 2), answersOf(9)) + // another attempt's
            line(2, history.at(2), superseded) + line(2, history.at(2), third) +
            line(3, entry(10, 4), answersOf(1)) + // past the history's end
            line(1, history.at(1), answersOf(1)).replace("\"answers\":[", "\"answers\":[[0],") +
            "not json\n";
        const QString answersFile = QFileInfo(_settingsFile).path() + "/Brainhop.answers";
        writeFile(answersFile, bytes);

        openStore();
        const QuizStore store;
        AttemptAnswers firstRead = first;
        firstRead.questions[0].text = planets.questions.at(0).text;
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(history.at(0))), firstRead);
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(history.at(1))), std::nullopt);
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(history.at(2))), third);
        QVERIFY(!QFileInfo::exists(answersFile));
        QCOMPARE(fileBytes(answersFile + ".imported"), bytes);
        const QString said = QuizStore::takeHistoryNotice();
        QVERIFY2(said.startsWith("2 answer records of earlier attempts could not be read") &&
                     said.contains(answersFile + ".imported"),
                 qPrintable(said));

        QuizStore::closePrefs();
        writeFile(answersFile, bytes);
        openStore();
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts")), 2);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers")), 4);
        QCOMPARE(fileBytes(answersFile + ".imported-2"), bytes);
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(history.at(2))), third);
    }

    // An answers file that cannot be read (a folder, a link) is left as it is and said; the
    // attempts are saved with their answers all the same.
    void anUnreadableAnswersFileHoldsNothingUp_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a folder") << false;
        QTest::newRow("a link to a file elsewhere") << true;
    }

    void anUnreadableAnswersFileHoldsNothingUp()
    {
        QFETCH(bool, link);
        const QString answersFile = QFileInfo(_settingsFile).path() + "/Brainhop.answers";
        const QString elsewhere = _dir.filePath(QStringLiteral("elsewhere.answers"));
        if (link) {
            writeFile(elsewhere, "not to be read\n");
            QVERIFY(QFile::link(elsewhere, answersFile));
        } else {
            QVERIFY(QDir().mkpath(answersFile));
        }
        openStore();
        const QString said = QuizStore::takeHistoryNotice();
        QVERIFY2(said.startsWith("The answers of earlier attempts could not be brought into the "
                                 "learning records: " +
                                 answersFile),
                 qPrintable(said));
        const QuizStore store;
        store.saveQuizHistory(entry(10, 1), answersOf(1)).waitForFinished();
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(entry(10, 1))), answersOf(1));
        QCOMPARE(QFileInfo(answersFile).isSymLink(), link);
        QCOMPARE(QFileInfo(answersFile).isDir(), !link);
        if (link)
            QCOMPARE(fileBytes(elsewhere), QByteArray("not to be read\n"));
    }

    void anUnusableDatabaseIsKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "bytes";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to a file elsewhere") << "link";
        QTest::newRow("a link to nowhere") << "dangling";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("mode 000") << "mode 000";
        QTest::newRow("its journal a link") << "journal link";
    }

    // Found at start: moved aside whole under a new name (a link moved, never followed), said
    // once, and the next attempt's answers go to a fresh database; the history never waits.
    void anUnusableDatabaseIsKeptAside()
    {
        QFETCH(QString, kind);
        const bool root = ::geteuid() == 0;
        if (root && (kind == "read-only" || kind == "mode 000"))
            QSKIP("permissions do not hold for root");
        const QString folder = QFileInfo(_settingsFile).path();
        const QString elsewhere = _dir.filePath(QStringLiteral("elsewhere-%1").arg(kind));
        QByteArray before;
        if (kind == "bytes") {
            before = QByteArray(5000, 'x');
            writeFile(_dbPath, before);
        } else if (kind == "damaged" || kind == "read-only" || kind == "mode 000" ||
                   kind == "journal link") {
            {
                LearningRecords records(_dbPath, true);
                for (int n = 0; n < 50; ++n)
                    records.add({entry(10, n), AnswerRound::Quiz, answersOf(n)}, false);
            }
            before = fileBytes(_dbPath);
            if (kind == "damaged") {
                before.replace(4096, 4096, QByteArray(4096, '\x5a'));
                writeFile(_dbPath, before);
            } else if (kind == "journal link") {
                writeFile(elsewhere, "outside");
                QVERIFY(QFile::link(elsewhere, _dbPath + "-wal"));
            } else {
                QFile::setPermissions(_dbPath, kind == "read-only" ? QFile::ReadOwner
                                                                   : QFileDevice::Permissions());
            }
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(_dbPath + "/inside"));
        } else {
            if (kind == "link")
                writeFile(elsewhere, "not to be written");
            QVERIFY(QFile::link(elsewhere, _dbPath));
        }

        openStore();
        const QString said = QuizStore::takeHistoryNotice();
        QVERIFY2(said.startsWith("The learning records could not be used"), qPrintable(said));
        const QStringList aside = filesStarting(folder, "Brainhop.db.unusable-");
        QVERIFY2(!aside.isEmpty(), qPrintable(QDir(folder).entryList().join(' ')));
        const QString kept = folder + '/' + aside.at(0);
        QVERIFY2(said.contains(kept), qPrintable(said));
        if (kind == "folder") {
            QVERIFY(QFileInfo(kept + "/inside").isDir());
        } else if (kind == "link" || kind == "dangling") {
            QCOMPARE(QFileInfo(kept).symLinkTarget(), elsewhere);
        } else if (kind == "journal link") {
            QCOMPARE(QFileInfo(kept + "-wal").symLinkTarget(), elsewhere);
        } else {
            QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(fileBytes(kept), before);
        }
        if (kind == "link" || kind == "journal link")
            QCOMPARE(fileBytes(elsewhere),
                     QByteArray(kind == "link" ? "not to be written" : "outside"));

        const QuizStore store;
        for (int n = 0; n < 2; ++n) {
            store.saveQuizHistory(entry(20, n), answersOf(n)).waitForFinished();
            QCOMPARE(valueOf(store.loadAttemptAnswersAsync(entry(20, n))), answersOf(n));
        }
        QCOMPARE(valueOf(store.loadQuizHistoryAsync()).size(), 2);
        QVERIFY(QFileInfo(_dbPath).isFile() && !QFileInfo(_dbPath).isSymLink());
        QCOMPARE(QuizStore::takeHistoryNotice(), QString());
    }

    // Held by another program beyond the busy timeout: the entries are written all the same,
    // their answers wait in memory for this run, it is said once, and the database is left
    // as it is.
    void aDatabaseHeldByAnotherKeepsAnswersInMemory()
    {
        const QuizStore store;
        openStore();
        store.saveQuizHistory(entry(10, 1), answersOf(1)).waitForFinished();
        LearningRecords::setBusyTimeoutMs(100);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(_dbPath);
            QVERIFY(other.open());
            QSqlQuery hold(other);
            QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            for (int n = 2; n < 4; ++n) {
                store.saveQuizHistory(entry(10, n), answersOf(n)).waitForFinished();
                QCOMPARE(valueOf(store.loadAttemptAnswersAsync(entry(10, n))), answersOf(n));
            }
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase("other");
        QCOMPARE(valueOf(store.loadQuizHistoryAsync()).size(), 3);
        const QString said = QuizStore::takeHistoryNotice();
        QCOMPARE(said.count(QLatin1Char('\n')), 0);
        QVERIFY2(said.startsWith("The answers of this session cannot be kept in the learning "
                                 "records") &&
                     said.endsWith("they are kept until the app is closed"),
                 qPrintable(said));
        // What was stored before stays readable.
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(entry(10, 1))), answersOf(1));
        QVERIFY(filesStarting(QFileInfo(_settingsFile).path(), "Brainhop.db.unusable").isEmpty());
        QuizStore::closePrefs();
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts")), 1);
    }

    // A save killed between its round and its history entry leaves the round pending: the
    // next start keeps it when the entry is in the history and drops it when not.
    void roundsLeftPendingSettleAtStart()
    {
        storeHistory({entry(10, 1)});
        {
            LearningRecords records(_dbPath, true);
            records.add({entry(10, 1), AnswerRound::Quiz, answersOf(1)}, true);
            records.add({entry(10, 2), AnswerRound::Quiz, answersOf(2)}, true);
        }
        openStore();
        QCOMPARE(valueOf(QuizStore().loadAttemptAnswersAsync(entry(10, 1))), answersOf(1));
        QuizStore::closePrefs();
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts")), 1);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts WHERE pending")), 0);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers")), 2);
    }

    // An older schema is brought up to date; a later one is left as it is, never kept aside.
    void theSchemaVersionIsKept()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
            db.setDatabaseName(_dbPath);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
        }
        QSqlDatabase::removeDatabase("old");
        {
            LearningRecords records(_dbPath, true);
            records.add({entry(10, 1), AnswerRound::Quiz, answersOf(1)}, false);
        }
        QCOMPARE(count(_dbPath, QStringLiteral("PRAGMA user_version")), 4);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM notes")), 0);

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "later");
            db.setDatabaseName(_dbPath);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7")));
        }
        QSqlDatabase::removeDatabase("later");
        const QByteArray later = fileBytes(_dbPath);
        try {
            LearningRecords records(_dbPath, true);
            QFAIL("a later schema opened");
        } catch (const RecordsError &error) {
            QCOMPARE(error.kind(), RecordsError::Kind::Unavailable);
            QVERIFY2(QString::fromUtf8(error.what()).contains("later version"), error.what());
        }
        openStore();
        QuizStore().saveQuizHistory(entry(10, 2), answersOf(2)).waitForFinished();
        QCOMPARE(valueOf(QuizStore().loadAttemptAnswersAsync(entry(10, 2))), answersOf(2));
        QuizStore::closePrefs();
        QCOMPARE(fileBytes(_dbPath), later);
    }

    // What the spaced-review scheduler keeps: a question's memory, replaced by each review,
    // and every review.
    void memoryAndReviewsAreKept()
    {
        openStore();
        const QuizStore store;
        const QuestionIdentity question{1, 10, QuestionIdentity::hashOf("Largest planet?")};
        QCOMPARE(valueOf(store.loadQuestionMemoryAsync()), QList<QuestionMemory>());
        QuestionReview first{1000, 1, {question, 0.21, 6.4, 61000, 1000, 0, 0, 1, 1, 0, 1}};
        QuestionReview second{70000, 3, {question, 2.3, 6.1, 86470000, 70000, 0, 1, 2, 1, 1, 2}};
        second.after.lastReviewMicros = std::nullopt;
        store.saveReview(first).waitForFinished();
        store.saveReview(second).waitForFinished();
        QCOMPARE(valueOf(store.loadQuestionMemoryAsync()), QList<QuestionMemory>{second.after});
        QuizStore::closePrefs();
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM reviews")), 2);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT sum(rating) FROM reviews")), 4);
    }

    // A database of the first schema, with answers in it, gains the exam dates and keeps its
    // answers.
    void aFirstSchemaGainsExamDates()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "first");
            db.setDatabaseName(_dbPath);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE attempts (id INTEGER PRIMARY KEY, "
                                              "category_id INTEGER NOT NULL, quiz_id INTEGER NOT "
                                              "NULL, quiz_date TEXT NOT NULL, quiz_title TEXT NOT "
                                              "NULL, round INTEGER NOT NULL, pending INTEGER NOT "
                                              "NULL DEFAULT 0)")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO attempts VALUES (1, 1, 10, "
                                              "'2024-03-07 09:01:03.120417', 'Quiz 10', 0, 0)")));
            QVERIFY(query.exec(QStringLiteral(
                "CREATE TABLE answers (id INTEGER PRIMARY KEY, attempt_id INTEGER NOT NULL, "
                "question_id INTEGER, right INTEGER NOT NULL, milliseconds INTEGER NOT NULL)")));
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 1")));
        }
        QSqlDatabase::removeDatabase("first");
        LearningRecords records(_dbPath, true);
        QCOMPARE(records.examDates(), QList<ExamDate>());
        records.setExamDate(1, QDate(2025, 6, 30));
        QCOMPARE(records.examDates(), (QList<ExamDate>{{1, QDate(2025, 6, 30)}}));
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts")), 1);
        QCOMPARE(count(_dbPath, QStringLiteral("PRAGMA user_version")), 4);
    }

    // An exam day per category: set, moved, cleared, read back by category; one that does not
    // read as a day is no exam. Clearing where there are no records makes none.
    void examDatesAreKeptPerCategory()
    {
        openStore();
        const QuizStore store;
        store.saveExamDate(3, std::nullopt).waitForFinished();
        QVERIFY(!QFileInfo::exists(_dbPath));
        QCOMPARE(valueOf(store.loadExamDatesAsync()), QList<ExamDate>());

        store.saveExamDate(3, QDate(2025, 6, 30)).waitForFinished();
        store.saveExamDate(1, QDate(2025, 5, 2)).waitForFinished();
        store.saveExamDate(3, QDate(2025, 7, 1)).waitForFinished();
        QCOMPARE(valueOf(store.loadExamDatesAsync()),
                 (QList<ExamDate>{{1, QDate(2025, 5, 2)}, {3, QDate(2025, 7, 1)}}));
        store.saveExamDate(1, std::nullopt).waitForFinished();
        QCOMPARE(valueOf(store.loadExamDatesAsync()), (QList<ExamDate>{{3, QDate(2025, 7, 1)}}));
        QuizStore::closePrefs();
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM exam_dates WHERE "
                                               "exam_date = '2025-07-01'")),
                 1);

        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "edit");
            db.setDatabaseName(_dbPath);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(
                QStringLiteral("INSERT INTO exam_dates VALUES (4, 'next Tuesday')")));
        }
        QSqlDatabase::removeDatabase("edit");
        openStore();
        QCOMPARE(valueOf(QuizStore().loadExamDatesAsync()),
                 (QList<ExamDate>{{3, QDate(2025, 7, 1)}}));
    }

    // Each answer to a known question moves that question's memory on by the scheduler, as the
    // answer rates, when the round ends: a quiz's and then a practice round's.
    void everyAnswerReviewsItsQuestion()
    {
        openStore();
        const QuizStore store;
        const QuizHistory played = entry(10, 5);
        QuestionAnswer quick = single(0, 1, 1, End::Answered, QStringLiteral("Quick?"));
        quick.milliseconds = 2000;
        quick.limitMilliseconds = 10000;
        QuestionAnswer slow = single(1, 1, 1, End::Answered, QStringLiteral("Slow?"));
        slow.milliseconds = 9000;
        slow.limitMilliseconds = 10000;
        AttemptAnswers answers;
        answers.questions = {quick, slow, single(2, 0, 2, End::Answered, QStringLiteral("Wrong?")),
                             single(3, -1, 0, End::TimedOut, QStringLiteral("Out?")),
                             single(4, 1, 1, End::Answered, QString())};
        store.saveQuizHistory(played, answers).waitForFinished();

        const qint64 end = endOf(played);
        const QList<QuestionMemory> memories = valueOf(store.loadQuestionMemoryAsync());
        QCOMPARE(memories.size(), 4); // an answer without its text reviews nothing
        QCOMPARE(memoryOf(memories, "Quick?"), reviewed("Quick?", {}, Fsrs::Rating::Easy, end));
        QCOMPARE(memoryOf(memories, "Slow?"), reviewed("Slow?", {}, Fsrs::Rating::Hard, end));
        QCOMPARE(memoryOf(memories, "Wrong?"), reviewed("Wrong?", {}, Fsrs::Rating::Again, end));
        QCOMPARE(memoryOf(memories, "Out?"), reviewed("Out?", {}, Fsrs::Rating::Again, end));
        // A missed question comes back at the first learning step, a minute on.
        QCOMPARE(memoryOf(memories, "Wrong?").dueMicros, end + qint64(60) * 1000000);
        QCOMPARE(memoryOf(memories, "Wrong?").state, int(Fsrs::State::Learning));
        QCOMPARE(memoryOf(memories, "Quick?").state, int(Fsrs::State::Review));

        // Practised five minutes on, without a time limit: right is Good.
        const QuizHistory practised = entry(10, 10);
        AttemptAnswers again;
        again.questions = {single(0, 1, 1, End::Answered, QStringLiteral("Wrong?"))};
        store.saveRoundAnswers({practised, AnswerRound::Practice, again}).waitForFinished();
        const QList<QuestionMemory> after = valueOf(store.loadQuestionMemoryAsync());
        QCOMPARE(memoryOf(after, "Wrong?"), reviewed("Wrong?", memoryOf(memories, "Wrong?"),
                                                     Fsrs::Rating::Good, endOf(practised)));
        QCOMPARE(memoryOf(after, "Quick?"), memoryOf(memories, "Quick?"));
        QuizStore::closePrefs();
        // Each answer keeps the review it made: easy, hard, again, again, none; then good.
        QCOMPARE(valueAt(_dbPath, QStringLiteral("SELECT group_concat(coalesce(rating, '-')) FROM "
                                                 "(SELECT rating FROM answers ORDER BY id)"))
                     .toString(),
                 QStringLiteral("4,2,1,1,-,3"));
    }

    // A round taken back (its history entry was not written, now or before a kill) takes its
    // reviews with it, and each memory it moved is as if it had never been, rounds after it
    // included.
    void aRoundTakenBackTakesItsReviews()
    {
        AttemptAnswers answers = answersOf(1);
        answers.questions[0].chosen = 0; // right
        QList<QuestionMemory> without;
        {
            const QString other = _dbPath + QStringLiteral(".without");
            LearningRecords records(other, true);
            records.add({entry(10, 1), AnswerRound::Quiz, answers}, false);
            records.add({entry(10, 9), AnswerRound::Practice, answersOf(1)}, false);
            without = sorted(records.memories());
        }
        LearningRecords records(_dbPath, true);
        records.add({entry(10, 1), AnswerRound::Quiz, answers}, false);
        const qint64 failed = records.add({entry(10, 2), AnswerRound::Quiz, answersOf(1)}, true);
        const qint64 killed = records.add({entry(10, 3), AnswerRound::Quiz, answers}, true);
        records.add({entry(10, 9), AnswerRound::Practice, answersOf(1)}, false);
        QVERIFY(sorted(records.memories()) != without);
        records.remove(failed);
        records.settlePending([] { return QList<QuizHistory>{entry(10, 1)}; });
        QCOMPARE(sorted(records.memories()), without);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers WHERE rating")), 4);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts WHERE id IN (%1, %2)")
                                    .arg(failed)
                                    .arg(killed)),
                 0);
        // A question with no review left has no memory.
        records.remove(records.add({entry(10, 4), AnswerRound::Quiz, answersOf(4)}, true));
        QCOMPARE(sorted(records.memories()), without);
    }

    // A database of the version before, whose answers reviewed nothing: once brought up to
    // date, its answers have reviewed their questions in the order of their rounds.
    void theAnswersStoredBeforeReviewTheirQuestions()
    {
        AttemptAnswers answers = answersOf(1);
        answers.questions[0].chosen = 0; // right
        const QList<RoundAnswers> rounds{{entry(10, 1), AnswerRound::Quiz, answers},
                                         {entry(10, 7), AnswerRound::Practice, answersOf(1)}};
        QList<QuestionMemory> expected;
        {
            LearningRecords records(_dbPath + QStringLiteral(".now"), true);
            for (const RoundAnswers &round : rounds)
                records.add(round, false);
            expected = sorted(records.memories());
        }
        {
            LearningRecords records(_dbPath, true);
            for (const RoundAnswers &round : rounds)
                records.add(round, false);
        }
        // As the version before left it: no memory, no ratings, no time limits, no ends.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "before");
            db.setDatabaseName(_dbPath);
            QVERIFY(db.open());
            const QStringList statements{
                QStringLiteral("DELETE FROM memory"),
                QStringLiteral("CREATE INDEX memory_by_due ON memory (due)"),
                QStringLiteral("DROP INDEX answers_missed"),
                QStringLiteral("ALTER TABLE answers DROP COLUMN time_limit_ms"),
                QStringLiteral("ALTER TABLE answers DROP COLUMN rating"),
                QStringLiteral("ALTER TABLE attempts DROP COLUMN ended"),
                QStringLiteral("PRAGMA user_version = 2")};
            for (const QString &statement : statements)
                QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
        }
        QSqlDatabase::removeDatabase("before");
        LearningRecords records(_dbPath, true);
        QCOMPARE(sorted(records.memories()), expected);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM answers WHERE rating")), 4);
        QCOMPARE(count(_dbPath, QStringLiteral("SELECT count(*) FROM attempts WHERE ended = %1")
                                    .arg(endOf(entry(10, 7)))),
                 1);
    }

    // What the progress screen reads of the records: per quiz its reviews of the last 30 days (the
    // answers of the rounds that ended since, and the reviews made otherwise) and how many
    // recalled; the questions missed, the most missed and then the latest first, of written rounds
    // only; and the latest whole quiz each was missed in.
    void studyReportOfKnownRounds()
    {
        const auto round = [](int minute, AnswerRound kind, bool firstRight, bool secondRight) {
            AttemptAnswers answers;
            answers.questions = {
                single(0, firstRight ? 0 : 1, 0, End::Answered, QStringLiteral("One?")),
                single(1, secondRight ? 1 : -1, 1, secondRight ? End::Answered : End::TimedOut,
                       QStringLiteral("Two?"))};
            return RoundAnswers{entry(10, minute), kind, answers};
        };
        LearningRecords records(_dbPath, true);
        records.add(round(1, AnswerRound::Quiz, false, false), false);
        records.add(round(5, AnswerRound::Practice, true, false), false);
        records.add(round(7, AnswerRound::Quiz, false, true), false);
        records.add(round(9, AnswerRound::Quiz, false, false), true); // its entry not written
        const QuestionIdentity one{1, 10, QuestionIdentity::hashOf("One?")};
        const QuestionIdentity two{1, 10, QuestionIdentity::hashOf("Two?")};
        const qint64 since = QDateTime(QDate(2024, 3, 7), QTime(9, 4)).toMSecsSinceEpoch() * 1000;
        QuestionMemory elsewhere = records.memories().constFirst();
        elsewhere.question = one;
        records.addReview({since + 1, 3, elsewhere});

        constexpr qint64 day = qint64(86400) * 1000 * 1000;
        const qint64 now = since + StudyReport::retentionDays * day;
        QCOMPARE(records.studyCategories(), QList<qint64>{1});
        const StudyReport report = records.studyReport(QuestionsOnFile::unreadableFile(), now);
        // One: right in practice, wrong in the quiz at 9:07, Good elsewhere; Two: missed in
        // practice, right at 9:07. The rounds at 9:01 ended before, the one at 9:09 is pending.
        QCOMPARE(report.quizzes.keys(), (QList<std::pair<qint64, qint64>>{{1, 10}}));
        const StudyFigures quiz = report.quizzes.value({1, 10});
        QCOMPARE(quiz.questions, 2);
        QCOMPARE(quiz.reviews, 5);
        QCOMPARE(quiz.recalled, 3);
        QCOMPARE(report.hardest, (QList<MissedQuestion>{{one, QStringLiteral("One?"), 2},
                                                        {two, QStringLiteral("Two?"), 2}}));
        QCOMPARE(records.lastMissedInQuiz(one), entry(10, 7).writtenDate());
        QCOMPARE(records.lastMissedInQuiz(two), entry(10, 1).writtenDate());
        QCOMPARE(records.lastMissedInQuiz({1, 10, QuestionIdentity::hashOf("Three?")}), QString());
        // An hour later every round ended before the window; the questions stay.
        const StudyReport later = records.studyReport(QuestionsOnFile::unreadableFile(),
                                                      now + qint64(3600) * 1000 * 1000);
        QCOMPARE(later.quizzes.value({1, 10}).reviews, 0);
        QCOMPARE(later.quizzes.value({1, 10}).questions, 2);
        // Read with the quiz file, a question it no longer holds counts nowhere; with a file
        // that does not read (above), every one counts.
        Quiz onFile;
        onFile.id = 10;
        onFile.categoryId = 1;
        onFile.questions.append(Question());
        onFile.questions.last().text = QStringLiteral("one?  "); // the same, as hashed
        const StudyReport filtered = records.studyReport(QuestionsOnFile::of({onFile}), now);
        QCOMPARE(filtered.quizzes.value({1, 10}).questions, 1);
        QCOMPARE(filtered.quizzes.value({1, 10}).reviews, 3);
        QCOMPARE(filtered.hardest.size(), 1);
    }

    // A practice round's answers are kept as such; they are no history entry's.
    void aPracticeRoundIsKeptApart()
    {
        openStore();
        const QuizStore store;
        const QuizHistory round = entry(10, 1);
        store.saveRoundAnswers({round, AnswerRound::Practice, answersOf(1)}).waitForFinished();
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(round)), std::nullopt);
        QList<AnswerRound> rounds;
        store.forEachStoredAnswer([&](const AnswerRow &row) { rounds << row.round; })
            .waitForFinished();
        QCOMPARE(rounds, QList<AnswerRound>(2, AnswerRound::Practice));
        QVERIFY(valueOf(store.loadQuizHistoryAsync()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLearningRecords)
#include "tst_learning_records.moc"
