// brainhop-import: turns the question banks a teacher already has into a quiz
// folder that brainhop --assets plays.

#include "common/tool_command_line.h"
#include "importer/bank_file.h"
#include "importer/quiz_folder_writer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// Usage errors are not listed here: they leave with ToolCommandLine::usageStatus, which is 2, so
// that value must not be reused.
enum Status { Done = 0, Failed = 1 };

// Tool's constructor reads this text as Latin-1, so characters outside that set would come out
// garbled in --help.
const char *const description =
    "Writes a Brainhop quiz folder from question banks: GIFT, Aiken, Moodle XML, or a\n"
    "spreadsheet saved as CSV. The folder holds assets/data/category.json,\n"
    "assets/data/quiz.json and the pictures under assets/images/; play it with\n"
    "brainhop --assets FOLDER.";

// Tool keeps the pointer without copying the text, so it must outlive the tool, as a string
// literal does. The line break right after the opening parenthesis separates the epilogue from the
// option list printed before it.
const char *const epilogue = R"(
Each category of a bank (GIFT $CATEGORY:, Moodle XML category records; the last
part of the path names it) becomes a category with one quiz of its questions in
file order; questions without one go to a category named after their file.
Importing the same files again gives the same bytes.

Kept: multiple choice (one right answer, or several to choose: GIFT answers of
positive weight without an '=', Moodle XML <single>false</single>, CSV with
several right options), and true/false; partial credit is read as all or
nothing. Feedback becomes the options' and questions' explanations. Every other
question is skipped with a warning on standard error:
  FILE:LINE: skipped: <kind> is not multiple choice or true/false
and so is a question that cannot be read, with its reason.

CSV: a header row naming the columns, as docs/importing.md lists their names:
the question (Question, Question Text, Prompt), the options (Option 1 ... N,
Option A ... E, A ... E, Answer 1 ... N, or one cell: Answers, Options), the
key (Correct, Answer, Correct Answer, Key, Right: a number, letter or the
option's text; several for multiple answers) or right_answer with wrong_one...,
and optionally Explanation, Time, Picture, Category, Quiz, Type; comma,
semicolon or tab separated, UTF-8 or UTF-16. --columns maps any other layout.

Exit status:
  0  the folder was written (warnings allowed)
  1  a file cannot be read (missing, too large, not a regular file, not a
     question bank at all, XML that is not well formed, a CSV without its
     columns), its questions would make a data file larger than the 64 MiB the
     app reads (how many would fit is said), every question was skipped, or
     the folder cannot be written; nothing written
  2  a usage error, or the output folder exists and is not empty
)";

} // namespace

int main(int argc, char *argv[])
{
    // Qt's Markdown reader asks the platform for a fixed-width font; the
    // offscreen platform has one and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable must be set first. It
    // must also exist before tool.parse(), which takes its arguments from QCoreApplication.
    QGuiApplication app(argc, argv);
    // Both streams buffer their text and flush it when destroyed, whichever return ends main.
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Sets the application name that usageError prints, so this must come before the first usage
    // error.
    ToolCommandLine::Tool tool("brainhop-import", description, epilogue);
    QCommandLineParser &parser = tool.parser;
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the quiz folder <folder>; it must not exist, or be empty. Default: "
                       "the first FILE's name without its extension, in the current folder."),
        QStringLiteral("folder"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Read every FILE as <format>: gift, aiken, moodle-xml or csv. Default: by "
                       "each file's extension (.gift, .aiken, .xml, .csv), else by its content."),
        QStringLiteral("format"));
    // Giving the default to the parser as text sends it through the same conversion and range
    // check as a value typed by the user.
    const QCommandLineOption duration(
        QStringLiteral("duration"),
        QStringLiteral("Seconds to answer a question whose bank gives no time (default 30)."),
        QStringLiteral("seconds"), QStringLiteral("30"));
    // There is no default value: without this option, the field in ImportOptions keeps what its
    // constructor gave it.
    const QCommandLineOption perQuiz(
        QStringLiteral("questions-per-quiz"),
        QStringLiteral("Split each category's questions into quizzes of at most <n>."),
        QStringLiteral("n"));
    const QCommandLineOption keepOrder(
        QStringLiteral("keep-option-order"),
        QStringLiteral("Write every question's options in the file's order. Default: those the "
                       "bank lets be shuffled (GIFT multiple choice, Moodle XML "
                       "<shuffleanswers>) are written in a shuffled order, the same on every "
                       "import."));
    const QCommandLineOption columns(
        QStringLiteral("columns"),
        QStringLiteral("Read a CSV file's columns as <map> names them, for a header the "
                       "importer does not know: ROLE=COLUMN pairs separated by commas, ROLE one "
                       "of question, options, correct, explanation, category, quiz, duration, "
                       "picture, type; options names its columns separated by '|', or one "
                       "column whose cells hold them all. Example: "
                       "--columns \"question=Q,options=A|B|C,correct=Key\"."),
        QStringLiteral("map"));
    // The options must be registered before tool.parse(), which reports an unregistered one as a
    // usage error. The same objects serve below as keys for isSet() and value().
    parser.addOptions({output, format, duration, perQuiz, keepOrder, columns});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A question bank."),
                                 QStringLiteral("FILE..."));

    // Tests whether there is a status, not whether it is nonzero: after --help or --version the
    // status is 0 and the tool must still end here.
    if (const auto status = tool.parse())
        return *status;
    const QStringList files = parser.positionalArguments();
    // Checked after parse(), so that --help and --version work without a FILE.
    if (files.isEmpty())
        return ToolCommandLine::usageError(QStringLiteral("no FILE given"));

    // Stays empty without --format, and is handed to BankFile::load that way. A given format
    // applies to every file.
    std::optional<BankFile::Format> fileFormat;
    if (parser.isSet(format)) {
        fileFormat = BankFile::formatNamed(parser.value(format));
        if (!fileFormat)
            return ToolCommandLine::usageError(
                QStringLiteral("--format %1: expected gift, aiken, moodle-xml or csv")
                    .arg(parser.value(format)));
    }
    ImportOptions options;
    bool ok = false;
    // toLongLong clears ok for text that is no whole number or overflows: "1.5" and "abc" fail
    // there, while "0" and "-5" convert and are caught by the test for less than 1.
    options.duration = parser.value(duration).toLongLong(&ok);
    if (!ok || options.duration < 1)
        return ToolCommandLine::usageError(
            QStringLiteral("--duration %1: expected a whole number of seconds, 1 or "
                           "more")
                .arg(parser.value(duration)));
    if (parser.isSet(perQuiz)) {
        options.questionsPerQuiz = parser.value(perQuiz).toLongLong(&ok);
        if (!ok || options.questionsPerQuiz < 1)
            return ToolCommandLine::usageError(
                QStringLiteral("--questions-per-quiz %1: expected a whole number, 1 "
                               "or more")
                    .arg(parser.value(perQuiz)));
    }
    options.keepOptionOrder = parser.isSet(keepOrder);
    // Without --columns this default mapping goes to the files instead.
    CsvHeader::Mapping columnMap;
    if (parser.isSet(columns)) {
        QString why;
        const auto parsed = CsvHeader::parseMapping(parser.value(columns), &why);
        if (!parsed)
            return ToolCommandLine::usageError(QStringLiteral("--columns: %1").arg(why));
        columnMap = *parsed;
    }
    // Drops the directory and the last extension: "banks/unit.1.xml" gives "unit.1", relative to
    // the current folder.
    const QString folder = parser.isSet(output) ? parser.value(output)
                                                : QFileInfo(files.constFirst()).completeBaseName();
    // The name is empty for "--output=" or for a first file such as ".gift". An empty path does
    // not exist for QFileInfo, so the next check would let it pass.
    if (folder.isEmpty())
        return ToolCommandLine::usageError(QStringLiteral("no output folder; give --output"));
    // Tested before any bank is read, so a wrong folder is reported at once. Hidden and system
    // entries count as content, while "." and ".." are left out because they would make every
    // folder look occupied.
    const QFileInfo target(folder);
    if (target.exists() &&
        (!target.isDir() || !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot)))
        return ToolCommandLine::usageError(
            QStringLiteral("%1 already exists and is not an empty folder; give "
                           "another with --output")
                .arg(folder));

    // One bank per file, in command-line order. A BankReadError from any file ends the whole
    // import, even if earlier files were read well.
    QList<Bank> banks;
    try {
        // Once the questions kept surely make more of a quiz file than the app
        // reads, the rest is not read: the folder will not be written.
        qint64 floor = 0;
        // The limits start afresh for each file, so the running total is subtracted: after floors
        // of 10 and 5 MiB, the third file has 15 MiB less than the full limit.
        for (const QString &file : files) {
            BankFile::Loaded loaded = BankFile::load(file, fileFormat, file);
            // The mapping must be in place before BankFile::read is given the loaded file.
            loaded.csvColumns = columnMap;
            ReadLimits limits;
            limits.quizFileBytes -= floor;
            banks.append(BankFile::read(loaded, limits));
            floor += banks.last().questionsFloor;
            // The stopped bank is already in the list, so assemble() still receives it.
            if (banks.last().stopped())
                break;
        }
    } catch (const BankReadError &error) {
        err << error.what() << '\n';
        return Failed;
    }
    const QuizFolder content = QuizFolder::assemble(banks, options);
    // Printed before the test for an empty result, so that the reasons stand above the final
    // message.
    for (const QString &warning : content.warnings)
        err << warning << '\n';
    // A folder of no quiz would say the import worked when nothing came of it.
    if (content.quizzes.isEmpty()) {
        err << "brainhop-import: no question was kept (each reason is above); nothing was "
               "written\n";
        return Failed;
    }
    try {
        // The first step here that writes to the output folder; a failure arrives as a
        // QuizFolderError and becomes status 1.
        content.write(folder);
    } catch (const QuizFolderError &error) {
        err << "brainhop-import: " << error.what() << '\n';
        return Failed;
    }
    // Counts what ended up in quizzes, so skipped questions are left out: quizzes of 20, 20 and 5
    // give "45 questions in 3 quizzes".
    qsizetype questions = 0;
    for (const Quiz &quiz : content.quizzes)
        questions += quiz.questions.size();
    // The summary goes to standard output and warnings to standard error, so they can be
    // redirected separately. Each count picks its own singular or plural.
    out << "brainhop-import: " << folder << ": " << questions
        << (questions == 1 ? " question in " : " questions in ") << content.quizzes.size()
        << (content.quizzes.size() == 1 ? " quiz, " : " quizzes, ") << content.categories.size()
        << (content.categories.size() == 1 ? " category" : " categories") << '\n';
    return Done;
}
