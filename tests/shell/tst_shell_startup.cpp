#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "shell/app_startup.h"
#include "shell/content_note.h"
#include "support/items.h"
#include "theme/theme_helper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QException>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QPromise>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRawFont>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtQml/qqmlextensionplugin.h>

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(BrainhopPlugin)

namespace {

// The families that draw `text` set in `family`, in order of the runs.
QStringList familiesDrawing(const QString &text, const QString &family)
{
    QFont font(family);
    font.setPixelSize(30);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // Glyph 0 is the "missing glyph" box.
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return {QStringLiteral("<missing glyph>")};
        families << run.rawFont().familyName();
    }
    return families;
}

// The mean thickness of the strokes of `text` drawn in `font`, in pixels: twice
// the inked area over the length of the ink's outline, which for strokes much
// longer than thick is their width.
double strokeWidth(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 40,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 20 + metrics.ascent(), text);
    painter.end();
    const auto inked = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 127; };
    qint64 area = 0;
    qint64 outline = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = inked(x, y);
            area += ink;
            outline += x + 1 < image.width() && ink != inked(x + 1, y);
            outline += y + 1 < image.height() && ink != inked(x, y + 1);
        }
    }
    return outline ? 2.0 * double(area) / double(outline) : 0;
}

// Runs the real program with `settingsHome` as its configuration folder.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Run runProgram(const QString &configHome)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRAINHOP_APP), {});
    Run run;
    // The window that says why waits for the person; the desktop's SIGTERM ends it as
    // "Quit" would. A program that opened its store would keep running.
    QByteArray errors;
    bool signalled = false;
    QElapsedTimer waited;
    waited.start();
    while (!program.waitForFinished(100)) {
        errors += program.readAllStandardError();
        if (!signalled && errors.contains("cannot open the settings store")) {
            program.terminate();
            signalled = true;
        }
        if (waited.hasExpired(30000)) {
            program.kill();
            program.waitForFinished();
            run.errors = QStringLiteral("still running: the start-up did not stop");
            return run;
        }
    }
    run.exitCode = program.exitCode();
    run.status = program.exitStatus();
    run.errors = QString::fromUtf8(errors + program.readAllStandardError());
    return run;
}

} // namespace

class TestShellStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        AppStartup::prepare();
    }

    void prepareSetsTheProcessWideSettings()
    {
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Baloo"));
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Baloo")));
    }

    // Text set in "Baloo" is drawn in Baloo, its Arabic included: the family
    // holds both scripts, so no fallback font with other metrics steps in.
    void arabicIsDrawnByTheThemeFamily()
    {
        QCOMPARE(familiesDrawing(QStringLiteral("Quiz History"), QStringLiteral("Baloo")),
                 QStringList{QStringLiteral("Baloo")});
        const QStringList arabic =
            familiesDrawing(QStringLiteral("الامتحانات"), QStringLiteral("Baloo"));
        QVERIFY(!arabic.isEmpty());
        for (const QString &family : arabic)
            QCOMPARE(family, QStringLiteral("Baloo"));
        // A default font, as plain texts in the views get, is the theme's.
        QCOMPARE(familiesDrawing(QStringLiteral("Next"), QFont().family()),
                 QStringList{QStringLiteral("Baloo")});
    }

    // Text of one style has one weight in both scripts: Arabic beside Latin in the
    // theme's family is neither lighter nor heavier, plain or asked to be bold.
    void bothScriptsShareTheWeight_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("home buttons")
            << false << QStringLiteral("Quiz History") << QStringLiteral("الامتحانات");
        QTest::newRow("quiz list")
            << false << QStringLiteral("Rivers & Peaks") << QStringLiteral("عواصم عربية");
        QTest::newRow("bold") << true << QStringLiteral("Solar System")
                              << QStringLiteral("عواصم عربية");
    }

    void bothScriptsShareTheWeight()
    {
        QFETCH(bool, bold);
        QFETCH(QString, latin);
        QFETCH(QString, arabic);
        QFont font(ThemeHelper::fontFamily());
        font.setPixelSize(120);
        font.setBold(bold);
        const double latinStroke = strokeWidth(latin, font);
        const double arabicStroke = strokeWidth(arabic, font);
        QVERIFY2(arabicStroke > 0.9 * latinStroke && arabicStroke < 1.1 * latinStroke,
                 qPrintable(QStringLiteral("strokes: Latin %1 px, Arabic %2 px")
                                .arg(latinStroke, 0, 'f', 1)
                                .arg(arabicStroke, 0, 'f', 1)));
    }

    void registerFontsSkipsFilesThatAreNoFonts()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("broken\\.ttf could not be loaded"));
        QCOMPARE(ThemeHelper::registerFonts(QStringLiteral(BRAINHOP_FIXTURES "/fonts")),
                 QStringList());
        const QStringList shipped = ThemeHelper::registerFonts();
        QCOMPARE(shipped, QStringList{QStringLiteral("Baloo")});
    }

    void windowSize_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("large screen") << QSize(2560, 1400) << QSize(1200, 900) << QSize(800, 600);
        QTest::newRow("exactly fits") << QSize(1200, 900) << QSize(1200, 900) << QSize(800, 600);
        QTest::newRow("laptop") << QSize(1366, 728) << QSize(1200, 728) << QSize(800, 600);
        QTest::newRow("tiny screen") << QSize(640, 480) << QSize(640, 480) << QSize(640, 480);
    }

    void windowSize()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QCOMPARE(AppStartup::windowSize(available), size);
        QCOMPARE(AppStartup::minimumWindowSize(available), minimum);
    }

    void waitForReportsTheOutcome()
    {
        QCOMPARE(AppStartup::waitFor(QtFuture::makeReadyFuture()), std::nullopt);

        const auto failed = AppStartup::waitFor(QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(std::runtime_error("settings.ini: not writable"))));
        QCOMPARE(failed, std::optional<QString>(QStringLiteral("settings.ini: not writable")));

        // Thrown on a worker: the message still comes through.
        const auto onWorker = AppStartup::waitFor(
            QtConcurrent::run([] { throw std::runtime_error("worker: cannot read"); }));
        QCOMPARE(onWorker, std::optional<QString>(QStringLiteral("worker: cannot read")));
    }

    void waitForWaitsForALateCompletion()
    {
        QPromise<void> promise;
        QFuture<void> future = promise.future();
        promise.start();
        bool finishedBeforeReturn = false;
        QTimer::singleShot(0, this, [&] {
            promise.setException(std::make_exception_ptr(std::runtime_error("late failure")));
            promise.finish();
            finishedBeforeReturn = true;
        });
        const auto error = AppStartup::waitFor(future);
        QVERIFY(finishedBeforeReturn);
        QCOMPARE(error, std::optional<QString>(QStringLiteral("late failure")));
    }

    void storeThatCannotBeOpenedIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder where the settings file should be: neither readable nor writable as one.
        const QString path = dir.filePath(QStringLiteral("settings.conf"));
        QVERIFY(QDir().mkpath(path));
        const auto error = AppStartup::waitFor(QuizStore::initPrefs(path));
        QVERIFY(error);
        QVERIFY2(error->contains(path), qPrintable(*error));
    }

    // The real program with a settings store that cannot be opened: a message on stderr
    // naming the cause and the file, a window that says so until it is closed, and a
    // non-zero exit.
    void programStopsWhenTheStoreCannotBeOpened_data()
    {
        QTest::addColumn<bool>("homeIsAFile");
        QTest::addColumn<QString>("cause");
        QTest::newRow("settings file is a folder") << false << "cannot be read";
    }

    void programStopsWhenTheStoreCannotBeOpened()
    {
        QFETCH(bool, homeIsAFile);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString configHome = dir.filePath(QStringLiteral("config"));
        if (homeIsAFile) {
            QFile file(configHome);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(configHome + QStringLiteral("/Brainhop/Brainhop.conf")));
        }

        const Run run = runProgram(configHome);
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.exitCode != 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("cannot open the settings store")),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains(configHome + QStringLiteral("/Brainhop/Brainhop.conf")),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains(cause), qPrintable(run.errors));
    }

    // A store whose file cannot be written opens all the same: the app plays, and each
    // save says why it failed. (No folder can be made in a plain file, which holds for
    // root too, unlike a read-only file.)
    void storeThatCannotBeWrittenStillOpens()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString home = dir.filePath(QStringLiteral("config"));
        QFile file(home);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString settings = home + QStringLiteral("/Brainhop/Brainhop.conf");
        QTest::ignoreMessage(QtWarningMsg, "The settings file " + settings.toUtf8() +
                                               " cannot be written: attempts will not be kept");
        QVERIFY(!AppStartup::waitFor(QuizStore::initPrefs(settings)));
        QVERIFY(!QuizStore::prefsWritable());
        // The window says so from the start.
        AppStartup::noteUnwritableStore();
        const QString note = ContentNote::instance()->text();
        ContentNote::instance()->dismiss();
        QVERIFY2(note.startsWith("Your attempts cannot be kept: the folder " + home +
                                 "/Brainhop cannot be made."),
                 qPrintable(note));
        QuizStore::closePrefs();
    }

    // With HOME unset the settings go where they would with HOME set to the user's home in
    // the password database, not under "/".
    void homeFromThePasswordDatabase()
    {
        const QByteArray home = qgetenv("HOME");
        const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
        qunsetenv("HOME");
        AppStartup::findHomeWhenUnset();
        const passwd *user = ::getpwuid(::getuid());
        QVERIFY(user);
        QCOMPARE(qgetenv("HOME"), QByteArray(user->pw_dir));
        const QString settings = SettingsFile::userFilePath();
        QVERIFY2(settings.startsWith(QFile::decodeName(user->pw_dir) + u'/'), qPrintable(settings));
    }

    // A settings file that does not parse: a window says what is wrong with which file.
    // "Start a new history" keeps the file, byte for byte, under the name the window states
    // and opens a fresh store; "Quit" changes nothing.
    void settingsThatDoNotParse_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("fresh");
        // moc loses its place in a raw string with unbalanced brackets; this one stays escaped.
        // NOLINTBEGIN(modernize-raw-string-literal)
        QTest::newRow("truncated") << QByteArray("{\"QuizHistoryListKey\":\"[{\\\"quizId\\\":1")
                                   << "not valid JSON" << true;
        // NOLINTEND(modernize-raw-string-literal)
        QTest::newRow("NUL-filled") << QByteArray(64, '\0') << "not valid JSON" << true;
        QTest::newRow("an array") << QByteArray("[1,2]") << "it holds an array" << true;
        QTest::newRow("a null value") << QByteArray("{\"QuizHistoryListKey\":null}")
                                      << "\"QuizHistoryListKey\" has no value" << false;
    }

    void settingsThatDoNotParse()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, what);
        QFETCH(bool, fresh);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("Brainhop.conf"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const ProblemWindowAnswer answer(fresh ? "startFreshButton" : "quitButton");
        const bool opened = AppStartup::openSettings(settings);
        const QString &shown = answer.shown;
        QCOMPARE(opened, fresh);
        QVERIFY2(shown.contains(settings + ": ") || shown.contains(settings + " cannot be read: "),
                 qPrintable(shown));
        QVERIFY2(shown.contains(what), qPrintable(shown));
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("Brainhop.conf.unreadable-*")});
        if (fresh) {
            QCOMPARE(aside.size(), 1);
            QVERIFY2(shown.contains(dir.filePath(aside.constFirst())), qPrintable(shown));
            QFile kept(dir.filePath(aside.constFirst()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
            QVERIFY(QuizStore::prefs());
            QCOMPARE(QuizStore::prefs()->fileName(), settings);
            QuizStore::closePrefs();
        } else {
            QVERIFY(aside.isEmpty());
            QFile kept(settings);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
        }
    }

    // A settings store that cannot be opened for another reason (a folder in the file's
    // place) is said in the window too, with "Quit" as the only way on.
    void storeThatCannotBeOpenedIsShown()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("Brainhop.conf"));
        QVERIFY(QDir().mkpath(settings));
        const ProblemWindowAnswer answer("quitButton");
        QVERIFY(!AppStartup::openSettings(settings));
        QVERIFY2(answer.shown.contains(settings + " cannot be read"), qPrintable(answer.shown));
        QVERIFY(!answer.freshOffered);
        QVERIFY(QFileInfo(settings).isDir());
    }

    // A byte-order mark that an editor put at the start does not keep the file from opening.
    void settingsWithAByteOrderMark()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("Brainhop.conf"));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF{\"QuizHistoryListKey\":\"[]\"}");
        file.close();
        QVERIFY(!AppStartup::waitFor(QuizStore::initPrefs(settings)));
        QCOMPARE(QuizStore::prefs()->value(QuizStore::historyKey).toString(), QStringLiteral("[]"));
        QuizStore::closePrefs();
    }

private:
    // Answers the settings-problem window once it is up, as a person would: notes what it
    // says and whether it offers a new history, then presses `button`.
    struct ProblemWindowAnswer {
        explicit ProblemWindowAnswer(const char *button)
        {
            _timer.setInterval(20);
            QObject::connect(&_timer, &QTimer::timeout, &_timer, [this, button] {
                QQuickWindow *window = problemWindow();
                if (!window)
                    return;
                _timer.stop();
                QQuickItem *content = window->contentItem();
                shown = support::findItem(content, "problemMessage")->property("text").toString();
                freshOffered = support::findItem(content, "startFreshButton")->isVisible();
                QMetaObject::invokeMethod(support::findItem(content, button), "clicked");
            });
            _timer.start();
        }
        QString shown;
        bool freshOffered = true;

    private:
        QTimer _timer;
    };

    static QQuickWindow *problemWindow()
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (quick && quick->isVisible() &&
                support::findItem(quick->contentItem(), "startFreshButton"))
                return quick;
        }
        return nullptr;
    }
};

QTEST_MAIN(TestShellStartup)
#include "tst_shell_startup.moc"
