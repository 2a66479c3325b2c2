// Wide integer helpers for the raster code: shapes are rasterised in their own, unclipped
// coordinates, which can lie far outside any surface, so products need more than 64 bits.
#pragma once

#include <cstdint>

namespace raster {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;

// Floor and ceiling of a / b for b > 0.
constexpr i128 FloorDiv(i128 a, i128 b) {
    return a / b - ((a % b != 0) && (a < 0) ? 1 : 0);
}
constexpr i128 CeilDiv(i128 a, i128 b) {
    return -FloorDiv(-a, b);
}

constexpr i64 Clamp64(i128 v, i64 lo, i64 hi) {
    return v < lo ? lo : (v > hi ? hi : i64(v));
}

}  // namespace raster
