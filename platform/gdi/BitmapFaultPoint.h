// Where a bitmap being made asks whether it is to fail. The answer comes from the test hook of
// BitmapFaults.h, a library that only tests link: it installs the hook when a test arms it. In
// the program nothing does, and the point is one test of a null pointer.
#pragma once

namespace BitmapFaultPoint {

// Null unless a test program's hook is in; true when the bitmap being made is to fail, counting it.
extern bool (*g_takeFailure)();

inline bool Fails() {
    return g_takeFailure && g_takeFailure();
}

}  // namespace BitmapFaultPoint
