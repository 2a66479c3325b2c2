// The state behind the file layer's test hooks, and the hooks that read it.
#include "platform/files/FileFaults.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/files/FaultPoints.h"

namespace {

struct Faults {
    std::optional<std::size_t> writeBudget;
    int renameCountdown = 0;  // 0: no rename is to fail
    int removeCountdown = 0;
    bool flushFails = false;
    int renames = 0;
    int removes = 0;
};

Faults& State() {
    static Faults faults;
    return faults;
}

// Counts one attempt down; true for the attempt that reaches zero.
bool CountDown(int& countdown) {
    return countdown > 0 && --countdown == 0;
}

std::size_t WritableBytes(std::size_t wanted) {
    std::optional<std::size_t>& budget = State().writeBudget;
    if (!budget) return wanted;
    const std::size_t allowed = std::min(wanted, *budget);
    *budget -= allowed;
    return allowed;
}

bool RenameFails() {
    ++State().renames;
    return CountDown(State().renameCountdown);
}

bool RemoveFails() {
    ++State().removes;
    return CountDown(State().removeCountdown);
}

bool FlushFails() {
    return std::exchange(State().flushFails, false);
}

constexpr FaultPoints::Hooks kHooks{WritableBytes, RenameFails, RemoveFails, FlushFails};

// In from a test's first use of the hooks on: the counts then start at that Reset or arming.
Faults& Armed() {
    FaultPoints::g_hooks = &kHooks;
    return State();
}

}  // namespace

namespace FileFaults {

void FailWritesAfter(std::size_t bytes) {
    Armed().writeBudget = bytes;
}
void FailRename(int n) {
    Armed().renameCountdown = n;
}
void FailRemove(int n) {
    Armed().removeCountdown = n;
}
void FailFlush() {
    Armed().flushFails = true;
}
int RenameCount() {
    return Armed().renames;
}
int RemoveCount() {
    return Armed().removes;
}
void Reset() {
    Armed() = Faults{};
}

}  // namespace FileFaults
