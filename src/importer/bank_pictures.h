#pragma once

#include "importer/bank.h"
#include "importer/bank_text.h"

#include <QString>

#include <functional>
#include <optional>

// The pictures that bank texts name, and the texts that are only a picture.
namespace BankPictures {

// A picture file that a bank names by a path beside it. The name comes from
// the bank: a file outside `folder` (symbolic links followed), not a regular
// file, or larger than `maxPicture` bytes is refused with the reason in `why`
// ("no such file beside the GIFT file").
std::optional<BankPicture> fromFolder(const QString &name, const QString &folder,
                                      const QString &fileKind, qint64 maxPicture, QString *why);

// A picture written into the text itself ("data:image/png;base64,..."), or
// nothing with the reason in `why`; a source of another kind is no data URL.
bool isDataUrl(const QString &source);
std::optional<BankPicture> fromDataUrl(const QString &source, qint64 maxPicture, QString *why);

// Finds the picture a source names; warns itself of one it cannot keep.
using Resolve = std::function<std::optional<BankPicture>(const QString &source)>;

struct Shown {
    QString text;
    std::optional<BankPicture> picture;
    bool untitled = false; // the text is `untitled`, the picture having none
};

// A picture's source as a warning names it: the file's name for a file the
// bank carries or names beside it, "data:" for a data URL.
QString nameOf(const QString &source);

// A text with its pictures: the first picture kept becomes its picture, each
// other one is dropped with the warning `others` ("a question shows only the
// first picture of its text"). A text that is only a picture takes its alt
// text, else `untitled`; nothing when no picture was kept and none has an alt
// text: the text would be blank. `resolve` is not called for a text without
// pictures.
std::optional<Shown> shown(const BankText::Converted &converted, const Resolve &resolve,
                           const QString &untitled, Bank &bank, qsizetype line,
                           const QString &others);

} // namespace BankPictures
