// The other side of the durability test: a process that the test kills.
//
//   durability_writer save <settings-file> <first> [<count>]
//     Opens the store at that file and saves attempts first, first+1, ... one
//     after the other with their answers, as the quiz screen does, until it is killed or has saved
//     <count> of them. Prints "<number> <ms>" on a line of its own, flushed, once
//     an attempt's save has completed: its number and how long the save took
//     from the call to its completion.
//   durability_writer fill <settings-file> <count>
//     Stores attempts 0 .. count-1 at once as the history, a starting point
//     with a long history such as a regular user has.
//   durability_writer list <settings-file>
//     Opens the store as the app does at start, reads the stored history and
//     prints it oldest first, one compact JSON entry a line, a tab, and the
//     answers kept for it as JSON, or "none"; then, on a last line, "records",
//     the number of whole-quiz rounds the learning records hold, and what
//     SQLite's full integrity check says of them once the store is closed
//     ("records 0 none" without a database). Exits with 1 and the error on
//     stderr when the history or the answers cannot be read.

#include "data/learning_records.h"
#include "data/quiz_store.h"
#include "durability_entry.h"
#include "shell/app_startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

namespace {

int fail(const char *what, const QString &error)
{
    std::fprintf(stderr, "durability_writer: %s: %s\n", what, qUtf8Printable(error));
    return 1;
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

int save(QCoreApplication &app, qint64 first, std::optional<qint64> count)
{
    const QuizStore store;
    int status = 0;
    QElapsedTimer took;
    std::function<void(qint64)> saveFrom = [&](qint64 number) {
        if (count && number == first + *count) {
            app.exit(0);
            return;
        }
        took.start();
        store.saveQuizHistory(DurabilityEntry::make(number), DurabilityEntry::answers(number))
            .then(&app,
                  [&, number] {
                      std::printf("%lld %lld\n", static_cast<long long>(number),
                                  static_cast<long long>(took.elapsed()));
                      std::fflush(stdout);
                      saveFrom(number + 1);
                  })
            .onFailed(&app, [&](const std::exception &error) {
                status = fail("save failed", describe(error));
                app.exit(status);
            });
    };
    saveFrom(first);
    const int loopStatus = QCoreApplication::exec();
    return status ? status : loopStatus;
}

int fill(qint64 count)
{
    boost::json::array entries;
    for (qint64 n = 0; n < count; ++n)
        entries.emplace_back(DurabilityEntry::make(n).toJson());
    QSettings *settings = QuizStore::prefs();
    settings->setValue(QLatin1String(QuizStore::historyKey),
                       QString::fromStdString(boost::json::serialize(entries)));
    settings->sync();
    return settings->status() == QSettings::NoError ? 0 : fail("fill", settings->fileName());
}

// SQLite's full integrity check of the database at `path`, on a connection of its own.
QString integrityOf(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("none");
    QString verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
        db.setDatabaseName(path);
        QSqlQuery query(db);
        verdict = db.open() && query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                      ? query.value(0).toString().simplified()
                      : QStringLiteral("unreadable");
    }
    QSqlDatabase::removeDatabase("check");
    return verdict;
}

int list(const QString &settingsFile)
{
    const QuizStore store;
    try {
        QList<QuizHistory> entries = store.loadQuizHistoryAsync().result();
        std::reverse(entries.begin(), entries.end()); // oldest first, as stored
        for (const QuizHistory &entry : entries) {
            const auto answers = store.loadAttemptAnswersAsync(entry).result();
            std::printf("%s\t%s\n", boost::json::serialize(entry.toJson()).c_str(),
                        answers ? boost::json::serialize(answers->toJson()).c_str() : "none");
        }
        QSet<QString> rounds;
        store
            .forEachStoredAnswer([&rounds](const AnswerRow &row) {
                if (row.round == AnswerRound::Quiz)
                    rounds.insert(QStringLiteral("%1 %2 %3")
                                      .arg(row.quizId)
                                      .arg(row.categoryId)
                                      .arg(row.quizDate));
            })
            .waitForFinished();
        QuizStore::closePrefs();
        std::printf("records %lld %s\n", static_cast<long long>(rounds.size()),
                    qUtf8Printable(integrityOf(LearningRecords::pathFor(settingsFile))));
    } catch (const std::exception &error) {
        return fail("the stored history cannot be read", describe(error));
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool saving =
        (args.size() == 4 || args.size() == 5) && args.at(1) == QLatin1String("save");
    const bool listing = args.size() == 3 && args.at(1) == QLatin1String("list");
    const bool filling = args.size() == 4 && args.at(1) == QLatin1String("fill");
    if (!saving && !listing && !filling)
        return fail("usage",
                    QStringLiteral("save <settings-file> <first> [<count>] | fill <settings-file> "
                                   "<count> | list <settings-file>"));

    if (const auto error = AppStartup::waitFor(QuizStore::initPrefs(args.at(2))))
        return fail("cannot open the settings store", *error);

    const std::optional<qint64> count =
        args.size() == 5 ? std::optional(args.at(4).toLongLong()) : std::nullopt;
    const int status = saving    ? save(app, args.at(3).toLongLong(), count)
                       : filling ? fill(args.at(3).toLongLong())
                                 : list(args.at(2));
    QuizStore::closePrefs();
    return status;
}
