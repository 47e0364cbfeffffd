#include "shell/bank_cache.h"

#include "importer/quiz_folder_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <boost/json.hpp>

#include <optional>

namespace {

QString digestOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// What the stamp holds, for the bank whose bytes have `digest`: the app's version is in it
// because another version may import the same bytes otherwise.
boost::json::object stampOf(const BankCache::Imported &imported, const QString &digest)
{
    boost::json::array warnings;
    for (const QString &warning : imported.warnings)
        warnings.emplace_back(warning.toStdString());
    return {{"app", BRAINHOP_VERSION},
            {"bank", digest.toStdString()},
            {"questions", imported.questions},
            {"warnings", std::move(warnings)}};
}

// The earlier import that `stamp` describes, when it is of `digest` by this version and its
// folder still holds both data files. A stamp that does not read is no stamp.
std::optional<BankCache::Imported> earlierImport(const QString &folder, const QString &digest)
{
    QFile file(BankCache::stampFor(folder));
    // A stamp is a few lines; one of a megabyte is no stamp of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64{1024} * 1024)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(
        boost::json::string_view(bytes.constData(), std::size_t(bytes.size())), error);
    const boost::json::object *stamp = error ? nullptr : value.if_object();
    if (!stamp)
        return std::nullopt;
    const auto text = [stamp](const char *key) {
        const boost::json::value *found = stamp->if_contains(key);
        const boost::json::string *string = found ? found->if_string() : nullptr;
        return string ? QString::fromUtf8(string->data(), qsizetype(string->size())) : QString();
    };
    const boost::json::value *questions = stamp->if_contains("questions");
    const boost::json::value *warnings = stamp->if_contains("warnings");
    if (text("app") != QLatin1String(BRAINHOP_VERSION) || text("bank") != digest || !questions ||
        !questions->is_int64() || !warnings || !warnings->is_array())
        return std::nullopt;
    for (const char *data : {"/assets/data/category.json", "/assets/data/quiz.json"}) {
        if (!QFileInfo(folder + QLatin1String(data)).isFile())
            return std::nullopt;
    }
    BankCache::Imported imported{folder, {}, qsizetype(questions->as_int64()), true};
    for (const boost::json::value &warning : warnings->as_array()) {
        if (!warning.is_string())
            return std::nullopt;
        const boost::json::string &said = warning.as_string();
        imported.warnings << QString::fromUtf8(said.data(), qsizetype(said.size()));
    }
    return imported;
}

void writeStamp(const BankCache::Imported &imported, const QString &digest)
{
    const std::string json = boost::json::serialize(stampOf(imported, digest));
    QSaveFile file(BankCache::stampFor(imported.folder));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(json.data(), qint64(json.size())) != qint64(json.size()) || !file.commit())
        // Only the next start is slower: it imports again.
        qWarning("The bank's cache folder %s will be made again next time: %s",
                 qUtf8Printable(imported.folder), qUtf8Printable(file.errorString()));
}

} // namespace

namespace BankCache {

QString folderFor(const QString &realPath)
{
    // The digest has 64 hex digits and the first 32 name the folder, so one path gives the same
    // folder at each start.
    const QByteArray hash =
        QCryptographicHash::hash(realPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Brainhop/banks/") + QString::fromLatin1(hash);
}

QString stampFor(const QString &folder)
{
    return folder + QStringLiteral(".json");
}

Imported import(const BankFile::Loaded &bank, BankProgress *progress)
{
    const QString folder = folderFor(bank.path);
    const QString digest = digestOf(bank.bytes);
    if (auto earlier = earlierImport(folder, digest))
        return *earlier;
    ReadLimits limits;
    limits.progress = progress;
    QList<Bank> read;
    try {
        read.append(BankFile::read(bank, limits));
    } catch (const BankReadError &) {
        // A bank that no longer reads is imported anew once mended.
        QFile::remove(stampFor(folder));
        throw;
    }
    // Cancelled, nothing is changed.
    if (progress && progress->cancelled())
        throw BankReadCancelled();
    const QuizFolder content = QuizFolder::assemble(read, ImportOptions{});
    read.clear();
    Imported imported{folder, content.warnings, 0, false};
    // Gone before the folder changes, so that a stamp never outlives the folder it tells of.
    QFile::remove(stampFor(folder));
    content.write(imported.folder, true);
    for (const Quiz &quiz : content.quizzes)
        imported.questions += quiz.questions.size();
    writeStamp(imported, digest);
    return imported;
}

QString note(const Imported &imported, const QString &shownName)
{
    if (imported.warnings.isEmpty())
        return {};
    constexpr qsizetype shown = 3;
    // Said in the language of the app's texts; the warnings are the importer's own.
    const int questions = int(imported.questions);
    const int warnings = int(imported.warnings.size());
    QString text =
        QCoreApplication::translate("BankCache", "%1: %2 imported; %3:")
            .arg(shownName,
                 questions == 1
                     ? QCoreApplication::translate("BankCache", "1 question")
                     : QCoreApplication::translate("BankCache", "%n questions", nullptr, questions),
                 warnings == 1
                     ? QCoreApplication::translate("BankCache", "1 warning")
                     : QCoreApplication::translate("BankCache", "%n warnings", nullptr, warnings));
    for (qsizetype i = 0; i < std::min(shown, imported.warnings.size()); ++i)
        text += QLatin1Char('\n') + imported.warnings.at(i);
    if (imported.warnings.size() > shown)
        text += QLatin1Char('\n') +
                QCoreApplication::translate("BankCache",
                                            "… and %n more; brainhop-import lists them all.",
                                            nullptr, int(imported.warnings.size() - shown));
    return text;
}

} // namespace BankCache
