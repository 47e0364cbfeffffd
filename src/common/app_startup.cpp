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

#include <cstdio>
#include <exception>

namespace {

// The Arabic companion of the theme's family; texts in "Baloo" fall back to it
// for the glyphs that "Baloo" lacks.
constexpr auto arabicCompanion = "Baloo Bhaijaan 2";

} // namespace

int AppStartup::run(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    commandLine.useQuizFolder();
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
    // Lets a history save still in progress reach the settings file.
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
