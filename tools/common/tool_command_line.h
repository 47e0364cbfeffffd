#pragma once

// What the command-line tools share: --help (with the tool's own epilogue),
// --version, and usage errors said one way, "NAME: WHAT; see NAME --help",
// with exit status 2.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QTextStream>

#include <optional>

namespace ToolCommandLine {

constexpr int usageStatus = 2;

// Says a usage error on standard error; returns its exit status.
inline int usageError(QString what)
{
    if (what.endsWith(QLatin1Char('.')))
        what.chop(1);
    const QString name = QCoreApplication::applicationName();
    QTextStream(stderr) << name << ": " << what << "; see " << name << " --help\n";
    return usageStatus;
}

// Parses the application's arguments with `parser`, which has every option,
// `help` and `version` among them. The exit status when the tool ends here:
// after the help, followed by `epilogue`, or the version (0), or a usage error.
inline std::optional<int> parse(QCommandLineParser &parser, const QCommandLineOption &help,
                                const QCommandLineOption &version, const char *epilogue)
{
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    QTextStream out(stdout);
    if (parser.isSet(help)) {
        out << parser.helpText() << epilogue;
        return 0;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace ToolCommandLine
