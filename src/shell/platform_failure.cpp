#include "shell/platform_failure.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
QtMessageHandler passedOn = nullptr;
QList<HeldMessage> held;
QString wantedPlatform;

// The first capture of `pattern` in `text`, empty when it does not match.
QString capture(const QString &text, const char *pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// What to try when no display could be opened, from the variables that name one.
QString displayAdvice(const QString &heldText)
{
    QString text = QStringLiteral("no display found (set DISPLAY or WAYLAND_DISPLAY)");
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!x11.isEmpty())
        text += QStringLiteral("; DISPLAY=%1 cannot be opened").arg(x11);
    if (!wayland.isEmpty()) {
        if (!capture(heldText, R"(Could not find the Qt platform plugin "(wayland[^"]*)\")")
                 .isEmpty())
            text += QStringLiteral("; WAYLAND_DISPLAY=%1 is set, but Qt's Wayland plugin is not "
                                   "installed")
                        .arg(wayland);
        else
            text += QStringLiteral("; WAYLAND_DISPLAY=%1 cannot be opened").arg(wayland);
    }
    return text;
}

// Qt's reason without its advice to reinstall, for a platform that needs no display.
QString platformReason(const QString &heldText, const QString &fatal)
{
    const QString available = capture(fatal, R"(Available platform plugins are: ([^\n]*?)\.?\n)");
    const QString missing =
        capture(heldText, R"(Could not find the Qt platform plugin "([^"]*)\")");
    const QString unloadable =
        capture(heldText, R"(Could not load the Qt platform plugin "([^"]*)\")");
    QString text = QStringLiteral("cannot open a window");
    if (!missing.isEmpty())
        text += QStringLiteral(": there is no Qt platform plugin \"%1\"").arg(missing);
    else if (!unloadable.isEmpty())
        text += QStringLiteral(": Qt's platform plugin \"%1\" did not start").arg(unloadable);
    if (!available.isEmpty())
        text += QStringLiteral(" (there are: %1)").arg(available);
    return text;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    if (type != QtFatalMsg) {
        if (category.startsWith("qt.qpa")) {
            const std::lock_guard lock(heldLock);
            held.append({type, category, message});
            return;
        }
        passedOn(type, context, message);
        return;
    }
    QString heldText;
    {
        const std::lock_guard lock(heldLock);
        for (const HeldMessage &each : std::as_const(held))
            heldText += each.text + QLatin1Char('\n');
    }
    const QString said = PlatformFailure::wantsDisplay(wantedPlatform)
                             ? displayAdvice(heldText)
                             : platformReason(heldText, message + QLatin1Char('\n'));
    std::fprintf(stderr, "brainhop: %s\n", qUtf8Printable(said));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

PlatformFailure::PlatformFailure(const QString &platform)
{
    wantedPlatform = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    passedOn = qInstallMessageHandler(holdOrEnd);
}

PlatformFailure::~PlatformFailure()
{
    qInstallMessageHandler(passedOn);
    QList<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &each : std::as_const(messages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, each.category.constData());
        passedOn(each.type, context, each.text);
    }
}

bool PlatformFailure::wantsDisplay(const QString &platform)
{
    for (const QString &each : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = each.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return false;
    }
    return true;
}
