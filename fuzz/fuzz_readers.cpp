// Feeds any bytes to the app's JSON readers and to the checker that runs them.
// An input with a NUL byte (never valid JSON) is split there: the part before is
// read as a category file, the part after as a quiz file; otherwise the whole
// input is read as both, and as a stored history string.

#include "checker.h"
#include "common/asset_bundle.h"
#include "common/json_reader.h"
#include "common/json_util.h"
#include "models/quiz_history.h"

#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>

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
        try {
            const auto history = JsonUtil::decode(input, &QuizHistory::jsonToObject);
            // What was read must write back and read again to the same entries.
            for (const QuizHistory &entry : history)
                if (!(QuizHistory::jsonToObject(entry.toJson()) == entry))
                    __builtin_trap();
        } catch (const JsonFormatError &) {
        }
    }
    return 0;
}
