// brainhop-import over small banks: what each kind of question becomes, what is
// skipped and why, and that every folder written passes brainhop-check and
// comes out byte for byte the same on a second import.

#include "data/category.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "importer/bank.h"
#include "importer/moodle_xml_reader.h"
#include "importer/quiz_folder_writer.h"
#include "support/files.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/serialize.hpp>

#include <limits>
#include <sys/stat.h>

namespace {

// Most of the tests here drive the importer as a child process through run(), inside a temporary
// folder of their own, and judge it by exit code, stderr lines and the files it leaves. A written
// folder is read back by content() into plain text lines through describe(), or by tree() into
// bytes for comparing two imports. Three tests call the importer's classes directly, where a byte
// limit, a spread over many questions or exact JSON bytes matter. Inputs are found below the
// folder that the build passes in as BRAINHOP_FIXTURES.
const QString fixtures = QStringLiteral(BRAINHOP_FIXTURES);

// What one child process left behind. A default Run has exit code -1 and no output, which stands
// for a program that did not start, crashed or ran too long; the tests expect 0, 1 or 2, so such a
// run fails at the first comparison of the exit code.
struct Run {
    int exitCode = -1;
    QString out;
    QStringList err; // lines
};

// Starts the program, blocks until it ends and collects both output streams whole. Relative names
// among the arguments are resolved by the child against `directory`, not against the folder the
// test was started in.
Run run(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess process;
    // Tests pass names such as "first", "out" and "pipe.gift"; with the temporary folder as
    // working directory these land in it and go away with it.
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    // waitForFinished() is false both when the program could not be started and when 60 seconds
    // pass. In the second case the destructor of QProcess kills the child, so an import that hangs
    // ends as exit code -1 instead of holding up the whole test run.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Splitting at the newline leaves an empty piece after the last one: "a\nb\n" gives "a", "b"
    // and "". Empty pieces are dropped so that the list can be compared with the expected warnings
    // one for one.
    QStringList err;
    // Only the program's own lines; Qt may add its own about the environment.
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split('\n'))
        if (!line.isEmpty() && !line.startsWith(QLatin1String("QStandardPaths:")))
            err.append(line);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), err};
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a missing file
// shows up as a difference in the caller's comparison and not as an error here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder` by its relative path, with its content.
QMap<QString, QByteArray> tree(const QString &folder)
{
    // A QMap is sorted by its keys, so two trees compare equal whatever order the directories were
    // walked in.
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a leftover whose name begins with a dot counts as a
    // difference. Only files are listed: an empty folder does not show in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The key is relative to the folder, which lets the trees of "first" and "second" be equal
        // although their full paths differ.
        files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

// The app's own picture, which an imported question, quiz or category without one shows.
const QString noPicture = QStringLiteral("/images/back2.png");

// A question as one line: "text [right* <picture> #explanation, wrong] 30s picture
// (all that apply) ## explanation"; the app's own picture is not named.
QString describe(const Question &question)
{
    // Each option becomes one piece, in stored order, so the comparison also covers where the
    // right option stands.
    QStringList options;
    for (const Option &option : question.options) {
        // The star is added right after the text: a right option whose text is "**this**" reads
        // "**this***" in the expected lines.
        QString text = option.text + (option.isCorrect ? QStringLiteral("*") : QString());
        // Picture and explanation are added only where present, so a plain wrong option is its
        // bare text and an unexpected picture or explanation breaks the comparison.
        if (!option.imagePath.isEmpty())
            text += QStringLiteral(" <%1>").arg(option.imagePath);
        if (!option.explanation.isEmpty())
            text += QStringLiteral(" #") + option.explanation;
        options.append(text);
    }
    // Text and options go in with one arg() call, which replaces both markers in a single pass.
    // The duration goes in afterwards and takes the lowest-numbered marker left, which is %3 as
    // long as the texts themselves hold no lower one such as %1.
    QString line = QStringLiteral("%1 [%2] %3s")
                       .arg(question.text, options.join(QStringLiteral(", ")))
                       .arg(question.duration);
    // A picture is named when it differs from the default one. An empty path differs too and would
    // add a trailing space, so a question left without the default picture is noticed.
    if (question.picture != noPicture)
        line += QLatin1Char(' ') + question.picture;
    // This flag is shown apart from the stars, because a question can have its flag and its number
    // of right options disagree; both have to come out as expected.
    if (question.multipleAnswers)
        line += QStringLiteral(" (all that apply)");
    if (!question.explanation.isEmpty())
        line += QStringLiteral(" ## ") + question.explanation;
    return line;
}

// The folder as the app reads it: "category / quiz: description" lines, each
// followed by its questions.
QStringList content(const QString &folder)
{
    // Categories and quizzes are stored in two files and joined only by id, so both are decoded
    // before any line can be built.
    const QList<Category> categories =
        JsonUtil::decode<Category>(readAll(folder + "/assets/data/category.json"));
    const QList<Quiz> quizzes = JsonUtil::decode<Quiz>(readAll(folder + "/assets/data/quiz.json"));
    QStringList lines;
    for (const Quiz &quiz : quizzes) {
        // Stays empty when no category has the quiz's id. The line then starts with " / ", which
        // matches no expected line, so a broken reference fails the test.
        QString category;
        for (const Category &c : categories)
            if (c.id == quiz.categoryId)
                category = c.name;
        // The heading takes all three strings in one arg() call, so a marker inside a title or a
        // description is not replaced by mistake.
        lines.append(QStringLiteral("%1 / %2: %3").arg(category, quiz.title, quiz.description));
        for (const Question &question : quiz.questions)
            lines.append(QStringLiteral("  ") + describe(question));
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without the ending. The slots share no members, so they can run
// alone or in another order.
class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void failures_data();
    void failures();
    void shuffledOptionsSpreadTheRightOne();
    void untrustedPictureNames();
    void pictureOverTheBound();
    void dataFilesAsBoostWritesThem();
    void killedImportsLeaveNothingBehind();
};

// Each row names fixture files, extra command line options, the lines content() must give and the
// warnings in printed order. The values after newRow() have to follow the order of the columns
// added here, and formats() fetches them by these names.
void ImportTest::formats_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("warnings"); // "FIXTURE:LINE: ..."

    // The options as the files give them; the shuffled order has rows of its own.
    const QStringList kept{"--keep-option-order"};

    // Shared by two rows, since splitting into quizzes and another duration change nothing about
    // what is skipped. The numbers are lines of the fixture, so inserting a line into kinds.gift
    // shifts those after it.
    const QStringList giftWarnings{
        "kinds.gift:22: skipped: essay is not multiple choice or true/false",
        "kinds.gift:24: skipped: numerical is not multiple choice or true/false",
        "kinds.gift:26: skipped: matching is not multiple choice or true/false",
        "kinds.gift:28: skipped: short answer is not multiple choice or true/false",
        "kinds.gift:34: skipped: description is not multiple choice or true/false",
        "kinds.gift:36: skipped: unclosed brace",
        "kinds.gift:49: skipped: cloze is not multiple choice or true/false",
    };
    // Also used where kinds.aiken is imported together with a CSV file: the warnings of one file
    // do not depend on its neighbours.
    const QStringList aikenWarnings{
        "kinds.aiken:7: skipped: fewer than two options",
        "kinds.aiken:11: skipped: no ANSWER: line",
        "kinds.aiken:20: skipped: ANSWER: D names no option",
    };

    // The category lines split one file into two quizzes, nine questions under Space and two under
    // History/Politics. The seven skipped questions cost only themselves; the import as a whole
    // still succeeds.
    QTest::newRow("gift: kinds, escapes, formats, categories")
        << QStringList{"kinds.gift"} << kept
        << QStringList{
               "Space / Space: From kinds.gift, category Science/Space",
               "  Which planet is the largest? [Jupiter*, Mars #Too small, Venus] 30s",
               "  The Sun is a star. [True*, False #Yes] 30s",
               "  Water boils at 100 °C at sea level & 1 atm. [True*, False] 30s",
               "  Escapes: a {brace}, a ~tilde, an =equals and a #hash. [right = wrong*, a ~ b] 30s",
               "  Bold question [yes*, no] 30s",
               "  Line one\nline two [wrong, right*] 30s",
               "  The _____ goes round the Earth. [Moon*, Sun] 30s",
               "  Pick two. [one*, two*, three] 30s (all that apply)",
               "  Half right. [half*, wrong] 30s",
               "History/Politics / History/Politics: From kinds.gift, category History/Politics",
               ("  In which year did the Berlin wall fall? [1989*, 1991, 1961] 30s ## It fell in "
                "November."),
               "  The wall stood in Berlin\nfor 28 years. [yes*, no] 30s",
           }
        << giftWarnings;
    // Nine kept questions at three per quiz make three quizzes, titled "(1 of 3)" to "(3 of 3)".
    // The two history questions fit into one quiz, whose title then carries no number. Naming the
    // format gives the same questions as letting the importer find it out.
    QTest::newRow("gift: split into quizzes, own duration")
        << QStringList{"kinds.gift"}
        << kept + QStringList{"--questions-per-quiz", "3", "--duration", "45", "--format", "gift"}
        << QStringList{
               "Space / Space (1 of 3): From kinds.gift, category Science/Space",
               "  Which planet is the largest? [Jupiter*, Mars #Too small, Venus] 45s",
               "  The Sun is a star. [True*, False #Yes] 45s",
               "  Water boils at 100 °C at sea level & 1 atm. [True*, False] 45s",
               "Space / Space (2 of 3): From kinds.gift, category Science/Space",
               "  Escapes: a {brace}, a ~tilde, an =equals and a #hash. [right = wrong*, a ~ b] 45s",
               "  Bold question [yes*, no] 45s",
               "  Line one\nline two [wrong, right*] 45s",
               "Space / Space (3 of 3): From kinds.gift, category Science/Space",
               "  The _____ goes round the Earth. [Moon*, Sun] 45s",
               "  Pick two. [one*, two*, three] 45s (all that apply)",
               "  Half right. [half*, wrong] 45s",
               "History/Politics / History/Politics: From kinds.gift, category History/Politics",
               ("  In which year did the Berlin wall fall? [1989*, 1991, 1961] 45s ## It fell in "
                "November."),
               "  The wall stood in Berlin\nfor 28 years. [yes*, no] 45s",
           }
        << giftWarnings;
    // The file names no category, so its base name serves as both category and quiz title, and the
    // description says only which file the questions came from.
    QTest::newRow("aiken: malformed questions among good ones")
        << QStringList{"kinds.aiken"} << kept
        << QStringList{
               "kinds / kinds: From kinds.aiken",
               "  What is the capital of France? [Paris*, London, Berlin] 30s",
               "  Which is a prime number? [4, 7*] 30s",
           }
        << aikenWarnings;
    // Only the last part of the category path becomes the name: "Default for Class/Animals" gives
    // "Animals", while the description keeps the whole path. Dropping a second picture costs a
    // warning, not the question.
    QTest::newRow("moodle xml: kinds, html, entities, pictures")
        << QStringList{"animals.xml"} << kept
        << QStringList{
               "Animals / Animals: From animals.xml, category Default for Class/Animals",
               ("  Which animal says meow? [Cat* #Yes, Dog & wolf, Cow] 30s "
                "assets/images/cat_face.png ## Cats meow."),
               "  Whales are fish. [True, False*] 30s",
               "  Pick all mammals [Bat*, Whale*] 30s (all that apply)",
               "  Partly right [Right*, Half] 30s",
               ("Old pictures / Old pictures: From animals.xml, category Default for Class/Old "
                "pictures"),
               "  An old <picture> question [One*, Two] 30s assets/images/evil_name.png",
           }
        << QStringList{
               ("animals.xml:7: picture \"second.png\" dropped: a question shows only the first "
                "picture of its text"),
               "animals.xml:37: skipped: essay is not multiple choice or true/false",
               "animals.xml:38: skipped: short answer is not multiple choice or true/false",
               "animals.xml:39: skipped: matching is not multiple choice or true/false",
               "animals.xml:40: skipped: numerical is not multiple choice or true/false",
               "animals.xml:41: skipped: cloze is not multiple choice or true/false",
               "animals.xml:42: skipped: description is not multiple choice or true/false",
           };
    QTest::newRow("csv: semicolons, BOM, CRLF, quoting, quizzes, pictures")
        << QStringList{"semicolon.csv"} << kept
        << QStringList{
               "Geography / Capitals: From semicolon.csv, category Geography",
               ("  Which city is the capital of Italy; not Milan? [Rome*, Milan] 20s "
                "assets/images/dot.png"),
               "  Quotes \"inside\" and a\nline break [yes, no, maybe*] 30s",
               "Geography / Rivers: From semicolon.csv, category Geography",
               "  Second quiz [x, y*] 30s",
           }
        << QStringList{
               "semicolon.csv:5: skipped: no correct option given",
               "semicolon.csv:6: skipped: fewer than two options",
               "semicolon.csv:7: time limit \"abc\" is not a whole number of seconds; the default is used",
               "semicolon.csv:7: picture \"../outside.png\" dropped: no such file beside the CSV file",
           };
    // A byte-order mark is dropped wherever it stands (here one for each of two
    // joined files, and one inside a field), so the folder reads back as written;
    // a file in a legacy code page is imported and said to be one.
    QTest::newRow("csv: byte-order marks, bytes that are not UTF-8")
        << QStringList{"not-utf8.csv"} << kept
        << QStringList{
               "not-utf8 / not-utf8: From not-utf8.csv",
               "  Joined files [yes*, no] 30s",
               "  Caf\uFFFD or tea? [coffee*, tea] 30s",
               "  Cr\uFFFDme, br\uFFFDl\uFFFDe? [yes, no*] 30s",
           }
        << QStringList{
               "not-utf8.csv:3:4: bytes that are not UTF-8 show as \"\uFFFD\" (on this line and 1 "
               "more): save the file as UTF-8",
           };
    // Quizzes come in the order the files are given. The two files have different base names and
    // no categories, so each gets a category and a quiz of its own.
    QTest::newRow("csv: commas; two files merge by category")
        << QStringList{"comma.csv", "kinds.aiken"} << kept
        << QStringList{
               "comma / comma: From comma.csv",
               "  Plain comma file [a, with comma*, b] 30s",
               "kinds / kinds: From kinds.aiken",
               "  What is the capital of France? [Paris*, London, Berlin] 30s",
               "  Which is a prime number? [4, 7*] 30s",
           }
        << aikenWarnings;

    // Faults seen on real banks, each on a small file of its own.
    QTest::newRow("moodle xml: no <single> is single choice")
        << QStringList{"single-missing.xml"} << kept
        << QStringList{
               "single-missing / single-missing: From single-missing.xml",
               "  No single element: one answer counts [Right*, Wrong] 30s",
               "  Single written as 0 [Half*, Other half*, None] 30s (all that apply)",
           }
        << QStringList{};
    // The "<" in "2 < 3", in "8 << 1" and in "x<y" has to survive the removal of tags. Were it
    // taken for the start of a tag, the text after it would be lost.
    QTest::newRow("moodle xml: a < that opens no tag is text")
        << QStringList{"brackets.xml"} << kept
        << QStringList{
               "brackets / brackets: From brackets.xml",
               "  Is 2 < 3 and 5 > 4? [True*, False] 30s",
               "  What is 8 << 1 in C? [16*, x<y, a\nb c] 30s",
           }
        << QStringList{};
    // The same questions as in the Moodle XML row above, so that both readers are held to one rule
    // for a "<" in text.
    QTest::newRow("gift: a < that opens no tag is text")
        << QStringList{"brackets.gift"} << kept
        << QStringList{
               "brackets / brackets: From brackets.gift",
               "  Is 2 < 3 and 5 > 4? [True*, False] 30s",
               "  What is 8 << 1 in C? [16*, x<y, 4] 30s",
           }
        << QStringList{};
    // The closing brace has to end a question here, as no blank line does; otherwise the three
    // would run together into one.
    QTest::newRow("gift: questions with no blank line between them")
        << QStringList{"no-blank-lines.gift"} << kept
        << QStringList{
               "no-blank-lines / no-blank-lines: From no-blank-lines.gift",
               "  Sky? [Blue*, Red] 30s",
               "  The Earth is round. [True*, False] 30s",
               "  Which is a colour? [Green*, Stone] 30s",
           }
        << QStringList{};
    // An empty answer is left out without a warning as long as the question still has enough
    // options, so the expected list of warnings is empty.
    QTest::newRow("gift: empty answers are none")
        << QStringList{"empty-answer.gift"} << kept
        << QStringList{
               "empty-answer / empty-answer: From empty-answer.gift",
               "  Which is right? [right*, wrong, also wrong] 30s",
               "  Empty answers all round [yes*, no] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: pictures as options and as the question")
        << QStringList{"pictures.gift"} << kept
        << QStringList{
               "pictures / pictures: From pictures.gift",
               ("  Which one is the dot? [A black dot* <assets/images/dot.png>, Picture 1 "
                "<assets/images/dot_copy.png>, Picture 2 <assets/images/picture.png>] 30s"),
               "  Flag of Nowhere [Nowhere*, Somewhere] 30s assets/images/dot.png",
               "  A dot seen from afar [A dot*, A line] 30s assets/images/dot.png",
               "  On the web [Picture on the web, Right*] 30s",
           }
        << QStringList{
               ("pictures.gift:11: picture \"https://example.org/a.png\" dropped: pictures on "
                "the web are not fetched; save it beside the GIFT file and name it there"),
               ("pictures.gift:13: picture \"https://example.org/b.png\" dropped: pictures on "
                "the web are not fetched; save it beside the GIFT file and name it there"),
               "pictures.gift:13: skipped: option 1 is only a picture that cannot be kept",
           };
    // Captions are counted as in the GIFT row: the second option is "Picture 1" because the first
    // has words of its own. The question's picture is kept apart from those of its options.
    QTest::newRow("moodle xml: pictures as options and as the question")
        << QStringList{"pictures.xml"} << kept
        << QStringList{
               "pictures / pictures: From pictures.xml",
               ("  Shapes [Round & small* <assets/images/round.png>, Picture 1 "
                "<assets/images/square.png>, Neither] 30s assets/images/shape.png"),
           }
        << QStringList{
               "pictures.xml:3: picture \"extra.png\" dropped: an option shows only its first "
               "picture",
           };
    // A category line that is followed at once by another leaves no empty category or quiz behind:
    // only Physics and Biology are written.
    QTest::newRow("gift: category lines in a row, the last holds")
        << QStringList{"categories.gift"} << kept
        << QStringList{
               "Physics / Physics: From categories.gift, category Physics",
               "  What pulls things down? [Gravity*, Magnetism] 30s",
               "Biology / Biology: From categories.gift, category Biology",
               "  What is the unit of life? [The cell*, The atom] 30s",
           }
        << QStringList{};
    // In "**this***" the first two pairs of stars belong to the option's text and the last star is
    // the mark that describe() adds. "<blue>" has to stay as text and not vanish as a tag.
    QTest::newRow("gift: format markers on answers")
        << QStringList{"answer-formats.gift"} << kept
        << QStringList{
               "answer-formats / answer-formats: From answer-formats.gift",
               "  What colour is the sky? [<blue>, light blue*, green, pink] 30s",
               "  Which is bold? [**this***, that] 30s",
           }
        << QStringList{};
    // With no space needed after the option's letter, "U.S. history cover?" looks much like an
    // option. It has to stay the second line of its question, or that question would gain a false
    // option.
    QTest::newRow("aiken: options without a space")
        << QStringList{"no-space.aiken"} << kept
        << QStringList{
               "no-space / no-space: From no-space.aiken",
               "  Which is correct? [Incorrect, Correct*, Also incorrect] 30s",
               "  What does\nU.S. history cover? [Its states*, Its rivers] 30s",
           }
        << QStringList{"no-space.aiken:13: skipped: ANSWER: names no option"};
    // The options keep the file's own words and order. Which one is right has to come from the
    // file's marking, since the words are not "true" and "false".
    QTest::newRow("moodle xml: true/false in other words")
        << QStringList{"truefalse-words.xml"} << kept
        << QStringList{
               "truefalse-words / truefalse-words: From truefalse-words.xml",
               "  Las ballenas son peces. [Verdadero, Falso*] 30s",
               "  Le soleil est une étoile. [Vrai*, Faux] 30s",
           }
        << QStringList{};
    // A blank line does not end a question while its brace is open, yet a brace that is not closed
    // must not swallow the rest of the file: one question is skipped and four are kept, in two
    // categories.
    QTest::newRow("gift: a blank line inside braces, a category glued to a question")
        << QStringList{"blank-in-braces.gift"} << kept
        << QStringList{
               "blank-in-braces / blank-in-braces: From blank-in-braces.gift",
               "  Which gas do plants take in? [Carbon dioxide*, Oxygen] 30s",
               "  Which planet is red? [Mars*, Venus] 30s",
               "Second / Second: From blank-in-braces.gift, category Second",
               "  Which planet has rings? [Saturn*, Mercury] 30s",
               "  Next question [c*, d] 30s",
           }
        << QStringList{"blank-in-braces.gift:11: skipped: unclosed brace"};
    // UTF-16 with its byte-order mark, as editors and spreadsheets save "Unicode text".
    QTest::newRow("utf-16: gift, tab-separated csv, big-endian aiken")
        << QStringList{"utf16.gift", "utf16-tabs.csv", "utf16be.aiken"} << kept
        << QStringList{
               "Météo / Météo: From utf16.gift, category Météo",
               "  Quel temps fait-il ? [Beau*, Pluie] 30s",
               "utf16-tabs / utf16-tabs: From utf16-tabs.csv",
               "  Which is a vowel? [b, é*] 30s",
               "utf16be / utf16be: From utf16be.aiken",
               "  Какой город столица России? [Москва*, Киев] 30s",
           }
        << QStringList{};
    // A lone half of a surrogate pair has no UTF-8 form: it is written as U+FFFD, and read
    // back as such.
    QTest::newRow("utf-16: a lone surrogate")
        << QStringList{"lone-surrogate.gift"} << kept
        << QStringList{
               "lone-surrogate / lone-surrogate: From lone-surrogate.gift",
               "  Which symbol is broken here: X\uFFFD? [this one*, another] 30s",
           }
        << QStringList{"lone-surrogate.gift:1: the UTF-16 text is cut or broken; what does not "
                       "read shows as \"\uFFFD\""};

    // What real banks hold beyond one right answer: several to choose,
    // feedback, partial credit read as all or nothing.
    QTest::newRow("gift: multiple response, feedback, partial credit")
        << QStringList{"multiple.gift"} << kept
        << QStringList{
               "Planets / Planets: From multiple.gift, category Astronomy/Planets",
               ("  Which planets are gas giants? [Jupiter* #Yes, mostly hydrogen., Saturn* #Yes., "
                "Mars #No, it is rocky.] 30s (all that apply) ## Jupiter and Saturn are the gas "
                "giants; Uranus and Neptune are ice giants."),
               "  Which is closest to the Sun? [Mercury*, Venus #Second., Earth] 30s",
               ("  The Moon is a planet. [True #It goes round the Earth, so it is a moon., False* "
                "#Right, it is a moon.] 30s"),
           }
        << QStringList{
               "multiple.gift:14: skipped: several answers are each fully right (any one counts)",
           };
    // Runs without --keep-option-order. The best-scored option counts as fully right even when it
    // earns only part of the marks, as the question about the best answer shows.
    QTest::newRow("moodle xml: multiple response, feedback, partial credit")
        << QStringList{"multiple.xml"} << QStringList{}
        << QStringList{
               "multiple / multiple: From multiple.xml",
               ("  Which are mammals? [Bat* #A flying mammal & more., Whale*, Shark #A fish.] 30s "
                "(all that apply) ## Mammals feed their young milk."),
               "  Best answer counts [Partly*, Not] 30s",
               "  Sharks are fish. [True* #They are., False #They are fish.] 30s",
           }
        << QStringList{};
    // Authors write the right answer first; where the bank lets its options be
    // shuffled they are written shuffled, the same way on every import (each
    // bank is imported twice and the bytes compared).
    QTest::newRow("gift: options shuffled, true/false kept")
        << QStringList{"order.gift"} << QStringList{}
        << QStringList{
               "order / order: From order.gift",
               "  Which is red? [Mars*, Saturn, Jupiter, Venus] 30s",
               "  Which is a star? [The Moon, Venus, The Sun*, Mars] 30s",
               "  Which is largest? [Earth, Mars, Jupiter*, Mercury] 30s",
               "  Which has rings? [Venus, Mercury, Saturn*, Mars] 30s",
               "  The Sun is a star. [True*, False] 30s",
           }
        << QStringList{};
    // The same bank as in the row above, now in the author's order with the right option first.
    // "The Sun", for example, stands first here and third there. The true/false question reads the
    // same in both.
    QTest::newRow("gift: --keep-option-order")
        << QStringList{"order.gift"} << kept
        << QStringList{
               "order / order: From order.gift",
               "  Which is red? [Mars*, Venus, Jupiter, Saturn] 30s",
               "  Which is a star? [The Sun*, The Moon, Mars, Venus] 30s",
               "  Which is largest? [Jupiter*, Mercury, Mars, Earth] 30s",
               "  Which has rings? [Saturn*, Mercury, Mars, Venus] 30s",
               "  The Sun is a star. [True*, False] 30s",
           }
        << QStringList{};
    // The setting is read for each question: in the first one "Three" and "Four" change places,
    // the second stays as written. A shuffle may well leave the right option first, as it does
    // here.
    QTest::newRow("moodle xml: options shuffled as <shuffleanswers> says")
        << QStringList{"order.xml"} << QStringList{}
        << QStringList{
               "order / order: From order.xml",
               "  Shuffled by the file [One*, Two, Four, Three] 30s",
               "  In the file's order [One*, Two, Three, Four] 30s",
           }
        << QStringList{};
    // Spreadsheets as people lay them out.
    QTest::newRow("csv: lettered options, a letter key, several keys")
        << QStringList{"letters.csv"} << kept
        << QStringList{
               "Colours / Colours: From letters.csv, category Colours",
               "  Which is blue? [Grass, Sky*, Sun, Blood] 30s ## Light scatters.",
               "  Which are warm colours? [Red*, Blue, Orange*, Green] 30s (all that apply)",
               "letters / letters: From letters.csv",
               "  Which is a gas? [Ice, Steam, Water*] 30s",
               "  Which are even? [2*, 3, 4*, 5] 30s (all that apply) ## Two and four halve evenly.",
           }
        << QStringList{};
    // The explanation comes from general feedback and the first question has two right options, so
    // it has to be marked as one where all that apply are chosen.
    QTest::newRow("csv: general feedback, letters run together")
        << QStringList{"general-feedback.csv"} << kept
        << QStringList{
               "general-feedback / general-feedback: From general-feedback.csv",
               "  Which are even? [2*, 3, 4*, 5] 30s (all that apply) ## Two and four halve evenly.",
               "  Which is odd? [2, 3*, 4] 30s ## Three.",
           }
        << QStringList{};
    // One cell holds all the options and is split. The first question has a time of its own, 15
    // seconds, and the second falls back to 30; a cell that yields fewer than two options skips
    // its row.
    QTest::newRow("csv: options in one cell, feedback, seconds")
        << QStringList{"cells.csv"} << kept
        << QStringList{
               "cells / cells: From cells.csv",
               "  Pick the even one [1, 2*, 3] 15s ## Two is even.",
               "  Pick the vowels [b, a*, e*, d] 30s (all that apply)",
           }
        << QStringList{"cells.csv:4: skipped: fewer than two options"};
    // The column names say which option is right, so no key column is needed. The right option
    // stands first because the order is kept.
    QTest::newRow("csv: right_answer and wrong_one...")
        << QStringList{"right-wrong.csv"} << kept
        << QStringList{
               "right-wrong / right-wrong: From right-wrong.csv",
               "  Capital of Spain? [Madrid*, Lisbon, Rome, Paris] 30s",
           }
        << QStringList{};
    // An empty cell for the right option skips the row, whereas an empty wrong answer can simply
    // be left out: without a right option there is no question to keep.
    QTest::newRow("csv: Correct and Incorrect 1...")
        << QStringList{"correct-incorrect.csv"} << kept
        << QStringList{
               "correct-incorrect / correct-incorrect: From correct-incorrect.csv",
               "  Capital of Peru? [Lima*, Quito, Bogota] 25s",
           }
        << QStringList{"correct-incorrect.csv:3: skipped: the right option's cell is empty"};
    // The quiz is named by the file's contents and the category falls back to the base name, hence
    // "types / Food". A type that is not known skips its row instead of being read as some other
    // kind.
    QTest::newRow("csv: a type column")
        << QStringList{"types.csv"} << kept
        << QStringList{
               "types / Food: From types.csv",
               "  Which is a fruit? [Carrot, Apple*, Leek] 30s assets/images/dot.png",
               "  Tomatoes are fruit. [True*, False] 30s",
               "  Which are green? [Leek*, Apple, Lime*] 30s (all that apply)",
               "  Carrots are blue. [True, False*] 30s",
           }
        << QStringList{
               "types.csv:5: skipped: type \"essay\" is not one the app plays (mc, tf, multiple)",
           };
    // Option numbers are places: past the most read, a column is no option.
    QTest::newRow("csv: option numbers out of bounds")
        << QStringList{"option-numbers.csv"} << kept
        << QStringList{
               "option-numbers / option-numbers: From option-numbers.csv",
               "  Q [d*, c] 30s",
           }
        << QStringList{
               ("option-numbers.csv:1: column \"Option 2222222222221\" ignored: not a column this "
                "importer reads"),
               ("option-numbers.csv:1: column \"Option 222222222\" ignored: not a column this "
                "importer reads"),
               ("option-numbers.csv:1: column \"Wrong 99999\" ignored: not a column this importer "
                "reads"),
           };
    // A column that is not understood costs one warning at the header line and nothing more; the
    // rows below it are read in full.
    QTest::newRow("csv: options in columns named by their numbers")
        << QStringList{"numbered.csv"} << kept
        << QStringList{
               "numbered / numbered: From numbered.csv",
               "  Which is a mammal? [Shark, Dolphin*, Trout, Eel] 30s",
           }
        << QStringList{
               "numbered.csv:1: column \"Hint\" ignored: not a column this importer reads",
           };
    // Cells that hold HTML are read as HTML; --columns names what the table does
    // not know, and the table reads the rest.
    QTest::newRow("csv: HTML in cells, --columns beside the table")
        << QStringList{"html-columns.csv"}
        << kept + QStringList{"--columns", "question=HTML of the Question,explanation=HTML of the "
                                           "Explanation to the Answer"}
        << QStringList{
               "html-columns / Sums: From html-columns.csv",
               "  What is 2 + 2? [3, 4*, 5, 6] 30s ## Two and two.",
               "  Is 3 < 2? [yes, no*] 30s",
           }
        << QStringList{};
    // This mapping is the one that the importer itself proposes when the same file is given
    // without --columns; failures_data() checks that message. The bar separates the columns that
    // hold options.
    QTest::newRow("csv: --columns maps any layout")
        << QStringList{"unknown.csv"}
        << kept + QStringList{"--columns", "question=Q,options=Opt1|Opt2,correct=Solution"}
        << QStringList{
               "unknown / unknown: From unknown.csv",
               "  Which is odd? [2, 3*] 30s",
           }
        << QStringList{};
}

// Imports each row's files twice into different folders. The first result is compared with the
// expected lines and run through brainhop-check, and the second has to match the first byte for
// byte.
void ImportTest::formats()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, warnings);

    // The folder is removed when this goes out of scope, also when a failed comparison returns
    // from the test early.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QStringList paths;
    for (const QString &file : files)
        paths.append(fixtures + '/' + file);
    // Both imports go through this one call, so they differ in nothing but the output name and any
    // difference in bytes comes from the importer.
    const auto import = [&](const QString &out) {
        return run(QStringLiteral(BRAINHOP_IMPORT), options + QStringList{"-o", out} + paths,
                   work.path());
    };
    const Run first = import(QStringLiteral("first"));
    // Skipped questions and dropped pictures are warnings: the exit code is still 0 as long as
    // something was kept.
    QCOMPARE(first.exitCode, 0);
    // The importer prints a path as it was given, and the fixtures are passed by their full path.
    // The rows leave that part out, so it is put back here.
    QStringList expectedWarnings;
    for (const QString &warning : warnings)
        expectedWarnings.append(fixtures + '/' + warning);
    // The whole list is compared, so a warning too many, one too few or two in another order all
    // fail.
    QCOMPARE(first.err, expectedWarnings);
    const QString folder = work.filePath(QStringLiteral("first"));
    QCOMPARE(content(folder), expected);

    // Not even a warning: no picture is missing, no text blank.
    const Run check = run(QStringLiteral(BRAINHOP_CHECK),
                          {"--werror", "--assets", folder, folder + "/assets/data/category.json",
                           folder + "/assets/data/quiz.json"},
                          work.path());
    // The output is compared before the exit code, so that a failure shows what the checker
    // complained about and not just a number.
    QCOMPARE(check.out, QString());
    QCOMPARE(check.exitCode, 0);

    // The same input gives the same bytes, and nothing is left beside the folder.
    QCOMPARE(import(QStringLiteral("second")).exitCode, 0);
    // The folders have different names, so this also fails if the output name finds its way into a
    // written file.
    QCOMPARE(tree(work.filePath(QStringLiteral("second"))), tree(folder));
    // Hidden entries are listed because the importer's staging folders begin with a dot.
    // entryList() sorts by name, which puts "first" before "second".
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"first", "second"}));
}

// Each row gives the arguments, the exit code and the last line on stderr. Code 1 stands for input
// that cannot be used or yields nothing, code 2 for a command line that is refused. Only the last
// line is compared, since reasons for single questions may stand above it.
void ImportTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Used by two rows, alone and behind a good file. The numbers after its name in the message
    // are line and column.
    const QString broken = fixtures + "/broken.xml";
    QTest::newRow("xml not well formed")
        << QStringList{broken} << 1 << broken + ":4:43: Opening and ending tag mismatch.";
    // The name is relative to the temporary folder, where no such file is made.
    QTest::newRow("a missing file")
        << QStringList{"none.gift"} << 1 << "none.gift: cannot be read: No such file or directory";
    // kinds.aiken imports well by itself, as formats_data() shows. One file that cannot be read
    // stops the whole import, and failures() checks that nothing of the good one was written.
    QTest::newRow("a good file and a bad one")
        << QStringList{fixtures + "/kinds.aiken", broken} << 1
        << broken + ":4:43: Opening and ending tag mismatch.";
    // With the format forced, the first line of an Aiken file is taken as a header with one
    // column. One column cannot fill the three roles that are needed, so the message ends without
    // a proposed mapping, unlike that of the next row.
    QTest::newRow("csv without its columns")
        << QStringList{"--format", "csv", fixtures + "/kinds.aiken"} << 1
        << fixtures +
               "/kinds.aiken:1: the header row names its columns in no way this importer knows: "
               "no column holds the question (\"Question\"), no columns hold the options "
               "(\"Option 1\", \"Option 2\"...), no column gives the right answer "
               "(\"Correct\") (found \"What is the capital of France?\")";
    // Refused with the columns it has and the line that would map them.
    QTest::newRow("csv without an answer key")
        << QStringList{fixtures + "/unknown.csv"} << 1
        << fixtures +
               "/unknown.csv:1: the header row names its columns in no way this importer knows: "
               "no column holds the question (\"Question\"), no columns hold the options "
               "(\"Option 1\", \"Option 2\"...), no column gives the right answer "
               "(\"Correct\") (found \"Q\", \"Opt1\", \"Opt2\", \"Solution\"); map them with "
               "--columns \"question=Q,options=Opt1|Opt2,correct=Solution\"";
    // The columns it did read keep their roles in that line; the key is the one named so.
    QTest::newRow("csv whose key column is named otherwise")
        << QStringList{fixtures + "/keyed-by-ids.csv"} << 1
        << fixtures +
               "/keyed-by-ids.csv:1: the header row names its columns in no way this importer "
               "knows: no column gives the right answer (\"Correct\") (found \"id\", "
               "\"topic_key\", \"question\", \"option_1\", \"option_2\", \"option_3\", "
               "\"correct_option_ids\", \"source\"); map them with --columns \"question=question,"
               "options=option_1|option_2|option_3,correct=correct_option_ids\"";
    // "answers" is no role, though "options" is. The file x.csv does not exist either, but the
    // exit code is 2 and the message is about the option, so the command line has to be checked
    // before any file is opened.
    QTest::newRow("--columns of no role")
        << QStringList{"--columns", "question=Q,answers=A|B", "x.csv"} << 2
        << "brainhop-import: --columns: \"answers=A|B\": expected ROLE=COLUMN, ROLE one of "
           "question, options, correct, explanation, category, quiz, duration, picture, type; "
           "see brainhop-import --help";
    // The shared middle of the messages for files that are no question bank. It follows the file
    // name, or the line and column where one byte is to blame, and the reason comes after it.
    const QString notABank =
        QStringLiteral(": not a GIFT, Aiken, Moodle XML or CSV question bank: ");
    // Naming a format does not switch off the look at the content: the picture is refused for what
    // it is.
    QTest::newRow("a picture, even named as GIFT")
        << QStringList{"--format", "gift", fixtures + "/dot.png"} << 1
        << fixtures + "/dot.png" + notABank + "a PNG picture";
    // The content decides here too, not the ending of the name.
    QTest::newRow("a PDF named .txt") << QStringList{fixtures + "/scan.txt"} << 1
                                      << fixtures + "/scan.txt" + notABank + "a PDF document";
    QTest::newRow("bytes that text never holds")
        << QStringList{fixtures + "/data.aiken"} << 1
        << fixtures + "/data.aiken:2:7" + notABank + "byte 0x00 is not text";
    // A text in which no question is found is refused as no bank, while one whose questions are
    // all skipped, in the next row, gets another message.
    QTest::newRow("a text without questions")
        << QStringList{fixtures + "/empty.gift"} << 1
        << fixtures + "/empty.gift" + notABank + "no question in it";
    // The reason for each skipped question is printed before this line, which is why failures()
    // looks at the last line only.
    QTest::newRow("a bank whose every question is skipped")
        << QStringList{fixtures + "/all-skipped.gift"} << 1
        << "brainhop-import: no question was kept (each reason is above); nothing was written";
    // Two things may be wrong with such a file, so the message gives both: no question was found,
    // and the encoding is not UTF-8 from the named position on.
    QTest::newRow("latin-1 text without questions")
        << QStringList{fixtures + "/latin1-notes.gift"} << 1
        << fixtures + "/latin1-notes.gift:2:4" + notABank +
               "no question in it, and this byte is not UTF-8";
    // failures() makes the pipe in the temporary folder before each row. It has to be refused by
    // its kind, without being opened for reading.
    QTest::newRow("a named pipe") << QStringList{"pipe.gift"} << 1
                                  << "pipe.gift: cannot be read: not a regular file";
    // failures() still puts "-o out" in front, so only the input file is missing.
    QTest::newRow("no file") << QStringList{} << 2
                             << "brainhop-import: no FILE given; see brainhop-import --help";
    // The file "x" does not exist, but the unknown format is reported first and with exit code 2.
    QTest::newRow("unknown format")
        << QStringList{"--format", "docx", "x"} << 2
        << "brainhop-import: --format docx: expected gift, aiken, moodle-xml or csv; see "
           "brainhop-import --help";
    // 0 is a whole number but below the least value, so this row tests the bound and not just the
    // parsing.
    QTest::newRow("duration not a number")
        << QStringList{"--duration", "0", "x"} << 2
        << "brainhop-import: --duration 0: expected a whole number of seconds, 1 or more; see "
           "brainhop-import --help";
    // This -o comes after the "-o out" that failures() adds, and the later one counts, as the
    // message shows by naming "full".
    QTest::newRow("output folder not empty")
        << QStringList{"-o", "full", fixtures + "/kinds.aiken"} << 2
        << "brainhop-import: full already exists and is not an empty folder; give another with "
           "--output; see brainhop-import --help";
}

// Nothing is written when the import fails.
void ImportTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir work;
    // Makes "full" a folder that is not empty, for the row that names it as output. It is there in
    // the other rows too, so the listing at the end is the same for every row.
    support::writeFile(work.filePath(QStringLiteral("full/keep.txt")), "mine");
    // Read, it would wait for a writer forever.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(work.filePath(QStringLiteral("pipe.gift"))).constData(), 0600),
        0);
    // "-o out" goes before the row's arguments, so that a row can override it with an output of
    // its own.
    const Run result =
        run(QStringLiteral(BRAINHOP_IMPORT), QStringList{"-o", "out"} + arguments, work.path());
    QCOMPARE(result.exitCode, exitCode);
    // value() gives an empty string when the index is out of range, so a run without any error
    // line fails the comparison instead of stopping the test program.
    QCOMPARE(result.err.value(result.err.size() - 1), message);
    // QDir::System is needed for the pipe to be listed at all. Neither "out" nor a staging folder
    // may be there, because a failed import has to clean up after itself.
    QCOMPARE(QDir(work.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             (QStringList{"full", "pipe.gift"}));
    // The refused output folder must be untouched, down to the content of its file.
    QCOMPARE(readAll(work.filePath(QStringLiteral("full/keep.txt"))), QByteArray("mine"));
}

// Authors write the right answer first; shuffled, it stands in each place
// about as often, and in the same place on every import.
void ImportTest::shuffledOptionsSpreadTheRightOne()
{
    Bank bank(QStringLiteral("bank.gift"));
    // A reference into the bank, so the questions appended below end up in it. It is taken once,
    // and no other category is added while it is in use.
    BankCategory &category = bank.category(QString());
    // With 400 questions of four options each, an even spread puts the right one about 100 times
    // in each place.
    for (int n = 0; n < 400; ++n) {
        BankQuestion question;
        // Line, text and answers differ from question to question, so the shuffle gets 400
        // different inputs and not the same one over and over.
        question.line = n + 1;
        question.text = QStringLiteral("Question %1?").arg(n);
        for (int i = 0; i < 4; ++i)
            question.options.append(
                BankOption::of(QStringLiteral("Answer %1.%2").arg(n).arg(i), i == 0));
        // The bank's own permission to shuffle. With the flag set on every question, the order
        // depends only on the keepOptionOrder option set below.
        question.shuffleOptions = true;
        category.questions.append(question);
    }
    // Assembles the same bank anew on each call and counts how often the right option stands in
    // each of the four places. Each question has one right option, so the counts add up to 400.
    const auto places = [&bank](bool keepOrder) {
        ImportOptions options;
        options.keepOptionOrder = keepOrder;
        QList<int> counts(4, 0);
        const QuizFolder folder = QuizFolder::assemble({bank}, options);
        // Reads the first quiz only, which relies on the default options putting all 400 questions
        // into one quiz.
        for (const Question &question : folder.quizzes.at(0).questions)
            for (qsizetype i = 0; i < question.options.size(); ++i)
                counts[i] += question.options.at(i).isCorrect ? 1 : 0;
        return counts;
    };
    // The band is 100 give or take 40. By chance a count would stray by about 9 (the root of 400 ×
    // 1/4 × 3/4), so the band is wide, yet a right answer stuck in one place gives 400 and fails.
    const QList<int> shuffled = places(false);
    for (const int count : shuffled)
        QVERIFY2(count >= 60 && count <= 140, qPrintable(QString::number(count)));
    // A second assembly of the same bank has to give the same counts; a shuffle seeded anew each
    // time would hardly do so.
    QCOMPARE(places(false), shuffled);
    // With the order kept, the right option stays first in all 400 questions, although each of
    // them allows shuffling.
    QCOMPARE(places(true), (QList<int>{400, 0, 0, 0}));
}

// Names from a bank lead nowhere but into assets/images; a CSV names only files
// inside its own folder.
void ImportTest::untrustedPictureNames()
{
    // Only the part after the last separator is used, so no folder from the bank gets into the
    // written name.
    QCOMPARE(safePictureName("../../etc/passwd"), QStringLiteral("passwd"));
    // A backslash separates folders too, whatever system the import runs on. The space becomes an
    // underscore, and the ending keeps its capitals.
    QCOMPARE(safePictureName("C:\\Users\\x\\..\\cat face.PNG"), QStringLiteral("cat_face.PNG"));
    // Nothing is left once the dots are gone, and a file has to have some name.
    QCOMPARE(safePictureName("..."), QStringLiteral("picture"));
    // The leading dot goes, so that the written picture is not a hidden file.
    QCOMPARE(safePictureName(".hidden.png"), QStringLiteral("hidden.png"));
    // The name is 204 characters long and is cut to 80. The cut is taken out of the stem, which
    // leaves 76 letters and ".jpg", since the ending tells what kind of picture it is.
    QCOMPARE(safePictureName(QString(200, 'x') + ".jpg").size(), 80);
    QVERIFY(safePictureName(QString(200, 'x') + ".jpg").endsWith(".jpg"));

    QTemporaryDir work;
    // The target of three attempts: it lies beside the CSV file's folder "bank", not in it.
    support::writeFile(work.filePath("secret.png"), "outside");
    support::writeFile(work.filePath("bank/inside.png"), "inside");
    // By its name the link lies inside the folder, and only its target is outside. A check of the
    // written path alone would let it through, so links have to be resolved first.
    QVERIFY(QFile::link(work.filePath("secret.png"), work.filePath("bank/link.png")));
    // One row for each way out of the folder (a relative path, a link, an absolute path) and a
    // last row with a picture that is allowed, so that refusing every picture would not pass.
    support::writeFile(work.filePath("bank/bank.csv"),
                       "Question,Option 1,Option 2,Correct,Picture\n"
                       "Up,a,b,1,../secret.png\n"
                       "Link,a,b,1,link.png\n"
                       "Absolute,a,b,1," +
                           work.filePath("secret.png").toUtf8() +
                           "\n"
                           "Inside,a,b,1,inside.png\n");
    const Run result =
        run(QStringLiteral(BRAINHOP_IMPORT), {"-o", "out", "bank/bank.csv"}, work.path());
    // A refused picture costs its question only the picture; the import goes on and succeeds.
    QCOMPARE(result.exitCode, 0);
    const QString outside = QStringLiteral("dropped: it lies outside the CSV file's folder");
    QCOMPARE(result.err,
             (QStringList{
                 "bank/bank.csv:2: picture \"../secret.png\" " + outside,
                 "bank/bank.csv:3: picture \"link.png\" " + outside,
                 "bank/bank.csv:4: picture \"" + work.filePath("secret.png") + "\" " + outside,
             }));
    // The allowed picture is copied with its content unchanged.
    QCOMPARE(tree(work.filePath("out")).value("assets/images/inside.png"), QByteArray("inside"));
    // Exactly one picture in the whole output, so none of the refused ones was copied under
    // another name.
    QCOMPARE(tree(work.filePath("out")).keys().filter("images/").size(), 1);
}

// Reads one small bank with two limits, one byte apart, to pin down where the bound lies and that
// it counts decoded bytes.
void ImportTest::pictureOverTheBound()
{
    // 30 bytes become 40 characters of base64. The picture is accepted at a limit of 30 below, so
    // the limit has to be held against the decoded size.
    const QByteArray picture = QByteArray(30, 'p').toBase64();
    const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext format=\"html\">"
                           "<text><![CDATA[<img src=\"@@PLUGINFILE@@/a.png\">Big?]]></text>"
                           "<file name=\"a.png\" encoding=\"base64\">" +
                           picture +
                           "</file></questiontext><single>true</single>"
                           "<answer fraction=\"100\"><text>Yes</text></answer>"
                           "<answer fraction=\"0\"><text>No</text></answer></question></quiz>";
    // One byte less than the picture needs.
    const Bank refused = readMoodleXml(xml, "bank.xml", 29);
    // The limit is given in whole MiB, so 29 bytes read as 0 in the message. The warning has to be
    // the only one.
    QCOMPARE(refused.warnings,
             QStringList{"bank.xml:1: picture \"a.png\" dropped: larger than 0 MiB"});
    // The question is still there, merely without its picture.
    QVERIFY(!refused.categories.at(0).questions.at(0).picture);
    // A picture exactly as large as the limit is accepted: the bound is inclusive.
    const Bank kept = readMoodleXml(xml, "bank.xml", 30);
    QCOMPARE(kept.warnings, QStringList{});
    // The stored data are the 30 decoded bytes, not their base64 form.
    QCOMPARE(kept.categories.at(0).questions.at(0).picture->data, QByteArray(30, 'p'));
}

// The data files are written without building a document per record; their
// bytes must stay those of boost::json for each record's toJson().
void ImportTest::dataFilesAsBoostWritesThem()
{
    // Collects what a JSON writer treats differently: characters with short escapes, control
    // characters that need a numeric one, 0x7F, letters of two and four bytes in UTF-8. The lone
    // surrogate is appended as a QChar, because decoding UTF-8 cannot produce one.
    const QString awkward =
        QString::fromUtf8("\"quoted\" back\\slash/ \b\f\n\r\t \x01\x1f\x7f é 😀 ") + QChar(0xD800) +
        QStringLiteral(" lone");
    QuizFolder folder;
    // The second category has a negative id and empty strings, the first a text full of escapes.
    folder.categories = {{7, awkward, QStringLiteral("assets/images/a.png")}, {-3, {}, {}}};
    Quiz quiz;
    // With the least value as category id below, this covers both ends of the 64-bit range. Such
    // numbers do not survive a detour through a double, which is exact only up to 2^53.
    quiz.id = std::numeric_limits<qint64>::max();
    quiz.title = awkward;
    quiz.description = QStringLiteral("2 questions");
    quiz.shuffleQuestions = true;
    quiz.categoryId = std::numeric_limits<qint64>::min();
    Question question;
    question.text = awkward;
    question.picture = QStringLiteral("assets/images/a.png");
    question.duration = 45;
    question.shuffleOptions = true;
    // One right and one wrong option, so both values of the flag are written.
    question.options = {Option::of(awkward, true), Option::of(QStringLiteral("plain"), false)};
    // The optional keys, each where its record's toJson() puts it.
    Question richer = question;
    // Only the bytes matter here, so it does no harm that a single option is right in a question
    // with several answers.
    richer.multipleAnswers = true;
    richer.explanation = awkward;
    // The first option gets only an explanation and the second only a picture, so each optional
    // key is also written without the other.
    richer.options[0].explanation = awkward;
    richer.options[1].imagePath = QStringLiteral("assets/images/b.png");
    // The question made of defaults stands between two full ones, which shows that nothing carries
    // over from one record to the next.
    quiz.questions = {question, Question{}, richer};
    Quiz passing = quiz;
    // The only difference from `quiz`, so the file holds quizzes both with a pass mark set and
    // without.
    passing.passPercent = 70;
    // The quiz made of defaults has no questions and covers the empty list inside a record.
    folder.quizzes = {quiz, Quiz{}, passing};

    // Builds the expected file from each record's own toJson(). It is generic, so categories and
    // quizzes are held to the same layout.
    const auto boostLines = [](const auto &records) {
        // The text is one character long only before the first record, which therefore gets a bare
        // newline and the later ones a comma before it. Two records give "[\n{...},\n{...}\n]\n".
        std::string text = "[";
        for (const auto &record : records)
            text += (text.size() == 1 ? "\n" : ",\n") + boost::json::serialize(record.toJson());
        return QByteArray::fromStdString(text + "\n]\n");
    };
    QCOMPARE(folder.categoryJson(), boostLines(folder.categories));
    QCOMPARE(folder.quizJson(), boostLines(folder.quizzes));
    // With no records the brackets still stand on lines of their own, the same layout as the
    // helper above would give.
    QCOMPARE(QuizFolder{}.quizJson(), QByteArray("[\n]\n"));
}

// An import killed while it wrote left its staging folder beside the target: the next
// import into the same folder removes it, and leaves alone one still being written and the
// previous folder a killed replacement was keeping.
void ImportTest::killedImportsLeaveNothingBehind()
{
    // Declared before the lock below, so it is destroyed after it: the lock is released first and
    // then the folder is removed.
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QDir dir(parent.path());
    // Makes a folder as a half-finished import leaves it, with a data file in place. QVERIFY
    // returns from the lambda alone when it fails; the test is then marked as failed but goes on.
    const auto staging = [&](const char *name) {
        QVERIFY(dir.mkpath(QLatin1String(name) + QStringLiteral("/assets/data")));
        QFile big(dir.filePath(QLatin1String(name) + QStringLiteral("/assets/data/quiz.json")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(4096, 'x'));
    };
    // Killed: its lock names a process that is gone.
    staging(".out.import-KILLED");
    // A process id that was real and has ended is wanted, so a shell prints its own with $$ and
    // exits.
    QProcess gone;
    gone.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    // Waiting also collects the ended child; until then its id would still count as a running
    // process.
    QVERIFY(gone.waitForFinished(10000));
    // trimmed() takes off the newline that echo adds, which would otherwise put an empty line into
    // the lock file below.
    const QByteArray deadPid = gone.readAllStandardOutput().trimmed();
    QFile stale(dir.filePath(QStringLiteral(".out.import-KILLED/.writing.lock")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // Written as QLockFile does it: process id, program name and host name on a line each. The
    // host has to be this machine, since an id can only be looked up where its process ran.
    stale.write(deadPid + "\nbrainhop-import\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing flushes the text to disk, so the importer, a separate process, finds a whole lock
    // file.
    stale.close();
    // Still being written: this process holds its lock.
    staging(".out.import-LIVING");
    // A real lock held by this test process until the function ends, and so throughout the import
    // below.
    QLockFile living(dir.filePath(QStringLiteral(".out.import-LIVING/.writing.lock")));
    QVERIFY(living.lock());
    // A killed replacement's previous folder, and another target's staging.
    staging(".out.old-KEPTOLD");
    // Differs from the first folder in the name of the target. Only leftovers of "out" may be
    // cleared away when importing into "out".
    staging(".other.import-NOTOUT");

    const Run done =
        run(QStringLiteral(BRAINHOP_IMPORT),
            {"-o", dir.filePath(QStringLiteral("out")), fixtures + QStringLiteral("/kinds.aiken")},
            parent.path());
    QCOMPARE(done.exitCode, 0);
    // The lock's process is gone, so the folder counts as abandoned and is removed.
    QVERIFY(!dir.exists(QStringLiteral(".out.import-KILLED")));
    // Removing this one would take the files away from an import that is still running.
    QVERIFY(dir.exists(QStringLiteral(".out.import-LIVING")));
    // This may be the only copy of what stood in the target before, so it is kept even though no
    // lock guards it.
    QVERIFY(dir.exists(QStringLiteral(".out.old-KEPTOLD")));
    QVERIFY(dir.exists(QStringLiteral(".other.import-NOTOUT")));
    // What was written holds no lock of its own.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out/.writing.lock"))));
    // The cleaning must not get in the way of the import itself: the new folder is complete at its
    // target.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out/assets/data/quiz.json"))));
}

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
