// brainhop-check run as a program over small fixtures: its exit status and every
// line it prints. The base fixtures (category.json, quiz.json) are clean; each row
// changes them at a JSON pointer, or replaces a whole file, in a scratch folder.

#include "data/shown_text.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <optional>
#include <sys/stat.h>

namespace {

// Holds the clean base files. The build must define the macro as a string literal, since
// QStringLiteral takes nothing else.
const QString fixtures = QStringLiteral(BRAINHOP_FIXTURES);
// Passed to the checker as --assets, so picture paths in the rows are looked up under it. It is
// built from `fixtures` and must stay below it, as globals of one file are initialised from top to
// bottom.
const QString assets = fixtures + QStringLiteral("/content");

// What one run of the checker left behind. The exit code of -1 stays in place when the run itself
// failed; the tests expect 0, 1 or 2, so it cannot pass for a real result.
struct Run {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the checker to its end in the given folder, against which relative file arguments are
// resolved. A program that does not start, crashes or takes longer than 60 seconds gives a default
// Run, whose exit code then fails the caller's comparison.
Run runCheck(const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(BRAINHOP_CHECK), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    Run run;
    run.exitCode = process.exitCode();
    // Empty parts are skipped, so the line break after the last line adds no entry, and a run that
    // prints nothing gives an empty list.
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

// One change to a base fixture: the value at `pointer` becomes the raw JSON text
// `raw` (written as is, so that 30.0 stays 30.0), or the key goes when raw is empty.
struct Change {
    QString file; // "category.json" or "quiz.json"
    QString pointer;
    // Without a value the key is removed. The text "null" is something else: it writes a JSON
    // null, which the checker may judge differently from a missing key.
    std::optional<QString> raw;
};

// Returns the text of one base file with its changes made. Values are not put into the parsed
// document, because serialising could respell a number such as 30.0 and an integer past 64 bits
// could not be kept. A unique marker string goes in instead and is swapped for the raw text after
// serialising: a duration becomes "@raw0@" and then 30.0.
QByteArray applyChanges(const QString &file, const QList<Change> &changes)
{
    QFile base(fixtures + '/' + file);
    if (!base.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file));
    boost::json::value document = boost::json::parse(base.readAll().toStdString());
    std::vector<std::pair<std::string, std::string>> raws;
    for (const Change &change : changes) {
        // A row has one list of changes for both files, and each call picks out its own.
        if (change.file != file)
            continue;
        const std::string pointer = change.pointer.toStdString();
        // Splits the pointer at its last slash. "/0/questions/0/duration" gives the parent
        // "/0/questions/0" and the key "duration"; "/1" gives an empty parent, which is the whole
        // document, and the index "1".
        const auto cut = pointer.rfind('/');
        // The parent has to exist in the base file: at_pointer() throws if it finds nothing there.
        boost::json::value &parent = document.at_pointer(pointer.substr(0, cut));
        const std::string last = pointer.substr(cut + 1);
        // Numbered by the raw texts gathered so far, so no two markers are alike. A removal adds
        // no raw text, and its unused number goes to the next change.
        const std::string marker = "@raw" + std::to_string(raws.size()) + "@";
        // In an object the key may be new, and assigning to it adds it; this is how rows set
        // optional keys that the base file lacks. In an array only an element that exists can be
        // replaced, as at() throws past the end.
        if (auto *object = parent.if_object()) {
            if (!change.raw)
                object->erase(last);
            else
                (*object)[last] = marker;
        } else {
            parent.as_array().at(std::stoul(last)) = marker;
        }
        // The quotes belong to the marker, so that the whole JSON string is replaced. Without them
        // the raw 30.0 would end up inside quotes, as text.
        if (change.raw)
            raws.emplace_back('"' + marker + '"', change.raw->toStdString());
    }
    std::string text = boost::json::serialize(document);
    // Each marker must still be in the text when its turn comes. Two changes in one list must
    // therefore not hit the same place: the later marker would overwrite the earlier one, and
    // replace() would throw because find() found nothing.
    for (const auto &[marker, raw] : raws)
        text.replace(text.find(marker), marker.size(), raw);
    return QByteArray::fromStdString(text);
}

// The checks in here return from this function alone. A failed write marks the test as failed, but
// the caller runs on with whatever is on disk.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Reads a whole file, also one built into the program under a ":/" path. A file that cannot be
// opened gives an empty array and no failure, so callers that edit the content check for something
// they expect in it first.
QByteArray readFixture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One PNG chunk: its length, type, data and CRC-32.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray png;
    // PNG stores its numbers with the highest byte first: 13 becomes 00 00 00 0D. The shift is a
    // signed int, so the loop can end by going below zero.
    const auto bigEndian = [&png](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((value >> shift) & 0xFF);
    };
    // The length counts the data alone, without the type and the checksum: 13 for the IHDR chunk
    // made below and 0 for its IDAT.
    bigEndian(quint32(data.size()));
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : type + data) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be extended
        // with ones and spoil the upper 24 bits of the checksum.
        crc ^= quint8(byte);
        // One step per bit, lowest first. The term 0 - (crc & 1) is all ones if the lowest bit is
        // set and zero if not, so the polynomial is mixed in only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    png += type + data;
    // CRC-32 starts from all ones and is inverted at the end. It covers the type and the data but
    // not the length written before them.
    bigEndian(crc ^ 0xFFFFFFFF);
    return png;
}

// A PNG picture of `width` x `height` RGB pixels by its header, with no pixels.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Becomes the 13 bytes of IHDR: four each for width and height and five for the format.
    QByteArray header;
    for (const quint32 value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += char((value >> shift) & 0xFF);
    // The count of 5 is needed because the bytes contain zeros, at the first of which a plain C
    // string would end.
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    // With no pixel data the size is the same for any dimensions: 8 bytes of signature, 25 for
    // IHDR and 12 each for IDAT and IEND, 57 in all.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", {}) +
           pngChunk("IEND", {});
}

// Shortens the rows below. The second argument is JSON and not a plain string, so a text needs
// quotes of its own: "1" writes the number and "\"1\"" the string.
Change cat(const QString &pointer, const std::optional<QString> &raw)
{
    return {QStringLiteral("category.json"), pointer, raw};
}

Change quiz(const QString &pointer, const std::optional<QString> &raw)
{
    return {QStringLiteral("quiz.json"), pointer, raw};
}

// Stands in a row where a raw text would, and converts to an optional without a value, which makes
// applyChanges() erase the key.
const std::nullopt_t removed = std::nullopt;

} // namespace

// The tests share no state. Those that need files of their own put them into a QTemporaryDir,
// which is deleted when the test function returns, then run the checker and compare its exit
// status and output.
class TestCheck : public QObject {
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void wholeTexts_data();
    void wholeTexts();
    void byteOrderMarkAtTheStart();
    void duplicateKeys();
    void dataFileLinkedFromOutside();
    void appPicturesStandInForMissingOnes();
    void picturesTheAppCannotShow();
    void currentFolder();
    void usage_data();
    void usage();
    void unreadableFiles_data();
    void unreadableFiles();
    void shippedContentIsClean_data();
    void shippedContentIsClean();
};

// Rows of small changes to the base files with all that the checker must print, line for line and
// in order: category.json first, then quiz.json. A violation makes the exit status 1; warnings
// leave it at 0 unless --werror is given. In an expected line, {assets} stands for the asset
// folder and is filled in by changes().
void TestCheck::changes_data()
{
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    const QStringList none;
    // Takes the options last so that rows can leave them out. The values must still be streamed in
    // the order in which the columns were added above.
    const auto row = [&](const char *name, const QList<Change> &changes, int exitCode,
                         const QStringList &lines, const QStringList &options = {}) {
        QTest::newRow(name) << changes << options << exitCode << lines;
    };

    // Clean: the base itself (unknown keys, same quiz id in two categories, a quiz
    // without "questions", durations 2 and 600), and the other forms of no questions.
    row("base files", {}, 0, none);
    // --werror makes warnings count as errors; without a warning there is nothing for it to
    // change.
    row("base files, --werror", {}, 0, none, {QStringLiteral("--werror")});
    row("questions null", {quiz("/2/questions", "null")}, 0, none);
    row("questions empty", {quiz("/2/questions", "[]")}, 0, none);
    // The two ends of the signed 64-bit range are valid ids. Quizzes 0 and 2 belong to category 0
    // and have to follow its new id, or each would draw a warning about an unknown category.
    row("negative and large ids",
        {cat("/0/id", "-9223372036854775808"), quiz("/0/categoryId", "-9223372036854775808"),
         quiz("/2/categoryId", "-9223372036854775808"), quiz("/2/id", "9223372036854775807")},
        0, none);

    // Violations of the JSON forms: the first one of each file, nothing after it.
    row("category id missing", {cat("/0/id", removed)}, 1,
        {"category.json: [0].id: required key is missing"});
    row("category id 1.0", {cat("/0/id", "1.0")}, 1,
        {"category.json: [0].id: expected an integer, found 1.0"});
    // The message shows the number as it was read and not as it was written, so 1e0 comes out as
    // 1.0.
    row("category id 1e0", {cat("/0/id", "1e0")}, 1,
        {"category.json: [0].id: expected an integer, found 1.0"});
    row("category id as text", {cat("/0/id", "\"1\"")}, 1,
        {"category.json: [0].id: expected an integer, found the string \"1\""});
    // One more than the largest signed 64-bit integer. It is an integer still, so the message
    // speaks of the range and not of the kind.
    row("category id past 64 bits", {cat("/1/id", "9223372036854775808")}, 1,
        {"category.json: [1].id: expected an integer in the signed 64-bit range, found "
         "9223372036854775808"});
    // One less than the smallest signed 64-bit integer, the mirror of the row above.
    row("category id below 64 bits", {cat("/1/id", "-9223372036854775809")}, 1,
        {"category.json: [1].id: expected an integer in the signed 64-bit range, found "
         "-9223372036854775809"});
    // Too long for any 64-bit type, yet the message must repeat all the digits unchanged.
    row("duration of 30 digits",
        {quiz("/0/questions/0/duration", "123456789012345678901234567890")}, 1,
        {"quiz.json: [0].questions[0].duration: expected an integer in the signed 64-bit range, "
         "found 123456789012345678901234567890"});
    // The outer array and the quiz object are two levels, and 126 arrays make 128, the deepest
    // nesting accepted. The wholeTexts rows go one level further.
    row("128 levels deep in an unknown key",
        {quiz("/1/extra", QString(126, '[') + QString(126, ']'))}, 0, none);
    row("category name null", {cat("/1/name", "null")}, 1,
        {"category.json: [1].name: expected a string, found null"});
    row("category imagePath number", {cat("/0/imagePath", "5")}, 1,
        {"category.json: [0].imagePath: expected a string, found 5"});
    row("category not an object", {cat("/1", "[]")}, 1,
        {"category.json: [1]: expected an object, found an array"});
    row("quiz id true", {quiz("/1/id", "true")}, 1,
        {"quiz.json: [1].id: expected an integer, found true"});
    row("quiz title missing", {quiz("/2/title", removed)}, 1,
        {"quiz.json: [2].title: required key is missing"});
    row("quiz description number", {quiz("/0/description", "0")}, 1,
        {"quiz.json: [0].description: expected a string, found 0"});
    // Zero and one are numbers and do not pass for false and true.
    row("quiz shuffleQuestions 0", {quiz("/1/shuffleQuestions", "0")}, 1,
        {"quiz.json: [1].shuffleQuestions: expected true or false, found 0"});
    row("quiz imagePath null", {quiz("/1/imagePath", "null")}, 1,
        {"quiz.json: [1].imagePath: expected a string, found null"});
    row("quiz categoryId as text", {quiz("/0/categoryId", "\"1\"")}, 1,
        {"quiz.json: [0].categoryId: expected an integer, found the string \"1\""});
    // For this key null is accepted as no questions, so the message offers both forms.
    row("questions an object", {quiz("/0/questions", "{}")}, 1,
        {"quiz.json: [0].questions: expected an array or null, found an object"});
    row("question not an object", {quiz("/1/questions/0", "7")}, 1,
        {"quiz.json: [1].questions[0]: expected an object, found 7"});
    row("question text missing", {quiz("/0/questions/0/text", removed)}, 1,
        {"quiz.json: [0].questions[0].text: required key is missing"});
    row("question test null", {quiz("/0/questions/0/test", "null")}, 1,
        {"quiz.json: [0].questions[0].test: expected a string, found null"});
    row("duration 30.0", {quiz("/1/questions/0/duration", "30.0")}, 1,
        {"quiz.json: [1].questions[0].duration: expected an integer, found 30.0"});
    row("duration as text", {quiz("/1/questions/0/duration", "\"30\"")}, 1,
        {"quiz.json: [1].questions[0].duration: expected an integer, found the string \"30\""});
    row("shuffleOptions missing", {quiz("/0/questions/0/shuffleOptions", removed)}, 1,
        {"quiz.json: [0].questions[0].shuffleOptions: required key is missing"});
    row("options missing", {quiz("/1/questions/0/options", removed)}, 1,
        {"quiz.json: [1].questions[0].options: required key is missing"});
    // Unlike "questions", "options" has no null form: it must be an array, though an empty one
    // brings just a warning.
    row("options null", {quiz("/1/questions/0/options", "null")}, 1,
        {"quiz.json: [1].questions[0].options: expected an array, found null"});
    row("option not an object", {quiz("/0/questions/0/options/1", "\"Mars\"")}, 1,
        {"quiz.json: [0].questions[0].options[1]: expected an object, found the string "
         "\"Mars\""});
    row("option text number", {quiz("/1/questions/0/options/2/text", "3")}, 1,
        {"quiz.json: [1].questions[0].options[2].text: expected a string, found 3"});
    row("isCorrect 1", {quiz("/0/questions/0/options/1/isCorrect", "1")}, 1,
        {"quiz.json: [0].questions[0].options[1].isCorrect: expected true or false, found 1"});
    row("isCorrect as text", {quiz("/0/questions/0/options/0/isCorrect", "\"true\"")}, 1,
        {"quiz.json: [0].questions[0].options[0].isCorrect: expected true or false, found the "
         "string \"true\""});
    row("only the first violation of a file",
        {quiz("/0/questions/0/duration", "2.5"), quiz("/1/title", "null")}, 1,
        {"quiz.json: [0].questions[0].duration: expected an integer, found 2.5"});
    // A violation ends the reading of its own file only, so the other file still reports its own.
    row("a violation in each file", {cat("/1/id", "null"), quiz("/2/id", "null")}, 1,
        {"category.json: [1].id: expected an integer, found null",
         "quiz.json: [2].id: expected an integer, found null"});
    // The input holds an escaped line break and an escaped control character. The message must
    // escape them again, or this one finding would be printed as two lines.
    row("a value with a line break stays on one line", {cat("/0/id", R"("a\nb\u0001")")}, 1,
        {R"(category.json: [0].id: expected an integer, found the string "a\nb\u0001")"});
    // Quiz 1 names a category that does not exist, but no line says so: the categories could not
    // be read, so there is nothing to compare with. The empty title needs no other file and is
    // still reported.
    row("violation and warnings: the broken file is left out",
        {cat("/0/imagePath", "true"), quiz("/0/title", "\"\""), quiz("/1/categoryId", "7")}, 1,
        {"category.json: [0].imagePath: expected a string, found true",
         "quiz.json: [0].title: warning: empty text"});

    // Warnings: the files read, but some content cannot work well.
    row("unknown category", {quiz("/1/categoryId", "9")}, 0,
        {"quiz.json: [1].categoryId: warning: no category with id 9 in category.json"});
    // The same line as in the row before; only the exit status changes.
    row("unknown category, --werror", {quiz("/1/categoryId", "9")}, 1,
        {"quiz.json: [1].categoryId: warning: no category with id 9 in category.json"},
        {QStringLiteral("--werror")});
    // Quizzes 0 and 2 share category 1, so an equal id clashes there. The base files hold equal
    // ids in different categories, and those draw no warning.
    row("same quiz id in one category", {quiz("/2/id", "1")}, 0,
        {"quiz.json: [2].id: warning: quiz id 1 is already used in category 1 by [0]; this one "
         "cannot be started again from the history"});
    // Giving the second category the id 1 also leaves no category with id 2, so quiz 1, which
    // names it, draws a warning of its own.
    row("same category id", {cat("/1/id", "1")}, 0,
        {"category.json: [1].id: warning: category id 1 is already used by [0], whose quizzes "
         "this one shows too",
         "quiz.json: [1].categoryId: warning: no category with id 2 in category.json"});
    // The part of the message that does not depend on the question; the rows put the number of
    // correct options in front.
    const QString anyCounts = QStringLiteral(
        "correct options in a single-answer question: it plays as any of them counts; with "
        "\"multipleAnswers\": true the learner must tick them all");
    row("two correct options", {quiz("/0/questions/0/options/1/isCorrect", "true")}, 0,
        {"quiz.json: [0].questions[0].options: warning: 2 " + anyCounts});
    // An explicit false is treated as a missing key is: more than one correct option draws the
    // warning.
    row("three correct options, multipleAnswers false",
        {quiz("/1/questions/0/multipleAnswers", "false"),
         quiz("/1/questions/0/options/1/isCorrect", "true"),
         quiz("/1/questions/0/options/2/isCorrect", "true")},
        0, {"quiz.json: [1].questions[0].options: warning: 3 " + anyCounts});
    row("no correct option", {quiz("/1/questions/0/options/0/isCorrect", "false")}, 0,
        {"quiz.json: [1].questions[0].options: warning: no correct option, so no answer can be "
         "right"});
    // With several answers allowed, any number of correct options from one up is in order, as this
    // row and the next show.
    row("multiple answers, all correct",
        {quiz("/0/questions/0/multipleAnswers", "true"),
         quiz("/0/questions/0/options/1/isCorrect", "true")},
        0, none);
    row("multiple answers, one correct", {quiz("/1/questions/0/multipleAnswers", "true")}, 0, none);
    row("multiple answers, no correct option",
        {quiz("/1/questions/0/multipleAnswers", "true"),
         quiz("/1/questions/0/options/0/isCorrect", "false")},
        0,
        {"quiz.json: [1].questions[0].options: warning: no correct option, so no answer can be "
         "right"});
    // An empty list also has no correct option, but just the one warning that says more is
    // expected.
    row("multiple answers, no options",
        {quiz("/0/questions/0/multipleAnswers", "true"), quiz("/0/questions/0/options", "[]")}, 0,
        {"quiz.json: [0].questions[0].options: warning: no options, so the question cannot be "
         "answered"});
    row("no options", {quiz("/0/questions/0/options", "[]")}, 0,
        {"quiz.json: [0].questions[0].options: warning: no options, so the question cannot be "
         "answered"});
    // One character over the limit, the shortest text that draws the warning. The app then shows
    // one character less than the limit and an ellipsis, which together fill it exactly.
    const QString longText = '"' + QStringLiteral("x").repeated(ShownText::maxLength + 1) + '"';
    const QString longWarning = QStringLiteral("warning: text of %1 characters, too long to show "
                                               "whole: the app shows the first %2, then \u2026")
                                    .arg(ShownText::maxLength + 1)
                                    .arg(ShownText::maxLength - 1);
    row("texts too long to show whole",
        {cat("/0/name", longText), quiz("/0/description", longText),
         quiz("/0/questions/0/options/1/text", longText)},
        0,
        {"category.json: [0].name: " + longWarning, "quiz.json: [0].description: " + longWarning,
         "quiz.json: [0].questions[0].options[1].text: " + longWarning});
    // Lengths count UTF-16 code units, as the app's texts do, not UTF-8 bytes.
    const QString arabic = QString(QChar(0x64A)).repeated(ShownText::maxLength);
    const QString emoji = QStringLiteral("\U0001F600").repeated(ShownText::maxLength / 2 + 1);
    // The Arabic title is exactly at the limit in code units but twice that in UTF-8 bytes, so a
    // count of bytes would warn wrongly. An emoji takes two code units: half the limit plus one of
    // them is two units over, while a count of characters would stay silent.
    row("lengths in UTF-16 code units",
        {quiz("/0/title", '"' + arabic + '"'), quiz("/0/description", '"' + emoji + '"')}, 0,
        {QStringLiteral("quiz.json: [0].description: warning: text of %1 characters, too long to "
                        "show whole: the app shows the first %2, then \u2026")
             .arg(ShownText::maxLength + 2)
             .arg(ShownText::maxLength - 1)});
    // The base files use 2 and 600 without a warning, so 1 here and 601 below are the nearest
    // values outside the range.
    row("duration 1", {quiz("/0/questions/0/duration", "1")}, 0,
        {"quiz.json: [0].questions[0].duration: warning: 1 is under 2 seconds, too short to "
         "answer in"});
    // A negative duration is no violation, as it is a valid integer; it falls under the same lower
    // bound.
    row("duration -30", {quiz("/0/questions/0/duration", "-30")}, 0,
        {"quiz.json: [0].questions[0].duration: warning: -30 is under 2 seconds, too short to "
         "answer in"});
    row("duration 601", {quiz("/1/questions/0/duration", "601")}, 0,
        {"quiz.json: [1].questions[0].duration: warning: 601 is over 600 seconds, longer than any "
         "question needs"});
    // Text that consists of white space alone counts as empty, here a space and a tab.
    row("empty texts",
        {cat("/1/name", "\"\""), quiz("/0/title", "\" \""), quiz("/0/description", "\"\""),
         quiz("/0/questions/0/text", R"("\t")"), quiz("/1/questions/0/options/1/text", "\"\"")},
        0,
        {"category.json: [1].name: warning: empty text",
         "quiz.json: [0].title: warning: empty text",
         "quiz.json: [0].description: warning: empty text",
         "quiz.json: [0].questions[0].text: warning: empty text",
         "quiz.json: [1].questions[0].options[1].text: warning: empty text"});
    // A no-break space, an ideographic space and a line separator count as white space too. The
    // description also holds a full stop, which is enough to make it a text.
    row("texts of spaces beyond ASCII",
        {quiz("/0/title", R"("\u00a0\u3000\u2028")"), quiz("/0/description", R"(" \u00a0.")")}, 0,
        {"quiz.json: [0].title: warning: empty text"});
    // The lines follow the place in the file and not the list of changes: quiz 1 is reported
    // before quiz 2. "assets/images" names a folder, which does not count as a picture.
    row("missing pictures",
        {cat("/0/imagePath", "\"assets/images/none.png\""),
         quiz("/2/imagePath", "\"/images/a.png\""),
         quiz("/1/questions/0/test", "\"assets/images\"")},
        0,
        {"category.json: [0].imagePath: warning: picture \"assets/images/none.png\" names no file "
         "in {assets}",
         "quiz.json: [1].questions[0].test: warning: picture \"assets/images\" names no file in "
         "{assets}",
         "quiz.json: [2].imagePath: warning: picture \"/images/a.png\" names no file in {assets}"});
    // Each place is reported, however often the same picture is named.
    const QString noneMissing =
        QStringLiteral("warning: picture \"assets/images/none.png\" names no file in {assets}");
    // A path that leads out of the folder has a message of its own, apart from the one for a file
    // that is not there.
    const QString bOutside = QStringLiteral(
        "warning: picture path \"../b.png\" leads out of the asset folder; the app refuses it");
    row("the same pictures in several places",
        {cat("/0/imagePath", "\"assets/images/none.png\""),
         quiz("/1/questions/0/test", "\"assets/images/none.png\""),
         quiz("/1/questions/0/options/1/imagePath", "\"assets/images/none.png\""),
         quiz("/0/imagePath", "\"../b.png\""), quiz("/2/imagePath", "\"../b.png\"")},
        0,
        {"category.json: [0].imagePath: " + noneMissing, "quiz.json: [0].imagePath: " + bOutside,
         "quiz.json: [1].questions[0].test: " + noneMissing,
         "quiz.json: [1].questions[0].options[1].imagePath: " + noneMissing,
         "quiz.json: [2].imagePath: " + bOutside});
    // The first path leaves the folder and comes back into it, since the asset folder is itself
    // called content, and is refused all the same. In the second, "assets/.." cancels out and the
    // next ".." leads out. A drive letter is refused too.
    row("pictures out of the asset folder",
        {cat("/1/imagePath", "\"../content/images/b.png\""),
         quiz("/0/imagePath", "\"assets/../../category.json\""),
         quiz("/0/questions/0/test", "\"C:/images/b.png\"")},
        0,
        {"category.json: [1].imagePath: warning: picture path \"../content/images/b.png\" leads "
         "out of the asset folder; the app refuses it",
         "quiz.json: [0].imagePath: warning: picture path \"assets/../../category.json\" leads out "
         "of the asset folder; the app refuses it",
         "quiz.json: [0].questions[0].test: warning: picture path \"C:/images/b.png\" leads out of "
         "the asset folder; the app refuses it"});
    // An empty path is reported here, on a quiz. On an option it means no picture and draws no
    // such warning, as a row further down shows.
    row("empty picture path", {quiz("/1/imagePath", "\"\"")}, 0,
        {"quiz.json: [1].imagePath: warning: empty picture path"});
    // Functions that take C strings would end the path at the NUL and find a.png. The whole text
    // has to count as the name, and the message prints the NUL as an escape.
    row("picture path with NUL", {quiz("/1/imagePath", R"("assets/images/a.png\u0000")")}, 0,
        {"quiz.json: [1].imagePath: warning: picture \"assets/images/a.png\\u0000\" names no "
         "file in {assets}"});

    // The optional keys: null or missing is the default, any other kind is refused.
    row("every optional key set",
        {quiz("/0/passPercent", "75"), quiz("/0/questions/0/multipleAnswers", "false"),
         quiz("/0/questions/0/explanation", "\"The largest by far\""),
         quiz("/0/questions/0/options/0/explanation", "\"Right\""),
         quiz("/0/questions/0/options/0/imagePath", "\"assets/images/a.png\""),
         quiz("/0/questions/0/options/1/imagePath", "\"/images/b.png\"")},
        0, none);
    row("optional keys null",
        {quiz("/0/passPercent", "null"), quiz("/0/questions/0/multipleAnswers", "null"),
         quiz("/0/questions/0/explanation", "null"),
         quiz("/0/questions/0/options/0/explanation", "null"),
         quiz("/0/questions/0/options/0/imagePath", "null")},
        0, none);
    // An empty explanation or option picture is the same as none.
    row("empty explanations and option picture",
        {quiz("/0/questions/0/explanation", "\"\""),
         quiz("/0/questions/0/options/1/explanation", "\" \""),
         quiz("/0/questions/0/options/1/imagePath", "\"\"")},
        0, none);
    // Shown capped, as the other texts are.
    row("explanations too long to show whole",
        {quiz("/0/questions/0/explanation", longText),
         quiz("/0/questions/0/options/1/explanation", longText),
         quiz("/0/questions/0/options/1/imagePath", "\"assets/images/none.png\""),
         quiz("/1/questions/0/options/0/explanation", "\"Short\"")},
        0,
        {"quiz.json: [0].questions[0].options[1].explanation: " + longWarning,
         "quiz.json: [0].questions[0].options[1].imagePath: warning: picture "
         "\"assets/images/none.png\" names no file in {assets}",
         "quiz.json: [0].questions[0].explanation: " + longWarning});
    row("multipleAnswers as text", {quiz("/1/questions/0/multipleAnswers", "\"yes\"")}, 1,
        {"quiz.json: [1].questions[0].multipleAnswers: expected true or false, found the string "
         "\"yes\""});
    row("multipleAnswers 1", {quiz("/0/questions/0/multipleAnswers", "1")}, 1,
        {"quiz.json: [0].questions[0].multipleAnswers: expected true or false, found 1"});
    row("question explanation number", {quiz("/1/questions/0/explanation", "5")}, 1,
        {"quiz.json: [1].questions[0].explanation: expected a string, found 5"});
    row("option explanation false", {quiz("/0/questions/0/options/1/explanation", "false")}, 1,
        {"quiz.json: [0].questions[0].options[1].explanation: expected a string, found false"});
    row("option imagePath an array", {quiz("/1/questions/0/options/2/imagePath", "[]")}, 1,
        {"quiz.json: [1].questions[0].options[2].imagePath: expected a string, found an array"});
    row("passPercent 50.5", {quiz("/2/passPercent", "50.5")}, 1,
        {"quiz.json: [2].passPercent: expected an integer, found 50.5"});
    row("passPercent as text", {quiz("/0/passPercent", "\"50\"")}, 1,
        {"quiz.json: [0].passPercent: expected an integer, found the string \"50\""});
    row("passPercent past 64 bits", {quiz("/1/passPercent", "99999999999999999999")}, 1,
        {"quiz.json: [1].passPercent: expected an integer in the signed 64-bit range, found "
         "99999999999999999999"});
    // The end of the message for a value above 100; the rows put the value in front.
    const QString over100 = QStringLiteral(
        " is over 100 percent; the app takes it as 100, so only an attempt with every answer "
        "right passes");
    // Both ends of the range are valid and draw no warning.
    row("passPercent 0 and 100", {quiz("/0/passPercent", "0"), quiz("/1/passPercent", "100")}, 0,
        none);
    // The nearest values outside the range. They are warnings and not violations, because the app
    // moves them to 0 and 100 and goes on.
    row("passPercent -1 and 101", {quiz("/0/passPercent", "-1"), quiz("/2/passPercent", "101")}, 0,
        {"quiz.json: [0].passPercent: warning: -1 is under 0 percent; the app takes it as 0, so "
         "every attempt passes",
         "quiz.json: [2].passPercent: warning: 101" + over100});
    // After the quiz's questions, where the key is written.
    row("passPercent after the questions' warnings",
        {quiz("/0/passPercent", "1000"), quiz("/0/questions/0/duration", "1")}, 0,
        {"quiz.json: [0].questions[0].duration: warning: 1 is under 2 seconds, too short to "
         "answer in",
         "quiz.json: [0].passPercent: warning: 1000" + over100});

    // Pictures as options: looked up as every other picture, the text their caption.
    row("option pictures missing or out of the folder",
        {quiz("/0/questions/0/options/0/imagePath", "\"assets/images/none.png\""),
         quiz("/1/questions/0/options/2/imagePath", "\"../content/images/b.png\"")},
        0,
        {"quiz.json: [0].questions[0].options[0].imagePath: warning: picture "
         "\"assets/images/none.png\" names no file in {assets}",
         "quiz.json: [1].questions[0].options[2].imagePath: warning: picture path "
         "\"../content/images/b.png\" leads out of the asset folder; the app refuses it"});
    // Used in place of the plain "empty text" when the option names a picture, because the text
    // then serves as the picture's name.
    const QString noCaption = QStringLiteral(
        "warning: empty text of a picture option: a screen reader would say nothing for it (the "
        "text is its caption and its name)");
    // Three empty texts: two beside a picture get the longer message, and the last, without one,
    // gets the plain message. A no-break space is as good as empty in a caption too.
    row("picture options without a caption",
        {quiz("/0/questions/0/options/1/text", "\"\""),
         quiz("/0/questions/0/options/1/imagePath", "\"assets/images/a.png\""),
         quiz("/1/questions/0/options/0/text", R"(" \u00a0")"),
         quiz("/1/questions/0/options/0/imagePath", "\"/images/b.png\""),
         quiz("/1/questions/0/options/1/text", "\"\"")},
        0,
        {"quiz.json: [0].questions[0].options[1].text: " + noCaption,
         "quiz.json: [1].questions[0].options[0].text: " + noCaption,
         "quiz.json: [1].questions[0].options[1].text: warning: empty text"});
    // What matters is that a picture is named, not that it exists, so the option gets both
    // warnings, the one about its text first.
    row("picture option without a caption, its picture missing",
        {quiz("/1/questions/0/options/2/text", R"("\t")"),
         quiz("/1/questions/0/options/2/imagePath", "\"assets/images/none.png\"")},
        0,
        {"quiz.json: [1].questions[0].options[2].text: " + noCaption,
         "quiz.json: [1].questions[0].options[2].imagePath: warning: picture "
         "\"assets/images/none.png\" names no file in {assets}"});
    // An empty text beside an empty picture path, which means no picture.
    row("empty option text, empty picture path",
        {quiz("/0/questions/0/options/0/text", "\"\""),
         quiz("/0/questions/0/options/0/imagePath", "\"\"")},
        0, {"quiz.json: [0].questions[0].options[0].text: warning: empty text"});
    // Each option is looked at on its own: a caption missing from one option is not
    // pinned on the picture of the next.
    row("empty caption, the picture in the next option",
        {quiz("/1/questions/0/options/0/text", "\"\""),
         quiz("/1/questions/0/options/1/imagePath", "\"assets/images/a.png\"")},
        0, {"quiz.json: [1].questions[0].options[0].text: warning: empty text"});
}

// Runs one row: writes both base files with the row's changes into a scratch folder, starts the
// checker there and compares all it did.
void TestCheck::changes()
{
    QFETCH(QList<Change>, changes);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    for (const QString &file : {QStringLiteral("category.json"), QStringLiteral("quiz.json")})
        writeFile(scratch.filePath(file), applyChanges(file, changes));

    // The data files are given by bare name with the scratch folder as the working folder, so the
    // printed lines begin with "category.json" and not with a path that differs from run to run.
    const Run run = runCheck(options + QStringList{QStringLiteral("--assets"), assets,
                                                   QStringLiteral("category.json"),
                                                   QStringLiteral("quiz.json")},
                             scratch.path());
    // The asset folder's path depends on the machine, so the rows hold a placeholder that is
    // replaced here. Lines without it stay as they are.
    lines.replaceInStrings(QStringLiteral("{assets}"), assets);
    // Compared before the exit status: a failed comparison ends the test, and a line that differs
    // tells more than a number.
    QCOMPARE(run.out, lines);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, exitCode);
}

// Each row replaces one file by a text that does not read as a JSON array, and names the single
// line expected for it. Lines and columns count from 1.
void TestCheck::wholeTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("line");

    const QString c = QStringLiteral("category.json");
    const QString q = QStringLiteral("quiz.json");
    // The comma after "x" is missing. On the second line the next quote is the 14th character, and
    // that is where the parser stops.
    QTest::newRow("not JSON") << c
                              << QByteArray("[{\"id\": 1,\n \"name\": \"x\" \"imagePath\": \"\"}]")
                              << "category.json: not valid JSON: syntax error at line 2, column 14";
    // The comma promises another element, so the error is at the closing bracket and not at the
    // comma.
    QTest::newRow("trailing comma")
        << q << QByteArray("[\n{},\n]")
        << "quiz.json: not valid JSON: syntax error at line 3, column 1";
    QTest::newRow("comment") << q << QByteArray("// quizzes\n[]")
                             << "quiz.json: not valid JSON: syntax error at line 1, column 1";
    QTest::newRow("empty file") << q << QByteArray()
                                << "quiz.json: not valid JSON: incomplete JSON at line 1, column 1";
    // The text is nine characters long, so column 10 is the place just past its end.
    QTest::newRow("unfinished")
        << q << QByteArray("[{\"id\": 1")
        << "quiz.json: not valid JSON: incomplete JSON at line 1, column 10";
    QTest::newRow("after the array")
        << c << QByteArray("[]\n[]")
        << "category.json: not valid JSON: extra data at line 2, column 1";
    // A mark counts as a mark at the very start of the file only. After a line break it is a
    // syntax error, and the message adds a hint, as editors seldom show the mark.
    QTest::newRow("byte-order mark after the start")
        << c << readFixture(fixtures + "/category.json").prepend("\n\xEF\xBB\xBF")
        << "category.json: not valid JSON: syntax error at line 2, column 1 (the text holds a "
           "byte-order mark after its start; save it as UTF-8 without one)";
    // The first mark is skipped and takes up no column, so the second one stands at column 1.
    QTest::newRow("byte-order mark twice")
        << c << readFixture(fixtures + "/category.json").prepend("\xEF\xBB\xBF\xEF\xBB\xBF")
        << "category.json: not valid JSON: syntax error at line 1, column 1 (the text holds a "
           "byte-order mark after its start; save it as UTF-8 without one)";
    // 0xE9 on its own is not valid UTF-8. It is the 24th byte of the line, right after "caf".
    QTest::newRow("invalid UTF-8")
        << c << QByteArray("[{\"id\": 1, \"name\": \"caf\xE9\", \"imagePath\": \"\"}]")
        << "category.json: not valid JSON: syntax error at line 1, column 24 (the text is not "
           "valid UTF-8)";
    QTest::newRow("binary junk") << q << readFixture(assets + "/images/b.png")
                                 << "quiz.json: not valid JSON: syntax error at line 1, column 1 "
                                    "(the text is not valid UTF-8)";
    // The explicit length keeps the two NUL bytes, at which a C string would end. They count as
    // data after the array and not as white space.
    QTest::newRow("NUL bytes") << q << QByteArray("[]\0\0", 4)
                               << "quiz.json: not valid JSON: extra data at line 1, column 3";
    QTest::newRow("an object, not an array")
        << c << QByteArray(R"({"id": 1, "name": "x", "imagePath": ""})")
        << "category.json: expected an array, found an object";
    // 128 levels are accepted, so the 129th bracket is the one refused. Parsing stops there, and
    // the rest of the million is of no account.
    QTest::newRow("a million arrays deep")
        << q << QByteArray(1000000, '[').append(QByteArray(1000000, ']'))
        << "quiz.json: not valid JSON: too deep at line 1, column 129";
    // A level takes five characters here, so the 129th brace is at 128 * 5 + 1 = 641. In the row
    // after this one, six characters open two levels and the 127th inner bracket, at column 6 +
    // 127 = 133, is the 129th.
    QTest::newRow("a million objects deep")
        << c << QByteArray("{\"a\":").repeated(1000000)
        << "category.json: not valid JSON: too deep at line 1, column 641";
    // The array, a category and 127 arrays under a key that no reader asks for.
    QTest::newRow("129 levels deep in an unknown key")
        << c << "[{\"x\":" + QByteArray(127, '[') + QByteArray(127, ']') + "}]"
        << "category.json: not valid JSON: too deep at line 1, column 133";
}

// A whole file replaced; the other one is the clean base.
void TestCheck::wholeTexts()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, line);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Writes the row's text under the one name and the unchanged base file under the other.
    for (const QString &name : {QStringLiteral("category.json"), QStringLiteral("quiz.json")})
        writeFile(scratch.filePath(name), name == file ? text : readFixture(fixtures + '/' + name));

    const Run run = runCheck({QStringLiteral("--assets"), assets, QStringLiteral("category.json"),
                              QStringLiteral("quiz.json")},
                             scratch.path());
    // Exactly one line: the clean file must add nothing, even when the categories could not be
    // read and the quizzes have nothing to be matched with.
    QCOMPARE(run.out, QStringList{line});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 1);
}

// Editors on some systems begin a UTF-8 file with a mark; the app reads such files.
void TestCheck::byteOrderMarkAtTheStart()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Both files get the mark, so the two readers are tested in one run, and neither may print a
    // line about it.
    for (const QString &name : {QStringLiteral("category.json"), QStringLiteral("quiz.json")})
        writeFile(scratch.filePath(name),
                  readFixture(fixtures + '/' + name).prepend("\xEF\xBB\xBF"));
    const Run run = runCheck({QStringLiteral("--assets"), assets, QStringLiteral("category.json"),
                              QStringLiteral("quiz.json")},
                             scratch.path());
    QCOMPARE(run.out, QStringList());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

// A data file of the folder that is a link to a file outside it: the app refuses it, so
// the checker says so as an error, however well the file reads.
void TestCheck::dataFileLinkedFromOutside()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Lays the files out as in a quiz folder, with the data under assets/data and the folder
    // itself given as --assets.
    QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("folder/assets/data"))));
    writeFile(scratch.filePath(QStringLiteral("folder/assets/data/category.json")),
              readFixture(fixtures + QStringLiteral("/category.json")));
    // A copy of the clean quiz file, so the refusal can come from the link alone and not from the
    // content.
    writeFile(scratch.filePath(QStringLiteral("outside.json")),
              readFixture(fixtures + QStringLiteral("/quiz.json")));
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("outside.json")),
                        scratch.filePath(QStringLiteral("folder/assets/data/quiz.json"))));
    const Run run = runCheck({QStringLiteral("--assets"), QStringLiteral("folder"),
                              QStringLiteral("folder/assets/data/category.json"),
                              QStringLiteral("folder/assets/data/quiz.json")},
                             scratch.path());
    // Looks for the line instead of comparing the whole output, because this folder holds none of
    // the pictures that the files name and other lines may appear.
    QVERIFY2(run.out.contains(QStringLiteral("folder/assets/data/quiz.json: reached through a "
                                             "link that leads out of folder; the app refuses it")),
             qPrintable(run.out.join(u'\n')));
    // category.json is a plain file inside the folder and must not be refused along with the link.
    QVERIFY2(!run.out.join(u'\n').contains(QStringLiteral("category.json: reached")),
             qPrintable(run.out.join(u'\n')));
    QCOMPARE(run.exitCode, 1);
}

// The app shows its own picture where a quiz folder lacks one of the same path: only a
// picture found in neither is missing.
void TestCheck::appPicturesStandInForMissingOnes()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("folder/assets/data"))));
    // The scratch folder has no pictures at all, so no line about su.jpg means that it was found
    // among the app's own.
    writeFile(scratch.filePath(QStringLiteral("folder/assets/data/category.json")),
              R"([{"id": 1, "name": "Science", "imagePath": "assets/images/su.jpg"}])");
    writeFile(scratch.filePath(QStringLiteral("folder/assets/data/quiz.json")),
              R"([{"id": 1, "title": "t", "description": "d", "shuffleQuestions": false,
                   "imagePath": "assets/images/nowhere.png", "categoryId": 1}])");
    const Run run = runCheck({QStringLiteral("--assets"), QStringLiteral("folder"),
                              QStringLiteral("folder/assets/data/category.json"),
                              QStringLiteral("folder/assets/data/quiz.json")},
                             scratch.path());
    // The one line is about the picture found in neither place, and it names the given folder
    // only.
    QCOMPARE(run.out, QStringList{"folder/assets/data/quiz.json: [0].imagePath: warning: picture "
                                  "\"assets/images/nowhere.png\" names no file in folder"});
    QCOMPARE(run.exitCode, 0);
}

// A picture that is there but that the app's image reader gives nothing of: cut short,
// not a picture at all, or larger decoded than the reader's allocation limit.
void TestCheck::picturesTheAppCannotShow()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/assets/data")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/assets/images")));
    // A picture built into this test program. If it were absent, readFixture() would return
    // nothing; the size check catches that before the tests on the cut file lose their meaning.
    const QByteArray whole = readFixture(QStringLiteral(":/assets/images/back.png"));
    QVERIFY(whole.size() > 1000);
    writeFile(folder + QStringLiteral("/assets/images/whole.png"), whole);
    // The first half still begins as a PNG file does, so it is the decoding that must fail and not
    // the recognition of the format.
    writeFile(folder + QStringLiteral("/assets/images/cut.png"), whole.left(whole.size() / 2));
    writeFile(folder + QStringLiteral("/assets/images/text.png"), "not a picture");
    // A picture 20000 pixels square by its header: 1.6 GB decoded, 57 bytes as a file.
    writeFile(folder + QStringLiteral("/assets/images/huge.png"), pngHeader(20000, 20000));
    QByteArray categories = "[";
    const QStringList names{"whole", "cut", "text", "huge"};
    // Makes one category per picture with ids from 1 up and a comma before each but the first. The
    // sound picture is at index 0, so the broken ones are at 1 to 3, as in the lines expected
    // below.
    for (qsizetype i = 0; i < names.size(); ++i)
        categories +=
            QStringLiteral(R"(%1{"id": %2, "name": "n", "imagePath": "assets/images/%3.png"})")
                .arg(i ? "," : "")
                .arg(i + 1)
                .arg(names.at(i))
                .toUtf8();
    writeFile(folder + QStringLiteral("/assets/data/category.json"), categories + "]");
    // Options' pictures are decoded as the others are: the picture of the second option
    // is the category's, looked up once.
    writeFile(folder + QStringLiteral("/assets/data/quiz.json"),
              R"([{"id": 1, "title": "t", "description": "d", "shuffleQuestions": false,
                   "imagePath": "assets/images/whole.png", "categoryId": 1,
                   "questions": [{"text": "q", "test": "assets/images/whole.png", "duration": 20,
                                  "shuffleOptions": false, "multipleAnswers": true,
                                  "options": [{"text": "a", "isCorrect": true,
                                               "imagePath": "assets/images/whole.png"},
                                              {"text": "b", "isCorrect": true,
                                               "imagePath": "assets/images/cut.png"}]}]}])");
    const Run run = runCheck({QStringLiteral("--assets"), QStringLiteral("folder"),
                              QStringLiteral("folder/assets/data/category.json"),
                              QStringLiteral("folder/assets/data/quiz.json")},
                             scratch.path());
    // The part of a line that this test knows in full, with the category's index and the picture's
    // name to fill in.
    const QString prefix = QStringLiteral("folder/assets/data/category.json: [%1].imagePath: "
                                          "warning: picture \"assets/images/%2.png\" ");
    // Three lines for the categories and one for the quiz option. The sound picture is named by a
    // category, the quiz, its question and an option and must draw none.
    QCOMPARE(run.out.size(), 4);
    // The decoder's wording is not fixed here, so it is taken from the first line, and the option
    // naming the same picture must give the same reason. Should the line be too short, mid()
    // returns an empty text and the comparisons that follow fail.
    const QString cutReason = run.out.at(0).mid(prefix.arg(1).arg("cut").size());
    QCOMPARE(run.out.at(3), QStringLiteral("folder/assets/data/quiz.json: "
                                           "[0].questions[0].options[1].imagePath: warning: "
                                           "picture \"assets/images/cut.png\" ") +
                                cutReason);
    QVERIFY2(run.out.at(0).startsWith(prefix.arg(1).arg("cut") + "cannot be decoded: "),
             qPrintable(run.out.at(0)));
    QVERIFY2(run.out.at(1).startsWith(prefix.arg(2).arg("text") + "cannot be decoded: "),
             qPrintable(run.out.at(1)));
    // Here the whole line is known. The limit is read from this process, so the test holds as long
    // as the checker uses the same one.
    QCOMPARE(run.out.at(2), prefix.arg(3).arg("huge") +
                                QStringLiteral("is 20000 x 20000 pixels, more than the image "
                                               "reader takes (%1 MiB decoded); the app shows "
                                               "nothing in its place")
                                    .arg(QImageReader::allocationLimit()));
    QCOMPARE(run.exitCode, 0);
}

// A key given twice reads with its last value, as in the app, and draws a warning
// that names the key and where it stands; keys that no reader asks for included.
void TestCheck::duplicateKeys()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The files are edited as text, since a parsed object cannot hold a key twice and
    // applyChanges() would lose one of the values.
    QByteArray categories = readFixture(fixtures + "/category.json");
    QVERIFY(categories.startsWith("["));
    // Puts a new category in front of the others by replacing the opening bracket. Its first id is
    // a string and would be a violation if it were the one read; the later 9 is valid. The key "x"
    // holds an object with a repeated key of its own, where no reader looks.
    categories.replace(0, 1,
                       "[{\"id\":\"x\",\"name\":\"Twice\",\"imagePath\":\"/images/b.png\",\"id\":9,"
                       "\"x\":{\"a\":1,\"a\":[]}},");
    QByteArray quizzes = readFixture(fixtures + "/quiz.json");
    QVERIFY(quizzes.contains(R"("duration")"));
    // Replacing zero characters inserts: a duration of the wrong kind goes in just before the real
    // one. The check above makes sure there is such a place, as indexOf() would give -1 otherwise.
    quizzes.replace(quizzes.indexOf(R"("duration")"), 0, R"("duration":"thirty",)");
    writeFile(scratch.filePath("category.json"), categories);
    writeFile(scratch.filePath("quiz.json"), quizzes);

    const Run run = runCheck({QStringLiteral("--assets"), assets, QStringLiteral("category.json"),
                              QStringLiteral("quiz.json")},
                             scratch.path());
    // Three warnings and no violation, so the last value was the one read each time. A nested key
    // is named by its full path, [0].x.a.
    QCOMPARE(run.out,
             QStringList({"category.json: [0].id: warning: key \"id\" appears more than once in "
                          "this object; the app reads only its last value",
                          "category.json: [0].x.a: warning: key \"a\" appears more than once in "
                          "this object; the app reads only its last value",
                          "quiz.json: [0].questions[0].duration: warning: key \"duration\" appears "
                          "more than once in this object; the app reads only its last value"}));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

// "in ." would read as the end of a sentence.
void TestCheck::currentFolder()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // One list is used for both files; as it names category.json alone, quiz.json comes out with
    // its content unchanged.
    const QList<Change> missing = {cat("/0/imagePath", "\"assets/images/none.png\"")};
    for (const QString &file : {QStringLiteral("category.json"), QStringLiteral("quiz.json")})
        writeFile(scratch.filePath(file), applyChanges(file, missing));
    // Both spellings mean the same folder and must give the same wording.
    for (const QString &given : {QStringLiteral("."), QStringLiteral("./")}) {
        // The other way round from the tests above: the checker runs inside the asset folder and
        // the data files have full paths, which therefore begin the printed line.
        const Run run = runCheck({QStringLiteral("--assets"), given,
                                  scratch.filePath("category.json"), scratch.filePath("quiz.json")},
                                 assets);
        QCOMPARE(run.out,
                 QStringList{scratch.filePath("category.json") +
                             ": [0].imagePath: warning: picture \"assets/images/none.png\" "
                             "names no file in the current folder"});
        QCOMPARE(run.exitCode, 0);
    }
}

// The command line alone: help and version exit with 0 and print to standard output, and wrong
// arguments exit with 2 and print one message to standard error.
void TestCheck::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // a part of what it prints
    QTest::addColumn<QString>("err");

    // Full paths, so that these files are valid arguments whatever the working folder is.
    const QString c = fixtures + "/category.json";
    const QString q = fixtures + "/quiz.json";
    const QString see = QStringLiteral("; see brainhop-check --help");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Exit status:" << QString();
    QTest::newRow("--help states the nesting limit")
        << QStringList{"--help"} << 0 << "nest at most 128 levels deep" << QString();
    // The option wins over the files beside it, and the help text is printed instead of a check.
    QTest::newRow("-h with files") << QStringList{"-h", c, q} << 0 << "--werror" << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "brainhop-check 1." << QString();
    QTest::newRow("no files") << QStringList() << 2 << QString()
                              << "brainhop-check: expected two files, CATEGORY_FILE and QUIZ_FILE, "
                                 "found 0" +
                                     see;
    QTest::newRow("one file") << QStringList{c} << 2 << QString()
                              << "brainhop-check: expected two files, CATEGORY_FILE and QUIZ_FILE, "
                                 "found 1" +
                                     see;
    QTest::newRow("three files") << QStringList{c, q, q} << 2 << QString()
                                 << "brainhop-check: expected two files, CATEGORY_FILE and "
                                    "QUIZ_FILE, found 3" +
                                        see;
    // The message names the option without its dashes.
    QTest::newRow("unknown option") << QStringList{"--strict", c, q} << 2 << QString()
                                    << "brainhop-check: Unknown option 'strict'" + see;
    QTest::newRow("--assets without a folder")
        << QStringList{c, q, "--assets"} << 2 << QString()
        << "brainhop-check: Missing value after '--assets'" + see;
    // The path exists but is a file, which is not enough for --assets. The message repeats it as
    // given.
    QTest::newRow("--assets not a folder")
        << QStringList{"--assets", c, c, q} << 2 << QString()
        << "brainhop-check: --assets " + c + ": not a folder" + see;
}

void TestCheck::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runCheck(arguments, fixtures);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, err);
    // An empty expectation means that nothing may be printed, not that anything will do; every
    // text contains the empty string, so contains() could not tell.
    if (out.isEmpty())
        QVERIFY(run.out.isEmpty());
    else
        QVERIFY2(run.out.join('\n').contains(out), qPrintable(run.out.join('\n')));
}

// Files that cannot be checked at all exit 2; the other file is still checked.
void TestCheck::unreadableFiles_data()
{
    // The rows vary the quiz file only. The names refer to what unreadableFiles() puts into the
    // scratch folder, apart from the missing file and the device.
    QTest::addColumn<QString>("quizFile");
    QTest::addColumn<QString>("err");

    QTest::newRow("missing") << "missing.json"
                             << "missing.json: cannot be read: No such file or directory";
    QTest::newRow("a folder") << "content"
                              << "content: cannot be read: it is a folder";
    // Sparse: 200 MB that take no room on disk. Refused by its size, unread.
    QTest::newRow("200 MB") << "huge.json"
                            << "huge.json: larger than 64 MiB, the most this "
                               "checker reads";
    // A device or a named pipe (no writer: opening it would wait for one) is refused before
    // anything is read, as the app refuses it.
    QTest::newRow("a device") << "/dev/zero"
                              << "/dev/zero: not a regular file";
    QTest::newRow("a named pipe") << "pipe.json"
                                  << "pipe.json: not a regular file";
}

void TestCheck::unreadableFiles()
{
    QFETCH(QString, quizFile);
    QFETCH(QString, err);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The folder, the large file and the pipe are made for each row, though a row uses one of them
    // at most.
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("content")));
    QByteArray categories = readFixture(fixtures + "/category.json");
    // Plants a violation in the categories. Its line in the output proves that this file was
    // checked even though the quiz file could not be.
    categories.replace("\"id\": 2", "\"id\": 2.0");
    writeFile(scratch.filePath(QStringLiteral("category.json")), categories);
    QFile huge(scratch.filePath(QStringLiteral("huge.json")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Growing a file by resize() writes no content, so the size is there at once.
    QVERIFY(huge.resize(qint64(200) * 1024 * 1024));
    huge.close();
    QVERIFY(::mkfifo(QFile::encodeName(scratch.filePath(QStringLiteral("pipe.json"))).constData(),
                     0600) == 0);

    const Run run = runCheck({QStringLiteral("category.json"), quizFile}, scratch.path());
    QCOMPARE(run.err, err);
    QCOMPARE(run.out,
             QStringList{QStringLiteral("category.json: [1].id: expected an integer, found 2.0")});
    // The violation alone would give 1. A file that could not be checked outranks it, so the
    // status is 2.
    QCOMPARE(run.exitCode, 2);
}

// Checks the app's own content twice, once with its pictures looked up in the source folder and
// once without --assets, where the built-in ones are used.
void TestCheck::shippedContentIsClean_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("pictures in the source tree")
        << QStringList{QStringLiteral("--werror"), QStringLiteral("--assets"),
                       QStringLiteral(BRAINHOP_SOURCE_DIR)};
    QTest::newRow("pictures built into the program") << QStringList{QStringLiteral("--werror")};
}

// Run from the source folder, since the data files are given relative to it. With --werror a mere
// warning about the shipped content fails the test as well.
void TestCheck::shippedContentIsClean()
{
    QFETCH(QStringList, options);
    const Run run = runCheck(options + QStringList{QStringLiteral("assets/data/category.json"),
                                                   QStringLiteral("assets/data/quiz.json")},
                             QStringLiteral(BRAINHOP_SOURCE_DIR));
    QCOMPARE(run.out, QStringList());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

// A plain QCoreApplication will do, as the tests start another program and compare text, so no
// display is needed to run them.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
