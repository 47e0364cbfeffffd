#pragma once

#include <QString>

#include <exception>

// The message of a failure, for the debug output or standard error. A plain
// std::exception thrown on a worker thread arrives wrapped in QUnhandledException;
// the message of the wrapped exception is given.
QString errorText(const std::exception_ptr &error);
