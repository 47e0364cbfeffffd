#pragma once

#include "importer/bank.h"

#include <QByteArray>
#include <QString>

// Reads an Aiken text (UTF-8): a question's text, its options "A. text" or
// "A) text" one a line, then "ANSWER: B". Every complete question is single-
// answer multiple choice; one with fewer than two options, without an
// "ANSWER:" line or with an answer that names no option is skipped with a
// warning. Never fails. Stops where `limits` say (Bank::keep).
Bank readAiken(const QByteArray &text, const QString &fileName, const ReadLimits &limits = {});
