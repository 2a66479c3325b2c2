// Qt's command-line parser works on a plain list of strings and needs no application object, so
// the line is read before any host application (and with it a display connection) exists.
#include "platform/ui/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <string>

namespace {

std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// The parser's own messages are sentences ("Unexpected value after '--help'."); ours are a
// clause in a line.
std::string Clause(QString text) {
    if (text.endsWith('.')) text.chop(1);
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return Local(text);
}

void WrongLine(std::FILE* err, const CommandLineAbout& about, const std::string& what) {
    std::fprintf(err, "%s: %s (see %s --help)\n", about.name, what.c_str(), about.name);
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, const char* const* argv, const CommandLineAbout& about,
                                   std::FILE* out, std::FILE* err) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    // With no name at all (an exec with an empty argument list) the parser has nothing to skip.
    if (args.isEmpty()) args.append(QString::fromLocal8Bit(about.name));

    QCommandLineParser parser;
    // "-platform" is then named as typed, not as its first letter: there are only two options,
    // and nothing to gain from running them together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    parser.addOption(help);
    parser.addOption(version);
    // The host's own options stay the host's: a session manager restarts the program with
    // -session, and -platform or -display choose where it shows. They pass on unread.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                             "geometry", "session", "name", "style", "stylesheet", "title",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "visual"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), "value"));
    for (const char* name : {"reverse", "widgetcount"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        WrongLine(err, about,
                  unknown.isEmpty() ? Clause(parser.errorText())
                                    : "unknown option '" + Local(unknown.first()) + "'");
        return 2;
    }
    if (parser.isSet(help)) {
        std::fprintf(out,
                     "Usage: %s [OPTION]\n%s\nOptions:\n"
                     "  -h, --help     show this text and exit\n"
                     "  -v, --version  show the version and exit\n",
                     about.name, about.summary);
        if (about.more[0] != '\0') std::fprintf(out, "\n%s", about.more);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fprintf(out, "%s %s\n", about.name, about.version);
        return 0;
    }
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty()) {
        WrongLine(err, about, "takes no arguments, but was given '" + Local(rest.first()) + "'");
        return 2;
    }
    return std::nullopt;
}
