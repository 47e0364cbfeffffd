// The real program's command line: help, version, usage errors, and a quiz
// folder that does not read. Each run has a configuration folder of its own, so
// that what the program stores, or leaves alone, can be seen. What shows no
// window runs with no display at all.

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

#include <sys/stat.h>
#include <unistd.h>

namespace {

using support::writeFile;

const QByteArray categories =
    R"([{"id": 1, "name": "Mine", "imagePath": "assets/images/mine.png"}])";
const QByteArray quizzes =
    R"([{"id": 7, "title": "Mine", "description": "", "shuffleQuestions": false,
  "imagePath": "", "categoryId": 1, "questions": [
  {"text": "One?", "test": "", "duration": 20.0, "shuffleOptions": false,
   "options": [{"text": "Yes", "isCorrect": true}, {"text": "No", "isCorrect": false}]}]}])";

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

private slots:
    void initTestCase()
    {
        QVERIFY(_config.isValid());
        QVERIFY(_runtime.isValid());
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
        for (const char *part : {"--assets <folder>", "--help", "--version",
                                 "assets/data/category.json", "Brainhop/folders/", "Exit status"})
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

    // With no display the window cannot be made: status 1, said on stderr, not
    // the abort Qt ends with by itself; nothing stored.
    void noDisplay()
    {
        QProcess program;
        start(program, {}, Display::None);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(err.endsWith("brainhop: cannot open a window\n"), err.constData());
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
        QTest::newRow("folder missing")
            << QStringList{"--assets", missing}
            << QStringLiteral("brainhop: --assets %1: not a folder; see brainhop --help\n")
                   .arg(missing);
        QTest::newRow("a file that is no question bank")
            << QStringList{"--assets", file}
            << QStringLiteral("brainhop: --assets %1: a-file: cannot tell its format: name it "
                              ".gift, .aiken, .xml or .csv; see brainhop --help\n")
                   .arg(file);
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
        QTest::newRow("export to two files")
            << QStringList{"--export-history", "a.csv", "b.csv"}
            << QStringLiteral("brainhop: unexpected argument b.csv; see brainhop --help\n");
        QTest::newRow("stray argument")
            << QStringList{"quiz.json"}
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

    // The history as CSV, to standard output and to a file, with no display at hand: a
    // known history gives exactly the expected text; a quiz folder's own history is its own.
    void exportHistory()
    {
        const QString settings = _config.filePath(QStringLiteral("Brainhop/Brainhop.conf"));
        // Dates without a zone, as the app writes them: read as local times.
        boost::json::array entries;
        entries.emplace_back(QuizHistory(3, QStringLiteral("Seas, \"big\" ones"), 2,
                                         QStringLiteral("3.0/4"), QStringLiteral("00:01:05"),
                                         QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 120)),
                                         QStringLiteral("Complete"), 417)
                                 .toJson());
        entries.emplace_back(QuizHistory(1, QStringLiteral("العواصم"), 1, QStringLiteral("0.0/3"),
                                         QStringLiteral("00:00:41"),
                                         QDateTime(QDate(2024, 3, 8), QTime(18, 0)),
                                         QStringLiteral("Complete"))
                                 .toJson());
        const boost::json::object stored{{"QuizHistoryListKey", boost::json::serialize(entries)}};
        writeFile(settings, QByteArray::fromStdString(boost::json::serialize(stored)));
        const QByteArray expected =
            "date_time,category_id,quiz_id,quiz_title,correct_answers,questions,percent,"
            "seconds_taken\r\n"
            "2024-03-07T09:05:03+01:00,2,3,\"Seas, \"\"big\"\" ones\",3,4,75,65\r\n"
            "2024-03-08T18:00:00+01:00,1,1,العواصم,0,3,0,41\r\n";
        // No display of any kind: the export must not need one. The dates are read in a zone
        // one hour ahead of UTC.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "CET-1");
        const auto restoreZone = qScopeGuard([zone] {
            if (zone.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zone);
        });
        const QString file = _config.filePath(QStringLiteral("out/history.csv"));
        QDir().mkpath(QFileInfo(file).absolutePath());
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
                QFile written(file);
                QVERIFY(written.open(QIODevice::ReadOnly));
                QCOMPARE(written.readAll(), expected);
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
        QCOMPARE(ownHistory.readAllStandardOutput(),
                 QByteArray("date_time,category_id,quiz_id,quiz_title,correct_answers,questions,"
                            "percent,seconds_taken\r\n"));

        // A target that cannot be written says so, with the file.
        QProcess blocked;
        const QString inMissingFolder = _config.filePath(QStringLiteral("no-such/history.csv"));
        start(blocked, {QStringLiteral("--export-history"), inMissingFolder}, Display::None);
        QVERIFY(blocked.waitForFinished(60000));
        QCOMPARE(blocked.exitCode(), 1);
        QVERIFY(QString::fromUtf8(blocked.readAllStandardError())
                    .startsWith(QStringLiteral("brainhop: the history cannot be written to %1")
                                    .arg(inMissingFolder)));
        QFile::remove(settings);
    }

    // A folder whose quiz file breaks the format: the program starts all the
    // same and says on stderr where and what, as the checker would; the
    // built-in quizzes' history is not touched.
    void folderThatDoesNotRead()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath("assets/data/category.json"), categories);
        writeFile(folder.filePath("assets/data/quiz.json"), quizzes);
        const QString builtInHistory = _config.filePath(QStringLiteral("Brainhop/Brainhop.conf"));
        writeFile(builtInHistory, R"({"QuizHistoryListKey":"[]"})");

        QProcess program;
        start(program, {QStringLiteral("--assets"), folder.path()});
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
    void bankFileWithCodeInHtml()
    {
        QTemporaryDir folder;
        const QString bank = folder.filePath(QStringLiteral("code.gift"));
        writeFile(bank, "[html]Which prints <code>hi</code>? {=<pre>puts 'hi'</pre> ~<tt>ls</tt>}\n"
                        "\n"
                        "Explain <code>ls</code>. {}\n");
        QProcess program;
        start(program, {QStringLiteral("--assets"), bank});
        const QByteArray expected =
            "code.gift:3: skipped: essay is not single-answer multiple choice\n";
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains(expected) ||
                                     program.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(err.contains(expected), err.constData());
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }

    // What is found only when the questions are read is a usage error too.
    void bankFileNotWellFormed()
    {
        QTemporaryDir folder;
        const QString bank = folder.filePath(QStringLiteral("broken.xml"));
        writeFile(bank, "<quiz>\n<question type=\"truefalse\"></quiz>\n");
        QProcess program;
        start(program, {QStringLiteral("--assets"), bank});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
                 QStringLiteral("brainhop: --assets %1: broken.xml:2:34: Opening and ending tag "
                                "mismatch; see brainhop --help\n")
                     .arg(bank));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
