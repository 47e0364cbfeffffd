// The real program, played to the end of an attempt through the accessibility bus and then
// ended by SIGTERM at once: it leaves by its event loop with status 0, and the attempt is in
// the settings file.

#include "data/quiz_store.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestShellShutdown : public QObject {
    Q_OBJECT

private slots:
    void anEndedAttemptOutlivesSigterm()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (xvfb.isEmpty() || dbus.isEmpty())
            QSKIP("needs xvfb-run and dbus-run-session");
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import pyatspi"});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            QSKIP("needs python3-pyatspi");

        QTemporaryDir configHome;
        QVERIFY(configHome.isValid());
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                         QStringLiteral("-noreset -screen 0 1280x1024x24"), dbus,
                         QStringLiteral("--"), QStringLiteral("/usr/bin/python3"),
                         QStringLiteral(BRAINHOP_SOURCE_DIR "/tests/shell/shutdown_driver.py"),
                         QStringLiteral(BRAINHOP_APP)});
        QVERIFY(run.waitForFinished(240000));
        const QString output = QString::fromUtf8(run.readAll());
        const QStringList driverLines =
            output.split(QLatin1Char('\n')).filter(QStringLiteral("driver:"));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(driverLines.join(QLatin1Char('\n')).right(800)));

        // The one settings file the program wrote.
        QStringList files;
        QDirIterator it(configHome.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.removeIf([](const QString &f) { return f.endsWith(QLatin1String(".lock")); });
        QCOMPARE(files.size(), 1);
        QVERIFY(support::openHistoryAt(files.constFirst()));
        const QList<QuizHistory> stored = QuizStore().loadQuizHistoryAsync().result();
        QuizStore::closePrefs();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).quizTitle, QStringLiteral("Solar System"));
        QCOMPARE(stored.at(0).status, QStringLiteral("Complete"));
    }
};

QTEST_GUILESS_MAIN(TestShellShutdown)
#include "tst_shell_shutdown.moc"
