#include "common/app_startup.h"

#include "common/command_line.h"
#include "common/error_text.h"
#include "common/theme_helper.h"
#include "stores/quiz_store.h"

#include <QDir>
#include <QEventLoop>
#include <QException>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QScreen>
#include <QSocketNotifier>

#include <cstdio>
#include <exception>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// The Arabic companion of the theme's family; texts in "Baloo" fall back to it
// for the glyphs that "Baloo" lacks.
constexpr auto arabicCompanion = "Baloo Bhaijaan 2";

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

int AppStartup::run(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    commandLine.useQuizFolder();
    const TerminationSignals terminationSignals;
    prepare();

    if (const auto error = waitFor(QuizStore::initPrefs(commandLine.settingsFile()))) {
        std::fprintf(stderr, "brainhop: cannot open the settings store: %s\n",
                     qUtf8Printable(*error));
        return 1;
    }

    QQmlApplicationEngine engine;
    if (!showRoot(engine)) {
        std::fprintf(stderr, "brainhop: cannot create the main window from %s\n",
                     qUtf8Printable(rootUrl().toString()));
        return 1;
    }
    const int status = QGuiApplication::exec();
    // However the loop ended (the window closed, "Exit", a termination signal), an
    // attempt that ended has its save queued: let it reach the settings file.
    QuizStore::waitForPendingSaves();
    QuizStore::closePrefs();
    return status;
}

void AppStartup::prepare()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    registerFonts();
    QFont::insertSubstitution(ThemeHelper::fontFamily(), QString::fromLatin1(arabicCompanion));
    QFont font = QGuiApplication::font();
    font.setFamily(ThemeHelper::fontFamily());
    QGuiApplication::setFont(font);

    // The only locale; every row runs left to right, Arabic texts included.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QStringList AppStartup::registerFonts(const QString &folder)
{
    QStringList families;
    const QDir dir(folder);
    const auto files = dir.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                         QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const int id = QFontDatabase::addApplicationFont(file.filePath());
        if (id < 0) {
            qWarning("Font file %s could not be loaded", qUtf8Printable(file.filePath()));
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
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

bool AppStartup::showRoot(QQmlApplicationEngine &engine)
{
    QSize available(1200, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry().size();
    const QSize size = windowSize(available);
    const QSize minimum = minimumWindowSize(available);
    engine.setInitialProperties({
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("minimumWidth"), minimum.width()},
        {QStringLiteral("minimumHeight"), minimum.height()},
    });
    // Qt 6.4 does not look for modules in the resources by itself; the module's
    // qmldir is at qrc:/Brainhop/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(rootUrl());
    return !engine.rootObjects().isEmpty();
}
