// The real program's command line: help, version, usage errors, and a quiz
// folder that does not read. Each run has a configuration folder of its own, so
// that what the program stores, or leaves alone, can be seen. What shows no
// window runs with no display at all.

#include "data/learning_records.h"
#include "data/quiz_history.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using support::writeFile;

const QByteArray csvHeader = "local_date_time,category_id,quiz_id,quiz_title,correct_answers,"
                             "questions,percent,seconds_taken\r\n";

const QByteArray categories =
    R"([{"id": 1, "name": "Mine", "imagePath": "assets/images/mine.png"}])";
const QByteArray quizzes =
    R"([{"id": 7, "title": "Mine", "description": "", "shuffleQuestions": false,
  "imagePath": "", "categoryId": 1, "questions": [
  {"text": "One?", "test": "", "duration": 20.0, "shuffleOptions": false,
   "options": [{"text": "Yes", "isCorrect": true}, {"text": "No", "isCorrect": false}]}]}])";

// The whole of a file; empty when it cannot be read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `folder`, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            for (const QString &inner : filesUnder(entry.filePath()))
                files << entry.fileName() + '/' + inner;
        } else {
            files << entry.fileName();
        }
    }
    return files;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir _config;
    QTemporaryDir _runtime; // the platform's runtime folder, private as it must be
    QTemporaryDir _folder;  // a quiz folder of no content, and a bank file
    QTemporaryDir _cache;   // where banks played as they are are imported

    enum class Display { Offscreen, None };

    // The program, with its configuration in _config and no system settings;
    // with Display::None, no display of any kind and Qt's default platform.
    // `wrapper` runs the program: its first word, then the rest, the program and `arguments`.
    void start(QProcess &program, const QStringList &arguments,
               Display display = Display::Offscreen, const QStringList &wrapper = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _config.path());
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), _config.filePath("system"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), _cache.path());
        if (display == Display::Offscreen) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(QString::fromLatin1(name));
        }
        program.setProcessEnvironment(environment);
        if (wrapper.isEmpty())
            program.start(QStringLiteral(BRAINHOP_PROGRAM), arguments);
        else
            program.start(wrapper.constFirst(), wrapper.mid(1) +
                                                    QStringList{QStringLiteral(BRAINHOP_PROGRAM)} +
                                                    arguments);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    }

    // The two ways of naming what to play: with --assets, and alone.
    static void howGiven()
    {
        QTest::addColumn<bool>("alone");
        QTest::newRow("--assets PATH") << false;
        QTest::newRow("PATH alone") << true;
    }

    static QStringList toPlay(bool alone, const QString &path)
    {
        return alone ? QStringList{path} : QStringList{QStringLiteral("--assets"), path};
    }

    // Two attempts stored as the app stores them, with local dates and no zone, in the
    // built-in quizzes' settings file; returns their CSV.
    QByteArray storeKnownHistory()
    {
        boost::json::array entries;
        entries.emplace_back(QuizHistory(3, QStringLiteral("Seas, \"big\" ones"), 2,
                                         QStringLiteral("3.0/4"), QStringLiteral("00:01:05"),
                                         QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 120)),
                                         QStringLiteral("Complete"), 417)
                                 .toJson());
        entries.emplace_back(QuizHistory(1, QStringLiteral("العواصم"), 1, QStringLiteral("0.0/3"),
                                         QStringLiteral("00:00:41"),
                                         QDateTime(QDate(2024, 3, 10), QTime(2, 30)),
                                         QStringLiteral("Complete"))
                                 .toJson());
        const boost::json::object stored{{"QuizHistoryListKey", boost::json::serialize(entries)}};
        writeFile(_config.filePath(QStringLiteral("Brainhop/Brainhop.conf")),
                  QByteArray::fromStdString(boost::json::serialize(stored)));
        return csvHeader + "2024-03-07T09:05:03,2,3,\"Seas, \"\"big\"\" ones\",3,4,75,65\r\n"
                           "2024-03-10T02:30:00,1,1,العواصم,0,3,0,41\r\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_config.isValid());
        QVERIFY(_runtime.isValid());
        QVERIFY(_folder.isValid());
        QVERIFY(_cache.isValid());
    }

    // Qt's own options, which the application object takes, are no usage error;
    // only --help-all lists them.
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toolkitOptions");
        QTest::newRow("--help") << QStringList{"--help"} << false;
        QTest::newRow("-h") << QStringList{"-h"} << false;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << true;
        QTest::newRow("after Qt's options")
            << QStringList{"-platform", "xcb", "-reverse", "--help"} << false;
    }

    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toolkitOptions);
        QProcess program;
        start(program, arguments, Display::None);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        for (const char *part :
             {"Usage: brainhop [options] [FILE]\n", "--assets <folder>", "--help", "--version",
              "assets/data/category.json", "Brainhop/folders/", "Exit status",
              "\n  local_date_time,category_id,"})
            QVERIFY2(out.contains(QLatin1String(part)), part);
        QCOMPARE(out.contains(QLatin1String("--platform <name[:options]>")), toolkitOptions);
        QVERIFY(filesUnder(_config.path()).isEmpty());
    }

    void version_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v") << QStringList{"-v"};
        QTest::newRow("after Qt's options") << QStringList{"-display", ":99", "--version"};
    }

    void version()
    {
        QFETCH(QStringList, arguments);
        QProcess program;
        start(program, arguments, Display::None);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("brainhop " BRAINHOP_VERSION "\n"));
    }

    // Without a display every way of playing says so in one line, status 1, and nothing
    // stored: not the abort Qt ends with by itself, nor its advice to reinstall. A platform
    // that needs no display but does not exist is named, with those there are.
    void noDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("wrapper");
        QTest::addColumn<QString>("message");
        const QString said = QStringLiteral("brainhop: no display found (set DISPLAY or "
                                            "WAYLAND_DISPLAY)");
        const QString bank = _folder.filePath(QStringLiteral("bank.gift"));
        writeFile(bank, "One? {=Yes ~No}\n");
        QTest::newRow("the built-in quizzes") << QStringList{} << QStringList{} << said + '\n';
        QTest::newRow("a quiz folder") << QStringList{QStringLiteral("--assets"), _folder.path()}
                                       << QStringList{} << said + '\n';
        QTest::newRow("a bank file alone") << QStringList{bank} << QStringList{} << said + '\n';
        QTest::newRow("-platform xcb")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << QStringList{}
            << said + '\n';
        QTest::newRow("a display that is not there")
            << QStringList{} << QStringList{QStringLiteral("env"), QStringLiteral("DISPLAY=:4093")}
            << said + QStringLiteral("; DISPLAY=:4093 cannot be opened\n");
        QTest::newRow("a platform that does not exist")
            << QStringList{}
            << QStringList{QStringLiteral("env"), QStringLiteral("QT_QPA_PLATFORM=nothing-such")}
            << QStringLiteral("brainhop: cannot open a window: there is no Qt platform plugin "
                              "\"nothing-such\" (there are: ");
    }

    void noDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, wrapper);
        QFETCH(QString, message);
        QProcess program;
        start(program, arguments, Display::None, wrapper);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        if (message.endsWith(u'\n'))
            QCOMPARE(err, message);
        else
            QVERIFY2(err.startsWith(message) && err.count(u'\n') == 1, qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("Reinstalling")), qPrintable(err));
        QVERIFY(filesUnder(_config.path()).isEmpty());
    }

    // The program cannot start: a usage error, status 2, nothing stored.
    void cannotStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString missing = _config.filePath(QStringLiteral("no-such-folder"));
        const QString file = _config.filePath(QStringLiteral("a-file"));
        writeFile(file, "not a folder");
        const QString fifo = _config.filePath(QStringLiteral("a-fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || errno == EEXIST);
        QTest::newRow("folder missing")
            << QStringList{"--assets", missing}
            << QStringLiteral("brainhop: --assets %1: does not exist; see brainhop --help\n")
                   .arg(missing);
        QTest::newRow("FILE missing")
            << QStringList{missing}
            << QStringLiteral("brainhop: %1: does not exist; see brainhop --help\n").arg(missing);
        QTest::newRow("neither a folder nor a file")
            << QStringList{"--assets", fifo}
            << QStringLiteral("brainhop: --assets %1: neither a folder nor a question bank file; "
                              "see brainhop --help\n")
                   .arg(fifo);
        QTest::newRow("--assets empty")
            << QStringList{"--assets", ""}
            << QStringLiteral("brainhop: --assets: the name of the folder or file to play is "
                              "empty; see brainhop --help\n");
        QTest::newRow("FILE empty")
            << QStringList{""}
            << QStringLiteral("brainhop: FILE: the name of the folder or file to play is empty; "
                              "see brainhop --help\n");
        QTest::newRow("FILE beside --assets")
            << QStringList{"--assets", _folder.path(), "quiz.json"}
            << QStringLiteral("brainhop: unexpected argument quiz.json: --assets names what to "
                              "play already; see brainhop --help\n");
        QTest::newRow("a file that is no question bank")
            << QStringList{"--assets", file}
            << QStringLiteral("brainhop: --assets %1: a-file: cannot tell its format: name it "
                              ".gift, .aiken, .xml or .csv; see brainhop --help\n")
                   .arg(file);
        // Refused before a window opens, whatever it is named; "Open…" refuses it the same way.
        const QString picture = _config.filePath(QStringLiteral("picture.gift"));
        writeFile(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        QTest::newRow("a picture named as a bank")
            << QStringList{"--assets", picture}
            << QStringLiteral("brainhop: --assets %1: picture.gift: not a GIFT, Aiken, Moodle XML "
                              "or CSV question bank: a PNG picture; see brainhop --help\n")
                   .arg(picture);
        QTest::newRow("folder not given")
            << QStringList{"--assets"}
            << QStringLiteral("brainhop: Missing value after '--assets'; see brainhop --help\n");
        QTest::newRow("unknown option")
            << QStringList{"--colour"}
            << QStringLiteral("brainhop: Unknown option 'colour'; see brainhop --help\n");
        QTest::newRow("export without a file")
            << QStringList{"--export-history"}
            << QStringLiteral("brainhop: --export-history needs a FILE (\"-\" for standard "
                              "output); see brainhop --help\n");
        QTest::newRow("export to an empty name")
            << QStringList{"--export-history", ""}
            << QStringLiteral("brainhop: --export-history needs a FILE (\"-\" for standard "
                              "output); see brainhop --help\n");
        QTest::newRow("answers without a file")
            << QStringList{"--export-answers"}
            << QStringLiteral("brainhop: --export-answers needs a FILE (\"-\" for standard "
                              "output); see brainhop --help\n");
        QTest::newRow("both exports")
            << QStringList{"--export-answers", "--export-history", "a.csv"}
            << QStringLiteral("brainhop: --export-history and --export-answers each need a FILE "
                              "of their own; give one of them; see brainhop --help\n");
        QTest::newRow("export to two files")
            << QStringList{"--export-history", "a.csv", "b.csv"}
            << QStringLiteral("brainhop: unexpected argument b.csv; see brainhop --help\n");
        QTest::newRow("two FILEs")
            << QStringList{_folder.path(), "quiz.json"}
            << QStringLiteral("brainhop: unexpected argument quiz.json; see brainhop --help\n");
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"}
            << QStringLiteral("brainhop: Missing value after '-platform'; see brainhop --help\n");
    }

    void cannotStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QStringList before = filesUnder(_config.path());
        QProcess program;
        start(program, arguments, Display::None);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), message);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        QCOMPARE(filesUnder(_config.path()), before);
    }

    // A folder that is there but cannot be used is a usage error that says why, not "not a
    // folder" nor an empty list: a name that is not UTF-8 (which Qt cannot give back to the
    // system), and a folder that cannot be read (tried as another user when run as root).
    void folderThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("name not UTF-8") << "latin-1"
                                        << "the name is not valid UTF-8";
        QTest::newRow("mode 000") << "unreadable"
                                  << "the folder cannot be read";
    }

    void folderThatCannotBeUsed()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QVERIFY(QFile::setPermissions(base.path(), QFile::permissions(base.path()) |
                                                       QFileDevice::ExeOther |
                                                       QFileDevice::ReadOther));
        const QByteArray folder = QFile::encodeName(base.path()) +
                                  (how == "latin-1" ? QByteArray("/caf\xe9") : QByteArray("/shut"));
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        if (how == "unreadable")
            writeFile(base.filePath(QStringLiteral("shut/assets/data/category.json")), "[]");

        QProcess program;
        if (how == "latin-1") {
            // A byte that is no UTF-8 cannot be handed over in a QString: the shell makes it.
            start(program, {base.path()}, Display::None,
                  {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral(R"sh(exec "$0" --assets "$1/$(printf 'caf\351')")sh")});
        } else {
            QVERIFY(::chmod(folder.constData(), 0) == 0);
            QStringList asAnother;
            if (::geteuid() == 0)
                asAnother =
                    QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
            start(program, {QStringLiteral("--assets"), QString::fromUtf8(folder)}, Display::None,
                  asAnother);
        }
        QVERIFY(program.waitForFinished(60000));
        ::chmod(folder.constData(), 0755);
        if (how == "latin-1")
            ::rmdir(folder.constData()); // Qt cannot name it to remove it
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitCode(), 2);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(err.endsWith(QStringLiteral("; see brainhop --help\n")), qPrintable(err));
    }

    // Every answer kept as CSV, with no display at hand: a known set of rounds gives exactly
    // the expected rows, a practice round's among them, with texts quoted and kept from
    // running as formulas.
    void exportAnswers()
    {
        const QuizHistory seas(3, QStringLiteral("Seas, \"big\" ones"), 2, QStringLiteral("1.0/3"),
                               QStringLiteral("00:01:05"),
                               QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 120)),
                               QStringLiteral("Complete"), 417);
        const QuizHistory practice(1, QStringLiteral("العواصم"), 1, {}, {},
                                   QDateTime(QDate(2024, 3, 10), QTime(2, 30)), {});
        using End = QuestionAnswer::End;
        AttemptAnswers played, practised;
        played.questions = {
            {0, "a", 1, 1, End::Answered, 4200, false, {}, {}, "Deepest sea?"},
            {1, "b", 0, 0, End::Answered, 12345, true, {0, 2}, {0, 1}, "=Which, of these?"},
            {2, "c", -1, 3, End::TimedOut, 20000, false, {}, {}, {}},
        };
        practised.questions = {{4, "d", 0, 0, End::Answered, 950, false, {}, {}, "عاصمة مصر؟"}};
        {
            LearningRecords records(_config.filePath(QStringLiteral("Brainhop/Brainhop.db")), true);
            records.add({seas, AnswerRound::Quiz, played}, false);
            records.add({practice, AnswerRound::Practice, practised}, false);
        }
        QProcess program;
        start(program, {QStringLiteral("--export-answers"), QStringLiteral("-")}, Display::None);
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                 QStringLiteral(
                     "local_date_time,category_id,quiz_id,quiz_title,question,options_chosen,"
                     "correct_options,right,seconds,round\r\n"
                     "2024-03-07T09:05:03,2,3,\"Seas, \"\"big\"\" ones\",Deepest sea?,B,B,1,4.2,"
                     "quiz\r\n"
                     "2024-03-07T09:05:03,2,3,\"Seas, \"\"big\"\" ones\",\"'=Which, of these?\","
                     "A C,A B,0,12.3,quiz\r\n"
                     "2024-03-07T09:05:03,2,3,\"Seas, \"\"big\"\" ones\",,,D,0,20.0,quiz\r\n"
                     "2024-03-10T02:30:00,1,1,العواصم,عاصمة مصر؟,A,A,1,0.9,practice\r\n"));
        QFile::remove(_config.filePath(QStringLiteral("Brainhop/Brainhop.db")));
    }

    // The history as CSV, to standard output and to a file, with no display at hand: a
    // known history gives exactly the expected text whatever the zone the export runs in (the
    // dates are the local times the history keeps, with no offset made up for them); a quiz
    // folder's own history is its own.
    void exportHistory()
    {
        const QByteArray expected = storeKnownHistory();
        const QString file = _config.filePath(QStringLiteral("out/history.csv"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        const QByteArray zone = qgetenv("TZ");
        const auto restoreZone = qScopeGuard([zone] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
        });
        // UTC, a zone ahead of it, and one behind it with summer time.
        for (const char *exportZone : {"UTC0", "<+03>-3", "EST5EDT,M3.2.0,M11.1.0"}) {
            qputenv("TZ", exportZone);
            for (const QString &target : {QStringLiteral("-"), file}) {
                QProcess program;
                start(program, {QStringLiteral("--export-history"), target}, Display::None);
                QVERIFY(program.waitForFinished(60000));
                QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
                const QByteArray out = program.readAllStandardOutput();
                if (target == QLatin1String("-")) {
                    QCOMPARE(out, expected);
                } else {
                    QCOMPARE(out, QByteArray());
                    QCOMPARE(readAll(file), expected);
                }
            }
        }

        QTemporaryDir folder;
        QProcess ownHistory;
        start(ownHistory,
              {QStringLiteral("--export-history"), QStringLiteral("--assets"), folder.path(),
               QStringLiteral("-")},
              Display::None);
        QVERIFY(ownHistory.waitForFinished(60000));
        QCOMPARE(ownHistory.exitCode(), 0);
        QCOMPARE(ownHistory.readAllStandardOutput(), csvHeader);

        // A target that cannot be written says so, with the file.
        QProcess blocked;
        const QString inMissingFolder = _config.filePath(QStringLiteral("no-such/history.csv"));
        start(blocked, {QStringLiteral("--export-history"), inMissingFolder}, Display::None);
        QVERIFY(blocked.waitForFinished(60000));
        QCOMPARE(blocked.exitCode(), 1);
        QVERIFY(QString::fromUtf8(blocked.readAllStandardError())
                    .startsWith(QStringLiteral("brainhop: the history cannot be written to %1")
                                    .arg(inMissingFolder)));
        QFile::remove(_config.filePath(QStringLiteral("Brainhop/Brainhop.conf")));
    }

    // What is there and is no regular file is written to as it is, never replaced: a FIFO
    // (its reader gets the CSV), the program's standard output by name while a shell appends
    // it to a file, and a pipe the shell hands over as /dev/fd/N, as ">(…)" does.
    void exportToWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("/dev/stdout appended to a file") << "stdout";
        QTest::newRow("/dev/fd/3, a pipe") << "fd";
    }

    void exportToWhatIsNoFile()
    {
        QFETCH(QString, kind);
        const QByteArray expected = storeKnownHistory();
        const auto forget = qScopeGuard(
            [this] { QFile::remove(_config.filePath(QStringLiteral("Brainhop/Brainhop.conf"))); });
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess program;
        if (kind == QLatin1String("fifo")) {
            const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("reader")));
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            // Open for reading first, without waiting for a writer, so that the program's
            // open for writing finds a reader and the CSV waits in the pipe.
            const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
            const auto closeReader = qScopeGuard([reader] { ::close(reader); });
            start(program, {QStringLiteral("--export-history"), QFile::decodeName(fifo)},
                  Display::None);
            QVERIFY(program.waitForFinished(60000));
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
            QByteArray got(expected.size() + 1, '\0');
            QCOMPARE(::read(reader, got.data(), std::size_t(got.size())), expected.size());
            got.truncate(expected.size());
            QCOMPARE(got, expected);
            struct stat status = {};
            QVERIFY(::lstat(fifo.constData(), &status) == 0);
            QVERIFY2(S_ISFIFO(status.st_mode), "the FIFO was replaced");
            QCOMPARE(QDir(dir.path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System),
                     QStringList{QStringLiteral("reader")});
        } else if (kind == QLatin1String("stdout")) {
            const QString log = dir.filePath(QStringLiteral("log.txt"));
            writeFile(log, "before\n");
            start(program, {QStringLiteral("--export-history"), QStringLiteral("/dev/stdout")},
                  Display::None,
                  {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral(R"sh(log=$1; shift; exec "$@" >> "$log")sh"),
                   QStringLiteral("sh"), log});
            QVERIFY(program.waitForFinished(60000));
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
            QCOMPARE(readAll(log), "before\n" + expected);
        } else {
            start(program, {QStringLiteral("--export-history"), QStringLiteral("/dev/fd/3")},
                  Display::None,
                  {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                   QStringLiteral(R"sh(exec "$@" 3>&1 1>/dev/null)sh"), QStringLiteral("sh")});
            QVERIFY(program.waitForFinished(60000));
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
            QCOMPARE(program.readAllStandardOutput(), expected);
        }
    }

    // A full disk says so, whether the target is written through (the device that is always
    // full) or replaced (a regular file on a full file system, in a mount namespace of the
    // test's own where the system allows one). Run as root, the program runs as another
    // user, so that a target wrongly replaced could never be the system's /dev/full.
    void exportToAFullDisk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("/dev/full") << "device";
        QTest::newRow("a regular file on a full file system") << "full";
    }

    void exportToAFullDisk()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        QString target;
        QStringList wrapper;
        if (kind == QLatin1String("device")) {
            target = QStringLiteral("/dev/full");
            // Its own configuration, which the other user can read.
            writeFile(dir.filePath(QStringLiteral("Brainhop/Brainhop.conf")),
                      R"({"QuizHistoryListKey":"[]"})");
            QVERIFY(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("Brainhop"))).constData(),
                            0755) == 0);
            QVERIFY(
                ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("Brainhop/Brainhop.conf")))
                            .constData(),
                        0644) == 0);
            if (::geteuid() == 0)
                wrapper = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                           QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
            wrapper << QStringLiteral("env") << QStringLiteral("XDG_CONFIG_HOME=") + dir.path();
        } else {
            const QString mountPoint = dir.filePath(QStringLiteral("small"));
            QVERIFY(QDir().mkpath(mountPoint));
            target = mountPoint + QStringLiteral("/history.csv");
            // Status 77 when no file system can be mounted here.
            wrapper = {QStringLiteral("unshare"),
                       QStringLiteral("-rm"),
                       QStringLiteral("/bin/sh"),
                       QStringLiteral("-c"),
                       QStringLiteral(R"sh(at=$1; shift
mount -t tmpfs -o size=4k tmpfs "$at" 2>/dev/null || exit 77
head -c 65536 /dev/zero > "$at/fill" 2>/dev/null
exec "$@")sh"),
                       QStringLiteral("sh"),
                       mountPoint};
            storeKnownHistory();
        }
        const auto forget = qScopeGuard(
            [this] { QFile::remove(_config.filePath(QStringLiteral("Brainhop/Brainhop.conf"))); });
        QProcess program;
        start(program, {QStringLiteral("--export-history"), target}, Display::None, wrapper);
        QVERIFY(program.waitForFinished(60000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // unshare says why it cannot make the namespace, and stops.
        if (program.exitCode() == 77 || program.error() == QProcess::FailedToStart ||
            err.startsWith(QStringLiteral("unshare:")))
            QSKIP("no file system can be mounted here to fill");
        QCOMPARE(program.exitCode(), 1);
        const QString said =
            QStringLiteral("brainhop: the history cannot be written to %1: no space left on the "
                           "device\n")
                .arg(target);
        QVERIFY2(err.endsWith(said), qPrintable(err));
        struct stat status = {};
        QVERIFY(::stat("/dev/full", &status) == 0);
        QVERIFY(S_ISCHR(status.st_mode));
    }

    // A folder for the history that is there but read-only is said at start, as a missing
    // one is: a file that can be written there is no help, for a save writes a new file and a
    // lock beside it. Run as root, the program runs as another user, whom the mode binds.
    void readOnlyHistoryFolderIsSaidAtStart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) |
                                                      QFileDevice::ExeOther |
                                                      QFileDevice::ReadOther));
        const QString settings = dir.filePath(QStringLiteral("Brainhop/Brainhop.conf"));
        writeFile(settings, R"({"QuizHistoryListKey":"[]"})");
        QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0666) == 0);
        const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("Brainhop")));
        QVERIFY(::chmod(folder.constData(), 0555) == 0);
        const auto writable = qScopeGuard([&folder] { ::chmod(folder.constData(), 0755); });
        QStringList wrapper;
        if (::geteuid() == 0)
            wrapper = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                       QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
        wrapper << QStringLiteral("env") << QStringLiteral("XDG_CONFIG_HOME=") + dir.path();

        QProcess program;
        start(program, {}, Display::Offscreen, wrapper);
        const QByteArray expected = "The settings file " + QFile::encodeName(settings) +
                                    " cannot be written: attempts will not be kept\n";
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains(expected) ||
                                     program.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(err.contains(expected), err.constData());
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }

    // A folder whose quiz file breaks the format: the program starts all the
    // same and says on stderr where and what, as the checker would; the
    // built-in quizzes' history is not touched. A folder or a bank given alone
    // plays as with --assets.
    void folderThatDoesNotRead_data() { howGiven(); }
    void folderThatDoesNotRead()
    {
        QFETCH(bool, alone);
        QTemporaryDir folder;
        writeFile(folder.filePath("assets/data/category.json"), categories);
        writeFile(folder.filePath("assets/data/quiz.json"), quizzes);
        const QString builtInHistory = _config.filePath(QStringLiteral("Brainhop/Brainhop.conf"));
        writeFile(builtInHistory, R"({"QuizHistoryListKey":"[]"})");

        QProcess program;
        start(program, toPlay(alone, folder.path()));
        const QByteArray expected = "brainhop: assets/data/quiz.json: [0].questions[0].duration: "
                                    "expected an integer, found 20.0\n";
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains(expected) ||
                                     program.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(err.contains(expected), err.constData());
        QVERIFY2(!err.contains("category.json"), err.constData());
        // Still running: the window is up.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished(10000));
        QFile stored(builtInHistory);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray(R"({"QuizHistoryListKey":"[]"})"));
    }

    // A bank file is imported once the graphical application is made: Qt's
    // HTML reader asks it for the fixed-width font of <code>, <pre> and <tt>,
    // and without it the program crashed before its window.
    void bankFileWithCodeInHtml_data() { howGiven(); }
    void bankFileWithCodeInHtml()
    {
        QFETCH(bool, alone);
        QTemporaryDir folder;
        const QString bank = folder.filePath(QStringLiteral("code.gift"));
        writeFile(bank, "[html]Which prints <code>hi</code>? {=<pre>puts 'hi'</pre> ~<tt>ls</tt>}\n"
                        "\n"
                        "Explain <code>ls</code>. {}\n");
        QProcess program;
        start(program, toPlay(alone, bank));
        const QByteArray expected =
            "code.gift:3: skipped: essay is not multiple choice or true/false\n";
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains(expected) ||
                                     program.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(err.contains(expected), err.constData());
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }

    // What is found only when the questions are read is a usage error too. The questions
    // are read once the window is up, which then says why and offers "Quit"; however the
    // app then ends (here by a termination signal, as closing the window), its status is
    // that of a usage error.
    void bankFileNotWellFormed_data() { howGiven(); }
    void bankFileNotWellFormed()
    {
        QFETCH(bool, alone);
        QTemporaryDir folder;
        const QString bank = folder.filePath(QStringLiteral("broken.xml"));
        writeFile(bank, "<quiz>\n<question type=\"truefalse\"></quiz>\n");
        QProcess program;
        start(program, toPlay(alone, bank));
        const QByteArray expected = QStringLiteral("brainhop: %1: broken.xml:2:34: Opening and "
                                                   "ending tag mismatch; see brainhop --help\n")
                                        .arg(toPlay(alone, bank).join(u' '))
                                        .toUtf8();
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains(expected) ||
                                     program.state() == QProcess::NotRunning,
                                 60000);
        QCOMPARE(err, expected);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
