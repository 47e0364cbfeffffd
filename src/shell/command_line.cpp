/*
 * Turns the program's arguments into a CommandLine value and later completes that value for a
 * question bank. parse() settles the options first, then what to export or play, and sets
 * exitStatus when the process is to end. A folder is ready to play after parse(); a bank has only
 * been loaded, and useImport() or refuseBank() follows once its import has ended. useQuizFolder()
 * comes last, because it does nothing while quizFolder is empty, as it is for a bank before
 * useImport().
 */
#include "shell/command_line.h"

#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/error_text.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "data/quiz_store.h"
#include "data/settings_file.h"
#include "importer/bank.h"
#include "shell/bank_cache.h"
#include "shell/content_note.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <optional>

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

FILE alone plays as --assets FILE does: "brainhop myquiz" is "brainhop --assets
myquiz", and "brainhop bank.gift" plays the bank.

With --assets, FILE is a question bank: GIFT, Aiken, Moodle XML or a CSV
spreadsheet, as brainhop-import reads it. It is imported into a folder of the
user's cache, CACHE/Brainhop/banks/ (CACHE is $XDG_CACHE_HOME, or ~/.cache),
and played from there again while its bytes and the app's version stay the
same; what the import skips is listed on standard error and noted in the
window. Its history is kept like a folder's, named by a hash of the file's real
path.


--export-history writes one row per attempt, oldest first, after a header row:
  local_date_time,category_id,quiz_id,quiz_title,correct_answers,questions,percent,seconds_taken
as RFC 4180 comma-separated values in UTF-8 (lines end in CRLF; a field holding a
comma, a quote or a line break is quoted). local_date_time is the local date and
time at which the attempt ended, as the history keeps it, in ISO 8601 to the
second and with no UTC offset: the history does not keep the zone, so none is
made up. A regular file that exists is replaced whole, never left half written;
anything else (a pipe, a FIFO, a device such as /dev/stdout) is written to as
it is.

--export-answers writes every answer kept, of whole quizzes and of practice
rounds, one row per answer, oldest round first, after a header row:
  local_date_time,category_id,quiz_id,quiz_title,question,options_chosen,correct_options,right,seconds,round
in the same form and to FILE in the same way. Options are named by their letters
(A B for two), right is 1 or 0, seconds has one decimal, round is quiz, practice
or review. The answers are kept beside the history, in Brainhop.db (HASH.db for
a quiz folder).

Exit status:
  0  the window was closed; the history or the answers were exported; or --help,
     --version
     (which need no display)
  1  the settings file cannot be opened, or the window cannot be made (no
     display); the history or the answers cannot be read or FILE cannot be
     written
  2  a usage error: FOLDER or FILE does not exist, is no folder, or cannot be
     read as a bank
)";

// Qt's own options, which the graphical application and its X11 part take out of
// argv: accepted here so that they are no usage error, listed by --help-all only.
struct ToolkitOption {
    const char *name;
    const char *value; // nullptr for a switch
    const char *description;
};
// A row is all an option needs to be accepted, since declare() loops over the table. The platform
// row is also read back by name in parse().
const ToolkitOption toolkitOptions[] = {
    {"platform", "name[:options]", "Qt's platform plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", "Where Qt looks for platform plugins."},
    {"platformtheme", "name", "Qt's platform theme."},
    {"plugin", "name", "A Qt input plugin to load."},
    {"qwindowgeometry", "geometry", "The window's geometry, WIDTHxHEIGHT+X+Y."},
    {"qwindowtitle", "title", "The window's title."},
    {"qwindowicon", "file", "The window's icon."},
    {"reverse", nullptr, "Right to left; Brainhop lays out left to right whatever is given."},
    {"session", "id", "The desktop session to restore."},
    {"testability", nullptr, "Loads Qt's testability plugin."},
    {"qmljsdebugger", "options", "Enables the QML debugger, -qmljsdebugger=port:PORT."},
    {"display", "display", "The X display to open."},
    {"geometry", "geometry", "Under X, as -qwindowgeometry."},
    {"title", "title", "Under X, as -qwindowtitle."},
    {"icon", "file", "Under X, as -qwindowicon."},
    {"name", "name", "Under X, the window's instance name."},
    {"visual", "id", "Under X, the visual to draw with."},
    {"sync", nullptr, "Under X, synchronous calls, for debugging."},
    {"nograb", nullptr, "Under X, never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Under X, grab even under a debugger."},
};

struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption helpAll;
    QCommandLineOption assets;
    QCommandLineOption exportHistory;
    QCommandLineOption exportAnswers;
};

// Runs twice when help is asked for: on the parser that reads the arguments and on the one that
// writes the help. toolkitShown changes the help text alone; the options are accepted either way.
Options declare(QCommandLineParser &parser, bool toolkitShown)
{
    // Qt's options are single-dash words (-platform, -reverse): every single-dash
    // option reads as a word, ours too (-h, -v).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(description));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption assets(
        QStringLiteral("assets"),
        QStringLiteral("Play the quizzes of <folder> instead of the built-in ones: its "
                       "assets/data/category.json, assets/data/quiz.json and the pictures they "
                       "name. Or play a question bank file: GIFT, Aiken, Moodle XML or CSV."),
        QStringLiteral("folder"));
    parser.addOption(assets);
    const QCommandLineOption exportHistory(
        QStringLiteral("export-history"),
        QStringLiteral("Write the history of the quizzes played (of <folder> with --assets) to "
                       "FILE as CSV, \"-\" for standard output, and exit. Needs no display."));
    parser.addOption(exportHistory);
    const QCommandLineOption exportAnswers(
        QStringLiteral("export-answers"),
        QStringLiteral("Write every answer kept (of <folder> with --assets) to FILE as CSV, "
                       "\"-\" for standard output, and exit. Needs no display."));
    parser.addOption(exportAnswers);
    // For the help text only: the parser neither demands a FILE nor limits their number, so
    // parse() counts them itself.
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A quiz folder or a question bank file to play, as --assets FILE plays it. "
                       "With --export-history or --export-answers: where the CSV goes."),
        QStringLiteral("[FILE]"));
    for (const ToolkitOption &toolkit : toolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name),
                                  QString::fromLatin1(toolkit.description));
        // The value name is what makes an option take a value. In "-platform offscreen myquiz" it
        // ties offscreen to -platform and leaves myquiz as the one FILE; without it both words
        // would be positional and the line refused.
        if (toolkit.value)
            option.setValueName(QString::fromLatin1(toolkit.value));
        if (!toolkitShown)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // addHelpOption() registers --help-all too but returns only the option for --help, so one of
    // the same name is made here for isSet() to look up.
    return {help,   version,       QCommandLineOption(QStringLiteral("help-all")),
            assets, exportHistory, exportAnswers};
}

// "brainhop: WHAT; see brainhop --help" on standard error.
void sayUsageError(QString what)
{
    // A full stop would stand right before the semicolon: "Unknown option 'x'." becomes "brainhop:
    // Unknown option 'x'; see brainhop --help".
    if (what.endsWith(QLatin1Char('.')))
        what.chop(1);
    QTextStream(stderr) << "brainhop: " << what << "; see brainhop --help\n";
}

} // namespace

// Bytes that cannot be decoded become replacement characters, which parse() looks for when nothing
// exists by the name given.
QStringList CommandLine::arguments(int argc, const char *const argv[])
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QTextStream out(stdout);
    const QString program = QStringLiteral("brainhop");

    QCommandLineParser parser;
    const Options options = declare(parser, false);
    const QCommandLineOption &assets = options.assets;

    CommandLine result;
    // Captures result by reference, so what it returns has the fields filled in up to then, plus
    // the status.
    const auto usage = [&](const QString &what) {
        sayUsageError(what);
        result.exitStatus = usageError;
        return result;
    };
    // Unlike process(), parse() leaves printing and exiting to the caller and needs no application
    // object. It comes before the test for help, so an unknown option beside --help is still a
    // usage error.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // Help wins over --version and over the checks further down, so "--help a b" prints the help
    // although two FILEs would be refused.
    if (parser.isSet(options.help) || parser.isSet(options.helpAll)) {
        // A second parser, because the first was declared with Qt's options hidden; --help-all
        // needs them declared as shown.
        QCommandLineParser shown;
        declare(shown, parser.isSet(options.helpAll));
        // Without an application object the parser names no program.
        out << shown.helpText().replace(QStringLiteral("<executable_name>"), program) << epilogue;
        result.exitStatus = 0;
        return result;
    }
    if (parser.isSet(options.version)) {
        out << program << ' ' << BRAINHOP_VERSION << '\n';
        result.exitStatus = 0;
        return result;
    }
    result.platform = parser.value(QStringLiteral("platform"));
    const QStringList positional = parser.positionalArguments();
    const bool exporting =
        parser.isSet(options.exportHistory) || parser.isSet(options.exportAnswers);
    if (exporting) {
        if (parser.isSet(options.exportHistory) && parser.isSet(options.exportAnswers))
            return usage(QStringLiteral("--export-history and --export-answers each need a FILE "
                                        "of their own; give one of them"));
        result.exportAnswers = parser.isSet(options.exportAnswers);
        const QString option = result.exportAnswers ? QStringLiteral("--export-answers")
                                                    : QStringLiteral("--export-history");
        if (positional.size() > 1)
            return usage(QStringLiteral("unexpected argument %1").arg(positional.at(1)));
        // An empty exportFile stands for "nothing to export", so an empty name, as in
        // --export-history "", has to be refused here.
        if (positional.isEmpty() || positional.constFirst().isEmpty())
            return usage(QStringLiteral("%1 needs a FILE (\"-\" for standard output)").arg(option));
        result.exportFile = positional.constFirst();
    } else if (positional.size() > 1) {
        return usage(QStringLiteral("unexpected argument %1").arg(positional.at(1)));
    } else if (positional.size() == 1 && parser.isSet(assets)) {
        return usage(QStringLiteral("unexpected argument %1: --assets names what to play already")
                         .arg(positional.constFirst()));
    }
    // What to play: the value of --assets, or FILE alone, which stands for it.
    QString given;
    // given is the bare path, for the file system; _named repeats what was typed, for messages.
    // "--assets q" and "q" both give the path q but are named differently. If --assets is
    // repeated, value() returns the last one.
    if (parser.isSet(assets)) {
        given = parser.value(assets);
        result._named = QStringLiteral("--assets %1").arg(given);
    } else if (!exporting && !positional.isEmpty()) {
        given = positional.constFirst();
        result._named = given;
    } else {
        // Nothing named: quizFolder and bankFile stay empty, which the other methods take as the
        // built-in quizzes. An export without --assets leaves here too.
        return result;
    }
    const QString &named = result._named;
    const QFileInfo folder(given);
    // Tested before existence, as an empty FILE would otherwise be reported as ": does not exist",
    // with no name in front.
    if (given.isEmpty())
        return usage(
            QStringLiteral("%1: the name of the folder or file to play is empty")
                .arg(parser.isSet(assets) ? QStringLiteral("--assets") : QStringLiteral("FILE")));
    // Qt reads the command line as UTF-8: other bytes in a name cannot be given back to
    // the system, so the folder cannot be found by that name.
    if (given.contains(QChar::ReplacementCharacter) && !folder.exists())
        return usage(QStringLiteral("%1: the name is not valid UTF-8, so the folder "
                                    "cannot be opened; rename it")
                         .arg(named));
    // exists() follows links and isSymLink() does not, so both together single out a link whose
    // target is gone.
    if (!folder.exists()) {
        if (folder.isSymLink())
            return usage(QStringLiteral("%1: a symbolic link to %2, which does not exist")
                             .arg(named, folder.symLinkTarget()));
        return usage(QStringLiteral("%1: does not exist").arg(named));
    }
    if (folder.isFile()) {
        // Its questions are read by importBank(), once the application is made.
        result.bankFile = folder.canonicalFilePath();
        // The real path goes with the name as given: for a link quiz.gift that leads to b7.gift,
        // the path is that of b7.gift and the name is quiz.gift.
        try {
            result.bank = BankFile::load(result.bankFile, std::nullopt, folder.fileName());
        } catch (const BankReadError &error) {
            return usage(QStringLiteral("%1: %2").arg(named, QString::fromUtf8(error.what())));
        }
        // quizFolder is still empty and useImport() sets it. An export can do without:
        // settingsFile() needs only bankFile.
        return result;
    }
    if (!folder.isDir())
        return usage(QStringLiteral("%1: neither a folder nor a question bank file").arg(named));
    // On Unix a folder needs the read permission to be listed and the execute permission for the
    // files in it to be reached.
    if (!folder.isReadable() || !folder.isExecutable())
        return usage(
            QStringLiteral("%1: the folder cannot be read (permission denied)").arg(named));
    result.quizFolder = folder.canonicalFilePath();
    // canonicalFilePath() is empty when the path no longer resolves, for example if the folder was
    // removed since exists(). An empty quizFolder would mean the built-in quizzes, which would
    // then play in place of the folder.
    if (result.quizFolder.isEmpty())
        return usage(QStringLiteral("%1: cannot be opened").arg(named));
    return result;
}

namespace {

// A data file of the folder that does not read, said on standard error at start.
template <typename T> void reportUnreadable(QTextStream &err, const char *file)
{
    // The value read is thrown away; only a failure matters, and it is reported without being
    // passed on, so start-up continues.
    try {
        JsonUtil::loadFromJson<T>(QString::fromLatin1(file));
    } catch (...) {
        err << "brainhop: " << errorText(std::current_exception()) << '\n';
    }
}

} // namespace

void CommandLine::useImport(const BankCache::Imported &imported)
{
    quizFolder = QFileInfo(imported.folder).canonicalFilePath();
    importWarnings = imported.warnings;
    // Before bank.reset(), because the shown name lives in bank; the name from bankFile serves
    // when bank is already empty.
    importNote = BankCache::note(imported, bank ? bank->shownName : QFileInfo(bankFile).fileName());
    bank.reset();
}

// Does not set exitStatus, so the caller has to see to the status itself. A full stop at the end
// of why is dropped by sayUsageError().
void CommandLine::refuseBank(const QString &why)
{
    sayUsageError(QStringLiteral("%1: %2").arg(_named, why));
    bank.reset();
}

QString CommandLine::settingsFile() const
{
    // Tested before quizFolder, because both are set after useImport(). The history of a bank thus
    // goes by the bank's own path, before the import and after it, and not by its cache folder.
    if (!bankFile.isEmpty())
        return SettingsFile::folderFilePath(bankFile);
    return quizFolder.isEmpty() ? SettingsFile::userFilePath()
                                : SettingsFile::folderFilePath(quizFolder);
}

void CommandLine::useQuizFolder() const
{
    if (quizFolder.isEmpty())
        return;
    // Has to come before the two files are read below, so that they are looked up in the folder.
    AssetBundle::setRoot(quizFolder, QStringLiteral(":/"));

    QTextStream err(stderr);
    for (const QString &warning : importWarnings)
        err << warning << '\n';
    ContentNote::instance()->setText(importNote);
    // Each file is tried on its own, so one that fails does not keep the other from being
    // reported.
    reportUnreadable<Category>(err, QuizStore::categoryFilePath);
    reportUnreadable<Quiz>(err, QuizStore::quizFilePath);
}
