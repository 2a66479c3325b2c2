// Reading the rules and the tree's includes.
#include "tests/design/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace design {

namespace {

// Reads a list of forbidden include arrows, finds the includes of a source tree on disk, and
// reports broken rules and folder cycles. The constructor gathers Qt's module folders, which
// resolve needs to tell which module a bare <QName> belongs to. check and cycle both start from
// includes, which walks the disk again on each call, so they see the files as they are then. Rules
// and includes meet as repo paths with forward slashes, where a folder is matched as a prefix
// ending in '/'.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Works on the text of the paths alone, so both must be written from the same starting point:
// "/r/canvas/A.cpp" under "/r" gives "canvas/A.cpp". The generic form has '/' on every platform,
// which the prefix rules need.
std::string repoPath(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

// The folder a repo path counts under in the graph.
std::string unitOf(const std::string& path) {
    // A file directly in the root belongs to no folder; cycle leaves out arrows with an empty end.
    const std::size_t first = path.find('/');
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top != "platform" && top != "tests") return top;
    // "platform/ui/Box.h" counts as "platform/ui", but "tests/a.cpp" has no second slash and
    // counts as "tests".
    const std::size_t second = path.find('/', first + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

bool ruleMatches(const IncludeRule& rule, const Include& include) {
    if (!startsWith(include.file, rule.from) || include.resolved.empty()) return false;
    // An exception is compared with the whole resolved path, so it frees one header and not a
    // folder.
    if (std::find(rule.except.begin(), rule.except.end(), include.resolved) != rule.except.end())
        return false;
    // back() needs a target that is not empty; ParseRules keeps this, since a word read with >>
    // has at least one character.
    if (rule.target.back() == '/') return !include.qt && startsWith(include.resolved, rule.target);
    if (!include.qt) return false;
    // The added slash keeps a module name from matching a longer one that begins the same way.
    return rule.target == "Qt" || startsWith(include.resolved, rule.target + "/");
}

}  // namespace

std::vector<IncludeRule> ParseRules(std::istream& in, std::string& error) {
    std::vector<IncludeRule> rules;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        std::string verb;
        if (!(words >> verb)) continue;
        IncludeRule rule;
        rule.line = number;
        std::string word;
        // The order matters: back() is reached only after both words were read, so neither string
        // is empty.
        const bool shaped = verb == "never" && (words >> rule.from >> rule.target) &&
                            rule.from.back() == '/' &&
                            (rule.target.back() == '/' || startsWith(rule.target, "Qt"));
        bool exceptOk = true;
        if (shaped && (words >> word)) {
            exceptOk = word == "except";
            while (exceptOk && (words >> word)) rule.except.push_back(word);
            // "except" with no header after it is refused.
            exceptOk = exceptOk && !rule.except.empty();
        }
        if (!shaped || !exceptOk) {
            error = "line " + std::to_string(number) + ": not a rule: " + text;
            // One bad line also drops the good rules before it. On success error is left
            // untouched, so the caller must pass it in empty.
            return {};
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

IncludeTree::IncludeTree(fs::path root, fs::path qtHeaders) : m_root(std::move(root)) {
    std::error_code failed;
    // With the error code, a Qt folder that cannot be opened gives an empty loop, and bare <Q...>
    // names then count as other system headers.
    for (const fs::directory_entry& entry : fs::directory_iterator(qtHeaders, failed))
        if (entry.is_directory() && startsWith(entry.path().filename().string(), "Qt"))
            m_qtModules.push_back(entry.path());
    // Directory order is unspecified; sorting makes resolve pick the same module each time if two
    // hold the same header name.
    std::sort(m_qtModules.begin(), m_qtModules.end());
}

// Fills in resolved, qt and unresolved. For a quoted include, file must be set already, since the
// search starts in that file's folder.
void IncludeTree::resolve(Include& include, bool angle) const {
    const std::string& written = include.written;
    if (angle) {
        const fs::path name(written);
        if (name.has_parent_path()) {
            // A written module is taken by its name, without a look at the disk; <gtest/gtest.h>
            // leaves here with resolved empty.
            include.qt = startsWith(name.begin()->string(), "Qt");
            if (include.qt) include.resolved = written;
            return;
        }
        if (written[0] != 'Q') return;
        for (const fs::path& module : m_qtModules)
            if (fs::exists(module / name)) {
                include.qt = true;
                // <QWidget> becomes "QtWidgets/QWidget", the same form as when the module is
                // written out, so one rule catches both.
                include.resolved = module.filename().string() + "/" + written;
                return;
            }
        return;
    }
    // As the compiler looks: beside the including file first, then from the tree's one root.
    const fs::path beside = (m_root / include.file).parent_path() / written;
    // Normalising turns "canvas/../app/Note.h" into "app/Note.h"; otherwise it would pass for a
    // header of canvas/.
    if (fs::exists(beside))
        include.resolved = repoPath(beside.lexically_normal(), m_root);
    else if (fs::exists(m_root / written))
        include.resolved = fs::path(written).lexically_normal().generic_string();
    else
        include.unresolved = true;
}

std::vector<Include> IncludeTree::includes() const {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(m_root);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with('.') || name == "build")) {
            // continue skips just this entry; this call is what keeps the walk out of the folder's
            // contents.
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    // Anchored at the line's start, so an include behind "//" is not counted.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string text;
        const std::string file = repoPath(path, m_root);
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch match;
            if (!std::regex_search(text, match, directive)) continue;
            Include include;
            include.file = file;
            include.line = number;
            include.written = match[2];
            resolve(include, match[1] == "<");
            found.push_back(std::move(include));
        }
    }
    return found;
}

std::vector<std::string> IncludeTree::check(const std::vector<IncludeRule>& rules) const {
    std::vector<std::string> problems;
    for (const IncludeRule& rule : rules) {
        const std::string rulePlace = "rule on line " + std::to_string(rule.line);
        if (!fs::is_directory(m_root / rule.from))
            problems.push_back(rulePlace + ": no folder " + rule.from);
        for (const std::string& header : rule.except)
            if (!fs::exists(m_root / header))
                problems.push_back(rulePlace + ": no header " + header);
    }
    for (const Include& include : includes()) {
        const std::string place = include.file + ":" + std::to_string(include.line);
        // An unresolved include has an empty resolved path, so no rule matches it and it is
        // reported once.
        if (include.unresolved)
            problems.push_back(place + ": includes \"" + include.written +
                               "\", no file of the tree");
        for (const IncludeRule& rule : rules)
            if (ruleMatches(rule, include))
                problems.push_back(place + ": includes " + include.written +
                                   ", which the rule on line " + std::to_string(rule.line) +
                                   " forbids (never " + rule.from + " " + rule.target + ")");
    }
    return problems;
}

std::string IncludeTree::cycle() const {
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& include : includes()) {
        if (include.resolved.empty() || include.qt) continue;
        const std::string from = unitOf(include.file), to = unitOf(include.resolved);
        // Arrows inside one folder are dropped, or each would be a cycle of its own.
        if (!from.empty() && !to.empty() && from != to) graph[from].insert(to);
    }
    // Depth first; a folder met again while it is still on the path closes a cycle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        // For a folder without arrows, graph[unit] inserts an empty entry while the loop below
        // walks the map; std::map keeps its iterators valid through that.
        for (const std::string& next : graph[unit]) {
            if (state[next] == 1) {
                // Folders before next on the path only lead to the cycle: path a, b, c meeting b
                // gives "b -> c -> b".
                const auto start = std::find(path.begin(), path.end(), next);
                for (auto it = start; it != path.end(); ++it) found += *it + " -> ";
                found += next;
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        // Nothing reachable from a done folder closes a cycle, so it need not be visited again.
        state[unit] = 2;
        return false;
    };
    // Starts from each folder not yet seen, as the graph may fall into separate parts. The map's
    // order makes the reported cycle the same on every run.
    for (const auto& [unit, edges] : graph)
        if (state[unit] == 0 && visit(unit)) return found;
    return "";
}

}  // namespace design
