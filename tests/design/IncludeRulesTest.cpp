// The include directions: the checker on small trees of its own (what it counts as an arrow, what
// it lets through), the rules file's grammar, and then the real tree against the real rules.
#include "tests/design/IncludeRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;
using design::IncludeTree;
using design::ParseRules;

namespace {

// Runs the include checker over small trees written to a temporary folder, then over the real
// source tree. Rules turns a rule text into rules and fails the test if the text does not parse.
// The fixture lays down a few headers and Qt module folders; its tests add sources that include
// them and compare the exact messages from check or the path from cycle. The two tests outside the
// fixture try the rule grammar by itself and hold the project's own tree to its rules file.
std::vector<design::IncludeRule> Rules(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    auto rules = ParseRules(in, error);
    EXPECT_EQ(error, "") << text;
    return rules;
}

class IncludeCheckTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        m_tree = m_base / "tree";
        m_qt = m_base / "qt";
        // The Qt headers can be empty, since resolve asks only whether a file of that name exists.
        for (const char* header : {"QtWidgets/QWidget", "QtGui/QImage", "QtCore/QString"})
            WriteHostFile(m_qt / header, "");
        // These headers also make the folders canvas/ and store/ exist; without them check would
        // add a "no folder" problem to the rules that start there.
        for (const char* header : {"app/Note.h", "canvas/Ink.h", "store/Book.h",
                                   "platform/ui/Box.h", "platform/ui/Codes.h"})
            WriteHostFile(m_tree / header, "#pragma once\n");
    }

    // Builds a new IncludeTree for each call; the files are read during check, so sources written
    // just before are seen.
    std::vector<std::string> Check(const std::string& rules) const {
        return IncludeTree(m_tree, m_qt).check(Rules(rules));
    }

    fs::path m_tree;
    fs::path m_qt;
};

// One row: a source file to create, the line to put in it, the one rule to check it against, and
// whether that rule must report it.
struct Arrow {
    const char* file;
    const char* line;
    const char* rule;
    bool forbidden;
};

TEST_F(IncludeCheckTest, FindsExactlyTheArrowsARuleForbids) {
    const Arrow arrows[] = {
        {"canvas/A.cpp", "#include \"app/Note.h\"", "never canvas/ app/", true},
        {"canvas/A.cpp", "  #  include \"app/Note.h\" // indented", "never canvas/ app/", true},
        // A folder prefix, not a name prefix: store/ is not stores/.
        {"stores/A.cpp", "#include \"app/Note.h\"", "never store/ app/", false},
        {"canvas/sub/A.cpp", "#include \"app/Note.h\"", "never canvas/ app/", true},
        {"canvas/A.cpp", "#include \"platform/ui/Codes.h\"",
         "never canvas/ platform/ui/ except platform/ui/Codes.h", false},
        {"canvas/A.cpp", "#include \"platform/ui/Box.h\"",
         "never canvas/ platform/ui/ except platform/ui/Codes.h", true},
        // Found beside the including file first, as the compiler finds it.
        {"canvas/A.cpp", "#include \"Ink.h\"", "never canvas/ app/", false},
        {"canvas/A.cpp", "#include \"../app/Note.h\"", "never canvas/ app/", true},
        {"store/A.cpp", "#include <QWidget>", "never store/ QtWidgets", true},
        {"store/A.cpp", "#include <QtWidgets/QWidget>", "never store/ QtWidgets", true},
        {"store/A.cpp", "#include <QImage>", "never store/ QtWidgets", false},
        {"store/A.cpp", "#include <QImage>", "never store/ Qt", true},
        {"store/A.cpp", "#include <QString>", "never store/ Qt", true},
        {"store/A.cpp", "#include <vector>", "never store/ Qt", false},
        {"store/A.cpp", "#include <gtest/gtest.h>", "never store/ Qt", false},
        // A header of the tree is never a Qt module, whatever its name.
        {"store/A.cpp", "#include \"app/Note.h\"", "never store/ Qt", false},
        {"store/A.cpp", "// #include \"app/Note.h\"", "never store/ app/", false},
        {"store/A.h", "#include \"app/Note.h\"", "never store/ app/", true},
        {"store/A.txt", "#include \"app/Note.h\"", "never store/ app/", false},
    };
    for (const Arrow& arrow : arrows) {
        const fs::path file = m_tree / arrow.file;
        WriteHostFile(file, std::string("// first\n") + arrow.line + "\n");
        const std::vector<std::string> problems = Check(arrow.rule);
        if (arrow.forbidden) {
            // Must stop the test on failure, because problems[0] is read next.
            ASSERT_EQ(problems.size(), 1u) << arrow.file << ": " << arrow.line;
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(problems[0].rfind(std::string(arrow.file) + ":2: includes ", 0), 0u)
                << problems[0];
            EXPECT_NE(problems[0].find("rule on line 1"), std::string::npos) << problems[0];
        } else {
            // Compared with an empty vector instead of calling empty(), so that a failure prints
            // the unwanted messages.
            EXPECT_EQ(problems, std::vector<std::string>()) << arrow.file << ": " << arrow.line;
        }
        // The next row must see its own file alone, or this one's include could be reported again.
        fs::remove(file);
    }
}

TEST_F(IncludeCheckTest, BuildFoldersAndDotFoldersAreNotTheTree) {
    WriteHostFile(m_tree / "build/ci/canvas/A.cpp", "#include \"app/Note.h\"\n");
    WriteHostFile(m_tree / ".git/canvas/A.cpp", "#include \"app/Note.h\"\n");
    // Both folders exist on disk, so the rules themselves raise no "no folder" problem, and an
    // empty result means the sources in them were skipped.
    EXPECT_EQ(Check("never build/ app/\nnever .git/ app/\n"), std::vector<std::string>());
    // The fixture's headers include nothing, so a single entry here would come from a skipped
    // folder.
    EXPECT_TRUE(IncludeTree(m_tree, m_qt).includes().empty());
}

TEST_F(IncludeCheckTest, RulesThatCheckNothingAndIncludesOfNoFileAreFaults) {
    WriteHostFile(m_tree / "canvas/A.cpp", "#include \"canvas/Gone.h\"\n");
    // Rule 1 is sound and adds nothing, rule 2 names a folder that is not there, and rule 3
    // excepts a missing header.
    const std::vector<std::string> problems =
        Check("never canvas/ app/\nnever stor/ app/\nnever canvas/ app/ except app/Gone.h\n");
    // Faults of the rules come before faults of the includes. The parentheses around the vector
    // keep the macro from splitting it at its commas.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "rule on line 2: no folder stor/",
                            "rule on line 3: no header app/Gone.h",
                            "canvas/A.cpp:1: includes \"canvas/Gone.h\", no file of the tree",
                        }));
}

TEST_F(IncludeCheckTest, ACycleOfFoldersIsFoundAndNamed) {
    WriteHostFile(m_tree / "canvas/A.cpp", "#include \"store/Book.h\"\n");
    WriteHostFile(m_tree / "store/B.cpp", "#include \"platform/ui/Box.h\"\n");
    // Three folders in a chain, canvas to store to platform/ui, are no cycle until the next file
    // points back to canvas.
    EXPECT_EQ(IncludeTree(m_tree, m_qt).cycle(), "");
    WriteHostFile(m_tree / "platform/ui/C.cpp", "#include \"canvas/Ink.h\"\n");
    // The text starts with canvas because the search takes folders in sorted order; a new folder
    // sorting earlier could change where the cycle begins.
    EXPECT_EQ(IncludeTree(m_tree, m_qt).cycle(), "canvas -> store -> platform/ui -> canvas");
    // Inside one folder of the graph, includes go either way.
    fs::remove(m_tree / "platform/ui/C.cpp");
    // store/sub/ counts as store, so these two files add arrows from store to itself, which the
    // graph leaves out.
    WriteHostFile(m_tree / "store/sub/D.cpp", "#include \"store/B.cpp\"\n");
    WriteHostFile(m_tree / "store/E.cpp", "#include \"store/sub/D.cpp\"\n");
    EXPECT_EQ(IncludeTree(m_tree, m_qt).cycle(), "");
}

TEST(IncludeRulesFile, TakesOnlyWellFormedRules) {
    std::istringstream good(
        "# a comment\n\nnever platform/ app/   # why\nnever canvas/ platform/ui/ except a.h b.h\n"
        "never store/ QtWidgets\n");
    std::string error;
    const auto rules = ParseRules(good, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].from, "platform/");
    EXPECT_EQ(rules[0].target, "app/");
    EXPECT_EQ(rules[0].line, 3);
    EXPECT_EQ(rules[1].except, (std::vector<std::string>{"a.h", "b.h"}));
    EXPECT_EQ(rules[2].target, "QtWidgets");

    // In order: no target, an unknown verb, an empty exception list, a source folder without its
    // slash, a target that is neither folder nor Qt module, and a word other than "except".
    for (const char* bad : {"never platform/", "forbid a/ b/", "never a/ b/ except", "never a b/",
                            "never a/ widgets", "never a/ b/ unless c.h"}) {
        std::istringstream in(std::string("never x/ y/\n") + bad + "\n");
        // ParseRules does not clear error, so text left from the last case could hide a missing
        // message.
        error.clear();
        EXPECT_TRUE(ParseRules(in, error).empty()) << bad;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << bad << " -> " << error;
    }
}

TEST(IncludeDirections, TheTreeKeepsTheDesignMap) {
    const fs::path root = SKRIVO_SOURCE_DIR;
    std::ifstream in(root / "tests/design/include-rules.txt");
    // A stream that did not open would parse as no rules and no error, and the check would then
    // pass without checking anything.
    ASSERT_TRUE(in) << "no rules file";
    std::string error;
    const auto rules = ParseRules(in, error);
    ASSERT_EQ(error, "");
    const IncludeTree tree(root, SKRIVO_QT_HEADERS);
    // The checker sees the tree: its Qt headers and its own headers are both found.
    std::size_t qt = 0, own = 0;
    for (const design::Include& include : tree.includes()) {
        qt += include.qt;
        own += !include.qt && !include.resolved.empty();
    }
    // With a wrong root or Qt folder the lists could be empty and the checks below would pass;
    // these two counts rule that out.
    EXPECT_GT(qt, 0u);
    EXPECT_GT(own, 0u);
    std::string report;
    // Gathered into one string so that a failure shows all the broken rules at once.
    for (const std::string& problem : tree.check(rules)) report += problem + "\n";
    EXPECT_EQ(report, "");
    EXPECT_EQ(tree.cycle(), "");
}

}  // namespace
