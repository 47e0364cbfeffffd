/*
 * Finds the pictures that a bank's texts refer to and pairs each text with at most one of them. A
 * picture comes from a file beside the bank or from base64 inside a data URL; both ways give the
 * picture, or nothing with the reason written to `why`, which must not be null. The pairing knows
 * neither way: it asks the caller's resolver for one source after another until a picture is kept.
 */
#include "importer/bank_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace BankPictures {

std::optional<BankPicture> fromFolder(const QString &name, const QString &folderPath,
                                      const QString &fileKind, qint64 maxPicture, QString *why)
{
    const auto drop = [why](const QString &reason) {
        *why = reason;
        return std::nullopt;
    };
    // A NUL names no file; asking the file system would only draw a warning from Qt.
    if (name.contains(QChar(0)))
        return drop(QStringLiteral("no such file beside the %1").arg(fileKind));
    // The canonical path has links and ".." resolved, and is empty when nothing exists there.
    const QString folder = QFileInfo(folderPath).canonicalFilePath();
    // An absolute name replaces the folder in filePath(), so it has to pass the same test below.
    const QString real = QFileInfo(QDir(folderPath).filePath(name)).canonicalFilePath();
    if (real.isEmpty() || folder.isEmpty())
        return drop(QStringLiteral("no such file beside the %1").arg(fileKind));
    // The slash matters: without it "/banks/set2/a.png" would count as inside "/banks/set".
    if (!real.startsWith(folder + QLatin1Char('/')))
        return drop(QStringLiteral("it lies outside the %1's folder").arg(fileKind));
    QFile file(real);
    // The kind is asked first, so that a folder or a pipe is never opened.
    if (!QFileInfo(real).isFile() || !file.open(QIODevice::ReadOnly))
        return drop(QStringLiteral("cannot be read"));
    if (file.size() > maxPicture)
        return drop(QStringLiteral("larger than %1 MiB").arg(maxPicture / (qint64{1024} * 1024)));
    // The read is capped as well, in case the file grows after its size was checked.
    return BankPicture{name, file.read(maxPicture + 1)};
}

bool isDataUrl(const QString &source)
{
    return source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

std::optional<BankPicture> fromDataUrl(const QString &source, qint64 maxPicture, QString *why)
{
    // data:image/png;base64,AAAA
    const qsizetype comma = source.indexOf(QLatin1Char(','));
    // Skips the 5 characters of "data:", so isDataUrl() must hold for the source. With the comma
    // at 21, "data:image/png;base64,AAAA" gives 16 characters, "image/png;base64".
    const QStringView head = QStringView(source).mid(5, comma < 0 ? 0 : comma - 5);
    if (comma < 0 || !head.endsWith(u";base64", Qt::CaseInsensitive) ||
        !head.startsWith(u"image/", Qt::CaseInsensitive)) {
        *why = QStringLiteral("a data URL that holds no base64 picture");
        return std::nullopt;
    }
    const QByteArray encoded = source.mid(comma + 1).toLatin1();
    // Four characters of base64 hold three bytes, so the size is estimated before memory is spent
    // on decoding.
    if (encoded.size() / 4 * 3 > maxPicture) {
        *why = QStringLiteral("larger than %1 MiB").arg(maxPicture / (qint64{1024} * 1024));
        return std::nullopt;
    }
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        *why = QStringLiteral("not valid base64");
        return std::nullopt;
    }
    // "image/png" names the file "picture.png".
    const QString type = head.mid(6, head.size() - 6 - 7).toString().toLower();
    // "svg+xml" becomes "svg": what follows the plus is no part of the extension.
    const QString suffix =
        type == u"jpeg" ? QStringLiteral("jpg") : type.section(QLatin1Char('+'), 0, 0);
    return BankPicture{QStringLiteral("picture.") + suffix, std::move(decoded.decoded)};
}

QString nameOf(const QString &source)
{
    if (isDataUrl(source))
        return QStringLiteral("data:");
    const QLatin1String carried("@@PLUGINFILE@@/");
    return source.startsWith(carried)
               ? QUrl::fromPercentEncoding(source.mid(carried.size()).toUtf8())
               : source;
}

std::optional<Shown> shown(const BankText::Converted &converted, const Resolve &resolve,
                           const QString &untitled, Bank &bank, qsizetype line,
                           const QString &others)
{
    Shown result{converted.text, std::nullopt};
    QString alt; // of the picture kept, else of the first with one
    for (const BankText::Picture &picture : converted.pictures) {
        // Once a picture is kept the resolver is not asked again; the rest only draw a warning.
        if (result.picture) {
            bank.warn(
                line,
                QStringLiteral("picture \"%1\" dropped: %2").arg(nameOf(picture.source), others));
            continue;
        }
        result.picture = resolve(picture.source);
        // The kept picture's alt text replaces an earlier one even when it is empty. If "map"
        // belongs to a picture that failed and the next is kept without alt text, the text becomes
        // `untitled`.
        if (result.picture || alt.isEmpty())
            alt = picture.alt;
    }
    if (!result.text.isEmpty())
        return result;
    if (!alt.isEmpty())
        result.text = alt;
    else if (result.picture) {
        result.text = untitled;
        result.untitled = true;
    } else
        return std::nullopt;
    return result;
}

} // namespace BankPictures
