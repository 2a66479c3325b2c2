// Where the registry file is, and the one tree read from it.
#include "platform/registry/Registry.h"

#include <cstdlib>
#include <optional>

#include "platform/base/HostFolders.h"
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

}  // namespace

namespace Registry {

fs::path FilePath() {
    if (!TheState().file.empty()) return TheState().file;
    if (const char* file = std::getenv("SKRIVO_REGISTRY"); file != nullptr && *file != '\0') {
        return fs::absolute(file);
    }
    return HostFolders::Base("XDG_CONFIG_HOME", ".config") / "skrivo" / "registry.reg";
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
