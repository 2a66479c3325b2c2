// The include directions of the design map, checked: every #include of the tree's sources against
// a list of arrows that must never be (the rules file), and the folders' include graph against
// cycles, since arrows point down only.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace design {

// never <from> <target> [except <repo path>...]: no file under the folder from includes target,
// a repo folder (ending in '/') or a Qt module ("Qt" for any of them, else its name, such as
// QtWidgets). The excepted headers are the arrows the map names as allowed.
struct IncludeRule {
    std::string from;
    std::string target;
    std::vector<std::string> except;
    int line = 0;
};

// Rules, or the first line that is not one in error (then the rules are empty).
std::vector<IncludeRule> ParseRules(std::istream& in, std::string& error);

struct Include {
    std::string file;  // repo path of the including file
    int line = 0;
    std::string written;  // as written between the quotes or brackets
    // What it names: a repo path for one of the tree's headers, "QtModule/Name" for a Qt header,
    // empty for any other system header.
    std::string resolved;
    bool qt = false;
    bool unresolved = false;  // a quoted include that names no file of the tree
};

class IncludeTree {
  public:
    // root: the repository; qtHeaders: the folder that holds Qt's module folders (QtCore, ...).
    IncludeTree(std::filesystem::path root, std::filesystem::path qtHeaders);

    // Every #include of the .h and .cpp files below the root, build folders and dot folders left
    // out, in file and line order.
    std::vector<Include> includes() const;

    // "file:line: includes X, which the rule on line N forbids", one per broken rule, plus one
    // for each quoted include the tree has no file for; and one for each rule whose folder or
    // excepted header is gone, since such a rule checks nothing.
    std::vector<std::string> check(const std::vector<IncludeRule>& rules) const;
    // The folders' graph (a top folder, or the second level under platform/ and tests/): the
    // first cycle found as "a -> b -> a", empty when there is none.
    std::string cycle() const;

  private:
    void resolve(Include& include, bool angle) const;

    std::filesystem::path m_root;
    std::vector<std::filesystem::path> m_qtModules;
};

}  // namespace design
