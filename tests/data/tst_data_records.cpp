// The records' JSON forms: strict reading with precise errors, and the writers.
// Runs in the Europe/Berlin zone so that local times cross real DST transitions.

#include "data/category.h"
#include "data/json_stream.h"
#include "data/json_util.h"
#include "data/local_date_time.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "document_reader.h"
#include "support/record_json.h"
#include "support/text_in_pieces.h"

#include <QCoreApplication>
#include <QTest>

#include <boost/json.hpp>

#include <ctime>
#include <functional>

namespace {

using Mutation = std::function<void(boost::json::object &quiz)>;

// Values that the JSON writer cannot produce from a boost::json::value are put in
// as this marker and replaced by their raw text after serialising.
constexpr auto rawMarker = "@RAW@";

// Builds the baseline record that the rows then change in one place each. It has every required
// key and two questions of two options, and none of the optional keys (passPercent,
// multipleAnswers, explanation, an option's imagePath), so the defaults show in it. Many expected
// texts in this file spell out its values, so changing one here means changing them there too.
boost::json::object validQuiz(std::int64_t id)
{
    auto quiz =
        boost::json::parse(R"({"id": 0, "title": "Planets", "description": "The solar system",
        "shuffleQuestions": false, "imagePath": "assets/images/planets.png", "categoryId": 2,
        "questions": [
          {"text": "Largest planet?", "test": "assets/images/q1.png", "duration": 30,
           "shuffleOptions": false,
           "options": [{"text": "Jupiter", "isCorrect": true}, {"text": "Mars", "isCorrect": false}]},
          {"text": "Closest to the sun?", "test": "assets/images/q2.png", "duration": 15,
           "shuffleOptions": true,
           "options": [{"text": "Mercury", "isCorrect": true}, {"text": "Venus", "isCorrect": false}]}
        ]})")
            .as_object();
    // Overwrites the placeholder 0 in place, so "id" stays the first key of the object.
    quiz["id"] = id;
    return quiz;
}

// A quiz file of two quizzes; the mutation applies to the second one, [1].
QByteArray quizFile(const Mutation &mutate, const std::string &raw = {})
{
    // The first quiz stays untouched, so an expected path that begins with [1] also proves that
    // the reader counts records, and a row that reads can still check record [0].
    boost::json::array file;
    file.emplace_back(validQuiz(1));
    auto second = validQuiz(2);
    // A default-made Mutation is an empty std::function, and calling one throws
    // std::bad_function_call; the test here is what lets a row pass Mutation{} or {} for "no
    // change".
    if (mutate)
        mutate(second);
    file.emplace_back(std::move(second));
    // The serialiser writes no spaces between tokens. The marker search below and the replacement
    // of "id":2 in quizFieldsRead both rely on that compact form.
    std::string text = boost::json::serialize(file);
    const std::string marker = std::string("\"") + rawMarker + "\"";
    // The search text includes the marker's quotes, so the raw text lands as a bare token:
    // "id":"@RAW@" with raw 2.0 becomes "id":2.0. A raw value that should be a string must bring
    // its own quotes. Just the first marker is replaced, and without a marker the raw text is
    // ignored.
    if (const auto at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), raw);
    return QByteArray::fromStdString(text);
}

// Returns a reference into the quiz, so assigning through it edits the quiz itself. "questions"
// must already hold an array of objects, since as_array() and as_object() throw on another kind,
// and the index is not checked. Replacing the array ends the reference.
boost::json::object &question(boost::json::object &quiz, std::size_t index)
{
    return quiz["questions"].as_array()[index].as_object();
}

// Goes through question(), so the same preconditions hold one level further down: option(quiz, 0,
// 1) is the "Mars" entry of the first question.
boost::json::object &option(boost::json::object &quiz, std::size_t q, std::size_t o)
{
    return question(quiz, q)["options"].as_array()[o].as_object();
}

// A quiz file of one empty quiz whose unknown key "x" holds `depth` nested arrays.
QByteArray nested(int depth)
{
    // The quiz's own keys follow the nested value, so the reader has to get past "x" and still
    // find them. "questions" is left out, which reads as a quiz without questions.
    const QByteArray quiz = R"(,"id":1,"title":"","description":"","shuffleQuestions":false,)"
                            "\"imagePath\":\"\",\"categoryId\":1}]";
    // The file's array and the quiz object are two levels of their own, so the text is depth + 2
    // levels deep. The prefix has 6 characters, which puts the n-th nested bracket at column 6 +
    // n.
    return QByteArray("[{\"x\":") + QByteArray("[").repeated(depth) +
           QByteArray("]").repeated(depth) + quiz;
}

// Turns a format error into its text, and success into an empty string. Other exceptions pass
// through. A call with a lambda picks this overload because Decode is deduced; errorOf<Quiz>(json)
// picks the one below, whose T must be named.
template <typename Decode> QString errorOf(const Decode &decode)
{
    try {
        // The decoded records are dropped; a caller that wants them too decodes a second time or
        // uses outcomeOf().
        decode();
    } catch (const JsonFormatError &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

// The error of the app's reader for a file of T records; empty when it reads.
template <typename T> QString errorOf(const QByteArray &json)
{
    return errorOf([&] { return JsonUtil::decode<T>(json); });
}

// The same from the reader of decoded documents, for comparison.
QString documentErrorOf(const QByteArray &json)
{
    return errorOf([&] { return DocumentReader::quizzes(json); });
}

// What a read gives: its records, or its error.
struct Outcome {
    // Stays empty when the read fails, so two failed reads compare equal here and differ in their
    // errors alone.
    QList<Quiz> quizzes;
    QString error;
};

// Like errorOf(), but keeps the records, so that two ways of reading can be compared as a whole. A
// file of no quizzes gives both members empty, which counts as a successful read.
template <typename Read> Outcome outcomeOf(const Read &read)
{
    try {
        return {read(), {}};
    } catch (const JsonFormatError &error) {
        return {{}, QString::fromStdString(error.what())};
    }
}

// A file read in pieces (as the store reads its assets) gives the records and
// the error of the whole text read at once, wherever the pieces cut it: pieces
// of one byte split every token, and a byte-order mark, somewhere.
void checkReadInPieces(const QByteArray &json, JsonStream::Keep keep = JsonStream::Keep::all())
{
    // A view on the caller's bytes, with the length taken from the array. Nothing is copied, so
    // json has to stay alive and unchanged for all the reads below.
    const std::string_view text(json.constData(), std::size_t(json.size()));
    const Outcome whole = outcomeOf([&] { return JsonStream::decode<Quiz>(text, keep); });
    // A byte-order mark is three bytes long, so pieces of 1 and 2 cut through it and pieces of 3
    // hand it over on its own. With 65536 the short rows arrive whole, while the row "a long
    // text", with over 170000 characters, still spans several pieces.
    for (const std::size_t piece : {1, 2, 3, 5, 64, 65536}) {
        TextInPieces source(text, piece);
        const Outcome pieces = outcomeOf([&] { return JsonStream::decode<Quiz>(source, keep); });
        const QByteArray where = "in pieces of " + QByteArray::number(qulonglong(piece));
        // The errors are compared first, because their texts explain a mismatch better than
        // unequal lists. On failure QVERIFY2 returns from this helper only: the failure is
        // recorded, but the calling test function carries on after the call.
        QVERIFY2(pieces.error == whole.error,
                 where + ": " + pieces.error.toUtf8() + " instead of " + whole.error.toUtf8());
        QVERIFY2(pieces.quizzes == whole.quizzes, where);

        // Handed over one by one, the same records, or the same error.
        QList<Quiz> handed;
        // Needs a source of its own, since the one above has already been read from.
        TextInPieces again(text, piece);
        const Outcome each = outcomeOf([&] {
            // Each quiz is moved out to the callback as it is completed, so quizzes that stand
            // before a fault may already be in `handed` when the error is thrown.
            JsonStream::forEach<Quiz>(
                again, [&handed](Quiz &&quiz) { handed.append(std::move(quiz)); }, keep);
            return handed;
        });
        QVERIFY2(each.error == whole.error, where + ", one by one: " + each.error.toUtf8());
        // The lists are compared after a clean read only: on an error `whole.quizzes` is empty,
        // while `handed` may hold the quizzes from before the fault.
        if (whole.error.isEmpty())
            QVERIFY2(handed == whole.quizzes, where + ", one by one");
    }
}

} // namespace

// Gives std::function a metatype, so that it can be a column of a test table. The macro
// specialises a template of Qt's, so it has to stand outside any other namespace, and ahead of the
// first addColumn<Mutation>.
Q_DECLARE_METATYPE(Mutation)

class TestDataRecords : public QObject {
    Q_OBJECT

private slots:
    // Each row changes the second quiz in one way and gives the full error text, path included.
    // `raw` matters just for rows whose mutation puts in the marker. The mutations are stored in
    // the table and run after this function has returned, so the lambdas that become a Mutation
    // capture by value; the `const char *` keys are literals and outlive them.
    void quizFileStrictness_data()
    {
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("error"); // empty: reads

        // The value is copied into the mutation, and assigning to a key that is absent adds it.
        // That is how optional keys such as "passPercent" get into the quiz.
        auto set = [](const char *key, const boost::json::value &value) -> Mutation {
            return [key, value](boost::json::object &quiz) { quiz[key] = value; };
        };
        // Puts the marker into whichever object `where` picks. The pickers spell out their return
        // type as a reference; with a deduced type they would return a copy, and the marker would
        // never reach the quiz.
        auto setRaw = [](const std::function<boost::json::object &(boost::json::object &)> &where,
                         const char *key) -> Mutation {
            return [where, key](boost::json::object &quiz) { where(quiz)[key] = rawMarker; };
        };
        // Capturing by reference is fine in these three helpers, because they are called in this
        // function only, and the Mutation that setRaw returns holds copies.
        auto topRaw = [&](const char *key) {
            return setRaw([](boost::json::object &quiz) -> boost::json::object & { return quiz; },
                          key);
        };
        auto questionRaw = [&](std::size_t q, const char *key) {
            return setRaw(
                [q](boost::json::object &quiz) -> boost::json::object & {
                    return question(quiz, q);
                },
                key);
        };
        auto optionRaw = [&](std::size_t q, std::size_t o, const char *key) {
            return setRaw(
                [q, o](boost::json::object &quiz) -> boost::json::object & {
                    return option(quiz, q, o);
                },
                key);
        };
        // Erasing takes out the key together with its value, which is a different case from
        // setting it to null: the first gives "required key is missing", the second names the kind
        // that was expected.
        auto remove = [](const char *key) -> Mutation {
            return [key](boost::json::object &quiz) { quiz.erase(key); };
        };

        QTest::newRow("valid") << Mutation{} << QString() << QString();
        // 2^63 - 1 and, in the next row, -2^63 are the ends of the signed 64-bit range and must
        // read. The rows further down go one step beyond each end and must fail.
        QTest::newRow("largest integer") << topRaw("id") << "9223372036854775807" << QString();
        QTest::newRow("smallest integer") << topRaw("id") << "-9223372036854775808" << QString();
        QTest::newRow("integer as string")
            << set("id", "2") << QString()
            << R"([1].id: expected an integer, found the string "2")";
        // The form of the number decides, not its value: 2.0 equals 2 but is written as a
        // floating-point number, so it is refused where an integer belongs.
        QTest::newRow("integer written 2.0") << topRaw("id") << "2.0"
                                             << "[1].id: expected an integer, found 2.0";
        // The message shows the value that was parsed, not the characters in the file, so 2e0 is
        // reported as 2.0, just as 3e1 further down is reported as 30.0.
        QTest::newRow("integer written 2e0") << topRaw("id") << "2e0"
                                             << "[1].id: expected an integer, found 2.0";
        // 2^63 is one too large for a signed integer, though it would still fit an unsigned one.
        // Being a whole number, it gets the message about the range rather than the one about the
        // kind.
        QTest::newRow("integer above the signed range")
            << topRaw("categoryId") << "9223372036854775808"
            << "[1].categoryId: expected an integer in the signed 64-bit range, found "
               "9223372036854775808";
        QTest::newRow("integer below the signed range")
            << topRaw("categoryId") << "-9223372036854775809"
            << "[1].categoryId: expected an integer in the signed 64-bit range, found "
               "-9223372036854775809";
        // Too large for any 64-bit type, yet the message repeats all 30 digits. A reader that
        // turned the number into a double first would have lost most of them.
        QTest::newRow("integer of 30 digits")
            << questionRaw(1, "duration") << "123456789012345678901234567890"
            << "[1].questions[1].duration: expected an integer in the signed 64-bit range, found "
               "123456789012345678901234567890";
        QTest::newRow("integer of 30 digits, negative")
            << topRaw("id") << "-123456789012345678901234567890"
            << "[1].id: expected an integer in the signed 64-bit range, found "
               "-123456789012345678901234567890";
        QTest::newRow("integer as true")
            << set("id", true) << QString() << "[1].id: expected an integer, found true";
        // For a required key null is a value of the wrong kind, not an absent key. The optional
        // keys further down treat null as absent.
        QTest::newRow("integer null")
            << set("id", nullptr) << QString() << "[1].id: expected an integer, found null";
        QTest::newRow("integer missing")
            << remove("categoryId") << QString() << "[1].categoryId: required key is missing";
        QTest::newRow("string as number")
            << set("title", 5) << QString() << "[1].title: expected a string, found 5";
        QTest::newRow("string null") << set("description", nullptr) << QString()
                                     << "[1].description: expected a string, found null";
        QTest::newRow("string missing")
            << remove("imagePath") << QString() << "[1].imagePath: required key is missing";
        QTest::newRow("boolean as string")
            << set("shuffleQuestions", "true") << QString()
            << R"([1].shuffleQuestions: expected true or false, found the string "true")";
        QTest::newRow("boolean as 1") << set("shuffleQuestions", 1) << QString()
                                      << "[1].shuffleQuestions: expected true or false, found 1";
        QTest::newRow("boolean missing") << remove("shuffleQuestions") << QString()
                                         << "[1].shuffleQuestions: required key is missing";
        // "questions" is the lenient list: absent, null and empty all read. "options" below is
        // strict: both a missing key and null are errors, and its message says "an array" where
        // this one says "an array or null".
        QTest::newRow("questions missing") << remove("questions") << QString() << QString();
        QTest::newRow("questions null") << set("questions", nullptr) << QString() << QString();
        QTest::newRow("questions empty")
            << set("questions", boost::json::array()) << QString() << QString();
        QTest::newRow("questions an object")
            << set("questions", boost::json::object()) << QString()
            << "[1].questions: expected an array or null, found an object";
        // The whole element is replaced, so the path stops at questions[1] and names no key inside
        // it.
        QTest::newRow("question not an object")
            << Mutation([](boost::json::object &quiz) { quiz["questions"].as_array()[1] = "q"; })
            << QString() << R"([1].questions[1]: expected an object, found the string "q")";
        QTest::newRow("duration written 30.0")
            << questionRaw(1, "duration") << "30.0"
            << "[1].questions[1].duration: expected an integer, found 30.0";
        QTest::newRow("duration written 3e1")
            << questionRaw(0, "duration") << "3e1"
            << "[1].questions[0].duration: expected an integer, found 30.0";
        // The raw text carries its own quotes here, so the reader meets the string "30" and must
        // not convert it to a number.
        QTest::newRow("duration as string")
            << questionRaw(0, "duration") << "\"30\""
            << R"([1].questions[0].duration: expected an integer, found the string "30")";
        QTest::newRow("options missing")
            << Mutation([](boost::json::object &quiz) { question(quiz, 1).erase("options"); })
            << QString() << "[1].questions[1].options: required key is missing";
        QTest::newRow("options null") << questionRaw(0, "options") << "null"
                                      << "[1].questions[0].options: expected an array, found null";
        // The path is built from the indexes on every level: quiz 1, question 0, option 1, then
        // the key.
        QTest::newRow("isCorrect as string")
            << optionRaw(0, 1, "isCorrect") << "\"false\""
            << R"([1].questions[0].options[1].isCorrect: expected true or false, found the string "false")";
        QTest::newRow("isCorrect as 1")
            << optionRaw(1, 0, "isCorrect") << "1"
            << "[1].questions[1].options[0].isCorrect: expected true or "
               "false, found 1";
        QTest::newRow("option text missing")
            << Mutation([](boost::json::object &quiz) { option(quiz, 1, 1).erase("text"); })
            << QString() << "[1].questions[1].options[1].text: required key is missing";
        QTest::newRow("option not an object") << Mutation([](boost::json::object &quiz) {
            question(quiz, 0)["options"].as_array()[0] = 5;
        }) << QString() << "[1].questions[0].options[0]: expected an object, found 5";
        // The optional keys of richer questions: absent or null reads as the default, any
        // other kind than their own fails with the path.
        auto inQuestion = [](const char *key, const boost::json::value &value) -> Mutation {
            return [key, value](boost::json::object &quiz) { question(quiz, 0)[key] = value; };
        };
        // Aims at the last option of the last question, while inQuestion aims at the first
        // question, so the paths of the optional keys are tried at both ends of the lists.
        auto inOption = [](const char *key, const boost::json::value &value) -> Mutation {
            return [key, value](boost::json::object &quiz) { option(quiz, 1, 1)[key] = value; };
        };
        QTest::newRow("multipleAnswers null")
            << inQuestion("multipleAnswers", nullptr) << QString() << QString();
        QTest::newRow("multipleAnswers as string")
            << inQuestion("multipleAnswers", "yes") << QString()
            << R"([1].questions[0].multipleAnswers: expected true or false, found the string "yes")";
        QTest::newRow("question explanation as number")
            << inQuestion("explanation", 3) << QString()
            << "[1].questions[0].explanation: expected a string, found 3";
        QTest::newRow("option explanation as bool")
            << inOption("explanation", true) << QString()
            << "[1].questions[1].options[1].explanation: expected a string, found true";
        QTest::newRow("option imagePath as array")
            << inOption("imagePath", boost::json::array{}) << QString()
            << "[1].questions[1].options[1].imagePath: expected a string, found an array";
        // An optional key is as strict as a required one once it has a value: 50.0 is no integer
        // here either.
        QTest::newRow("passPercent written 50.0")
            << topRaw("passPercent") << "50.0"
            << "[1].passPercent: expected an integer, found 50.0";
        QTest::newRow("passPercent null") << set("passPercent", nullptr) << QString() << QString();
        // Unknown keys are put on each of the three levels, with values (2.5, null, a nested
        // array) that would be errors under many known keys. They must be skipped without a check
        // of their kind.
        QTest::newRow("unknown keys everywhere") << Mutation([](boost::json::object &quiz) {
            quiz["author"] = "x";
            quiz["extra"] = boost::json::array{1, 2.5, nullptr};
            question(quiz, 0)["hint"] = 3.5;
            option(quiz, 1, 1)["weight"] = "heavy";
        }) << QString() << QString();
    }

    // Runs each row through the app's reader for the whole text, then through the reads in pieces,
    // and looks at the records only if the row is expected to read.
    void quizFileStrictness()
    {
        QFETCH(Mutation, mutate);
        QFETCH(QString, raw);
        QFETCH(QString, error);

        const QByteArray json = quizFile(mutate, raw.toStdString());
        const QString actual = errorOf<Quiz>(json);
        QCOMPARE(actual, error);
        checkReadInPieces(json);
        if (error.isEmpty()) {
            const auto quizzes = JsonUtil::decode<Quiz>(json);
            QCOMPARE(quizzes.size(), 2);
            // The untouched first quiz must come through whatever was done to the second.
            QCOMPARE(quizzes.at(0).id, 1);
        }
    }

    void quizFieldsRead()
    {
        // The quiz at [1] is used, so the values also show that the second record is not mixed up
        // with the first, whose id is 1.
        const auto quizzes = JsonUtil::decode<Quiz>(quizFile({}));
        const Quiz &quiz = quizzes.at(1);
        QCOMPARE(quiz.id, 2);
        QCOMPARE(quiz.title, QStringLiteral("Planets"));
        QCOMPARE(quiz.description, QStringLiteral("The solar system"));
        QCOMPARE(quiz.shuffleQuestions, false);
        QCOMPARE(quiz.imagePath, QStringLiteral("assets/images/planets.png"));
        QCOMPARE(quiz.categoryId, 2);
        QCOMPARE(quiz.questions.size(), 2);
        const Question &second = quiz.questions.at(1);
        QCOMPARE(second.text, QStringLiteral("Closest to the sun?"));
        // The key in the file for this field is "test"; the member is called `picture`.
        QCOMPARE(second.picture, QStringLiteral("assets/images/q2.png"));
        QCOMPARE(second.duration, 15);
        QCOMPARE(second.shuffleOptions, true);
        QCOMPARE(second.options.size(), 2);
        QCOMPARE(second.options.at(0).text, QStringLiteral("Mercury"));
        QCOMPARE(second.options.at(0).isCorrect, true);
        QCOMPARE(second.options.at(1).isCorrect, false);

        // Extremes of the integer range read exactly.
        const auto extreme = JsonUtil::decode<Quiz>(
            quizFile({}, {}).replace("\"id\":2", "\"id\":-9223372036854775808"));
        // The replacement hits one place: the first quiz has "id":1, and "categoryId":2 does not
        // contain the text "id":2 with its opening quote.
        QCOMPARE(extreme.at(1).id, std::numeric_limits<qint64>::min());
    }

    // The keys of richer questions read into their fields, and a record written back keeps
    // them; a record without them is written without them, as it was read.
    void richQuestionKeysRoundTrip()
    {
        // Starts from a quiz without the optional keys, to fix the defaults: passPercent takes
        // Quiz::defaultPassPercent, a flag is false and a text is empty.
        Quiz quiz = JsonUtil::decode<Quiz>(quizFile({})).at(1);
        QCOMPARE(quiz.passPercent, Quiz::defaultPassPercent);
        QCOMPARE(quiz.questions.at(0).multipleAnswers, false);
        QVERIFY(quiz.questions.at(0).explanation.isEmpty());

        const QByteArray rich = quizFile([](boost::json::object &json) {
            json["passPercent"] = 80;
            question(json, 0)["multipleAnswers"] = true;
            question(json, 0)["explanation"] = "Jupiter is the largest.";
            option(json, 0, 1)["explanation"] = "Mars is small.";
            option(json, 0, 1)["imagePath"] = "assets/images/mars.png";
        });
        quiz = JsonUtil::decode<Quiz>(rich).at(1);
        QCOMPARE(quiz.passPercent, 80);
        const Question &first = quiz.questions.at(0);
        QVERIFY(first.multipleAnswers);
        QCOMPARE(first.explanation, QStringLiteral("Jupiter is the largest."));
        QCOMPARE(first.options.at(1).explanation, QStringLiteral("Mars is small."));
        QCOMPARE(first.options.at(1).imagePath, QStringLiteral("assets/images/mars.png"));
        // The sibling option was given no picture, so its field must stay empty and not take over
        // the one from "Mars".
        QVERIFY(first.options.at(0).imagePath.isEmpty());
        // Writing and reading back compares whole records, so a key that the writer dropped would
        // show up as a difference in its field. The next line checks that the other reader gives
        // the same quiz.
        QCOMPARE(support::readRecord<Quiz>(quiz.toJson()), quiz);
        QCOMPARE(DocumentReader::quizzes(rich).at(1), quiz);
        const std::string text = boost::json::serialize(quiz.toJson());
        // Pins down where the writer puts the optional keys: after the required ones of the same
        // object. "Jupiter" has neither an explanation nor a picture, and its object shows that
        // such keys are left out rather than written as empty texts.
        QVERIFY(text.find(R"("options":[{"text":"Jupiter","isCorrect":true},)"
                          R"({"text":"Mars","isCorrect":false,"explanation":"Mars is small.",)"
                          R"("imagePath":"assets/images/mars.png"}],"multipleAnswers":true,)"
                          R"("explanation":"Jupiter is the largest."})") != std::string::npos);
        // Read from the left, the brackets close the last option, its list, the last question and
        // the question list, then passPercent ends the quiz. So the second question, which has no
        // optional values, ends right after its options.
        QVERIFY(text.ends_with(R"(}]}],"passPercent":80})"));
    }

    // Faults of the text as a whole or of its outermost levels. A text that is no JSON gets a line
    // and a column, both counted from 1; a valid text of the wrong shape gets a path, or no path
    // at all if the top level itself is wrong.
    void fileLevelErrors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty array") << QByteArray("[]") << QString();
        QTest::newRow("top level an object")
            << QByteArray(R"({"quizzes": []})") << "expected an array, found an object";
        QTest::newRow("element an array")
            << QByteArray("[[]]") << "[0]: expected an object, found an array";
        QTest::newRow("not JSON, unclosed")
            << QByteArray("[\n  {\"id\": 1,\n")
            << "not valid JSON: incomplete JSON at line 3, column 1";
        // The position is that of the token's first character: "tru" begins at column 10, although
        // the character that proves it wrong is the brace at column 13. The place must be the same
        // when a piece ends inside the token.
        QTest::newRow("not JSON, bad token") << QByteArray("[\n  {\"id\": tru}]")
                                             << "not valid JSON: syntax error at line 2, column 10";
        // A number of more digits than a double holds, cut anywhere, still reads as the
        // same number.
        QTest::newRow("top level a long number")
            << QByteArray("30.0184467440737095519223372036854775808616")
            << "expected an array, found 30.01844674407371";
        // The array is complete, so the fault is the first character after it that is not a space,
        // at column 4.
        QTest::newRow("trailing text")
            << QByteArray("[] x") << "not valid JSON: extra data at line 1, column 4";
        QTest::newRow("empty text")
            << QByteArray("") << "not valid JSON: incomplete JSON at line 1, column 1";
        // Editors on some systems begin a UTF-8 file with a byte-order mark.
        QTest::newRow("byte-order mark at the start") << QByteArray("\xEF\xBB\xBF[]") << QString();
        QTest::newRow("byte-order mark, then a fault")
            << QByteArray("\xEF\xBB\xBF[\n  {\"id\": tru}]")
            << "not valid JSON: syntax error at line 2, column 10";
        // A mark is skipped at the very start only. Inside the text its bytes are a syntax error,
        // here right after the bracket at column 1.
        QTest::newRow("byte-order mark inside")
            << QByteArray("[\xEF\xBB\xBF]") << "not valid JSON: syntax error at line 1, column 2";
        // The first mark is skipped and not counted, so the second one, which is the fault, stands
        // at column 1.
        QTest::newRow("byte-order mark twice")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[]")
            << "not valid JSON: syntax error at line 1, column 1";
        QTest::newRow("byte-order mark alone")
            << QByteArray("\xEF\xBB\xBF") << "not valid JSON: incomplete JSON at line 1, column 1";
        // The array, a quiz, and 126 more levels under a key that no reader asks for.
        QTest::newRow("128 levels deep") << nested(126) << QString();
        // Level 129 is the 127th nested bracket, and 6 + 127 gives column 133. One level fewer, in
        // the row before, still reads, which fixes the limit at 128.
        QTest::newRow("129 levels deep")
            << nested(127) << "not valid JSON: too deep at line 1, column 133";
        // None of these brackets is closed, so a reader that went on to the end would call the
        // text incomplete. The expected error shows that reading stops at the 129th bracket,
        // whatever length follows.
        QTest::newRow("a million levels deep")
            << QByteArray(1000000, '[') << "not valid JSON: too deep at line 1, column 129";
    }

    void fileLevelErrors()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QCOMPARE(errorOf<Quiz>(json), error);
        // The positions must not depend on the pieces, so lines and columns have to be counted
        // across the whole text and not within a piece.
        checkReadInPieces(json);
    }

    // The same rules for a second record type, which has three required keys. The rows are plain
    // texts, as quizFile() makes quizzes only.
    void categoryStrictness_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("valid, unknown key ignored")
            << QByteArray(R"([{"id":1,"name":"Science","imagePath":"a.png","x":null}])")
            << QString();
        QTest::newRow("id 1.0") << QByteArray(
                                       R"([{"id":1.0,"name":"Science","imagePath":"a.png"}])")
                                << "[0].id: expected an integer, found 1.0";
        QTest::newRow("name null")
            << QByteArray(
                   R"([{"id":1,"name":"a","imagePath":"a.png"},{"id":2,"name":null,"imagePath":"b"}])")
            << "[1].name: expected a string, found null";
        QTest::newRow("imagePath missing") << QByteArray(R"([{"id":1,"name":"Science"}])")
                                           << "[0].imagePath: required key is missing";
        // The keys seen in one record must not count for the next: the first has "imagePath", the
        // second has not. The empty string in the first counts as present.
        QTest::newRow("imagePath missing after a valid one")
            << QByteArray(R"([{"id":1,"name":"a","imagePath":""},{"id":2,"name":"b"}])")
            << "[1].imagePath: required key is missing";
    }

    void categoryStrictness()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QCOMPARE(errorOf<Category>(json), error);
    }

    // A key given twice counts with its last value, whether the text is read as a
    // stream or decoded first.
    void duplicateKeysLastWins_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // Stops inside the first question, after all its required keys but "duration". Each row
        // adds that key twice and then closes the question, its list, the quiz and the file.
        const QByteArray head = "[{\"id\":1,\"title\":\"t\",\"description\":\"d\","
                                "\"shuffleQuestions\":false,\"imagePath\":\"p\","
                                "\"categoryId\":1,\"questions\":[{\"text\":\"q\",\"test\":\"t\","
                                "\"shuffleOptions\":false,"
                                R"("options":[],)";
        // moc loses its place in a raw string with unbalanced brackets; these stay escaped.
        // NOLINTBEGIN(modernize-raw-string-literal)
        QTest::newRow("bad, then good")
            << head + "\"duration\":\"x\",\"duration\":30}]}]" << QString();
        QTest::newRow("good, then bad")
            << head + "\"duration\":30,\"duration\":\"x\"}]}]"
            << R"([0].questions[0].duration: expected an integer, found the string "x")";
        // NOLINTEND(modernize-raw-string-literal)
        QTest::newRow("a bad list, then a good one")
            << QByteArray(
                   "[{\"id\":1,\"title\":\"t\",\"description\":\"d\",\"shuffleQuestions\":false,"
                   "\"imagePath\":\"p\",\"categoryId\":1,\"questions\":[5],\"questions\":null}]")
            << QString();
        // The reverse order: the later list counts, and its fault is reported with the path it has
        // in that list.
        QTest::newRow("a good list, then a bad one")
            << QByteArray(
                   "[{\"id\":1,\"title\":\"t\",\"description\":\"d\",\"shuffleQuestions\":false,"
                   "\"imagePath\":\"p\",\"categoryId\":1,\"questions\":[],\"questions\":[5]}]")
            << "[0].questions[0]: expected an object, found 5";
    }

    void duplicateKeysLastWins()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QCOMPARE(errorOf<Quiz>(json), error);
        // Both readers are held to the same expected text, so neither can drift from the rule
        // without a failure that shows which one did.
        QCOMPARE(documentErrorOf(json), error);
        if (error.isEmpty())
            QCOMPARE(JsonUtil::decode<Quiz>(json), DocumentReader::quizzes(json));
    }

    // Where keys are given twice, in reading order: in small and in large objects, and
    // in objects that follow others at the same depth, whose keys do not carry over.
    void duplicateKeysFound_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("found");
        // Forty keys, k0 to k39, in an object that is left open after a comma, so that a row can
        // append more keys and close it.
        QByteArray many = "{";
        for (int i = 0; i < 40; ++i)
            many += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        // The key "a" occurs three times, but in three different objects. A repeat counts within
        // one object only.
        QTest::newRow("none") << QByteArray(R"([{"a":1,"b":{"a":2}},{"a":3}])") << QStringList();
        // A repeat is listed at the moment its second key is met, before its value is looked into:
        // [0].a therefore comes ahead of [0].a[0].c, which lies inside that second value.
        QTest::newRow("nested, each once")
            << QByteArray(R"([{"a":1,"x":{"b":1,"b":2},"a":[{"c":0,"c":1}]}])")
            << QStringList{"[0].x.b", "[0].a", "[0].a[0].c"};
        QTest::newRow("a key of the object before is no repeat")
            << QByteArray(R"([{"a":1,"b":2},{"b":1,"a":2,"b":3}])") << QStringList{"[1].b"};
        // Repeats the first and the last of the forty keys, so both ends of a large object are
        // covered.
        QTest::newRow("many keys, the first again")
            << "[" + many + R"("k0":1,"k39":2}])" << QStringList{"[0].k0", "[0].k39"};
        // The parser hands an escaped key over from its own buffer, not from the text.
        QTest::newRow("escaped keys")
            << QByteArray(R"([{"a\u0062":1,"\u0078":{"c":0,"\u0063":1},"ab":2}])")
            << QStringList{"[0].x.c", "[0].ab"};
        // The middle object has "z" once, though the object before it has a "z" too, so only its
        // second "k1" is listed. The third object holds the forty keys again, and of those just
        // "k5" repeats.
        QTest::newRow("few keys after many")
            << "[" + many + R"("z":1},{"k1":1,"z":2,"k1":3},)" + many + R"("k5":0}])"
            << QStringList{"[1].k1", "[2].k5"};
    }

    void duplicateKeysFound()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, found);
        QStringList paths;
        for (const JsonStream::DuplicateKey &duplicate :
             JsonStream::duplicateKeys({json.constData(), std::size_t(json.size())}))
            paths.append(QString::fromStdString(duplicate.path));
        // Compares the order as well as the paths, so the repeats must come out in reading order.
        QCOMPARE(paths, found);

        // Found in the same pass as the records too, wherever the pieces cut the keys.
        for (const std::size_t piece : {1, 3, 65536}) {
            // Declared outside the try block, because the list must still be there after the read
            // has thrown.
            std::vector<JsonStream::DuplicateKey> seen;
            TextInPieces source({json.constData(), std::size_t(json.size())}, piece);
            try {
                // The options at the end give no text watch and a place to collect the repeats.
                // The objects of these rows lack a quiz's required keys, yet repeats in later
                // objects are expected too, so the format error must not cut the search for keys
                // short.
                JsonStream::decode<Quiz>(source, JsonStream::Keep::textless(), {nullptr, &seen});
            } catch (const JsonFormatError &) {
                // These objects are no quizzes: only their keys count here.
            }
            QStringList seenPaths;
            for (const JsonStream::DuplicateKey &duplicate : seen)
                seenPaths.append(QString::fromStdString(duplicate.path));
            QCOMPARE(seenPaths, found);
        }
    }

    // A read that checks texts sees each one that a form takes, escapes decoded, with
    // the places of the records around it and what its key names (a picture, an optional
    // text), wherever the pieces cut it; it makes none. An optional key left out is none.
    void textsSeenWhereTheyStand()
    {
        // Writes down each text as one line: places joined by dots, the key's name, its marks,
        // then the text. For example, places 0, 0 and 1 with the optional key "explanation" and
        // the text E give "0.0.1 explanation optional=E". The views are copied into strings at
        // once, so nothing here depends on how long they stay valid.
        class Seen final : public JsonStream::TextWatch {
        public:
            QStringList texts;
            void text(const std::vector<std::size_t> &places, const JsonStream::TextKey &key,
                      std::string_view utf8) override
            {
                QStringList at;
                for (const std::size_t place : places)
                    at.append(QString::number(place));
                QString name = QString::fromUtf8(key.name.data(), qsizetype(key.name.size()));
                if (key.text == JsonForm::Text::Picture)
                    name += QStringLiteral(" picture");
                if (key.optional)
                    name += QStringLiteral(" optional");
                texts.append(at.join('.') + ' ' + name + '=' +
                             QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
            }
        };
        const std::string_view json = R"([{"id": 1, "title": "T\u00e9", "description": "D",
            "shuffleQuestions": false, "imagePath": "p.png", "categoryId": 2,
            "questions": [{"text": "Q", "test": "q.png", "duration": 30, "shuffleOptions": false,
              "options": [{"text": "A", "isCorrect": true, "imagePath": "a.png"},
                          {"text": "B", "isCorrect": false, "explanation": "E"}]}]}])";
        // Inner records come first: "Q" stands ahead of the options in the file, but is listed
        // after their texts, and the quiz's own texts come last. Within one record the order is
        // that of its keys in this text.
        const QStringList expected{"0.0.0 text=A",
                                   "0.0.0 imagePath picture optional=a.png",
                                   "0.0.1 text=B",
                                   "0.0.1 explanation optional=E",
                                   "0.0 text=Q",
                                   "0.0 test picture=q.png",
                                   QStringLiteral("0 title=T\u00e9"),
                                   "0 description=D",
                                   "0 imagePath picture=p.png"};
        for (const std::size_t piece : {1, 2, 65536}) {
            Seen seen;
            TextInPieces source(json, piece);
            const QList<Quiz> quizzes =
                JsonStream::decode<Quiz>(source, JsonStream::Keep::textless(), {&seen, nullptr});
            QCOMPARE(seen.texts, expected);
            QCOMPARE(quizzes.size(), 1);
            // With Keep::textless() the text fields stay empty, while the structure is built in
            // full, as the count of options below shows.
            QVERIFY(quizzes.at(0).title.isEmpty());
            QCOMPARE(quizzes.at(0).questions.at(0).options.size(), 2);
        }
    }

    // The quizzes of one category only, read from the stream: the others are still
    // checked, wherever their "categoryId" stands and however often it is given.
    void streamKeepsOneCategory_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("error");
        // Makes a quiz whose "categoryId" can stand ahead of the other keys, after them, or both.
        // `before` has to end with a comma and `after` has to begin with one. The option's text
        // holds the id ("o2" for quiz 2), so a text that ended up in the wrong quiz is noticed.
        const auto quiz = [](int id, const QByteArray &before, const QByteArray &after) {
            // moc loses its place in a raw string with unbalanced brackets; these stay escaped.
            // NOLINTBEGIN(modernize-raw-string-literal)
            return "{" + before + R"("id":)" + QByteArray::number(id) +
                   R"(,"title":"t","description":"d","shuffleQuestions":false,"imagePath":"p",)"
                   "\"questions\":[{\"text\":\"q\",\"test\":\"t\",\"duration\":30,"
                   "\"shuffleOptions\":false,"
                   "\"options\":[{\"text\":\"o" +
                   QByteArray::number(id) + "\",\"isCorrect\":true}]}]" + after + "}";
        };
        // NOLINTEND(modernize-raw-string-literal)
        QTest::newRow("category before the questions")
            << "[" + quiz(1, R"("categoryId":3,)", "") + "," + quiz(2, R"("categoryId":4,)", "") +
                   "," + quiz(3, R"("categoryId":3,)", "") + "]"
            << QList<qint64>{1, 3} << QString();
        // Here the category is known only once the questions have been read, so the choice between
        // keeping and dropping falls at the end of the quiz.
        QTest::newRow("category after the questions")
            << "[" + quiz(1, "", R"(,"categoryId":4)") + "," + quiz(2, "", R"(,"categoryId":3)") +
                   "]"
            << QList<qint64>{2} << QString();
        // The last value decides in both directions: quiz 1 goes from 4 to 3 and is kept, quiz 2
        // goes from 3 to 4 and is dropped. A first value of 4 is therefore no reason to give up on
        // a quiz's contents.
        QTest::newRow("category given again after the questions")
            << "[" + quiz(1, R"("categoryId":4,)", R"(,"categoryId":3)") + "," +
                   quiz(2, R"("categoryId":3,)", R"(,"categoryId":4)") + "]"
            << QList<qint64>{1} << QString();
        // Quiz 2 would be dropped for its category, but its second "title" is null, and that fails
        // the whole read. No ids are expected, because a failed read gives no records, not even
        // quiz 1.
        QTest::newRow("a fault in a quiz of another category")
            << "[" + quiz(1, R"("categoryId":3,)", "") + "," +
                   quiz(2, R"("categoryId":4,)", R"(,"title":null)") + "]"
            << QList<qint64>() << "[1].title: expected a string, found null";
    }

    void streamKeepsOneCategory()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, error);
        // The filter applies to both sides of the comparison in there, the whole text and the
        // pieces.
        checkReadInPieces(json, JsonStream::Keep::where("categoryId", 3));
        try {
            const auto quizzes =
                JsonUtil::decode<Quiz>(json, JsonStream::Keep::where("categoryId", 3));
            // Catches a read that succeeds where an error was expected. The opposite case ends in
            // the catch block, where the message is compared with an empty string and fails.
            QVERIFY2(error.isEmpty(), "read although it should fail");
            QList<qint64> read;
            for (const Quiz &quiz : quizzes) {
                read.append(quiz.id);
                // Kept quizzes come whole, their nested texts included.
                QCOMPARE(quiz.title, QStringLiteral("t"));
                QCOMPARE(quiz.questions.at(0).options.at(0).text,
                         QStringLiteral("o%1").arg(quiz.id));
                QCOMPARE(quiz.categoryId, 3);
            }
            // The kept quizzes must also be in the order of the file.
            QCOMPARE(read, ids);
        } catch (const JsonFormatError &e) {
            QCOMPARE(QString::fromStdString(e.what()), error);
        }
    }

    // The app's reader and the reader of decoded documents agree on every record
    // and every error.
    void streamAgreesWithDecoded_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("valid") << quizFile({});
        // Covers an escaped quote and line break, letters of two and of more bytes in UTF-8, and a
        // character outside the 16-bit range, which QString holds as a surrogate pair.
        QTest::newRow("escapes and unknown keys") << quizFile([](boost::json::object &quiz) {
            quiz["title"] = "a \"quoted\"\n\u00e9 \u0645\u0631\u062d\u0628\u0627 \U0001F600";
            quiz["more"] = boost::json::object{{"a", boost::json::array{1, "x", nullptr}}};
        });
        // Longer than the largest piece, so the text has to be joined from several parts in any of
        // the piecewise reads. The tab in the middle is written as an escape.
        QTest::newRow("a long text") << quizFile([](boost::json::object &quiz) {
            quiz["description"] = std::string(100000, 'x') + "\t" + std::string(70000, 'y');
        });
        // Two faults in one quiz: "categoryId" stands ahead of the questions in the text, the bad
        // "shuffleOptions" deep inside them. Both readers must choose the same one to report.
        QTest::newRow("wrong type late in a question") << quizFile([](boost::json::object &quiz) {
            question(quiz, 1)["shuffleOptions"] = "no";
            quiz["categoryId"] = 2.5;
        });
        // The message quotes the string it found, so the readers must also agree on how they show
        // one of 80 characters.
        QTest::newRow("a long string where an integer goes")
            << quizFile([](boost::json::object &quiz) { quiz["id"] = std::string(80, 'z'); });
    }

    void streamAgreesWithDecoded()
    {
        QFETCH(QByteArray, json);
        QCOMPARE(errorOf<Quiz>(json), documentErrorOf(json));
        checkReadInPieces(json);
        // Records are compared only if there are any; on an error both calls would throw.
        if (documentErrorOf(json).isEmpty())
            QCOMPARE(JsonUtil::decode<Quiz>(json), DocumentReader::quizzes(json));
    }

    void errorNamesItsAsset()
    {
        // The path grows from the inside out, as an error passes up through the records: each
        // within() puts its part in front, with a dot ahead of a key and none ahead of an index.
        // from() adds the file's name before the whole path.
        const JsonFormatError error = JsonFormatError("expected an integer, found 30.0", "duration")
                                          .within("questions[2]")
                                          .within("[3]")
                                          .from("assets/data/quiz.json");
        QCOMPARE(
            QString::fromStdString(error.what()),
            QStringLiteral("assets/data/quiz.json: [3].questions[2].duration: expected an integer, "
                           "found 30.0"));
    }

    void writersKeepKeyOrder()
    {
        const auto quizzes = JsonUtil::decode<Quiz>(quizFile({}));
        const Quiz &quiz = quizzes.at(1);
        const std::string text = boost::json::serialize(quiz.toJson());
        // The comparison is on the exact text, so it fixes the key order and also shows that a
        // passPercent with its default value and unset optional keys are not written.
        QCOMPARE(
            QString::fromStdString(text),
            QStringLiteral(
                R"({"id":2,"title":"Planets","description":"The solar system","shuffleQuestions":false,)"
                R"("imagePath":"assets/images/planets.png","categoryId":2,"questions":[)"
                R"({"text":"Largest planet?","test":"assets/images/q1.png","duration":30,"shuffleOptions":false,)"
                R"("options":[{"text":"Jupiter","isCorrect":true},{"text":"Mars","isCorrect":false}]},)"
                R"({"text":"Closest to the sun?","test":"assets/images/q2.png","duration":15,"shuffleOptions":true,)"
                R"("options":[{"text":"Mercury","isCorrect":true},{"text":"Venus","isCorrect":false}]}]})"));
        QCOMPARE(support::readRecord<Quiz>(quiz.toJson()), quiz);

        Category category;
        category.id = 4;
        category.name = QStringLiteral("الجغرافيا");
        category.imagePath = QStringLiteral("assets/images/geo.png");
        QCOMPARE(
            QString::fromStdString(boost::json::serialize(category.toJson())),
            QStringLiteral(R"({"id":4,"name":"الجغرافيا","imagePath":"assets/images/geo.png"})"));
        QCOMPARE(support::readRecord<Category>(category.toJson()), category);
    }

    void historyRoundTrip_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // The part of the time below a millisecond, from 0 to 999, which QTime cannot hold. 120 ms
        // and 417 give the fraction .120417.
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("written");
        QTest::newRow("winter, microseconds")
            << QDate(2024, 3, 7) << QTime(9, 5, 3, 120) << 417 << "2024-03-07T09:05:03.120417";
        // With 0 microseconds the fraction has three digits instead of six.
        QTest::newRow("winter, whole millisecond")
            << QDate(2024, 3, 7) << QTime(9, 5, 3, 120) << 0 << "2024-03-07T09:05:03.120";
        // A remainder of 1 is padded to 001; without the zeros .9991 would be a different time.
        QTest::newRow("summer") << QDate(2024, 7, 1) << QTime(23, 59, 59, 999) << 1
                                << "2024-07-01T23:59:59.999001";
        QTest::newRow("day after clocks go forward")
            << QDate(2024, 4, 1) << QTime(3, 0, 0, 0) << 5 << "2024-04-01T03:00:00.000005";
        // On this day clocks in Berlin go back from 3:00 to 2:00. The hour from 2 to 3 occurs
        // twice, so 3:30 is the first half hour whose offset is beyond doubt again, and it is
        // winter time.
        QTest::newRow("hour after clocks go back")
            << QDate(2024, 10, 27) << QTime(3, 30, 0, 7) << 0 << "2024-10-27T03:30:00.007";
    }

    void historyRoundTrip()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(int, micros);
        QFETCH(QString, written);

        // The title mixes Arabic letters with quotes, so one text has characters that are kept and
        // characters that must be escaped.
        const QuizHistory entry(7, QStringLiteral("اختبار \"الكواكب\""), 2, scoreText(3, 5),
                                QStringLiteral("00:01:23"), QDateTime(date, time),
                                QStringLiteral("Complete"), micros);
        const std::string text = boost::json::serialize(entry.toJson());
        // The date is written without a zone or offset: it is local time, and the reader has to
        // work out the offset again.
        QCOMPARE(QString::fromStdString(text),
                 QStringLiteral(
                     "{\"quizId\":7,\"quizTitle\":\"اختبار \\\"الكواكب\\\"\",\"categoryId\":2,"
                     "\"score\":\"3.0/5\",\"timeTaken\":\"00:01:23\",\"quizDate\":\"%1\","
                     "\"status\":\"Complete\"}")
                     .arg(written));

        const auto back = support::readRecord<QuizHistory>(text);
        QCOMPARE(back.quizDate, entry.quizDate);
        QCOMPARE(back.quizDate.date(), date);
        QCOMPARE(back.quizDate.time(), time);
        // Equal date and time fields do not prove an equal offset, so it is checked by itself; a
        // wrong one would shift the moment by an hour in summer.
        QCOMPARE(back.quizDate.offsetFromUtc(), entry.quizDate.offsetFromUtc());
        QCOMPARE(back.quizDateMicros, micros);
        QVERIFY(back == entry);
    }

    void historyNowRoundTrips()
    {
        const auto [date, micros] = QuizHistory::now();
        QVERIFY(date.isValid());
        // 1000 microseconds would be another millisecond and belong in the date part. The writer
        // refuses that value, see historyWriterRefusesInvalidDate.
        QVERIFY(micros >= 0 && micros < 1000);
        const QuizHistory entry(1, QStringLiteral("t"), 2, QStringLiteral("0.0/1"),
                                QStringLiteral("00:00:01"), date, QStringLiteral("Complete"),
                                micros);
        QVERIFY(support::readRecord<QuizHistory>(entry.toJson()) == entry);
    }

    void historyDates_data()
    {
        QTest::addColumn<QString>("text");
        // Rows without a zone in the text expect local time; rows with one expect the moment in
        // UTC.
        QTest::addColumn<QDateTime>("expected"); // invalid: the read fails
        QTest::addColumn<int>("micros");
        const QDateTime invalid;
        QTest::newRow("zone Z") << "2024-03-07T08:05:03.120Z"
                                << QDateTime(QDate(2024, 3, 7), QTime(8, 5, 3, 120), Qt::UTC) << 0;
        // 10:05 at +03:00 is 07:05 in UTC. The six digits split into 120 ms for the date and 417
        // for the microseconds.
        QTest::newRow("zone offset, microseconds")
            << "2024-07-07T10:05:03.120417+03:00"
            << QDateTime(QDate(2024, 7, 7), QTime(7, 5, 3, 120), Qt::UTC) << 417;
        QTest::newRow("no fraction")
            << "2024-03-07T09:05:03" << QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)) << 0;
        // Digits beyond the sixth are cut off, not rounded: .120417999 gives 417 and not 418.
        QTest::newRow("nine digits") << "2024-03-07T09:05:03.120417999"
                                     << QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 120)) << 417;
        QTest::newRow("not a date") << "yesterday" << invalid << 0;
        QTest::newRow("month 13") << "2024-13-07T09:05:03.120" << invalid << 0;
        QTest::newRow("space for T") << "2024-03-07 09:05:03.120" << invalid << 0;
        QTest::newRow("hour 25") << "2024-03-07T25:05:03.120" << invalid << 0;
        // A dot promises digits, so a fraction without any fails, while the row "no fraction",
        // without the dot, reads.
        QTest::newRow("empty fraction") << "2024-03-07T09:05:03." << invalid << 0;
        QTest::newRow("bad zone") << "2024-03-07T09:05:03.120+ab:00" << invalid << 0;
        QTest::newRow("two-digit year") << "24-03-07T09:05:03.120" << invalid << 0;
    }

    void historyDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QFETCH(int, micros);
        // moc loses its place in a raw string with unbalanced brackets; these stay escaped.
        // NOLINTBEGIN(modernize-raw-string-literal)
        const std::string json =
            "[{\"quizId\":1,\"quizTitle\":\"t\",\"categoryId\":2,\"score\":\"1.0/1\","
            "\"timeTaken\":\"00:00:01\",\"quizDate\":\"" +
            text.toStdString() + "\",\"status\":\"Complete\"}]";
        // NOLINTEND(modernize-raw-string-literal)
        if (!expected.isValid()) {
            // Compares the beginning of the message only, as far as the quoted text, so anything
            // that may follow is left open.
            QVERIFY2(errorOf<QuizHistory>(QByteArray::fromStdString(json))
                         .startsWith(
                             QStringLiteral(
                                 "[0].quizDate: expected an ISO 8601 date and time, found \"%1\"")
                                 .arg(text)),
                     qPrintable(errorOf<QuizHistory>(QByteArray::fromStdString(json))));
            return;
        }
        const auto entries = JsonUtil::decode<QuizHistory>(QByteArray::fromStdString(json));
        // QDateTime compares moments, so a local result can equal an expected value in UTC. The
        // wall-clock check below adds the rest: 08:05 UTC in March must show as 09:05 in Berlin,
        // and 07:05 UTC in July as 09:05 too.
        QCOMPARE(entries.at(0).quizDate, expected);
        QCOMPARE(entries.at(0).quizDateMicros, micros);
        // Shown in local wall-clock fields.
        QCOMPARE(entries.at(0).quizDate.time(), expected.toLocalTime().time());
    }

    void historyRequiredKeys()
    {
        // Each of the three texts has a single fault. The "x" in "timeTaken" is none of them: that
        // key takes any string.
        QCOMPARE(
            errorOf<QuizHistory>(
                R"([{"quizId":1,"quizTitle":"t","categoryId":"2","score":"1.0/1","timeTaken":"x","quizDate":"2024-03-07T09:05:03.120","status":"Complete"}])"),
            QStringLiteral(R"([0].categoryId: expected an integer, found the string "2")"));
        // A number fails for its kind before it is looked at as a date, so the message asks for a
        // string and not for an ISO 8601 date.
        QCOMPARE(
            errorOf<QuizHistory>(
                R"([{"quizId":1,"quizTitle":"t","categoryId":2,"score":"1.0/1","timeTaken":"x","quizDate":20240307,"status":"Complete"}])"),
            QStringLiteral("[0].quizDate: expected a string, found 20240307"));
        QCOMPARE(
            errorOf<QuizHistory>(
                R"([{"quizId":1,"quizTitle":"t","categoryId":2,"score":"1.0/1","timeTaken":"x","quizDate":"2024-03-07T09:05:03.120"}])"),
            QStringLiteral("[0].status: required key is missing"));
    }

    // The fast local-time path agrees with Qt's own local time, across two years
    // of the zone's transitions, in wall-clock fields and in the moment.
    void localWallClockAgreesWithQt()
    {
        // UTC has no clock changes, so this value serves as a plain counter of calendar dates and
        // times. Its fields are then read as Berlin time, including those that fall into a skipped
        // hour.
        QDateTime wall(QDate(2023, 1, 1), QTime(0, 17, 0), Qt::UTC);
        int checked = 0;
        // The step of 187 minutes does not divide a day evenly, so the time of day shifts from one
        // day to the next. Two years have 731 days or 1052640 minutes, which makes 5629 steps.
        for (; wall.date().year() < 2025; wall = wall.addSecs(3 * 3600 + 7 * 60)) {
            const QDateTime local(wall.date(), wall.time());
            const QDateTime fast = LocalDateTime::fromWallClock(wall.date(), wall.time());
            // Must hold in the skipped hour as well, and the fields below must come back as they
            // were given, not moved past the gap.
            QVERIFY(fast.isValid());
            QCOMPARE(fast.date(), wall.date());
            QCOMPARE(fast.time(), wall.time());
            if (local.isValid()) { // not in the hour that clocks skip
                // In the hour that occurs twice in autumn this also requires the same choice
                // between the two moments as Qt makes.
                QCOMPARE(fast.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
                QCOMPARE(fast, local);
                ++checked;
            }
        }
        // Guards against a loop that checks next to nothing, for instance if most local times came
        // out as invalid.
        QVERIFY(checked > 5000);
        // A wall-clock time that the zone skips keeps the offset from before the jump.
        const QDateTime skipped = LocalDateTime::fromWallClock(QDate(2024, 3, 31), QTime(2, 30));
        QCOMPARE(skipped.time(), QTime(2, 30));
        // Clocks jump from 2:00 to 3:00 on this day, so 2:30 does not exist. 3600 seconds is the
        // winter offset, in force until the jump.
        QCOMPARE(skipped.offsetFromUtc(), 3600);
    }

    void localWallClockInvalidInput()
    {
        // A null date or a null time gives an invalid result rather than a guess at the other
        // half.
        QVERIFY(!LocalDateTime::fromWallClock(QDate(), QTime(1, 0)).isValid());
        QVERIFY(!LocalDateTime::fromWallClock(QDate(2024, 1, 1), QTime()).isValid());
    }

    void historyWriterRefusesInvalidDate()
    {
        QuizHistory entry;
        // A default-made entry has no valid date, and the writer throws instead of writing a text
        // that the reader would refuse.
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, entry.toJson());
        entry.quizDate = QDateTime(QDate(2024, 1, 1), QTime(1, 0));
        // The date is made valid first, so the second exception can only come from the
        // microseconds. 1000 is the first value out of range and would need a fourth digit.
        entry.quizDateMicros = 1000;
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, entry.toJson());
    }

    void scoreTexts_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("text");
        // The score has one decimal even when it is whole, the count has none. The table checks
        // types exactly, hence 3.0 and qsizetype(5) rather than plain integers.
        QTest::newRow("3 of 5") << 3.0 << qsizetype(5) << "3.0/5";
        QTest::newRow("none") << 0.0 << qsizetype(12) << "0.0/12";
        QTest::newRow("17 of 30") << 17.0 << qsizetype(30) << "17.0/30";
        QTest::newRow("a half") << 2.5 << qsizetype(4) << "2.5/4";
    }

    void scoreTexts()
    {
        QFETCH(double, score);
        QFETCH(qsizetype, count);
        QFETCH(QString, text);
        QCOMPARE(scoreText(score, count), text);
    }
};

int main(int argc, char *argv[])
{
    // Before anything asks for the local zone.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take over the new TZ value. Both steps come before the application
    // object and the tests, since a zone that was already looked up could stay in use, and the
    // expected offsets and DST dates hold for Berlin only.
    tzset();
    QCoreApplication app(argc, argv);
    TestDataRecords test;
    // The number of failed tests becomes the exit code, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_data_records.moc"
