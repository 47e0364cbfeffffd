#include "data/error_text.h"

#include <QUnhandledException>

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException &unhandled) {
        if (unhandled.exception())
            return errorText(unhandled.exception());
        return QStringLiteral("unknown error");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
