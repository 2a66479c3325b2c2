// The countdown behind the bitmap test hook.
#include "platform/gdi/BitmapFaults.h"

namespace {
int g_failuresLeft = 0;
}  // namespace

void BitmapFaults::FailNext(int n) {
    g_failuresLeft = n > 0 ? n : 0;
}

bool BitmapFaults::TakeFailure() {
    if (g_failuresLeft == 0) return false;
    --g_failuresLeft;
    return true;
}
