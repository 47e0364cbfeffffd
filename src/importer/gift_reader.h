#pragma once

#include "importer/bank.h"

#include <QByteArray>
#include <QString>

// Reads a GIFT text: questions apart by blank lines, "//" comment lines,
// "$CATEGORY:" lines, "::name::" titles, [html] [moodle] [plain] [markdown]
// text formats (also on an answer) and the escapes \: \~ \= \# \{ \} \\ \n.
// Multiple choice (one right answer, the best weight; or, without an '=',
// each answer of positive weight) and true/false are kept, with their
// feedback as explanations; every other question is skipped with a warning.
// Pictures (<img src>) are files beside the bank in `folder` or data URLs, at
// most `maxPicture` bytes. Never fails: GIFT has no structure above the
// question that could break. Stops where `limits` say (Bank::keep).
Bank readGift(const QByteArray &text, const QString &fileName, const QString &folder,
              qint64 maxPicture, const ReadLimits &limits = {});
