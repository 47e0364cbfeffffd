#include "shell/app_startup.h"

#include "data/app_settings.h"
#include "data/asset_bundle.h"
#include "data/error_text.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "navigation/navigator.h"
#include "navigation/route_generator.h"
#include "screens/splash_pictures.h"
#include "shell/answers_export.h"
#include "shell/bank_cache.h"
#include "shell/bank_opening.h"
#include "shell/command_line.h"
#include "shell/content_note.h"
#include "shell/history_export.h"
#include "shell/language_switch.h"
#include "shell/platform_failure.h"
#include "theme/theme_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QException>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLocale>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// How long the way out waits for a save still under way.
constexpr int exitWaitMs = 4000;

// The loop of a window shown before the app's own (the settings problem window), which
// QCoreApplication::quit() does not end: a termination signal ends it as "Quit".
QEventLoop *windowLoopBeforeTheApp = nullptr;

#ifdef Q_OS_UNIX
// Both ends of the socket pair that carries a termination signal into the event loop.
int signalSockets[2] = {-1, -1};

void forwardSignal(int)
{
    // All a signal handler may do: one async-signal-safe write.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, sizeof byte);
}

// SIGTERM, SIGINT and SIGHUP end the event loop as closing the window does, so that the
// way out (waiting for pending saves) is the same. The handler only writes to a socket;
// the notifier reads it on the interface thread.
class TerminationSignals {
public:
    TerminationSignals()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
            qWarning("Termination signals stay with the system: no socket pair");
            return;
        }
        _notifier = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
        QObject::connect(_notifier.get(), &QSocketNotifier::activated, [] {
            char byte = 0;
            [[maybe_unused]] const auto read = ::read(signalSockets[1], &byte, sizeof byte);
            if (windowLoopBeforeTheApp)
                windowLoopBeforeTheApp->quit();
            QCoreApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = forwardSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;
    ~TerminationSignals()
    {
        if (!_notifier)
            return;
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
        _notifier.reset();
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets[0] = signalSockets[1] = -1;
    }

private:
    std::unique_ptr<QSocketNotifier> _notifier;
};
#else
class TerminationSignals {};
#endif

} // namespace

void AppStartup::keepLargeBlocksMapped()
{
#ifdef __GLIBC__
    // Setting it at all keeps it where it is set.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int AppStartup::run(int argc, char *argv[])
{
    keepLargeBlocksMapped();
    // Before the graphical application, which needs a display: what shows no
    // window (help, the version, a usage error) works without one.
    findHomeWhenUnset();
    CommandLine commandLine = CommandLine::parse(CommandLine::arguments(argc, argv));
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    if (!commandLine.exportFile.isEmpty()) {
        // No window: the store alone, on an application object that needs no display.
        const QCoreApplication app(argc, argv);
        if (!commandLine.exportAnswers)
            return HistoryExport::run(commandLine.settingsFile(), commandLine.exportFile);
        // The answers of earlier versions are brought in with the questions' texts that the
        // folder's quiz file still has.
        if (!commandLine.quizFolder.isEmpty())
            AssetBundle::setRoot(commandLine.quizFolder, QStringLiteral(":/"));
        return AnswersExport::run(commandLine.settingsFile(), commandLine.exportFile);
    }

    std::optional<PlatformFailure> platformFailure(std::in_place, commandLine.platform);
    QGuiApplication app(argc, argv);
    platformFailure.reset();
    // Lets the desktop match the window to the menu entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.brainhop.Brainhop"));
    // A bank file is read once the window is up (openGivenBank); a folder is played at once.
    if (!commandLine.bank)
        commandLine.useQuizFolder();
    // The splash screen's pictures decode on workers while the rest gets ready.
    SplashPictures::startDecoding(openingPixels());
    const TerminationSignals terminationSignals;
    chooseSceneGraph();
    prepareStyleAndLocale();

    if (!openSettings(commandLine.settingsFile()))
        return 1;
    // The learner's settings come with the store, before the first page is laid out.
    AppSettings::instance()->load(QuizStore::prefs());
    // The chosen language before the first window, so that no page shows another first, nor
    // the note on a store that cannot be written.
    LanguageSwitch::install(AppSettings::instance()->language());
    noteUnwritableStore();

    QQmlApplicationEngine engine;
    if (!showRoot(engine)) {
        std::fprintf(stderr, "brainhop: cannot create the main window from %s\n",
                     qUtf8Printable(rootUrl().toString()));
        return 1;
    }
    if (commandLine.bank)
        openGivenBank(commandLine);
    const int loopStatus = QGuiApplication::exec();
    // A bank still being read when the window closed is not read further.
    BankOpening::instance()->stop();
    const int status = std::max(loopStatus, BankOpening::instance()->exitStatus());
    // However the loop ended (the window closed, "Exit", a termination signal), an
    // attempt that ended has its save queued: let it reach the settings file. A save
    // held up by a lock does not keep the process from ending.
    if (!QuizStore::waitForPendingSaves(exitWaitMs)) {
        std::fprintf(stderr,
                     "brainhop: the last attempt was still being saved after %d seconds; it was "
                     "not kept\n",
                     exitWaitMs / 1000);
        std::fflush(nullptr);
        // The worker that waits cannot be stopped, and the thread pool's destructor
        // would wait for it.
        std::_Exit(1);
    }
    QuizStore::closePrefs();
    return status;
}

void AppStartup::openGivenBank(CommandLine &commandLine)
{
    BankOpening *opening = BankOpening::instance();
    const BankFile::Loaded bank = *commandLine.bank;
    opening->open(bank.shownName,
                  [bank](BankProgress *progress) { return BankCache::import(bank, progress); },
                  {[&commandLine](const BankCache::Imported &imported) {
                       commandLine.useImport(imported);
                       commandLine.useQuizFolder();
                   },
                   [&commandLine, opening](const QString &why) {
                       commandLine.refuseBank(why);
                       opening->setExitStatus(CommandLine::usageError);
                       opening->refuse(why);
                   },
                   [&commandLine, opening] {
                       std::fprintf(stderr, "brainhop: %s: not opened: its reading was cancelled\n",
                                    qUtf8Printable(commandLine.named()));
                       commandLine.bank.reset();
                       opening->setExitStatus(1);
                       QCoreApplication::exit(1);
                   }});
}

bool AppStartup::openSettings(const QString &settingsFile)
{
    QFuture<void> opening = QuizStore::initPrefs(settingsFile);
    auto error = waitFor(opening);
    if (!error)
        return true;
    std::fprintf(stderr, "brainhop: cannot open the settings store: %s\n", qUtf8Printable(*error));
    try {
        opening.waitForFinished();
    } catch (const SettingsFormatError &) {
        // A file that does not parse is the person's history: it is only moved aside
        // when they choose so.
        const QString aside = SettingsFile::asideName(settingsFile);
        if (!askToStartAfresh(*error, aside))
            return false;
        if (!QFile::rename(settingsFile, aside)) {
            std::fprintf(stderr, "brainhop: %s could not be renamed to %s\n",
                         qUtf8Printable(settingsFile), qUtf8Printable(aside));
            return false;
        }
        std::fprintf(stderr, "brainhop: the unreadable settings file was kept as %s\n",
                     qUtf8Printable(aside));
        error = waitFor(QuizStore::initPrefs(settingsFile));
        if (error)
            std::fprintf(stderr, "brainhop: cannot open the settings store: %s\n",
                         qUtf8Printable(*error));
        return !error;
    } catch (...) {
        // Anything else that keeps the store shut is said in a window too.
        tellCannotOpen(*error);
    }
    return false;
}

void AppStartup::noteUnwritableStore()
{
    const QSettings *store = QuizStore::prefs();
    if (!store)
        return;
    if (QuizStore::prefsWritable()) {
        // QSettings counts a file that can be written as a writable store, but a save puts
        // a new file and a lock beside it: a read-only folder keeps every save out as
        // surely as a missing one.
        if (QFileInfo(QFileInfo(store->fileName()).absolutePath()).isWritable())
            return;
        qWarning("The settings file %s cannot be written: attempts will not be kept",
                 qUtf8Printable(store->fileName()));
    }
    ContentNote *note = ContentNote::instance();
    const QString said = note->text();
    note->setText((said.isEmpty() ? QString() : said + QLatin1Char('\n')) +
                  QCoreApplication::translate("AppStartup",
                                              "Your attempts cannot be kept: %1. You can play, "
                                              "but finished quizzes will not appear in your "
                                              "history.")
                      .arg(SettingsFile::whyNotWritten(store->fileName())));
}

void AppStartup::findHomeWhenUnset()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        qputenv("HOME", QByteArray(user->pw_dir));
#endif
}

bool AppStartup::askToStartAfresh(const QString &problem, const QString &asideName)
{
    return showSettingsProblem(
        QCoreApplication::translate("AppStartup",
                                    "The file that keeps your past attempts could not be read, "
                                    "so the quizzes cannot start.\n\n%1.")
            .arg(problem),
        QCoreApplication::translate("AppStartup",
                                    "\"Start a new history\" keeps the old file, unchanged, as "
                                    "%1 and starts an empty history. \"Quit\" changes nothing.")
            .arg(asideName),
        true);
}

void AppStartup::tellCannotOpen(const QString &problem)
{
    showSettingsProblem(
        QCoreApplication::translate("AppStartup",
                                    "The file that keeps your past attempts could not be opened, "
                                    "so the quizzes cannot start.\n\n%1.")
            .arg(problem),
        QCoreApplication::translate("AppStartup",
                                    "Put it right, or move it away, and start again."),
        false);
}

bool AppStartup::showSettingsProblem(const QString &message, const QString &wayOn,
                                     bool canStartFresh)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({
        {QStringLiteral("message"), message},
        {QStringLiteral("freshText"), wayOn},
        {QStringLiteral("canStartFresh"), canStartFresh},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Brainhop/shell/SettingsProblemWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    QObject *window = engine.rootObjects().constFirst();
    QEventLoop loop;
    QObject::connect(window, SIGNAL(chosen()), &loop, SLOT(quit()));
    // A termination signal or a closed window ends the loop too, as "Quit".
    windowLoopBeforeTheApp = &loop;
    loop.exec();
    windowLoopBeforeTheApp = nullptr;
    return canStartFresh && window->property("startFresh").toBool();
}

void AppStartup::prepare()
{
    prepareStyleAndLocale();
    ThemeHelper::loadFonts();
}

void AppStartup::prepareStyleAndLocale()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // Naming the family loads nothing; the files are registered when text is due.
    QFont font = QGuiApplication::font();
    font.setFamily(ThemeHelper::fontFamily());
    QGuiApplication::setFont(font);

    // The only locale; every row runs left to right, Arabic texts included.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void AppStartup::finishAfterFirstFrame(QQuickWindow *window)
{
    // The splash screen draws no text, so the font files (and the system's font
    // configuration behind them) wait until its first frame is out, as do the
    // pages' background and what the root makes for later (it watches
    // firstFrameShown). The home screen, the first page with text, comes seconds
    // later.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            SplashPictures::startDecodingPageBackground();
            ThemeHelper::loadFonts();
            window->setProperty("firstFrameShown", true);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QString AppStartup::openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *name =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

bool AppStartup::isSoftwareRasteriser(const QString &renderer)
{
    if (renderer.isEmpty())
        return true; // no OpenGL at all
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR "}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void AppStartup::chooseSceneGraph()
{
    // An explicit choice of the user's stands.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return; // offscreen and the like draw in software already; other systems keep their API
    if (!softwareOpenGl())
        return;
    // OpenGL in software costs a full-window rasterisation for every frame and the
    // rasteriser's own memory; the software scene graph draws only what changed.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool AppStartup::softwareOpenGl()
{
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return true;
    // Without a graphics device node OpenGL can only be a software rasteriser;
    // saying so from the file system spares loading the rasteriser to ask it.
    const bool gpuDevice = !QDir(QStringLiteral("/dev/dri"))
                                .isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot) ||
                           QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
    if (!gpuDevice)
        return true;
    return isSoftwareRasteriser(openGlRenderer());
}

std::optional<QString> AppStartup::waitFor(QFuture<void> opening)
{
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(opening);
    // Once set, the watcher reports a completion that happens from here on.
    if (!opening.isFinished())
        loop.exec();
    try {
        opening.waitForFinished(); // rethrows the operation's error
    } catch (...) {
        return errorText(std::current_exception());
    }
    return std::nullopt;
}

QSize AppStartup::windowSize(const QSize &available)
{
    return QSize(1200, 900).boundedTo(available);
}

QSize AppStartup::minimumWindowSize(const QSize &available)
{
    return QSize(800, 600).boundedTo(available);
}

QSize AppStartup::availableSize()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return {1200, 900};
}

QSize AppStartup::openingPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return (QSizeF(windowSize(availableSize())) * ratio).toSize();
}

bool AppStartup::showRoot(QQmlApplicationEngine &engine)
{
    const QSize available = availableSize();
    const QSize size = windowSize(available);
    const QSize minimum = minimumWindowSize(available);
    engine.setInitialProperties({
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("minimumWidth"), minimum.width()},
        {QStringLiteral("minimumHeight"), minimum.height()},
    });
    // The root hands the route table to the navigation stack before anything is shown.
    Navigator::forEngine(&engine)->setRouteFactory(&RouteGenerator::generateRoute);
    // Qt 6.4 does not look for modules in the resources by itself; the module's
    // qmldir is at qrc:/Brainhop/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    SplashPictures::addTo(engine);
    engine.load(rootUrl());
    if (engine.rootObjects().isEmpty())
        return false;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
        finishAfterFirstFrame(window);
    return true;
}
