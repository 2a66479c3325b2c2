// A line of the registry file that the reader could not take: kept with the key it stood under,
// so that every rewrite carries it through as it stood, in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct RegKeptLine {
    static constexpr std::size_t kAfterSection = SIZE_MAX;

    // How many of its key's values stand before it, or kAfterSection: it followed a section
    // header that could not be read, and must stay after every value of the key above.
    std::size_t after = 0;
    std::string text;  // as it stood, without its line end
    // It opens a hex value that no line carries on: a blank line after it keeps the next line
    // from being taken as the rest of that value.
    bool dangling = false;

    bool operator==(const RegKeptLine&) const = default;
};
