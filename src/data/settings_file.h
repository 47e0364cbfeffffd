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
// that is not such an object does not open (QSettings::FormatError); a
// byte-order mark at its start is passed over.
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
// Returns nothing and sets *error when the lock cannot be taken: a lock held
// longer than the lock wait, or something else than a file where a lock goes.
std::unique_ptr<QLockFile> lockForUpdate(const QString &settingsFile, QString *error);

// How long lockForUpdate waits for each lock before the save gives up.
constexpr int defaultLockWaitMs = 20000;
// Sets that wait (tests).
void setLockWaitMs(int ms);

// Why `settingsFile` could not be written, in words a person can act on: a
// read-only folder or file, a folder in the file's place, or a full disk.
QString whyNotWritten(const QString &settingsFile);

// How long a lock file whose owner cannot be told (an empty file left by a
// writer killed while creating it) is waited for before it counts as stale. A
// living owner also holds an OS lock on the file, which keeps it from being
// taken whatever its age.
constexpr int staleLockMs = 250;

// What keeps `settingsFile` from opening, in words a person can act on ("not
// valid JSON: ... at line 3, column 1", "it holds an array, not an object of
// settings"); empty when it reads.
QString whatIsWrong(const QString &settingsFile);

// A free name beside `settingsFile` to keep it under while a fresh store starts:
// "<file>.unreadable-<date>-<time>", with "-2", "-3"... when that is taken.
QString asideName(const QString &settingsFile);

} // namespace SettingsFile
