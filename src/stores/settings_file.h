#pragma once

#include <QSettings>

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

} // namespace SettingsFile
