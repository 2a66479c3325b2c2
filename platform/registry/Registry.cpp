// Where the registry file is, and the one tree read from it.
#include "platform/registry/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegStore.h"
#include "platform/registry/RegWriter.h"

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path file;  // set by a test; empty: from the environment
    std::optional<RegTree> tree;
    fs::path readFrom;
};

State& TheState() {
    static State state;
    return state;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return "/";
}

}  // namespace

namespace Registry {

fs::path FilePath() {
    if (!TheState().file.empty()) return TheState().file;
    if (const char* file = std::getenv("SKRIVO_REGISTRY"); file != nullptr && *file != '\0') {
        return fs::absolute(file);
    }
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory convention says.
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return fs::path(config) / "skrivo" / "registry.reg";
    }
    return HomeFolder() / ".config" / "skrivo" / "registry.reg";
}

void SetFile(const fs::path& file) {
    TheState().file = file.empty() ? file : fs::absolute(file);
    Forget();
}

void Forget() {
    TheState().tree.reset();
}

}  // namespace Registry

namespace RegStore {

RegTree* Tree() {
    State& state = TheState();
    if (!state.tree) {
        state.readFrom = Registry::FilePath();
        state.tree = RegFile::Read(state.readFrom);
    }
    return state.tree ? &*state.tree : nullptr;
}

bool Save() {
    State& state = TheState();
    // What the file held and the tree could not is kept beside it, once, as the file was.
    if (state.tree &&
        RegFile::Write(state.readFrom, RegWriter::Write(*state.tree), !state.tree->KeptAll())) {
        state.tree->SetKeptAll(true);
        return true;
    }
    Registry::Forget();
    return false;
}

}  // namespace RegStore
