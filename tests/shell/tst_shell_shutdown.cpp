// The real program, played to the end of an attempt through the accessibility bus and then
// ended by SIGTERM at once: it leaves by its event loop with status 0, and the attempt is in
// the settings file.

#include "data/learning_records.h"
#include "data/quiz_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestShellShutdown : public QObject {
    Q_OBJECT

    struct Driven {
        bool ran = false;
        QString output;
    };

    // Plays one quiz in the real program with its settings under `configHome` and ends it
    // by SIGTERM; `ran` when the driver saw what it expected.
    static Driven drive(const QString &configHome, const QStringList &driverOptions)
    {
        Driven driven;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
                  QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                              QStringLiteral("-noreset -screen 0 1280x1024x24"),
                              QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")),
                              QStringLiteral("--"), QStringLiteral("/usr/bin/python3"),
                              QStringLiteral(BRAINHOP_SOURCE_DIR "/tests/shell/shutdown_driver.py"),
                              QStringLiteral(BRAINHOP_APP)} +
                      driverOptions);
        if (!run.waitForFinished(240000))
            return driven;
        driven.output = QString::fromUtf8(run.readAll());
        driven.ran = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        return driven;
    }

    static QString driverLines(const Driven &driven)
    {
        return driven.output.split(QLatin1Char('\n'))
            .filter(QStringLiteral("driver:"))
            .join(QLatin1Char('\n'))
            .right(800);
    }

private slots:
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            QSKIP("needs xvfb-run and dbus-run-session");
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import pyatspi"});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            QSKIP("needs python3-pyatspi");
    }

    void anEndedAttemptOutlivesSigterm()
    {
        QTemporaryDir configHome;
        QVERIFY(configHome.isValid());
        const Driven driven = drive(configHome.path(), {});
        QVERIFY2(driven.ran, qPrintable(driverLines(driven)));

        // The one settings file the program wrote, and the learning records beside it, their
        // journal folded in as the store closed.
        QStringList files;
        QDirIterator it(configHome.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.removeIf([](const QString &f) { return f.endsWith(QLatin1String(".lock")); });
        files.sort();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(1), LearningRecords::pathFor(files.at(0)));
        QVERIFY(support::openHistoryAt(files.at(0)));
        const QuizStore store;
        const QList<QuizHistory> stored = store.loadQuizHistoryAsync().result();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).quizTitle, QStringLiteral("Solar System"));
        QCOMPARE(stored.at(0).status, QStringLiteral("Complete"));
        const std::optional<AttemptAnswers> answers =
            store.loadAttemptAnswersAsync(stored.at(0)).result();
        QuizStore::closePrefs();
        QVERIFY(answers.has_value());
        QVERIFY(!answers->questions.isEmpty());
    }

    // A save that waits for a lock another living program holds does not keep the process
    // from ending: it leaves within 5 s of the signal and says that the attempt was lost.
    void aHeldSaveDoesNotHoldUpTheExit()
    {
        QTemporaryDir configHome;
        QVERIFY(configHome.isValid());
        QVERIFY(QDir().mkpath(configHome.filePath(QStringLiteral("Brainhop"))));
        QLockFile held(configHome.filePath(QStringLiteral("Brainhop/Brainhop.conf.update.lock")));
        QVERIFY(held.tryLock());
        const Driven driven = drive(configHome.path(), {QStringLiteral("--save-held")});
        QVERIFY2(driven.ran, qPrintable(driverLines(driven)));
        QVERIFY2(driven.output.contains(QStringLiteral("was not kept")),
                 qPrintable(driven.output.right(800)));
    }
};

QTEST_GUILESS_MAIN(TestShellShutdown)
#include "tst_shell_shutdown.moc"
