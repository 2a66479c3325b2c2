// Where the file layer asks whether a step is to fail. The answers come from the test hooks of
// FileFaults.h, a library that only tests link: it installs its hooks when a test first uses it.
// In the program nothing installs them, and each point is one test of a null pointer. Each call
// counts as one attempt of that step.
#pragma once

#include <cstddef>

namespace FaultPoints {

struct Hooks {
    std::size_t (*writableBytes)(std::size_t wanted);
    bool (*renameFails)();
    bool (*removeFails)();
    bool (*flushFails)();
};

// Null unless a test program's hooks are in.
extern const Hooks* g_hooks;

// How many of `wanted` bytes may still be written before the armed disk is full.
inline std::size_t WritableBytes(std::size_t wanted) {
    return g_hooks ? g_hooks->writableBytes(wanted) : wanted;
}
inline bool RenameFails() {
    return g_hooks && g_hooks->renameFails();
}
inline bool RemoveFails() {
    return g_hooks && g_hooks->removeFails();
}
inline bool FlushFails() {
    return g_hooks && g_hooks->flushFails();
}

}  // namespace FaultPoints
