// The page sizes every benchmark runs at: the default page and a large one.
#pragma once

struct PageSize {
    const char* name;
    int width;
    int height;
};

inline constexpr PageSize kPageSizes[] = {{"240x268", 240, 268}, {"1920x1080", 1920, 1080}};
