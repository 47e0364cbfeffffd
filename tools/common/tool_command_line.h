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

// The command line of one tool: the application's name and version (said by --version), its
// description and --help, whose text ends with the tool's epilogue. The tool adds its own
// options and arguments to `parser`, then parses.
class Tool {
public:
    Tool(const char *name, const char *description, const char *epilogue)
        : _help(parser.addHelpOption()), _version(parser.addVersionOption()), _epilogue(epilogue)
    {
        QCoreApplication::setApplicationName(QString::fromLatin1(name));
        QCoreApplication::setApplicationVersion(QStringLiteral(BRAINHOP_VERSION));
        parser.setApplicationDescription(QString::fromLatin1(description));
    }

    // Parses the application's arguments. The exit status when the tool ends here: after the
    // help or the version (0), or a usage error.
    std::optional<int> parse()
    {
        if (!parser.parse(QCoreApplication::arguments()))
            return usageError(parser.errorText());
        QTextStream out(stdout);
        if (parser.isSet(_help)) {
            out << parser.helpText() << _epilogue;
            return 0;
        }
        if (parser.isSet(_version)) {
            out << QCoreApplication::applicationName() << ' '
                << QCoreApplication::applicationVersion() << '\n';
            return 0;
        }
        return std::nullopt;
    }

    QCommandLineParser parser;

private:
    QCommandLineOption _help;
    QCommandLineOption _version;
    const char *_epilogue;
};

} // namespace ToolCommandLine
