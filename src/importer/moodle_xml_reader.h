#pragma once

#include "importer/bank.h"

#include <QByteArray>
#include <QString>

// Reads a Moodle XML question bank with QXmlStreamReader (no external entity
// is ever fetched). Category records name the category of the questions that
// follow; "multichoice" (single: the answer of the best fraction is right;
// <single>false</single>: each answer above 0) and "truefalse" (the answer at
// 100 %, in its own words) are kept with their feedback as explanations;
// every other type is skipped with a warning. Pictures: the files of a
// question's or an answer's text (<file encoding="base64">, shown through
// @@PLUGINFILE@@/name) and the old <image>/<image_base64>; the first one a
// text shows becomes its picture, the others are dropped with a warning. A
// picture larger than `maxPicture` bytes is refused.
// Throws BankReadError with line and column when the XML is not well formed.
// Stops where `limits` say (Bank::keep).
Bank readMoodleXml(const QByteArray &text, const QString &fileName, qint64 maxPicture,
                   const ReadLimits &limits = {});
