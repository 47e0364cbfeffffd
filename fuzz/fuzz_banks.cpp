// Feeds any bytes to the question bank readers. The first byte picks the
// reader (GIFT, Aiken, CSV, Moodle XML, or CSV with its columns mapped by
// the first line as --columns gives them), the rest is the file. Whatever they
// keep must be a question the app can play, and the folder made of it must
// read back with the app's own readers to the same records.

#include "data/category.h"
#include "data/json_util.h"
#include "data/quiz.h"
#include "importer/aiken_reader.h"
#include "importer/csv_reader.h"
#include "importer/gift_reader.h"
#include "importer/moodle_xml_reader.h"
#include "importer/quiz_folder_writer.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

const QString fileName = QStringLiteral("bank");

// An empty folder: the pictures a CSV or GIFT file names are looked up only
// inside its own folder.
QString emptyFolder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/brainhop-fuzz-banks-empty");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

std::optional<Bank> read(const QByteArray &input)
{
    if (input.isEmpty())
        return std::nullopt;
    const QByteArray text = input.mid(1);
    switch (quint8(input.at(0)) % 5) {
    case 0:
        return readGift(text, fileName, emptyFolder(), 1024);
    case 1:
        return readAiken(text, fileName);
    case 2:
        try {
            return readCsv(text, fileName, emptyFolder(), 1024);
        } catch (const BankReadError &) {
            return std::nullopt;
        }
    case 3:
        try {
            return readMoodleXml(text, fileName, 1024);
        } catch (const BankReadError &) {
            return std::nullopt;
        }
    default: {
        const qsizetype end = text.indexOf('\n');
        QString why;
        const auto mapping = CsvHeader::parseMapping(QString::fromUtf8(text.left(end)), &why);
        if (!mapping)
            return std::nullopt;
        try {
            return readCsv(end < 0 ? QByteArray() : text.mid(end + 1), fileName, emptyFolder(),
                           1024, *mapping);
        } catch (const BankReadError &) {
            return std::nullopt;
        }
    }
    }
}

} // namespace

// Qt's HTML reader asks the application for fonts (a <tt> takes the fixed-width
// one) and crashes without a QGuiApplication, as the importer always has one.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<Bank> bank =
        read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!bank)
        return 0;
    for (const QString &warning : bank->warnings)
        if (!warning.startsWith(fileName + QLatin1Char(':')))
            __builtin_trap();
    for (const BankCategory &category : bank->categories)
        for (const BankQuestion &question : category.questions) {
            const auto correct = std::count_if(question.options.begin(), question.options.end(),
                                               [](const BankOption &o) { return o.isCorrect; });
            if (question.options.size() < 2 || correct < 1 || question.line < 1 ||
                (!question.multipleAnswers && correct != 1) || question.text.isEmpty())
                __builtin_trap();
            if (question.picture && question.picture->data.size() > 1024)
                __builtin_trap();
            for (const BankOption &option : question.options)
                if (option.text.isEmpty() || (option.picture && option.picture->data.size() > 1024))
                    __builtin_trap();
        }

    ImportOptions options;
    options.questionsPerQuiz = 3;
    const QuizFolder folder = QuizFolder::assemble({*bank}, options);
    for (const BankPicture &picture : folder.pictures) {
        const QString name = picture.name.mid(14); // after "assets/images/"
        if (!picture.name.startsWith(QLatin1String("assets/images/")) ||
            name != safePictureName(name) || name.contains(QLatin1Char('/')))
            __builtin_trap();
    }
    if (JsonUtil::decode<Category>(folder.categoryJson()) != folder.categories ||
        JsonUtil::decode<Quiz>(folder.quizJson()) != folder.quizzes)
        __builtin_trap();
    return 0;
}
