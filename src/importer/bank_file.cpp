/*
 * Turns a path into the questions of a bank in two stages. Loading refuses folders, files that
 * openRegularFile() rejects, oversized files and bytes that are no text, then settles the format.
 * Reading hands the bytes to that format's reader and refuses a result in which no question was
 * met. The two stages share only the Loaded value, so a caller can keep or adjust it in between.
 * Failures raised here are BankReadErrors that carry the shown name rather than the path.
 */
#include "importer/bank_file.h"

#include "data/asset_bundle.h"
#include "importer/aiken_reader.h"
#include "importer/bank_bytes.h"
#include "importer/csv_reader.h"
#include "importer/gift_reader.h"
#include "importer/moodle_xml_reader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BankFile {

std::optional<Format> formatNamed(const QString &name)
{
    if (name == u"gift")
        return Format::Gift;
    if (name == u"aiken")
        return Format::Aiken;
    if (name == u"moodle-xml")
        return Format::MoodleXml;
    if (name == u"csv")
        return Format::Csv;
    return std::nullopt;
}

std::optional<Format> guessFormat(const QString &fileName, const QByteArray &head)
{
    // Only the last extension counts, in any case: "Bank.GIFT" is GIFT, while "bank.gift.txt" has
    // the suffix "txt" and is judged by its content.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"gift")
        return Format::Gift;
    if (suffix == u"aiken")
        return Format::Aiken;
    if (suffix == u"xml")
        return Format::MoodleXml;
    if (suffix == u"csv")
        return Format::Csv;

    // Set but not looked at: the head may be cut in the middle of a character, so an error there
    // says nothing about the format.
    bool hadErrors = false;
    // Back to UTF-8, so that the byte tests below serve UTF-16 files too.
    QByteArray text = BankBytes::decoded(head, BankBytes::encodingOf(head), &hadErrors).toUtf8();
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.trimmed().startsWith('<'))
        return Format::MoodleXml;
    // A spreadsheet saved as text: a header row with a question column among others.
    const QString first = QString::fromUtf8(text.left(text.indexOf('\n'))).trimmed();
    for (const char separator : {',', ';', '\t'}) {
        const QStringList names = first.split(QLatin1Char(separator));
        // Three names at least, so that a sentence with one comma is not taken for a header:
        // "Question;A;B" gives one name for the comma but three for the semicolon.
        if (names.size() >= 3 && std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
                const QString n = CsvHeader::normalized(name);
                return n == u"question" || n == u"questiontext" || n == u"prompt";
            }))
            return Format::Csv;
    }
    // Asked before the brace, because an Aiken question may hold a brace in its text.
    for (const QByteArray &line : text.split('\n'))
        if (line.trimmed().toUpper().startsWith("ANSWER:"))
            return Format::Aiken;
    if (text.contains('{'))
        return Format::Gift;
    return std::nullopt;
}

const QString notABank = QStringLiteral("not a GIFT, Aiken, Moodle XML or CSV question bank");

Loaded load(const QString &path, std::optional<Format> format, const QString &shownName)
{
    if (QFileInfo(path).isDir())
        throw BankReadError(shownName, QStringLiteral("cannot be read: it is a folder"));
    // A named pipe or a device would never end, or block the open itself.
    QFile file;
    if (const auto refused = openRegularFile(file, path))
        throw BankReadError(shownName, QStringLiteral("cannot be read: %1").arg(refused->reason));
    const auto tooLarge = [&] {
        return BankReadError(shownName, QStringLiteral("larger than %1 MiB, the most read")
                                            .arg(maxFileSize / (qint64{1024} * 1024)));
    };
    // Asked before reading, so that a file known to be too large never fills memory.
    if (!file.isSequential() && file.size() > maxFileSize)
        throw tooLarge();
    // A sequential file has no size to ask for. One byte beyond the bound is enough to tell that
    // it is too large.
    const QByteArray text = file.isSequential() ? file.read(maxFileSize + 1) : file.readAll();
    // Also catches a file that grew after its size was asked.
    if (text.size() > maxFileSize)
        throw tooLarge();
    // A failed read still returns the bytes it got; without this check a part of the file would
    // pass for the whole.
    if (file.error() != QFileDevice::NoError)
        throw BankReadError(shownName,
                            QStringLiteral("cannot be read: %1").arg(file.errorString()));
    if (const auto binary = BankBytes::notText(text)) {
        const QString reason = notABank + QStringLiteral(": ") + binary->what;
        if (binary->place)
            throw BankReadError(shownName, binary->place->line, binary->place->column, reason);
        throw BankReadError(shownName, reason);
    }
    // The extension is taken from the path, not from the shown name, and the content from the
    // first 64 KiB.
    if (!format)
        format = guessFormat(path, text.left(qsizetype{64} * 1024));
    if (!format)
        throw BankReadError(shownName, QStringLiteral("cannot tell its format: name it .gift, "
                                                      ".aiken, .xml or .csv"));
    // The column mapping starts empty; a caller sets it on the result before read().
    return {path, shownName, *format, text, {}};
}

namespace {

Bank readAs(const Loaded &file, const ReadLimits &limits)
{
    // Absolute, so that pictures named beside the bank are sought from its own folder; only the
    // GIFT and CSV readers are given it.
    const QString folder = QFileInfo(file.path).absolutePath();
    switch (file.format) {
    case Format::Gift:
        return readGift(file.bytes, file.shownName, folder, maxFileSize, limits);
    case Format::Aiken:
        return readAiken(file.bytes, file.shownName, limits);
    case Format::MoodleXml:
        return readMoodleXml(file.bytes, file.shownName, maxFileSize, limits);
    case Format::Csv:
        return readCsv(file.bytes, file.shownName, folder, maxFileSize, file.csvColumns, limits);
    }
    return Bank(file.shownName);
}

} // namespace

Bank read(const Loaded &file, const ReadLimits &limits)
{
    Bank bank = readAs(file, limits);
    if (bank.questionsMet > 0)
        return bank;
    // Not one question of the format: a file of some other kind, or one saved
    // in a legacy code page whose bytes hide what it holds.
    const QString reason = notABank + QStringLiteral(": no question in it");
    // Places count from 1, so a line of 0 means that no bad byte was noted.
    if (bank.badByteLine > 0)
        throw BankReadError(file.shownName, bank.badByteLine, bank.badByteColumn,
                            reason + QStringLiteral(", and this byte is not UTF-8"));
    throw BankReadError(file.shownName, reason);
}

Bank read(const QString &path, std::optional<Format> format, const QString &shownName)
{
    return read(load(path, format, shownName));
}

} // namespace BankFile
