#include "data/settings_file.h"

#include "data/asset_bundle.h"
#include "data/json_stream.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace {

// A writer holds the update lock for a few milliseconds; one that waits this
// long has met a lock that will not go.
int longestLockWaitMs = SettingsFile::defaultLockWaitMs;

// Something other than a lock file where a lock belongs (a folder, a pipe)
// would be waited for to the end; it is reported at once instead.
bool inTheWay(const QString &lockPath, QString *error)
{
    const QFileInfo info(lockPath);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isFile() && !info.isSymLink())
        return false;
    *error = QStringLiteral("%1 is in the way of saving: it is %2, not a lock file; remove it")
                 .arg(lockPath, info.isDir() ? QStringLiteral("a folder")
                                             : QStringLiteral("not a regular file"));
    return true;
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString fromJson(const boost::json::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

boost::json::string toJson(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

// Reads the settings file's text into `map`; false, with what is wrong in *why
// when asked for, for a text that is not such an object.
bool parseInto(const QByteArray &bytes, QSettings::SettingsMap &map, QString *why)
{
    const auto wrong = [why](const QString &what) {
        if (why)
            *why = what;
        return false;
    };
    // An editor may have put a byte-order mark at the start.
    const std::string_view text = JsonStream::withoutByteOrderMark(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (QByteArray::fromRawData(text.data(), qsizetype(text.size())).trimmed().isEmpty())
        return true; // a new store
    boost::json::parser parser({}, JsonStream::parseOptions());
    boost::json::error_code error;
    const std::size_t consumed = parser.write(text.data(), text.size(), error);
    if (error) {
        // The parser's own words with the line and column where it stopped.
        return wrong(QString::fromStdString(JsonStream::notJson(text, consumed, error).reason()));
    }
    const boost::json::value document = parser.release();
    const auto *object = document.if_object();
    if (!object)
        return wrong(QStringLiteral("it holds %1, not an object of settings")
                         .arg(QLatin1String(document.is_array()    ? "an array"
                                            : document.is_null()   ? "null"
                                            : document.is_string() ? "a string"
                                                                   : "a single value")));
    for (const auto &[key, value] : *object) {
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        switch (value.kind()) {
        case boost::json::kind::string:
            map.insert(name, fromJson(value.get_string()));
            break;
        case boost::json::kind::bool_:
            map.insert(name, value.get_bool());
            break;
        case boost::json::kind::int64:
            map.insert(name, qint64(value.get_int64()));
            break;
        case boost::json::kind::uint64:
            map.insert(name, quint64(value.get_uint64()));
            break;
        case boost::json::kind::double_:
            map.insert(name, value.get_double());
            break;
        case boost::json::kind::array: {
            QStringList list;
            for (const auto &element : value.get_array()) {
                if (!element.is_string())
                    return wrong(
                        QStringLiteral("the list under \"%1\" holds something other than texts")
                            .arg(name));
                list.append(fromJson(element.get_string()));
            }
            map.insert(name, list);
            break;
        }
        case boost::json::kind::null:
            return wrong(QStringLiteral("\"%1\" has no value (null)").arg(name));
        case boost::json::kind::object:
            return wrong(
                QStringLiteral("\"%1\" holds an object, which settings never do").arg(name));
        }
    }
    return true;
}

bool readFile(QIODevice &device, QSettings::SettingsMap &map)
{
    return parseInto(device.readAll(), map, nullptr);
}

bool writeFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    boost::json::object object;
    object.reserve(std::size_t(map.size()));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        const boost::json::string_view name(key.constData(), std::size_t(key.size()));
        const QVariant &value = it.value();
        switch (value.typeId()) {
        case QMetaType::QString:
            object[name] = toJson(value.toString());
            break;
        case QMetaType::QStringList: {
            boost::json::array list;
            for (const QString &text : value.toStringList())
                list.emplace_back(toJson(text));
            object[name] = std::move(list);
            break;
        }
        case QMetaType::Bool:
            object[name] = value.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            object[name] = value.toLongLong();
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            object[name] = value.toULongLong();
            break;
        case QMetaType::Double:
            object[name] = value.toDouble();
            break;
        default:
            if (!value.canConvert<QString>())
                return false;
            object[name] = toJson(value.toString());
        }
    }
    const std::string text = boost::json::serialize(object);
    return device.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace

QSettings::Format SettingsFile::format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("conf"), readFile, writeFile, Qt::CaseSensitive);
    return registered;
}

QString SettingsFile::userFilePath()
{
    return configFolder() + QStringLiteral("/Brainhop/Brainhop.conf");
}

QString SettingsFile::folderFilePath(const QString &canonicalFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonicalFolder), QCryptographicHash::Sha256);
    return configFolder() + QStringLiteral("/Brainhop/folders/%1.conf")
                                .arg(QString::fromLatin1(hash.toHex().left(32)));
}

std::unique_ptr<QLockFile> SettingsFile::lockForUpdate(const QString &settingsFile, QString *error)
{
    // The lock lies beside the file, whose folder a first save may not have made yet.
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    const QString settingsLockPath = settingsFile + QStringLiteral(".lock");
    const QString updateLockPath = settingsFile + QStringLiteral(".update.lock");
    if (inTheWay(updateLockPath, error) || inTheWay(settingsLockPath, error))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(updateLockPath);
    lock->setStaleLockTime(staleLockMs);
    if (!lock->tryLock(longestLockWaitMs)) {
        switch (lock->error()) {
        case QLockFile::LockFailedError: {
            qint64 pid = 0;
            QString host, application;
            *error = lock->getLockInfo(&pid, &host, &application)
                         ? QStringLiteral("%1 is held by %2 (process %3 on %4)")
                               .arg(lock->fileName(), application)
                               .arg(pid)
                               .arg(host)
                         : QStringLiteral("%1 is held by another process").arg(lock->fileName());
            break;
        }
        case QLockFile::PermissionError:
            *error = QStringLiteral("%1 cannot be created (no permission)").arg(lock->fileName());
            break;
        default:
            *error = QStringLiteral("%1 cannot be created").arg(lock->fileName());
        }
        return nullptr;
    }
    // QSettings takes "<file>.lock" while it writes, and waits up to 30 s for
    // one whose owner it cannot tell. Writers take that lock only while they
    // hold this one, so a lock found now was left by a writer that died: taking
    // it with the short stale time clears it, and the write goes on at once. A
    // lock that a living writer (of another version of the app) holds is
    // waited for, as QSettings would.
    // QSettings itself waits for its lock without end: it is only let write
    // once the lock was seen free.
    QLockFile settingsLock(settingsLockPath);
    settingsLock.setStaleLockTime(staleLockMs);
    if (!settingsLock.tryLock(longestLockWaitMs)) {
        *error = QStringLiteral("%1 is held by another program").arg(settingsLockPath);
        return nullptr;
    }
    settingsLock.unlock();
    return lock;
}

void SettingsFile::setLockWaitMs(int ms)
{
    longestLockWaitMs = ms;
}

QString SettingsFile::whyNotWritten(const QString &settingsFile)
{
    const QFileInfo file(settingsFile);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("the folder %1 cannot be made").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("the folder %1 is read-only").arg(folder.filePath());
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a settings file").arg(settingsFile);
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the file %1 is read-only").arg(settingsFile);
    return QStringLiteral("the file %1 could not be written; the disk may be full")
        .arg(settingsFile);
}

QString SettingsFile::whatIsWrong(const QString &settingsFile)
{
    QFile file;
    if (const auto refused = openRegularFile(file, settingsFile))
        return refused->notRegular ? refused->reason
                                   : QStringLiteral("it cannot be read (%1)").arg(refused->reason);
    QSettings::SettingsMap map;
    QString why;
    if (parseInto(file.readAll(), map, &why))
        return {};
    return why;
}

QString SettingsFile::asideName(const QString &settingsFile)
{
    const QString stem = settingsFile + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + QStringLiteral("-%1").arg(n);
    return aside;
}
