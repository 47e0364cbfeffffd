#include "shell/command_line.h"

#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/error_text.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace {

const char *const description = "A quiz game: timed multiple-choice quizzes by category.";

const char *const epilogue = R"(
With --assets, FOLDER holds assets/data/category.json, assets/data/quiz.json and
the pictures these files name, by the paths they name them ("assets/images/x.png"),
as brainhop-check --assets checks it:
  brainhop-check --assets FOLDER FOLDER/assets/data/category.json FOLDER/assets/data/quiz.json
A data file that does not read is reported on standard error, FILE: PATH: REASON,
and the screen that needs it shows the same words instead of its list. Paths
stay inside FOLDER: a path that climbs out of it, or a symbolic link that leads
out of it, is refused; files larger than 64 MiB are not read. A picture FOLDER
lacks is taken from the app's own pictures when they have it; one that does not
load shows nothing.

The history of a quiz folder is kept apart from the built-in quizzes' history,
in a settings file of its own, CONFIG/Brainhop/folders/HASH.conf, named by a hash
of the folder's real path; the built-in quizzes' history is in
CONFIG/Brainhop/Brainhop.conf. CONFIG is $XDG_CONFIG_HOME, or ~/.config.

Exit status:
  0  the window was closed; or --help, --version
  1  the settings file cannot be opened, or the window cannot be made
  2  a usage error, or FOLDER is not a folder
)";

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(BRAINHOP_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString program = QStringLiteral("brainhop");

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(description));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption assets(
        QStringLiteral("assets"),
        QStringLiteral("Play the quizzes of <folder> instead of the built-in ones: its "
                       "assets/data/category.json, assets/data/quiz.json and the pictures they "
                       "name."),
        QStringLiteral("folder"));
    parser.addOption(assets);

    CommandLine result;
    const auto usage = [&](QString what) {
        if (what.endsWith(QLatin1Char('.')))
            what.chop(1);
        err << program << ": " << what << "; see " << program << " --help\n";
        result.exitStatus = usageError;
        return result;
    };
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // The application object adds --help-all, for Qt's own options as well;
    // those are left to Qt's documentation.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText() << epilogue;
        result.exitStatus = 0;
        return result;
    }
    if (parser.isSet(version)) {
        out << program << ' ' << QCoreApplication::applicationVersion() << '\n';
        result.exitStatus = 0;
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument %1")
                         .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(assets)) {
        const QString given = parser.value(assets);
        const QFileInfo folder(given);
        if (given.isEmpty() || !folder.isDir())
            return usage(QStringLiteral("--assets %1: not a folder").arg(given));
        result.quizFolder = folder.canonicalFilePath();
        if (result.quizFolder.isEmpty())
            return usage(QStringLiteral("--assets %1: cannot be opened").arg(given));
    }
    return result;
}

QString CommandLine::settingsFile() const
{
    return quizFolder.isEmpty() ? SettingsFile::userFilePath()
                                : SettingsFile::folderFilePath(quizFolder);
}

void CommandLine::useQuizFolder() const
{
    if (quizFolder.isEmpty())
        return;
    AssetBundle::setRoot(quizFolder, QStringLiteral(":/"));

    QTextStream err(stderr);
    const auto check = [&err](const char *file, auto read) {
        try {
            JsonUtil::loadFromJson(QString::fromLatin1(file), read);
        } catch (...) {
            err << "brainhop: " << errorText(std::current_exception()) << '\n';
        }
    };
    check(QuizStore::categoryFilePath, &Category::jsonToObject);
    check(QuizStore::quizFilePath, &Quiz::jsonToObject);
}
