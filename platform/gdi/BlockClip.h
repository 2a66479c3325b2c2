// Clipping of one-to-one block copies: the offsets of a block that lie inside both the source
// and the target, computed in 64 bits so that any int position is safe.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

struct BlockClip {
    int u0 = 0, u1 = 0;  // columns of the block, [u0, u1)
    int v0 = 0, v1 = 0;  // rows of the block, [v0, v1)
    bool empty() const { return u0 >= u1 || v0 >= v1; }

    // A cx x cy block from (sx, sy) of a sw x sh source to (dx, dy) of a dw x dh target.
    static BlockClip Of(int dx, int dy, int cx, int cy, int dw, int dh, int sx, int sy, int sw,
                        int sh) {
        return BlockClip{Low(dx, sx), High(cx, dx, dw, sx, sw), Low(dy, sy),
                         High(cy, dy, dh, sy, sh)};
    }

  private:
    using i64 = std::int64_t;
    static int Low(i64 d, i64 s) { return int(std::max<i64>({0, -d, -s})); }
    static int High(i64 n, i64 d, i64 dn, i64 s, i64 sn) {
        return int(std::max<i64>(0, std::min({n, dn - d, sn - s})));
    }
};
