// brainhop-check: tells a quiz author what the app would refuse in a category
// file and a quiz file, and what would read but not work well.

#include "checker.h"
#include "common/tool_command_line.h"
#include "data/asset_bundle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Unscoped on purpose of use: main returns these names directly and they convert to its int. The
// values are the program's exit statuses, spelled out again at the end of the epilogue, and Usage
// takes its value from ToolCommandLine, so a usage error and an unreadable file end with the same
// status.
enum Status { Clean = 0, Findings = 1, Usage = ToolCommandLine::usageStatus };

const char *const description =
    "Checks quiz content for Brainhop: a category file and a quiz file, the app's\n"
    "assets/data/category.json and assets/data/quiz.json. Both are read with the app's\n"
    "own readers, so what passes here is exactly what the app accepts.";

// The limits here are plain text, not taken from the code: 2 and 600 seconds repeat
// Checker::minDuration and maxDuration, and the 64 MiB for a data file repeats
// Checker::maxFileSize. Change them together, and the exit statuses with Status.
const char *const epilogue = R"(
Each finding is one line on standard output:
  FILE: PATH: REASON            a format violation: the app refuses the whole file
                                and shows the error in place of the list
  FILE: PATH: warning: REASON   content that reads but cannot work well
PATH is the place in the JSON text, such as [3].questions[2].duration; for a
text that is not JSON the reason gives the parser's line and column. A file is
read up to its first format violation, as the app does.

Files are UTF-8 (a byte-order mark at the very start is allowed). Arrays and
objects nest at most 128 levels deep, counting every level, also inside keys
the app does not read; deeper text is refused. Integers must lie in the signed
64-bit range.

Warnings:
  - a key given twice in one object (the app reads only its last value)
  - a quiz whose "categoryId" names no category
  - two quizzes with the same "id" in one category (the second can never be
    started again from the history), two categories with the same "id"
  - a question without options, or without a correct option (a question with
    "multipleAnswers": true as well)
  - a single-answer question with more than one correct option: it plays as
    "any of them counts"; with "multipleAnswers": true all must be ticked
  - a "duration" under 2 or over 600 seconds
  - a "passPercent" outside 0 to 100 (the app takes the nearest of the two)
  - an empty text: a name, title, description, question or option
  - a picture option (an option with "imagePath") whose "text" is empty: the
    text is its caption and its name for a screen reader, which would say
    nothing
  - a text longer than 2000 characters (UTF-16 code units), an "explanation"
    included: the app shows its first 1999 and an ellipsis, so that drawing it
    stays quick
  - a picture ("imagePath", "test") that is empty, leads out of the asset
    folder, names no file in it nor among the app's own pictures (which the
    app shows in place of those a folder lacks), is larger than 64 MiB, or
    that the app's image reader gives nothing of: cut short, not a picture, or
    larger decoded than the reader's allocation limit; an option's "imagePath"
    may be empty, which means no picture
With --assets, a data file of FOLDER (FOLDER/assets/data/category.json or
quiz.json) reached through a link that leads out of FOLDER is an error: the
app refuses it.

Exit status:
  0  no format violation (warnings allowed unless --werror)
  1  a format violation, or a warning with --werror
  2  a usage error, or a file that cannot be read (missing, a folder, or
     larger than 64 MiB)
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // QTextStream buffers, and '\n' does not flush it; what is left goes out when the streams are
    // destroyed on return from main. Findings go to standard output alone, so messages about
    // unreadable files never mix into them.
    QTextStream out(stdout);
    QTextStream err(stderr);

    ToolCommandLine::Tool tool("brainhop-check", description, epilogue);
    // A reference into tool, so the options and arguments added below are in place when
    // tool.parse() runs.
    QCommandLineParser &parser = tool.parser;
    const QCommandLineOption assets(
        QStringLiteral("assets"),
        QStringLiteral("Look pictures up in <folder>, the one holding assets/ and images/ as the "
                       "data names them (\"assets/images/x.png\", \"/images/back2.png\"). "
                       "Default: the app's own pictures, built into this program."),
        QStringLiteral("folder"));
    const QCommandLineOption werror(QStringLiteral("werror"),
                                    QStringLiteral("Treat warnings as errors: exit 1 on any."));
    parser.addOption(assets);
    parser.addOption(werror);
    parser.addPositionalArgument(QStringLiteral("CATEGORY_FILE"),
                                 QStringLiteral("The category file, a JSON array of categories."));
    parser.addPositionalArgument(QStringLiteral("QUIZ_FILE"),
                                 QStringLiteral("The quiz file, a JSON array of quizzes."));

    // The test is for a status being present, not for its value: a status of 0 also ends the run
    // here.
    if (const auto status = tool.parse())
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return ToolCommandLine::usageError(
            QStringLiteral("expected two files, CATEGORY_FILE and QUIZ_FILE, found %1")
                .arg(files.size()));

    QString rootName = QStringLiteral("the app's pictures");
    // The root has to be set before the first read, because the Checker starts looking pictures up
    // on worker threads while it is still reading.
    if (parser.isSet(assets)) {
        const QFileInfo folder(parser.value(assets));
        // False for a path that does not exist as well as for one that names a file.
        if (!folder.isDir())
            return ToolCommandLine::usageError(
                QStringLiteral("--assets %1: not a folder").arg(parser.value(assets)));
        // AssetBundle joins paths to an absolute root only.
        // The app's own pictures stand in for those the folder lacks, as in the app.
        AssetBundle::setRoot(folder.absoluteFilePath(), QStringLiteral(":/"));
        // Messages show the folder as it was typed, not the absolute path given to AssetBundle.
        rootName = parser.value(assets);
        // "in ." would read as the end of the sentence.
        if (QDir::cleanPath(rootName) == QLatin1String("."))
            rootName = QStringLiteral("the current folder");
    }

    Checker checker(rootName);
    // Remembered rather than returned at once, so that one unreadable file does not keep the other
    // from being checked.
    bool unreadable = false;
    // The type of `decode` also picks the overload: of the functions named readCategories or
    // readQuizzes, only the one taking just a file name fits.
    const auto read = [&](const QString &file, const char *assetPath,
                          void (Checker::*decode)(const QString &)) {
        // Without --assets there is no folder that the file could lead out of. An error found here
        // does not stop the file from being read.
        if (parser.isSet(assets))
            checker.checkDataFileLocation(file, QString::fromLatin1(assetPath));
        // A format violation does not throw; it becomes a finding. Only a file that cannot be read
        // lands in the handler.
        try {
            (checker.*decode)(file);
        } catch (const CheckReadError &error) {
            err << error.what() << '\n';
            unreadable = true;
        }
    };
    read(files.at(0), "assets/data/category.json", &Checker::readCategories);
    read(files.at(1), "assets/data/quiz.json", &Checker::readQuizzes);
    // Runs once, after both reads, since some checks need both files, such as a quiz's
    // "categoryId" against the categories.
    checker.checkContent();

    for (const Finding &finding : checker.findings())
        out << finding.line() << '\n';

    // Comes before the findings: with a missing category file and a format violation in the quiz
    // file the status is 2, not 1, though the violation has been printed.
    if (unreadable)
        return Usage;
    // With warnings alone the status is 0, or 1 under --werror.
    if (checker.hasErrors() || (parser.isSet(werror) && checker.hasWarnings()))
        return Findings;
    return Clean;
}
