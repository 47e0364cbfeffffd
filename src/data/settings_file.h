#pragma once

#include <QSettings>
#include <QString>

#include <memory>

class QLockFile;

// The form of the settings store's file: one JSON object holding each key and
// its value, read and written by Boost.JSON through QSettings' own extension
// point, so that QSettings still does the locking, the caching, and the atomic
// replace of the file.
//
// Why not QSettings' INI form: it escapes a value one character at a time, and
// writing the file of a 10,000-entry history (2 MB) took about 100 ms here, on
// every save; this form takes a few milliseconds.
//
// Values: strings, string lists, booleans, integers and reals keep their JSON
// types; any other value is written as its string form when it has one. A file
// that is not such an object does not open (QSettings::FormatError).
namespace SettingsFile {

// The registered format, with the file extension "conf"; registered on first use.
QSettings::Format format();

// The user's settings file, "<config>/Brainhop/Brainhop.conf" (<config> is
// ~/.config on Linux, or XDG_CONFIG_HOME): the file that QSettings gives the
// organisation and application "Brainhop" in this format. The store opens it by
// its path alone, because QSettings opened by organisation and application also
// reads "<config>/Brainhop.conf" and the system's files (XDG_CONFIG_DIRS), which
// any other program may have written in any form.
QString userFilePath();

// The settings file that keeps the history of the quiz folder at
// `canonicalFolder` apart from the built-in quizzes' history:
// "<config>/Brainhop/folders/<hash>.conf", named by a hash of the folder's path.
QString folderFilePath(const QString &canonicalFolder);

// Held across one read-modify-write of `settingsFile`, so that writers in
// several processes never overlap and none drops another's change. It also
// clears a lock that QSettings left behind in a writer that was killed, so that
// the next write does not wait for QSettings to count it stale (30 s).
// Returns nothing and sets *error when the lock cannot be taken.
std::unique_ptr<QLockFile> lockForUpdate(const QString &settingsFile, QString *error);

// How long a lock file whose owner cannot be told (an empty file left by a
// writer killed while creating it) is waited for before it counts as stale. A
// living owner also holds an OS lock on the file, which keeps it from being
// taken whatever its age.
constexpr int staleLockMs = 250;

} // namespace SettingsFile
