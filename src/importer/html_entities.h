#pragma once

#include <QStringView>

#include <optional>

// The named character references of HTML ("amp" in "&amp;"), as Qt's HTML reader
// knows them: those of HTML 4, and "apos".
namespace HtmlEntities {

// The character a name stands for, case counted ("Eacute" is not "eacute").
std::optional<char32_t> named(QStringView name);

} // namespace HtmlEntities
