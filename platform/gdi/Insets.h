// Row insets of a shape, one per row. The pens' discs and the dots' ellipses have a few rows: they
// are held inline, so that drawing one costs no heap allocation; larger shapes use the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/gdi/Arith.h"

namespace raster {

class Insets {
  public:
    Insets() = default;
    // Copies only the rows in use: the rest of the inline rows are never set.
    Insets(const Insets& other) { *this = other; }
    Insets& operator=(const Insets& other) {
        m_size = other.m_size;
        if (m_size > kInline)
            m_heap = other.m_heap;
        else
            std::copy_n(other.m_inline.begin(), m_size, m_inline.begin());
        return *this;
    }

    void assign(std::size_t n, i64 v) {
        m_size = n;
        if (n > kInline)
            m_heap.assign(n, v);
        else
            std::fill_n(m_inline.begin(), n, v);
    }
    std::size_t size() const { return m_size; }
    i64& operator[](std::size_t i) { return data()[i]; }
    i64 operator[](std::size_t i) const { return data()[i]; }

  private:
    static constexpr std::size_t kInline = 16;
    i64* data() { return m_size > kInline ? m_heap.data() : m_inline.data(); }
    const i64* data() const { return m_size > kInline ? m_heap.data() : m_inline.data(); }

    std::size_t m_size = 0;
    // Left unset, since zeroing it would cost as much as a small shape's whole walk; assign sets
    // every row that is read.
    std::array<i64, kInline> m_inline;
    std::vector<i64> m_heap;
};

}  // namespace raster
