// Wide integer helpers for the raster code: shapes are rasterised in their own, unclipped
// coordinates, which can lie far outside any surface, so products need more than 64 bits.
#pragma once

#include <cstdint>

namespace raster {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;

constexpr bool Fits64(i128 v) {
    return v == i128(i64(v));
}

// Floor and ceiling of a / b for b > 0. Operands of shapes on a surface fit in 64 bits, where one
// hardware division does; a 128-bit division is a library call many times slower.
constexpr i128 FloorDiv(i128 a, i128 b) {
    if (Fits64(a) && Fits64(b)) {
        const i64 a64 = i64(a);
        const i64 b64 = i64(b);
        return a64 / b64 - ((a64 % b64 != 0) && (a64 < 0) ? 1 : 0);
    }
    return a / b - ((a % b != 0) && (a < 0) ? 1 : 0);
}
constexpr i128 CeilDiv(i128 a, i128 b) {
    return -FloorDiv(-a, b);
}

constexpr i64 Clamp64(i128 v, i64 lo, i64 hi) {
    return v < lo ? lo : (v > hi ? hi : i64(v));
}

}  // namespace raster
