#pragma once

#include "importer/bank.h"

#include <QByteArray>
#include <QString>

// Reads a Moodle XML question bank with QXmlStreamReader (no external entity
// is ever fetched). Category records name the category of the questions that
// follow; "multichoice" with a single answer at 100 % and none other above 0,
// and "truefalse", are kept; every other type is skipped with a warning.
// Pictures: the files of the question text (<file encoding="base64">, shown
// through @@PLUGINFILE@@/name) and the old <image>/<image_base64>; the first
// one the question shows becomes its picture, the others are dropped with a
// warning. A picture larger than `maxPicture` bytes is refused.
// Throws BankReadError with line and column when the XML is not well formed.
Bank readMoodleXml(const QByteArray &text, const QString &fileName, qint64 maxPicture);
