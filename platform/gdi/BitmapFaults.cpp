// The countdown behind the bitmap test hook.
#include "platform/gdi/BitmapFaults.h"

#include "platform/gdi/BitmapFaultPoint.h"

namespace {

int g_failuresLeft = 0;

bool TakeFailure() {
    if (g_failuresLeft == 0) return false;
    --g_failuresLeft;
    return true;
}

}  // namespace

void BitmapFaults::FailNext(int n) {
    BitmapFaultPoint::g_takeFailure = TakeFailure;
    g_failuresLeft = n > 0 ? n : 0;
}
