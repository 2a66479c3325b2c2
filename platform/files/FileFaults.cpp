// The state behind the file layer's test hooks.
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

}  // namespace

namespace FileFaults {

void FailWritesAfter(std::size_t bytes) {
    State().writeBudget = bytes;
}
void FailRename(int n) {
    State().renameCountdown = n;
}
void FailRemove(int n) {
    State().removeCountdown = n;
}
void FailFlush() {
    State().flushFails = true;
}
int RenameCount() {
    return State().renames;
}
int RemoveCount() {
    return State().removes;
}
void Reset() {
    State() = Faults{};
}

}  // namespace FileFaults

namespace FaultPoints {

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

}  // namespace FaultPoints
