// Test hook that makes bitmaps fail to be made, as they would when the device runs out of
// memory. In a library of its own that only tests link; off unless a test arms it.
#pragma once

namespace BitmapFaults {

// The next n bitmaps asked for (CreateCompatibleBitmap) cannot be made; 0 turns the hook off.
void FailNext(int n);

}  // namespace BitmapFaults
