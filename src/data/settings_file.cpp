#include "data/settings_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace {

// A writer holds the update lock for a few milliseconds; one that waits this
// long has met a lock that will not go.
constexpr int longestLockWaitMs = 20000;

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

bool readFile(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty())
        return true; // a new store
    boost::json::error_code error;
    const boost::json::value document =
        boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())), error);
    const auto *object = document.if_object();
    if (error || !object)
        return false;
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
                    return false;
                list.append(fromJson(element.get_string()));
            }
            map.insert(name, list);
            break;
        }
        case boost::json::kind::null:
        case boost::json::kind::object:
            return false;
        }
    }
    return true;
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
    auto lock = std::make_unique<QLockFile>(settingsFile + QStringLiteral(".update.lock"));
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
    QLockFile settingsLock(settingsFile + QStringLiteral(".lock"));
    settingsLock.setStaleLockTime(staleLockMs);
    if (settingsLock.tryLock(longestLockWaitMs))
        settingsLock.unlock();
    return lock;
}
