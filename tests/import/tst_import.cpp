// brainhop-import over small banks: what each kind of question becomes, what is
// skipped and why, and that every folder written passes brainhop-check and
// comes out byte for byte the same on a second import.

#include "data/category.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "importer/moodle_xml_reader.h"
#include "importer/quiz_folder_writer.h"
#include "support/files.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/serialize.hpp>

#include <limits>
#include <sys/stat.h>

namespace {

const QString fixtures = QStringLiteral(BRAINHOP_FIXTURES);

struct Run {
    int exitCode = -1;
    QString out;
    QStringList err; // lines
};

Run run(const QString &program, const QStringList &arguments, const QString &directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    QStringList err;
    // Only the program's own lines; Qt may add its own about the environment.
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split('\n'))
        if (!line.isEmpty() && !line.startsWith(QLatin1String("QStandardPaths:")))
            err.append(line);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), err};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder` by its relative path, with its content.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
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
    QStringList options;
    for (const Option &option : question.options) {
        QString text = option.text + (option.isCorrect ? QStringLiteral("*") : QString());
        if (!option.imagePath.isEmpty())
            text += QStringLiteral(" <%1>").arg(option.imagePath);
        if (!option.explanation.isEmpty())
            text += QStringLiteral(" #") + option.explanation;
        options.append(text);
    }
    QString line = QStringLiteral("%1 [%2] %3s")
                       .arg(question.text, options.join(QStringLiteral(", ")))
                       .arg(question.duration);
    if (question.picture != noPicture)
        line += QLatin1Char(' ') + question.picture;
    if (question.multipleAnswers)
        line += QStringLiteral(" (all that apply)");
    if (!question.explanation.isEmpty())
        line += QStringLiteral(" ## ") + question.explanation;
    return line;
}

// The folder as the app reads it: "category / quiz" lines, each followed by its questions.
QStringList content(const QString &folder)
{
    const QList<Category> categories =
        JsonUtil::decode<Category>(readAll(folder + "/assets/data/category.json"));
    const QList<Quiz> quizzes = JsonUtil::decode<Quiz>(readAll(folder + "/assets/data/quiz.json"));
    QStringList lines;
    for (const Quiz &quiz : quizzes) {
        QString category;
        for (const Category &c : categories)
            if (c.id == quiz.categoryId)
                category = c.name;
        lines.append(QStringLiteral("%1 / %2").arg(category, quiz.title));
        for (const Question &question : quiz.questions)
            lines.append(QStringLiteral("  ") + describe(question));
    }
    return lines;
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void failures_data();
    void failures();
    void untrustedPictureNames();
    void pictureOverTheBound();
    void dataFilesAsBoostWritesThem();
};

void ImportTest::formats_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("warnings"); // "FIXTURE:LINE: ..."

    const QStringList giftWarnings{
        "kinds.gift:22: skipped: essay is not single-answer multiple choice",
        "kinds.gift:24: skipped: numerical is not single-answer multiple choice",
        "kinds.gift:26: skipped: matching is not single-answer multiple choice",
        "kinds.gift:28: skipped: short answer is not single-answer multiple choice",
        "kinds.gift:30: skipped: multiple response is not single-answer multiple choice",
        "kinds.gift:32: skipped: partial credit is not single-answer multiple choice",
        "kinds.gift:34: skipped: description is not single-answer multiple choice",
        "kinds.gift:36: skipped: unclosed brace",
        "kinds.gift:49: skipped: cloze is not single-answer multiple choice",
    };
    const QStringList aikenWarnings{
        "kinds.aiken:7: skipped: fewer than two options",
        "kinds.aiken:11: skipped: no ANSWER: line",
        "kinds.aiken:20: skipped: ANSWER: D names no option",
    };

    QTest::newRow("gift: kinds, escapes, formats, categories")
        << QStringList{"kinds.gift"} << QStringList{}
        << QStringList{
               "Space / Space",
               "  Which planet is the largest? [Jupiter*, Mars, Venus] 30s",
               "  The Sun is a star. [True*, False] 30s",
               "  Water boils at 100 °C at sea level & 1 atm. [True*, False] 30s",
               "  Escapes: a {brace}, a ~tilde, an =equals and a #hash. [right = wrong*, a ~ b] 30s",
               "  Bold question [yes*, no] 30s",
               "  Line one\nline two [wrong, right*] 30s",
               "  The _____ goes round the Earth. [Moon*, Sun] 30s",
               "History/Politics / History/Politics",
               "  In which year did the Berlin wall fall? [1989*, 1991, 1961] 30s",
               "  The wall stood in Berlin\nfor 28 years. [yes*, no] 30s",
           }
        << giftWarnings;
    QTest::newRow("gift: split into quizzes, own duration")
        << QStringList{"kinds.gift"}
        << QStringList{"--questions-per-quiz", "3", "--duration", "45", "--format", "gift"}
        << QStringList{
               "Space / Space (1 of 3)",
               "  Which planet is the largest? [Jupiter*, Mars, Venus] 45s",
               "  The Sun is a star. [True*, False] 45s",
               "  Water boils at 100 °C at sea level & 1 atm. [True*, False] 45s",
               "Space / Space (2 of 3)",
               "  Escapes: a {brace}, a ~tilde, an =equals and a #hash. [right = wrong*, a ~ b] 45s",
               "  Bold question [yes*, no] 45s",
               "  Line one\nline two [wrong, right*] 45s",
               "Space / Space (3 of 3)",
               "  The _____ goes round the Earth. [Moon*, Sun] 45s",
               "History/Politics / History/Politics",
               "  In which year did the Berlin wall fall? [1989*, 1991, 1961] 45s",
               "  The wall stood in Berlin\nfor 28 years. [yes*, no] 45s",
           }
        << giftWarnings;
    QTest::newRow("aiken: malformed questions among good ones")
        << QStringList{"kinds.aiken"} << QStringList{}
        << QStringList{
               "kinds / kinds",
               "  What is the capital of France? [Paris*, London, Berlin] 30s",
               "  Which is a prime number? [4, 7*] 30s",
           }
        << aikenWarnings;
    QTest::newRow("moodle xml: kinds, html, entities, pictures")
        << QStringList{"animals.xml"} << QStringList{}
        << QStringList{
               "Animals / Animals",
               "  Which animal says meow? [Cat*, Dog & wolf, Cow] 30s assets/images/cat_face.png",
               "  Whales are fish. [True, False*] 30s",
               "Old pictures / Old pictures",
               "  An old <picture> question [One*, Two] 30s assets/images/evil_name.png",
           }
        << QStringList{
               ("animals.xml:7: picture \"second.png\" dropped: a question shows only the first "
                "picture of its text"),
               "animals.xml:25: skipped: multiple response is not single-answer multiple choice",
               "animals.xml:31: skipped: partial credit is not single-answer multiple choice",
               "animals.xml:37: skipped: essay is not single-answer multiple choice",
               "animals.xml:38: skipped: short answer is not single-answer multiple choice",
               "animals.xml:39: skipped: matching is not single-answer multiple choice",
               "animals.xml:40: skipped: numerical is not single-answer multiple choice",
               "animals.xml:41: skipped: cloze is not single-answer multiple choice",
               "animals.xml:42: skipped: description is not single-answer multiple choice",
           };
    QTest::newRow("csv: semicolons, BOM, CRLF, quoting, quizzes, pictures")
        << QStringList{"semicolon.csv"} << QStringList{}
        << QStringList{
               "Geography / Capitals",
               ("  Which city is the capital of Italy; not Milan? [Rome*, Milan] 20s "
                "assets/images/dot.png"),
               "  Quotes \"inside\" and a\nline break [yes, no, maybe*] 30s",
               "Geography / Rivers",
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
        << QStringList{"not-utf8.csv"} << QStringList{}
        << QStringList{
               "not-utf8 / not-utf8",
               "  Joined files [yes*, no] 30s",
               "  Caf\uFFFD or tea? [coffee*, tea] 30s",
               "  Cr\uFFFDme, br\uFFFDl\uFFFDe? [yes, no*] 30s",
           }
        << QStringList{
               "not-utf8.csv:3:4: bytes that are not UTF-8 show as \"\uFFFD\" (on this line and 1 "
               "more): save the file as UTF-8",
           };
    QTest::newRow("csv: commas; two files merge by category")
        << QStringList{"comma.csv", "kinds.aiken"} << QStringList{}
        << QStringList{
               "comma / comma",
               "  Plain comma file [a, with comma*, b] 30s",
               "kinds / kinds",
               "  What is the capital of France? [Paris*, London, Berlin] 30s",
               "  Which is a prime number? [4, 7*] 30s",
           }
        << aikenWarnings;

    // Faults seen on real banks, each on a small file of its own.
    QTest::newRow("moodle xml: no <single> is single choice")
        << QStringList{"single-missing.xml"} << QStringList{}
        << QStringList{
               "single-missing / single-missing",
               "  No single element: one answer counts [Right*, Wrong] 30s",
           }
        << QStringList{
               "single-missing.xml:8: skipped: multiple response is not single-answer multiple "
               "choice",
           };
    QTest::newRow("moodle xml: a < that opens no tag is text")
        << QStringList{"brackets.xml"} << QStringList{}
        << QStringList{
               "brackets / brackets",
               "  Is 2 < 3 and 5 > 4? [True*, False] 30s",
               "  What is 8 << 1 in C? [16*, x<y, a\nb c] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: a < that opens no tag is text")
        << QStringList{"brackets.gift"} << QStringList{}
        << QStringList{
               "brackets / brackets",
               "  Is 2 < 3 and 5 > 4? [True*, False] 30s",
               "  What is 8 << 1 in C? [16*, x<y, 4] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: empty answers are none")
        << QStringList{"empty-answer.gift"} << QStringList{}
        << QStringList{
               "empty-answer / empty-answer",
               "  Which is right? [right*, wrong, also wrong] 30s",
               "  Empty answers all round [yes*, no] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: pictures as options and as the question")
        << QStringList{"pictures.gift"} << QStringList{}
        << QStringList{
               "pictures / pictures",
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
    QTest::newRow("moodle xml: pictures as options and as the question")
        << QStringList{"pictures.xml"} << QStringList{}
        << QStringList{
               "pictures / pictures",
               ("  Shapes [Round & small* <assets/images/round.png>, Picture 1 "
                "<assets/images/square.png>, Neither] 30s assets/images/shape.png"),
           }
        << QStringList{
               "pictures.xml:3: picture \"extra.png\" dropped: an option shows only its first "
               "picture",
           };
    QTest::newRow("gift: category lines in a row, the last holds")
        << QStringList{"categories.gift"} << QStringList{}
        << QStringList{
               "Physics / Physics",
               "  What pulls things down? [Gravity*, Magnetism] 30s",
               "Biology / Biology",
               "  What is the unit of life? [The cell*, The atom] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: format markers on answers")
        << QStringList{"answer-formats.gift"} << QStringList{}
        << QStringList{
               "answer-formats / answer-formats",
               "  What colour is the sky? [<blue>, light blue*, green, pink] 30s",
               "  Which is bold? [**this***, that] 30s",
           }
        << QStringList{};
    QTest::newRow("aiken: options without a space")
        << QStringList{"no-space.aiken"} << QStringList{}
        << QStringList{
               "no-space / no-space",
               "  Which is correct? [Incorrect, Correct*, Also incorrect] 30s",
               "  What does\nU.S. history cover? [Its states*, Its rivers] 30s",
           }
        << QStringList{};
    QTest::newRow("moodle xml: true/false in other words")
        << QStringList{"truefalse-words.xml"} << QStringList{}
        << QStringList{
               "truefalse-words / truefalse-words",
               "  Las ballenas son peces. [Verdadero, Falso*] 30s",
               "  Le soleil est une étoile. [Vrai*, Faux] 30s",
           }
        << QStringList{};
    QTest::newRow("gift: a blank line inside braces, a category glued to a question")
        << QStringList{"blank-in-braces.gift"} << QStringList{}
        << QStringList{
               "blank-in-braces / blank-in-braces",
               "  Which gas do plants take in? [Carbon dioxide*, Oxygen] 30s",
               "  Which planet is red? [Mars*, Venus] 30s",
               "Second / Second",
               "  Which planet has rings? [Saturn*, Mercury] 30s",
               "  Next question [c*, d] 30s",
           }
        << QStringList{"blank-in-braces.gift:11: skipped: unclosed brace"};
    // UTF-16 with its byte-order mark, as editors and spreadsheets save "Unicode text".
    QTest::newRow("utf-16: gift, tab-separated csv, big-endian aiken")
        << QStringList{"utf16.gift", "utf16-tabs.csv", "utf16be.aiken"} << QStringList{}
        << QStringList{
               "Météo / Météo",
               "  Quel temps fait-il ? [Beau*, Pluie] 30s",
               "utf16-tabs / utf16-tabs",
               "  Which is a vowel? [b, é*] 30s",
               "utf16be / utf16be",
               "  Какой город столица России? [Москва*, Киев] 30s",
           }
        << QStringList{};
}

void ImportTest::formats()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, warnings);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QStringList paths;
    for (const QString &file : files)
        paths.append(fixtures + '/' + file);
    const auto import = [&](const QString &out) {
        return run(QStringLiteral(BRAINHOP_IMPORT), options + QStringList{"-o", out} + paths,
                   work.path());
    };
    const Run first = import(QStringLiteral("first"));
    QCOMPARE(first.exitCode, 0);
    QStringList expectedWarnings;
    for (const QString &warning : warnings)
        expectedWarnings.append(fixtures + '/' + warning);
    QCOMPARE(first.err, expectedWarnings);
    const QString folder = work.filePath(QStringLiteral("first"));
    QCOMPARE(content(folder), expected);

    // Not even a warning: no picture is missing, no text blank.
    const Run check = run(QStringLiteral(BRAINHOP_CHECK),
                          {"--werror", "--assets", folder, folder + "/assets/data/category.json",
                           folder + "/assets/data/quiz.json"},
                          work.path());
    QCOMPARE(check.out, QString());
    QCOMPARE(check.exitCode, 0);

    // The same input gives the same bytes, and nothing is left beside the folder.
    QCOMPARE(import(QStringLiteral("second")).exitCode, 0);
    QCOMPARE(tree(work.filePath(QStringLiteral("second"))), tree(folder));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"first", "second"}));
}

void ImportTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString broken = fixtures + "/broken.xml";
    QTest::newRow("xml not well formed")
        << QStringList{broken} << 1 << broken + ":4:43: Opening and ending tag mismatch.";
    QTest::newRow("a missing file")
        << QStringList{"none.gift"} << 1 << "none.gift: cannot be read: No such file or directory";
    QTest::newRow("a good file and a bad one")
        << QStringList{fixtures + "/kinds.aiken", broken} << 1
        << broken + ":4:43: Opening and ending tag mismatch.";
    QTest::newRow("csv without its columns")
        << QStringList{"--format", "csv", fixtures + "/kinds.aiken"} << 1
        << fixtures + "/kinds.aiken:1: the header row has no \"Question\" column";
    const QString notABank =
        QStringLiteral(": not a GIFT, Aiken, Moodle XML or CSV question bank: ");
    QTest::newRow("a picture, even named as GIFT")
        << QStringList{"--format", "gift", fixtures + "/dot.png"} << 1
        << fixtures + "/dot.png" + notABank + "a PNG picture";
    QTest::newRow("a PDF named .txt") << QStringList{fixtures + "/scan.txt"} << 1
                                      << fixtures + "/scan.txt" + notABank + "a PDF document";
    QTest::newRow("bytes that text never holds")
        << QStringList{fixtures + "/data.aiken"} << 1
        << fixtures + "/data.aiken:2:7" + notABank + "byte 0x00 is not text";
    QTest::newRow("a text without questions")
        << QStringList{fixtures + "/empty.gift"} << 1
        << fixtures + "/empty.gift" + notABank + "no question in it";
    QTest::newRow("latin-1 text without questions")
        << QStringList{fixtures + "/latin1-notes.gift"} << 1
        << fixtures + "/latin1-notes.gift:2:4" + notABank +
               "no question in it, and this byte is not UTF-8";
    QTest::newRow("a named pipe") << QStringList{"pipe.gift"} << 1
                                  << "pipe.gift: cannot be read: not a regular file";
    QTest::newRow("no file") << QStringList{} << 2
                             << "brainhop-import: no FILE given; see brainhop-import --help";
    QTest::newRow("unknown format")
        << QStringList{"--format", "docx", "x"} << 2
        << "brainhop-import: --format docx: expected gift, aiken, moodle-xml or csv; see "
           "brainhop-import --help";
    QTest::newRow("duration not a number")
        << QStringList{"--duration", "0", "x"} << 2
        << "brainhop-import: --duration 0: expected a whole number of seconds, 1 or more; see "
           "brainhop-import --help";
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
    support::writeFile(work.filePath(QStringLiteral("full/keep.txt")), "mine");
    // Read, it would wait for a writer forever.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(work.filePath(QStringLiteral("pipe.gift"))).constData(), 0600),
        0);
    const Run result =
        run(QStringLiteral(BRAINHOP_IMPORT), QStringList{"-o", "out"} + arguments, work.path());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err.value(result.err.size() - 1), message);
    QCOMPARE(QDir(work.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             (QStringList{"full", "pipe.gift"}));
    QCOMPARE(readAll(work.filePath(QStringLiteral("full/keep.txt"))), QByteArray("mine"));
}

// Names from a bank lead nowhere but into assets/images; a CSV names only files
// inside its own folder.
void ImportTest::untrustedPictureNames()
{
    QCOMPARE(safePictureName("../../etc/passwd"), QStringLiteral("passwd"));
    QCOMPARE(safePictureName("C:\\Users\\x\\..\\cat face.PNG"), QStringLiteral("cat_face.PNG"));
    QCOMPARE(safePictureName("..."), QStringLiteral("picture"));
    QCOMPARE(safePictureName(".hidden.png"), QStringLiteral("hidden.png"));
    QCOMPARE(safePictureName(QString(200, 'x') + ".jpg").size(), 80);
    QVERIFY(safePictureName(QString(200, 'x') + ".jpg").endsWith(".jpg"));

    QTemporaryDir work;
    support::writeFile(work.filePath("secret.png"), "outside");
    support::writeFile(work.filePath("bank/inside.png"), "inside");
    QVERIFY(QFile::link(work.filePath("secret.png"), work.filePath("bank/link.png")));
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
    QCOMPARE(result.exitCode, 0);
    const QString outside = QStringLiteral("dropped: it lies outside the CSV file's folder");
    QCOMPARE(result.err,
             (QStringList{
                 "bank/bank.csv:2: picture \"../secret.png\" " + outside,
                 "bank/bank.csv:3: picture \"link.png\" " + outside,
                 "bank/bank.csv:4: picture \"" + work.filePath("secret.png") + "\" " + outside,
             }));
    QCOMPARE(tree(work.filePath("out")).value("assets/images/inside.png"), QByteArray("inside"));
    QCOMPARE(tree(work.filePath("out")).keys().filter("images/").size(), 1);
}

void ImportTest::pictureOverTheBound()
{
    const QByteArray picture = QByteArray(30, 'p').toBase64();
    const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext format=\"html\">"
                           "<text><![CDATA[<img src=\"@@PLUGINFILE@@/a.png\">Big?]]></text>"
                           "<file name=\"a.png\" encoding=\"base64\">" +
                           picture +
                           "</file></questiontext><single>true</single>"
                           "<answer fraction=\"100\"><text>Yes</text></answer>"
                           "<answer fraction=\"0\"><text>No</text></answer></question></quiz>";
    const Bank refused = readMoodleXml(xml, "bank.xml", 29);
    QCOMPARE(refused.warnings,
             QStringList{"bank.xml:1: picture \"a.png\" dropped: larger than 0 MiB"});
    QVERIFY(!refused.categories.at(0).questions.at(0).picture);
    const Bank kept = readMoodleXml(xml, "bank.xml", 30);
    QCOMPARE(kept.warnings, QStringList{});
    QCOMPARE(kept.categories.at(0).questions.at(0).picture->data, QByteArray(30, 'p'));
}

// The data files are written without building a document per record; their
// bytes must stay those of boost::json for each record's toJson().
void ImportTest::dataFilesAsBoostWritesThem()
{
    const QString awkward =
        QString::fromUtf8("\"quoted\" back\\slash/ \b\f\n\r\t \x01\x1f\x7f é 😀 ") + QChar(0xD800) +
        QStringLiteral(" lone");
    QuizFolder folder;
    folder.categories = {{7, awkward, QStringLiteral("assets/images/a.png")}, {-3, {}, {}}};
    Quiz quiz;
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
    question.options = {Option::of(awkward, true), Option::of(QStringLiteral("plain"), false)};
    // The optional keys, each where its record's toJson() puts it.
    Question richer = question;
    richer.multipleAnswers = true;
    richer.explanation = awkward;
    richer.options[0].explanation = awkward;
    richer.options[1].imagePath = QStringLiteral("assets/images/b.png");
    quiz.questions = {question, Question{}, richer};
    Quiz passing = quiz;
    passing.passPercent = 70;
    folder.quizzes = {quiz, Quiz{}, passing};

    const auto boostLines = [](const auto &records) {
        std::string text = "[";
        for (const auto &record : records)
            text += (text.size() == 1 ? "\n" : ",\n") + boost::json::serialize(record.toJson());
        return QByteArray::fromStdString(text + "\n]\n");
    };
    QCOMPARE(folder.categoryJson(), boostLines(folder.categories));
    QCOMPARE(folder.quizJson(), boostLines(folder.quizzes));
    QCOMPARE(QuizFolder{}.quizJson(), QByteArray("[\n]\n"));
}

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
