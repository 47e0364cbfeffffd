// Feeds any bytes to the app's JSON reader and to the checker that runs it,
// and checks that the app's reader agrees with a reader of decoded documents
// (DocumentReader), and that a read in pieces agrees with a read of the whole
// text.
// An input with a NUL byte (never valid JSON) is split there: the part before is
// read as a category file, the part after as a quiz file; otherwise the whole
// input is read as both, and as a stored history string.

#include "checker.h"
#include "data/asset_bundle.h"
#include "data/category.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "document_reader.h"
#include "support/text_in_pieces.h"

#include <QByteArray>
#include <QDir>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Whether a message ends by quoting, as written, an integer literal beyond the
// signed 64-bit range, which the decoded road can only show as a double.
bool quotesIntegerBeyond64Bits(const std::string &message)
{
    const auto found = message.rfind("found ");
    if (found == std::string::npos)
        return false;
    const std::string number = message.substr(found + 6);
    const std::size_t digits = number.find_first_not_of("0123456789", number[0] == '-' ? 1 : 0);
    if (number.empty() || digits != std::string::npos)
        return false;
    long long value = 0;
    return std::from_chars(number.data(), number.data() + number.size(), value).ec ==
           std::errc::result_out_of_range;
}

// Both readers over the same text. They must agree on every record and on every
// error, except that a decoded document has lost how an integer beyond 64 bits
// was written.
template <typename T, typename Decode>
void compareRoads(const QByteArray &input, Decode decodeDocument)
{
    std::optional<QList<T>> streamed, decoded;
    std::string streamError, decodeError;
    try {
        streamed = JsonUtil::decode<T>(input);
    } catch (const JsonFormatError &error) {
        streamError = error.what();
    }
    try {
        decoded = decodeDocument(input);
    } catch (const JsonFormatError &error) {
        decodeError = error.what();
    }
    if (streamed.has_value() != decoded.has_value())
        __builtin_trap();
    if (streamed && !(*streamed == *decoded))
        __builtin_trap();
    if (streamError != decodeError && !quotesIntegerBeyond64Bits(streamError))
        __builtin_trap();

    // A read in pieces (as the store reads its files), cut anywhere, gives
    // exactly what the whole text gives.
    TextInPieces pieces({input.constData(), std::size_t(input.size())},
                        1 + std::size_t(input.size()) % 7);
    std::optional<QList<T>> piecewise;
    std::string piecewiseError;
    try {
        piecewise = JsonStream::decode<T>(pieces);
    } catch (const JsonFormatError &error) {
        piecewiseError = error.what();
    }
    if (piecewise.has_value() != streamed.has_value() || piecewiseError != streamError)
        __builtin_trap();
    if (piecewise && !(*piecewise == *streamed))
        __builtin_trap();
}

// The quizzes of one category, streamed, are those of the whole file that name it.
void compareKept(const QByteArray &input, qint64 categoryId)
{
    std::optional<QList<Quiz>> kept, all;
    try {
        kept = JsonUtil::decode<Quiz>(input, JsonStream::Keep::where("categoryId", categoryId));
    } catch (const JsonFormatError &) {
    }
    try {
        all = JsonUtil::decode<Quiz>(input);
    } catch (const JsonFormatError &) {
    }
    if (kept.has_value() != all.has_value())
        __builtin_trap();
    if (!kept)
        return;
    QList<Quiz> expected;
    for (const Quiz &quiz : *all)
        if (quiz.categoryId == categoryId)
            expected.append(quiz);
    if (!(expected == *kept))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Real pictures under the root, so that lookups find some and miss others.
    AssetBundle::setRoot(QDir(QStringLiteral(BRAINHOP_SOURCE_DIR)).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray categories = split < 0 ? input : input.left(split);
    const QByteArray quizzes = split < 0 ? input : input.mid(split + 1);

    Checker checker(QStringLiteral("the source tree"));
    checker.readCategories(QStringLiteral("category.json"), categories);
    checker.readQuizzes(QStringLiteral("quiz.json"), quizzes);
    checker.checkContent();
    for (const Finding &finding : checker.findings())
        if (finding.line().contains(QLatin1Char('\n')))
            __builtin_trap(); // every finding must stay on one line

    if (split < 0) {
        compareRoads<Category>(input, DocumentReader::categories);
        compareRoads<Quiz>(input, DocumentReader::quizzes);
        compareRoads<QuizHistory>(input, DocumentReader::history);
        compareKept(input, 1);
        try {
            const auto history = JsonUtil::decode<QuizHistory>(input);
            // What was read must write back and read again to the same entries.
            boost::json::array written;
            for (const QuizHistory &entry : history)
                written.emplace_back(entry.toJson());
            if (!(JsonUtil::decode<QuizHistory>(
                      QByteArray::fromStdString(boost::json::serialize(written))) == history))
                __builtin_trap();
        } catch (const JsonFormatError &) {
        }
    }
    return 0;
}
