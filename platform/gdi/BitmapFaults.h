// Test hook that makes bitmaps fail to be made, as they would when the device runs out of
// memory. Off unless a test arms it; the program never does.
#pragma once

namespace BitmapFaults {

// The next n bitmaps asked for (CreateCompatibleBitmap) cannot be made; 0 turns the hook off.
void FailNext(int n);
// Layer-internal: true when the bitmap being made is to fail, counting it.
bool TakeFailure();

}  // namespace BitmapFaults
