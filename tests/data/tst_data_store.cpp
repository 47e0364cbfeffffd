// QuizStore: asset lookups in file order, the stored history, and what bad input gets.

#include "data/asset_bundle.h"
#include "data/json_util.h"
#include "data/learning_records.h"
#include "data/quiz_result.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <boost/json.hpp>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// Adjacent string literals are joined, so the build must define BRAINHOP_FIXTURES as a quoted
// path. init() makes this folder the asset root again before each test, so a test may set a root
// of its own and leave it set.
const QString storeRoot = QStringLiteral(BRAINHOP_FIXTURES "/store");
const QString historyKey = QString::fromLatin1(QuizStore::historyKey);

// The future's error, rethrown as thrown on the worker and caught as E; its
// message, or a note that there was none or it was of another type.
template <typename E, typename T> QString failure(QFuture<T> future)
{
    // The future is passed by value, but copies share one result, so the caller can still query
    // its own copy afterwards. An error of type E must derive from std::exception or at least have
    // what(); anything thrown that is neither E nor a std::exception leaves this function.
    try {
        future.waitForFinished();
        // waitForFinished() already rethrows what the worker threw. Asking for the result as well
        // is only possible when there is one, so the QFuture<void> of a save or of initPrefs skips
        // this at compile time.
        if constexpr (!std::is_void_v<T>)
            future.result();
    } catch (const E &error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        return QStringLiteral("unexpected error type: ") + QString::fromUtf8(error.what());
    }
    // Returned, not raised as a test failure, so that a comparison shows this text beside the
    // message that was expected. One test uses it the other way round and expects "no error".
    return QStringLiteral("no error");
}

template <typename T> T valueOf(QFuture<T> future)
{
    // Blocks until the worker is done and rethrows its error here. An unexpected failure therefore
    // breaks off the test instead of passing for an empty value.
    return future.result();
}

QStringList titles(const QList<Quiz> &quizzes)
{
    // Order and duplicates are kept, so comparing the list with an expected one checks both at
    // once.
    QStringList result;
    for (const auto &quiz : quizzes)
        result << quiz.title;
    return result;
}

QuizHistory entry(qint64 quizId, const QString &title, int minute)
{
    // The minute sets the date and the score together: minute 7 gives 09:07:03.120 and a score of
    // 2 out of 5. Entries with different minutes thus have different dates. It must stay within 0
    // to 59, or the QTime is invalid. The last argument, 417, adds microseconds, which QDateTime
    // alone cannot hold.
    return QuizHistory(quizId, title, 1, scoreText(minute % 5, 5), QStringLiteral("00:01:23"),
                       QDateTime(QDate(2024, 3, 7), QTime(9, minute, 3, 120)),
                       QStringLiteral("Complete"), 417);
}

QStringList historyTitles(const QList<QuizHistory> &entries)
{
    QStringList result;
    for (const auto &e : entries)
        result << e.quizTitle;
    return result;
}

// The titles in the stored history string, in stored order.
QStringList storedTitles()
{
    QStringList result;
    // Reads the settings directly instead of through the store's own decoding, so the order seen
    // is the stored one, oldest first. The store must be open and at least one save done: an
    // absent key gives an empty string, which is not JSON, and parse throws.
    const auto value =
        boost::json::parse(QuizStore::prefs()->value(historyKey).toString().toStdString());
    for (const auto &element : value.as_array())
        result << QString::fromStdString(std::string(element.at("quizTitle").as_string()));
    return result;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file. Callers compare
    // with content that is not empty, so a missing file still fails their check.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The parent folders are made first because QFile creates only the file itself. Tests can thus
    // write "assets/data/quiz.json" into a bare temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns only from this helper: the failure is recorded, but the calling test runs
    // on. Truncate lets a test replace a file it wrote earlier, and the bytes are flushed when the
    // QFile goes out of scope, before the code under test looks.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// The settings store and the asset root are process-wide state behind static functions, so each
// test gets both anew: init() sets the root and opens a settings file named after the test, and
// cleanup() closes it. Qt Test runs this pair around each data row too, but calls a _data function
// before init(), so no table may use _mSettingsFile. Tests that close the store, lower the lock
// wait or change the environment put that back themselves.
class TestDataStore : public QObject {
    Q_OBJECT

    QTemporaryDir _mDir;
    // The path the store is open on during a test. The lock files, the learning records and the
    // copies of damaged history are all looked for at names derived from it.
    QString _mSettingsFile;

private slots:
    void initTestCase()
    {
        // Sends the standard locations to Qt's test folders. The tests that open the default
        // settings write and delete there, so without this they would work on the real settings of
        // whoever runs them. It has to come before the first path is asked for.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(_mDir.isValid());
    }

    void init()
    {
        AssetBundle::setRoot(storeRoot);
        _mSettingsFile =
            _mDir.filePath(QStringLiteral("%1.conf").arg(QTest::currentTestFunction()));
        // currentTestFunction() does not include the data tag, so the rows of one table share a
        // file name. Without the removal a row would start with the history left by the row before
        // it.
        QFile::remove(_mSettingsFile);
        // prefs() is only relied on once this future has finished. Waiting also rethrows an error
        // in opening, so a test does not start on a store that failed to open.
        QuizStore::initPrefs(_mSettingsFile).waitForFinished();
        QVERIFY(QuizStore::prefs());
    }

    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test as well, so the next init() does not meet a
        // store still open on the old file.
        QuizStore::closePrefs();
        QVERIFY(!QuizStore::prefs());
    }

    // Asset lookups

    void categoriesInFileOrder()
    {
        const auto categories = valueOf(QuizStore().loadCategoriesAsync());
        QCOMPARE(categories.size(), 4);
        QCOMPARE(categories.at(0).name, QStringLiteral("Science"));
        QCOMPARE(categories.at(1).name, QStringLiteral("التاريخ"));
        // The fourth entry carries id 3, so an id cannot be taken for a position counted from one;
        // a lookup has to compare ids.
        QCOMPARE(categories.at(3).id, 3);
    }

    void firstCategoryWithTheId()
    {
        const QuizStore store;
        QCOMPARE(valueOf(store.getCategoryAsync(1)).name, QStringLiteral("Science"));
        QCOMPARE(valueOf(store.getCategoryAsync(2)).imagePath,
                 QStringLiteral("assets/images/history.png"));
        // A missing id is an error and not a default Category. The message names both the id and
        // the asset, so it can be understood without knowing which call failed.
        QCOMPARE(failure<NotFoundError>(store.getCategoryAsync(99)),
                 QStringLiteral("no category with id 99 in assets/data/category.json"));
    }

    void quizzesOfACategory()
    {
        const QuizStore store;
        // Both entries with the repeated id are listed, in file order. Only the lookup by id has
        // to choose between them, and it takes the first.
        QCOMPARE(titles(valueOf(store.loadQuizListByCategoryAsync(1))),
                 QStringList({"Planets", "Atoms", "Planets, second with the same id"}));
        QCOMPARE(titles(valueOf(store.loadQuizListByCategoryAsync(2))),
                 QStringList({"الفراعنة", "Empires"}));
        // A category without quizzes is a normal, empty answer, not an error. Screens listing it
        // need no error path for this case.
        QVERIFY(valueOf(store.loadQuizListByCategoryAsync(3)).isEmpty());
        // A quiz whose category is not in the category file still reads.
        QCOMPARE(titles(valueOf(store.loadQuizListByCategoryAsync(99))), QStringList({"Orphan"}));
        QVERIFY(failure<NotFoundError>(store.getCategoryAsync(99)).startsWith("no category"));

        const auto planets = valueOf(store.loadQuizListByCategoryAsync(1)).at(0);
        QCOMPARE(planets.questions.size(), 1);
        QCOMPARE(planets.questions.at(0).options.at(0).text, QStringLiteral("Jupiter"));
    }

    void quizById()
    {
        const QuizStore store;
        QCOMPARE(valueOf(store.getQuizByIdAsync(10, 1)).title,
                 QStringLiteral("Planets")); // first match
        QCOMPARE(valueOf(store.getQuizByIdAsync(11, 2)).title, QStringLiteral("الفراعنة"));
        // The same id 11 names "الفراعنة" in category 2 and "Atoms" in category 1. A quiz is
        // identified by id and category together, so dropping either from the lookup would return
        // the wrong one.
        QCOMPARE(valueOf(store.getQuizByIdAsync(11, 1)).title, QStringLiteral("Atoms"));
        // 20 exists, but in category 2 only.
        QCOMPARE(failure<NotFoundError>(store.getQuizByIdAsync(20, 1)),
                 QStringLiteral("no quiz with id 20 in category 1 in assets/data/quiz.json"));
        QCOMPARE(failure<NotFoundError>(store.getQuizByIdAsync(10, 3)),
                 QStringLiteral("no quiz with id 10 in category 3 in assets/data/quiz.json"));
    }

    void randomQuizComesFromAllCategories()
    {
        const QuizStore store;
        QSet<QString> drawn;
        // A given quiz is missed in every draw with a chance of (5/6)^200, about 1.5e-16, so for
        // six quizzes the sum stays below 9e-16. Counting by title works because the fixture's
        // titles differ. The six are three of category 1, two of category 2 and "Orphan", whose
        // category is not in the category file.
        for (int i = 0; i < 200; ++i)
            drawn.insert(valueOf(store.getRandomQuizAsync()).title);
        // Six quizzes; missing one in 200 uniform draws has odds below 1e-14.
        QCOMPARE(drawn.size(), 6);
    }

    void randomQuizOfOneAndOfNone()
    {
        QTemporaryDir root;
        // The element has no "questions" key and still reads, so that key may be absent even
        // though wrong types are refused.
        writeFile(
            root.filePath("assets/data/quiz.json"),
            R"([{"id":5,"title":"Only","description":"","shuffleQuestions":false,"imagePath":"","categoryId":1}])");
        AssetBundle::setRoot(root.path());
        const QuizStore store;
        // With a single quiz the only valid index is 0, so repeated draws would soon show an upper
        // bound that is one too high.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(valueOf(store.getRandomQuizAsync()).title, QStringLiteral("Only"));

        // The file is replaced under the same root without another setRoot(), so the next draw
        // sees the empty list only because the asset is read again for each lookup.
        writeFile(root.filePath("assets/data/quiz.json"), "[]");
        QCOMPARE(failure<std::out_of_range>(store.getRandomQuizAsync()),
                 QStringLiteral("assets/data/quiz.json holds no quiz to draw from"));
    }

    // One bad element anywhere fails every quiz lookup, not only those that
    // would have returned it.
    void malformedElementFailsEveryLookup()
    {
        QTemporaryDir root;
        QByteArray quizzes = fileBytes(storeRoot + "/assets/data/quiz.json");
        // Replaces every occurrence, and the error names the first in file order. 20.0 has a whole
        // value but is written as a floating-point number, and the reader goes by how it is
        // written. If the fixture's spacing changed, nothing would match here and the lookups
        // below would succeed.
        quizzes.replace(R"("duration": 20)", R"("duration": 20.0)");
        writeFile(root.filePath("assets/data/quiz.json"), quizzes);
        AssetBundle::setRoot(root.path());

        const QString expected = QStringLiteral(
            "assets/data/quiz.json: [0].questions[0].duration: expected an integer, found 20.0");
        const QuizStore store;
        QCOMPARE(failure<JsonFormatError>(store.loadQuizListByCategoryAsync(2)), expected);
        // Category 3 has no quizzes, yet it fails like the others: the whole file is decoded
        // before anything is selected from it.
        QCOMPARE(failure<JsonFormatError>(store.loadQuizListByCategoryAsync(3)), expected);
        QCOMPARE(failure<JsonFormatError>(store.getQuizByIdAsync(20, 2)), expected);
        QCOMPARE(failure<JsonFormatError>(store.getRandomQuizAsync()), expected);
    }

    void missingAssetsAndNonJson()
    {
        QTemporaryDir root;
        AssetBundle::setRoot(root.path());
        const QuizStore store;
        // A file that is absent gives AssetError, while one that is present but malformed gives
        // JsonFormatError, so callers can tell the two apart by type.
        QVERIFY(failure<AssetError>(store.loadCategoriesAsync())
                    .startsWith("assets/data/category.json: cannot be read"));
        // The position can be counted by hand: the second line is a space, "name" with its quotes
        // in columns 2 to 7, the colon in 8, a space in 9, and the bracket in 10 where a value had
        // to start.
        writeFile(root.filePath("assets/data/category.json"), "[{\"id\": 1,\n \"name\": ]");
        QCOMPARE(
            failure<JsonFormatError>(store.loadCategoriesAsync()),
            QStringLiteral(
                "assets/data/category.json: not valid JSON: syntax error at line 2, column 10"));
    }

    // A named pipe (with no writer) in a data file's place is refused before anything is
    // read, for a read in pieces and a whole one alike; so is a picture.
    void onlyRegularFilesAreRead()
    {
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath("assets/data")));
        // Opening a pipe for reading normally blocks until some process opens it for writing. If
        // the check for a regular file were lost, the lookups would hang here instead of reporting
        // an error.
        QVERIFY(::mkfifo(QFile::encodeName(root.filePath("assets/data/quiz.json")).constData(),
                         0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(root.filePath("assets/data/category.json")).constData(),
                         0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(root.filePath("picture.png")).constData(), 0600) == 0);
        AssetBundle::setRoot(root.path());
        const QuizStore store;
        for (const QString &message : {failure<AssetError>(store.loadQuizListByCategoryAsync(1)),
                                       failure<AssetError>(store.getRandomQuizAsync()),
                                       failure<AssetError>(store.loadCategoriesAsync())})
            QVERIFY2(message.endsWith(": not a regular file"), qPrintable(message));
        // url() reports no error; an empty address is its refusal. Nothing that loads pictures by
        // address is then handed the pipe.
        QVERIFY(AssetBundle::url(QStringLiteral("picture.png")).isEmpty());
    }

    void jsonUtilLoaders()
    {
        QCOMPARE(valueOf(JsonUtil::loadFromJsonAsync<Category>(
                             QStringLiteral("assets/data/category.json")))
                     .size(),
                 4);
    }

    // Results come back to the caller's thread through then(context, ...).
    void continuationRunsOnTheCallersThread()
    {
        QObject context;
        QThread *ranOn = nullptr;
        // Starts at -1 so that "not called yet" differs from a list that arrived empty.
        qsizetype count = -1;
        // The temporary store is destroyed at the end of this statement, while the result may come
        // later, so the work must not depend on the store object staying alive. The context object
        // decides the thread: the continuation is delivered through the event loop of the thread
        // it lives in.
        QuizStore().loadCategoriesAsync().then(&context, [&](const QList<Category> &categories) {
            ranOn = QThread::currentThread();
            count = categories.size();
        });
        // This macro runs the event loop while it waits. A plain blocking wait on this thread
        // would keep the continuation from ever being delivered.
        QTRY_COMPARE(count, 4);
        QCOMPARE(ranOn, QThread::currentThread());
    }

    // Asset paths

    void assetPathsStayInTheRoot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("relative") << "assets/data/category.json" << false;
        QTest::newRow("leading slash is the root") << "/assets/data/category.json" << false;
        QTest::newRow("dot segment") << "assets/./data/category.json" << false;
        QTest::newRow("climbs out") << "../outside/secret.txt" << true;
        QTest::newRow("climbs out from inside") << "assets/../../outside/secret.txt" << true;
        // Refused although it would end inside the root again: a ".." segment is not weighed by
        // where the path finally leads.
        QTest::newRow("climbs and returns") << "assets/../assets/data/category.json" << true;
        QTest::newRow("backslashes") << R"(assets\..\..\outside\secret.txt)" << true;
        // Not refused, but not found either: the leading slash stands for the root, so the whole
        // path is looked up beneath it, where no such file exists.
        QTest::newRow("absolute outside")
            << QString(BRAINHOP_FIXTURES "/outside/secret.txt") << false;
        QTest::newRow("drive") << "C:/outside/secret.txt" << true;
        QTest::newRow("url") << "file:///etc/passwd" << true;
        QTest::newRow("empty") << "" << true;
    }

    void assetPathsStayInTheRoot()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        // Judged by the text alone, so "climbs and returns" counts as inside too. That does no
        // harm because the refused case is tested first.
        const bool inside = path.contains(QLatin1String("category.json"));
        if (refused) {
            QVERIFY(!AssetBundle::resolve(path));
            QVERIFY(AssetBundle::url(path).isEmpty());
            try {
                AssetBundle::read(path);
                QFAIL("read a refused path");
            } catch (const AssetError &error) {
                // A missing file is an AssetError as well, so the type does not prove a refusal.
                // Only the word in the message shows that the path was turned down and not merely
                // absent.
                QVERIFY2(QString::fromUtf8(error.what()).contains("refused"), error.what());
            }
        } else if (inside) {
            QCOMPARE(AssetBundle::resolve(path), storeRoot + "/assets/data/category.json");
            QVERIFY(AssetBundle::read(path).startsWith('['));
            QCOMPARE(AssetBundle::url(path),
                     QUrl::fromLocalFile(storeRoot + "/assets/data/category.json"));
        } else {
            // An absolute path is taken from the root, so the file outside is never reached.
            QVERIFY(!AssetBundle::resolve(path));
            QVERIFY_THROWS_EXCEPTION(AssetError, AssetBundle::read(path));
        }
    }

    void resourceRoot()
    {
        AssetBundle::setRoot(QStringLiteral(":/"));
        // The module's own files are resources too; any one of them will do.
        QVERIFY(!AssetBundle::resolve(QStringLiteral("../etc/passwd")));
        QCOMPARE(AssetBundle::url(QStringLiteral("no/such/file.png")), QUrl());
        // The expected value depends on whether the packaged data is linked into this test
        // program, so the check holds in both cases: either the resource path or no value.
        QCOMPARE(AssetBundle::resolve(QStringLiteral("/assets/data/quiz.json")).value_or(QString()),
                 QFileInfo::exists(":/assets/data/quiz.json")
                     ? QStringLiteral(":/assets/data/quiz.json")
                     : QString());
        // Resources have two spellings: ":/" for file access and "qrc:/" for addresses. url() has
        // to change from one to the other, since QUrl does not treat ":/" as a resource.
        if (QFileInfo::exists(":/assets/data/quiz.json"))
            QCOMPARE(AssetBundle::url(QStringLiteral("assets/data/quiz.json")),
                     QUrl(QStringLiteral("qrc:/assets/data/quiz.json")));
    }

    // The packaged data files read strictly, and every category their quizzes name exists.
    void shippedContentReads()
    {
        AssetBundle::setRoot(QStringLiteral(":/"));
        const auto categories = valueOf(QuizStore().loadCategoriesAsync());
        const auto quizzes = JsonUtil::loadFromJson<Quiz>(QStringLiteral("assets/data/quiz.json"));
        QSet<qint64> ids;
        for (const auto &category : categories)
            ids.insert(category.id);
        // Loading alone accepts a quiz whose category is unknown, as the "Orphan" fixture shows,
        // so a wrong categoryId in the packaged data would only be noticed here. The quiz title is
        // printed to find the entry.
        for (const auto &quiz : quizzes)
            QVERIFY2(ids.contains(quiz.categoryId), qPrintable(quiz.title));
    }

    // History

    void emptyBeforeAnySave()
    {
        QVERIFY(valueOf(QuizStore().loadQuizHistoryAsync()).isEmpty());
        // Loading must only read: it does not create the key with an empty list.
        QVERIFY(!QuizStore::prefs()->contains(historyKey));
    }

    void newestFirstAfterThreeAndFour()
    {
        const QuizStore store;
        // Issued back to back: they run one at a time, in call order.
        store.saveQuizHistory(entry(1, "first", 1));
        store.saveQuizHistory(entry(2, "second", 2));
        store.saveQuizHistory(entry(3, "third", 3)).waitForFinished();
        // The string is appended to, so it runs oldest first, and the order is turned round on
        // loading. Changing only one of the two would show existing histories backwards.
        QCOMPARE(storedTitles(), QStringList({"first", "second", "third"}));
        QCOMPARE(historyTitles(valueOf(store.loadQuizHistoryAsync())),
                 QStringList({"third", "second", "first"}));

        store.saveQuizHistory(entry(4, "fourth", 4)).waitForFinished();
        const auto entries = valueOf(store.loadQuizHistoryAsync());
        QCOMPARE(historyTitles(entries), QStringList({"fourth", "third", "second", "first"}));
        // Compares the whole entry, not just its title, so each field that the comparison covers
        // must survive being written as text and read back.
        QVERIFY(entries.at(3) == entry(1, "first", 1));
        QVERIFY(entries.at(0) == entry(4, "fourth", 4));
    }

    void storedStringIsCompactInKeyOrder()
    {
        QuizStore().saveQuizHistory(entry(7, "اختبار", 5)).waitForFinished();
        // Fixes the exact text, so a change in key order, spacing or number format fails here. For
        // minute 5 the score is 5 % 5 = 0, written "0.0/5", and the 120 milliseconds and 417
        // microseconds join to ".120417". Arabic letters are stored as they are, not as escapes.
        QCOMPARE(
            QuizStore::prefs()->value(historyKey).toString(),
            QStringLiteral(R"([{"quizId":7,"quizTitle":"اختبار","categoryId":1,"score":"0.0/5",)"
                           R"("timeTaken":"00:01:23","quizDate":"2024-03-07T09:05:03.120417",)"
                           R"("status":"Complete"}])"));
        QuizStore().saveQuizHistory(entry(8, "b", 6)).waitForFinished();
        QVERIFY(QuizStore::prefs()
                    ->value(historyKey)
                    .toString()
                    .contains(R"("status":"Complete"},{"quizId":8,)"));
    }

    void sameEntryTwiceIsKeptTwice()
    {
        const QuizStore store;
        store.saveQuizHistory(entry(1, "same", 1));
        // Nothing in an entry serves as a unique key, so repeating a save adds a second entry
        // instead of replacing the first.
        store.saveQuizHistory(entry(1, "same", 1)).waitForFinished();
        const auto entries = valueOf(store.loadQuizHistoryAsync());
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.at(0) == entries.at(1));
    }

    void overlappingSavesLoseNothing()
    {
        const QuizStore store;
        QList<QFuture<void>> saves;
        QStringList expected;
        // All entries share one stored string, so each save has to read it, append and write it
        // back. If two did this at the same time, one would write over the other's entry.
        // Comparing the full list also requires the order of the calls, not just the count.
        for (int i = 0; i < 25; ++i) {
            saves << store.saveQuizHistory(entry(i, QString::number(i), i));
            expected << QString::number(i);
        }
        for (auto &save : saves)
            save.waitForFinished();
        QCOMPARE(storedTitles(), expected);
    }

    // A completed save is in the file already: another process reading it now finds the entry.
    void completedSaveIsInTheFile()
    {
        const QuizStore store;
        for (int i = 0; i < 3; ++i) {
            store.saveQuizHistory(entry(i, QStringLiteral("saved %1").arg(i), i)).waitForFinished();
            // Goes to the file and not to prefs(), because QSettings also answers from values it
            // has not yet written out.
            const auto file = boost::json::parse(fileBytes(_mSettingsFile).toStdString());
            // A second parse is needed because the history is a string value inside the settings
            // object, and that string is itself JSON.
            const auto history = boost::json::parse(file.at("QuizHistoryListKey").as_string());
            QCOMPARE(history.as_array().size(), std::size_t(i + 1));
            QCOMPARE(QString::fromStdString(
                         std::string(history.as_array().back().at("quizTitle").as_string())),
                     QStringLiteral("saved %1").arg(i));
        }
    }

    // The store's file is one JSON object; values keep their types across reopening.
    void settingsFileRoundTrip()
    {
        QSettings *prefs = QuizStore::prefs();
        prefs->setValue("text", QStringLiteral("\"quoted\" \\ نص, with commas\nand a line"));
        prefs->setValue("flag", true);
        prefs->setValue("count", 42);
        prefs->setValue("list", QStringList{"a", "b,c"});
        prefs->setValue("group/inner", 2.5);
        // setValue() may only change memory. Without the sync the file could still lack these
        // values when its bytes are read below.
        prefs->sync();
        QCOMPARE(prefs->status(), QSettings::NoError);
        QVERIFY(boost::json::parse(fileBytes(_mSettingsFile).toStdString()).is_object());

        QuizStore::closePrefs();
        QuizStore::initPrefs(_mSettingsFile).waitForFinished();
        // The earlier pointer belongs to the store that was closed and must not be used again, so
        // it is fetched anew.
        prefs = QuizStore::prefs();
        QCOMPARE(prefs->value("text").toString(),
                 QStringLiteral("\"quoted\" \\ نص, with commas\nand a line"));
        // Compared as a QVariant and not through toBool(), which would also accept the string
        // "true" and so hide a lost type.
        QCOMPARE(prefs->value("flag"), QVariant(true));
        QCOMPARE(prefs->value("count").toLongLong(), 42);
        // The comma inside "b,c" would make three elements of two if the list were saved as joined
        // text.
        QCOMPARE(prefs->value("list").toStringList(), QStringList({"a", "b,c"}));
        QCOMPARE(prefs->value("group/inner").toDouble(), 2.5);
    }

    void settingsFileThatIsNotJson_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("what");
        // This is the layout of QSettings' own INI format. Its first bracket is a valid start of a
        // JSON array, so the error comes at the G in column 2.
        QTest::newRow("INI") << QByteArray("[General]\nQuizHistoryListKey=[]\n")
                             << "not valid JSON: syntax error at line 1, column 2";
        QTest::newRow("array") << QByteArray("[]")
                               << "it holds an array, not an object of settings";
        // Groups are written as keys with a slash, such as "group/inner", in one flat object. A
        // nested object is therefore refused, not read as a group.
        QTest::newRow("nested object") << QByteArray(R"({"a": {"b": 1}})")
                                       << R"("a" holds an object, which settings never do)";
    }

    void settingsFileThatIsNotJson()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, what);
        // A path apart from _mSettingsFile, so the store that init() opened is not the one being
        // damaged.
        const QString path = _mDir.filePath(QStringLiteral("broken.conf"));
        writeFile(path, content);
        const QString message = failure<SettingsFormatError>(QuizStore::initPrefs(path));
        QCOMPARE(message,
                 QStringLiteral("the settings file %1 cannot be read: %2").arg(path, what));
        // A file that was refused keeps its content byte for byte, so a settings file that cannot
        // be read is never replaced by an empty one.
        QCOMPARE(fileBytes(path), content);
    }

    // Answers are kept in the learning records with their entry: an entry saved without them
    // has none, and the same date with another quiz is another attempt.
    void answersAreKeptWithTheirEntry()
    {
        const QuizStore store;
        AttemptAnswers answers;
        // The leading numbers run 0, 2, 1, so the comparison below succeeds only if the list comes
        // back in the order given and not sorted.
        answers.questions = {
            {0, "c0", 1, 1, QuestionAnswer::End::Answered, 4200, false, {}, {}, "First?"},
            {2, "c2", -1, 0, QuestionAnswer::End::TimedOut, 9500, false, {}, {}, "Third?"},
            {1, "c1", -1, 3, QuestionAnswer::End::Skipped, 800, false, {}, {}, "Second?"},
        };
        const QuizHistory old = entry(1, "before", 1);
        const QuizHistory kept = entry(2, "kept", 2);
        store.saveQuizHistory(old).waitForFinished();
        store.saveQuizHistory(kept, answers).waitForFinished();
        // An entry without answers gives no value at all, which differs from answers whose list is
        // empty.
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(old)), std::nullopt);
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(kept)), answers);
        QuizHistory other = kept;
        other.quizId = 3;
        QCOMPARE(valueOf(store.loadAttemptAnswersAsync(other)), std::nullopt);
        // The answers live in a file of their own, named after the settings file, and the history
        // string keeps its format.
        QVERIFY(QFileInfo::exists(LearningRecords::pathFor(_mSettingsFile)));
        QVERIFY(QuizStore::takeHistoryNotice().isEmpty());
    }

    void historySurvivesReopening()
    {
        QuizStore().saveQuizHistory(entry(1, "kept", 1)).waitForFinished();
        QuizStore::closePrefs();
        QVERIFY(fileBytes(_mSettingsFile).contains("kept"));
        QuizStore::initPrefs(_mSettingsFile).waitForFinished();
        QCOMPARE(historyTitles(valueOf(QuizStore().loadQuizHistoryAsync())), QStringList({"kept"}));
    }

    // A stored history that does not decode is kept aside byte for byte, beside the
    // settings file; the history goes on with what still reads, is said once, and every
    // later save succeeds.
    void unreadableHistoryIsKeptAsideAndGoesOn_data()
    {
        const QString good =
            R"({"quizId":1,"quizTitle":"t","categoryId":2,"score":"1.0/1","timeTaken":"x","quizDate":"2024-03-07T09:05:03.120","status":"Complete"})";
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QString>("notice");
        // Cut off in the middle, so there is no array to go through and not even a count can be
        // given. When the array itself parses, as in the next row, the notice counts the attempts
        // that were lost.
        QTest::newRow("not JSON") << QVariant(R"([{"quizId":1,"quizTitle":"t")") << QStringList()
                                  << "The stored history could not be read; kept in ";
        QTest::newRow("bad date")
            << QVariant(
                   R"([{"quizId":1,"quizTitle":"t","categoryId":2,"score":"1.0/1","timeTaken":"x","quizDate":"soon","status":"Complete"}])")
            << QStringList() << "1 stored attempt could not be read; kept in ";
        QTest::newRow("not an array") << QVariant(R"({"quizId":1})") << QStringList()
                                      << "The stored history could not be read; kept in ";
        QTest::newRow("second entry lacks a key")
            << QVariant("[" + good + R"(,{"quizId":2}])") << QStringList{"t"}
            << "1 stored attempt could not be read; kept in ";
        // Of four elements, the first and third read; the one whose quizId is a string and the
        // bare 7 do not. That gives two titles and "2 stored attempts" in the plural, so one bad
        // entry does not take its neighbours with it.
        QTest::newRow("wrong types among good ones")
            << QVariant("[" + good + R"(,{"quizId":"2"},)" + good + R"(,7])")
            << QStringList{"t", "t"} << "2 stored attempts could not be read; kept in ";
        QTest::newRow("not a string") << QVariant(QStringList{"a", "b"}) << QStringList()
                                      << "The stored history could not be read; kept in ";
    }

    void unreadableHistoryIsKeptAsideAndGoesOn()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, readable);
        QFETCH(QString, notice);
        QuizStore::prefs()->setValue(historyKey, stored);
        QuizStore::prefs()->sync();
        // A value that is not a string has no text of its own to keep, so what is set aside is its
        // compact JSON form, as the settings file would hold it.
        const QByteArray damaged = stored.typeId() == QMetaType::QString
                                       ? stored.toString().toUtf8()
                                       : QByteArray(R"(["a","b"])");
        QVERIFY(QuizStore::takeHistoryNotice().isEmpty());
        // Has to be set before the load that causes the warning. It also demands the message: Qt
        // Test fails the test if no such warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Stored history: "));

        const QuizStore store;
        // The table lists titles in stored order, while the history loads newest first.
        QStringList newestFirst = readable;
        std::reverse(newestFirst.begin(), newestFirst.end());
        QCOMPARE(historyTitles(valueOf(store.loadQuizHistoryAsync())), newestFirst);
        const QString said = QuizStore::takeHistoryNotice();
        QVERIFY2(said.startsWith(notice), qPrintable(said));
        // Each expected notice ends with "kept in ", so the rest of the text is the path of the
        // copy.
        const QString kept = said.mid(notice.size());
        QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(_mSettingsFile).absolutePath());
        QVERIFY(QFileInfo(kept).fileName().startsWith(QFileInfo(_mSettingsFile).fileName()));
        QCOMPARE(fileBytes(kept), damaged);

        // Said once; saves go on with what could be read.
        store.saveQuizHistory(entry(9, "after", 9)).waitForFinished();
        // The second save shows that the first left a readable history behind: were the damage met
        // again, another notice would be waiting below.
        store.saveQuizHistory(entry(10, "later", 10)).waitForFinished();
        QCOMPARE(storedTitles(), readable + QStringList({"after", "later"}));
        QVERIFY(QuizStore::takeHistoryNotice().isEmpty());
        // The later saves must neither overwrite the copy nor add to it.
        QCOMPARE(fileBytes(kept), damaged);
    }

    // Found by a save, the same: the save succeeds and the notice waits for the history.
    void saveOverUnreadableHistory()
    {
        const QByteArray damaged = R"([{"quizId":1,"quizTitle":"t"},{"quizId":)";
        QuizStore::prefs()->setValue(historyKey, QString::fromUtf8(damaged));
        QuizStore::prefs()->sync();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Stored history: "));
        QuizStore().saveQuizHistory(entry(9, "after", 9)).waitForFinished();
        QCOMPARE(storedTitles(), QStringList{"after"});
        const QString said = QuizStore::takeHistoryNotice();
        QVERIFY2(said.startsWith("The stored history could not be read; kept in "),
                 qPrintable(said));
        // section() with index 1 returns everything after the first "kept in ", which is the path
        // of the copy.
        QCOMPARE(fileBytes(said.section(QStringLiteral("kept in "), 1)), damaged);
    }

    void historyFailsAtOnceWithoutPrefs()
    {
        QuizStore::closePrefs();
        const QuizStore store;
        auto load = store.loadQuizHistoryAsync();
        auto save = store.saveQuizHistory(entry(1, "x", 1));
        // Both futures are finished when the calls return, so the missing store is noticed at the
        // call itself and no waiting is needed to learn of it.
        QVERIFY(load.isFinished());
        QVERIFY(save.isFinished());
        QVERIFY(failure<PrefsError>(load).contains("not open"));
        QVERIFY(failure<PrefsError>(save).contains("not open"));
        // Opens the store again so that cleanup() closes an open one, as after other tests.
        QuizStore::initPrefs(_mSettingsFile).waitForFinished();
    }

    void prefsThatCannotBeOpened()
    {
        const QString folder = _mDir.filePath(QStringLiteral("a-folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        const QString message = failure<PrefsError>(QuizStore::initPrefs(folder));
        QVERIFY2(message.contains(folder), qPrintable(message));
        // The store that was open stays open.
        QVERIFY(QuizStore::prefs());
    }

    void defaultPrefsOpen()
    {
        QuizStore::closePrefs();
        QuizStore::initPrefs().waitForFinished();
        QVERIFY(QuizStore::prefs());
        // The file QSettings gives organisation and application "Brainhop".
        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Brainhop/Brainhop.conf");
        QCOMPARE(QuizStore::prefs()->fileName(), expected);
        // The store must use the very file that QSettings would choose for these names. If the two
        // paths drifted apart, settings written under one would be missing under the other.
        QCOMPARE(QSettings(SettingsFile::format(), QSettings::UserScope, QStringLiteral("Brainhop"),
                           QStringLiteral("Brainhop"))
                     .fileName(),
                 expected);
        // A QSettings object belongs to one thread. It lives in that of the caller of initPrefs(),
        // so the tests can use it directly.
        QCOMPARE(QuizStore::prefs()->thread(), QThread::currentThread());
        // The default file is outside _mDir and outlives the run, so an entry left by an earlier
        // run would join the list compared below. The key is removed again at the end for the same
        // reason.
        QuizStore::prefs()->remove(historyKey);
        QuizStore().saveQuizHistory(entry(1, "default", 1)).waitForFinished();
        QCOMPARE(historyTitles(valueOf(QuizStore().loadQuizHistoryAsync())),
                 QStringList({"default"}));
        QuizStore::prefs()->remove(historyKey);
        QuizStore::prefs()->sync();
    }

    // Files that QSettings opened by organisation and application would also
    // read, the organisation's file in the user's folder and both files in each
    // system folder, hold what some other program wrote there. The store reads
    // only its own file, opens, saves and leaves them as they were.
    void otherProgramsFilesAreNotRead()
    {
        QuizStore::closePrefs();
        QTemporaryDir system;
        QVERIFY(system.isValid());
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString systemOne = system.filePath(QStringLiteral("one"));
        const QString systemTwo = system.filePath(QStringLiteral("two"));
        const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
        // The system folders are a colon-separated list, and this points it at two temporary ones.
        // It must be set before any QSettings here looks for its files.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemOne + ':' + systemTwo));
        // The user folder's Brainhop/Brainhop.conf is left out on purpose, because it is the
        // store's own file.
        const QStringList hostile{
            userFolder + QStringLiteral("/Brainhop.conf"),
            systemOne + QStringLiteral("/Brainhop/Brainhop.conf"),
            systemOne + QStringLiteral("/Brainhop.conf"),
            systemTwo + QStringLiteral("/Brainhop/Brainhop.conf"),
            systemTwo + QStringLiteral("/Brainhop.conf"),
        };
        // INI text is not valid in the store's JSON format, so a QSettings that reads one of these
        // files reports FormatError. That makes the reading visible.
        const QByteArray ini("[General]\nQuizHistoryListKey=written by another program\n");
        for (const QString &path : hostile)
            writeFile(path, ini);
        // Only the first path needs removing by hand; the others are inside the temporary folder
        // and go with it. The guard runs on a failed check too, so later tests see neither the
        // file nor the changed variable.
        const auto restore = qScopeGuard([&] {
            QFile::remove(hostile.first());
            qputenv("XDG_CONFIG_DIRS", savedDirs);
        });

        // Each of them on its own spoils QSettings opened by name.
        for (const QString &path : hostile) {
            for (const QString &other : hostile) {
                if (other != path)
                    QVERIFY(QFile::rename(other, other + QStringLiteral(".aside")));
            }
            {
                // The inner block ends this object's life before the files are renamed back.
                const QSettings byName(SettingsFile::format(), QSettings::UserScope,
                                       QStringLiteral("Brainhop"), QStringLiteral("Brainhop"));
                QVERIFY2(byName.status() == QSettings::FormatError, qPrintable(path));
            }
            for (const QString &other : hostile) {
                if (other != path)
                    QVERIFY(QFile::rename(other + QStringLiteral(".aside"), other));
            }
        }

        // Success is checked through failure(), so that an error shows its message in the
        // comparison.
        QCOMPARE(failure<PrefsError>(QuizStore::initPrefs()), QStringLiteral("no error"));
        QVERIFY(QuizStore::prefs());
        QCOMPARE(QuizStore::prefs()->fileName(), SettingsFile::userFilePath());
        QuizStore::prefs()->remove(historyKey);
        QuizStore().saveQuizHistory(entry(1, "mine", 1)).waitForFinished();
        QCOMPARE(historyTitles(valueOf(QuizStore().loadQuizHistoryAsync())), QStringList({"mine"}));
        QuizStore::prefs()->remove(historyKey);
        QuizStore::prefs()->sync();
        for (const QString &path : hostile)
            QCOMPARE(fileBytes(path), ini);
    }

    // A writer killed while saving can leave a lock file behind: empty when
    // killed while creating it, or naming a process that is gone. The next save
    // does not wait for such a lock to grow old (QSettings' own rule: 30 s).
    void leftLocksDoNotHoldUpASave_data()
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForFinished());
        const QByteArray deadOwner = QByteArray::number(gone.processId()) + "\ntst_data_store\n" +
                                     QSysInfo::machineHostName().toUtf8() + '\n';
        // A living process of another program, as after the owner's number was reused.
        const QByteArray otherProgram =
            "1\ntst_data_store\n" + QSysInfo::machineHostName().toUtf8() + '\n';

        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("content");
        // Saving goes through two locks: the one QSettings takes itself, ".lock", and the store's
        // own ".update.lock". Either one left behind could hold up a save, so both appear in the
        // table.
        QTest::newRow("QSettings' lock, empty") << ".lock" << QByteArray();
        QTest::newRow("QSettings' lock, owner gone") << ".lock" << deadOwner;
        QTest::newRow("update lock, empty") << ".update.lock" << QByteArray();
        QTest::newRow("update lock, owner gone") << ".update.lock" << deadOwner;
        QTest::newRow("update lock, number reused") << ".update.lock" << otherProgram;
    }

    void leftLocksDoNotHoldUpASave()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, content);
        const QString lock = _mSettingsFile + suffix;
        writeFile(lock, content);
        QFuture<void> save = QuizStore().saveQuizHistory(entry(1, "after a crash", 1));
        // A third of the time QSettings alone would wait.
        QTRY_VERIFY_WITH_TIMEOUT(save.isFinished(), 10000);
        // isFinished() is also true for a save that failed; this call rethrows the error if there
        // was one.
        save.waitForFinished();
        QCOMPARE(storedTitles(), QStringList({"after a crash"}));
        // The leftover must be gone as well, or the next save would have to deal with it again.
        QVERIFY(!QFile::exists(lock));
    }

    // A save that cannot be done fails in bounded time with the reason in plain words, and
    // the stored history stays as it was.
    void failedSavesSayWhy_data()
    {
        // The blocker is a suffix to the settings path where a folder is put; empty means the
        // settings file itself. "held" is no suffix but selects a real lock taken by the test.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder as QSettings' lock") << ".lock"
                                                     << "is in the way of saving: it is "
                                                        "a folder, not a lock file";
        QTest::newRow("a folder as the update lock")
            << ".update.lock"
            << "is in the way of saving: it is a folder, not a lock file";
        QTest::newRow("a folder as the settings file") << ""
                                                       << "is a folder, not a settings file";
        QTest::newRow("the update lock held") << "held"
                                              << ".update.lock is held by";
    }

    void failedSavesSayWhy()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        // Saved before anything is blocked, so there is a history that the failed save could
        // damage and a settings file that one row can replace with a folder.
        QuizStore().saveQuizHistory(entry(1, "first", 1)).waitForFinished();
        // Creating the object takes no lock; only tryLock() below does, in the one row that asks
        // for it.
        QLockFile held(_mSettingsFile + QStringLiteral(".update.lock"));
        if (blocker == QLatin1String("held")) {
            QVERIFY(held.tryLock());
        } else if (blocker.isEmpty()) {
            QVERIFY(QFile::remove(_mSettingsFile));
            QVERIFY(QDir().mkpath(_mSettingsFile));
        } else {
            QVERIFY(QDir().mkpath(_mSettingsFile + blocker));
        }
        // Sets how long a save waits for a lock to 1000 ms, well within the 5000 ms allowed below.
        // The value is shared by the whole process, so the guard has to restore it.
        SettingsFile::setLockWaitMs(1000);
        const auto restore = qScopeGuard([&] {
            SettingsFile::setLockWaitMs(SettingsFile::defaultLockWaitMs);
            // A folder in place of the settings file would survive the QFile::remove() in init(),
            // so it is removed here. In the "held" row no folder of that name exists and this does
            // nothing.
            QDir(_mSettingsFile + blocker).removeRecursively();
        });
        QFuture<void> save = QuizStore().saveQuizHistory(entry(2, "second", 2));
        QTRY_VERIFY_WITH_TIMEOUT(save.isFinished(), 5000);
        const QString message = failure<PrefsError>(save);
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(_mSettingsFile), qPrintable(message));
        // With an empty blocker the test itself deleted the settings file, so there is no stored
        // history left to compare.
        if (!blocker.isEmpty())
            QCOMPARE(storedTitles(), QStringList{"first"});
    }

    // A lock that a living writer holds is waited for, however old it is.
    void heldLockIsWaitedFor()
    {
        QLockFile held(_mSettingsFile + QStringLiteral(".update.lock"));
        QVERIFY(held.tryLock());
        QFuture<void> save = QuizStore().saveQuizHistory(entry(1, "waited", 1));
        // Keeps the lock well past staleLockMs while its owner, this process, is alive. The total
        // has to stay below the default lock wait, or the save would give up before the lock is
        // released.
        QTest::qWait(3 * SettingsFile::staleLockMs);
        QVERIFY(!save.isFinished());
        // The waiting save must not have changed anything yet; the entry may appear only after the
        // unlock.
        QVERIFY(!QuizStore::prefs()->contains(historyKey));
        held.unlock();
        save.waitForFinished();
        QCOMPARE(storedTitles(), QStringList({"waited"}));
    }
};

// Creates a QCoreApplication, which supplies the event loop used above but needs no display. The
// moc file has to be included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestDataStore)

#include "tst_data_store.moc"
