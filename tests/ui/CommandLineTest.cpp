// The command line read before the window system: --help and --version answer on standard
// output with status 0, anything else is one line on standard error with status 2, and an
// empty line lets the program run without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CommandLine.h"

namespace {

constexpr CommandLineAbout kAbout{"prog", "9.8", "Does things.\n", "More about it.\n"};

struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    return text;
}

Answer Read(std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    Answer answer;
    answer.status = ReadCommandLine(int(args.size()), args.data(), kAbout, out.get(), err.get());
    answer.out = ReadAll(out.get());
    answer.err = ReadAll(err.get());
    return answer;
}

TEST(CommandLineTest, NothingOnTheLineLetsTheProgramRunSilently) {
    const Answer answer = Read({});
    EXPECT_FALSE(answer.status.has_value());
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "");

    // A host that starts the program with no arguments at all, not even its name.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    EXPECT_FALSE(ReadCommandLine(0, nullptr, kAbout, out.get(), out.get()).has_value());
    EXPECT_EQ(ReadAll(out.get()), "");
}

// A session manager restarts the program with -session; -platform and -display pick the screen.
TEST(CommandLineTest, TheHostsOwnOptionsPassOnUnread) {
    const std::vector<std::vector<const char*>> lines = {
        {"-session", "1234abcd"}, {"-platform", "xcb"}, {"--display", ":1"}, {"-reverse"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.front());
        const Answer answer = Read(line);
        EXPECT_FALSE(answer.status.has_value());
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "");
    }
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    const std::string help =
        "Usage: prog [OPTION]\nDoes things.\n\nOptions:\n"
        "  -h, --help     show this text and exit\n"
        "  -v, --version  show the version and exit\n"
        "\nMore about it.\n";
    const struct {
        std::vector<const char*> args;
        std::string out;
    } cases[] = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--version"}, "prog 9.8\n"},
        {{"-v"}, "prog 9.8\n"},
        {{"--version", "--help"}, help},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Answer answer = Read(c.args);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.out, c.out);
        EXPECT_EQ(answer.err, "");
    }
}

TEST(CommandLineTest, AnythingElseIsOneLineOnStandardErrorAndStatusTwo) {
    const struct {
        std::vector<const char*> args;
        std::string err;
    } cases[] = {
        {{"--bogus"}, "prog: unknown option 'bogus' (see prog --help)\n"},
        {{"-x"}, "prog: unknown option 'x' (see prog --help)\n"},
        {{"-platform"}, "prog: missing value after '-platform' (see prog --help)\n"},
        {{"-hv"}, "prog: unknown option 'hv' (see prog --help)\n"},
        {{"--help=yes"}, "prog: unexpected value after '--help' (see prog --help)\n"},
        {{"notes.dat"}, "prog: takes no arguments, but was given 'notes.dat' (see prog --help)\n"},
        {{"--", "--help"}, "prog: takes no arguments, but was given '--help' (see prog --help)\n"},
        // A wrong word wins over help asked for beside it: nothing is half-answered.
        {{"--help", "--bogus"}, "prog: unknown option 'bogus' (see prog --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Answer answer = Read(c.args);
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, c.err);
    }
}

}  // namespace
