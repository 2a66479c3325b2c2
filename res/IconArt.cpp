// Icon 128 as text art: a ruled note pad with a spiral binding, handwriting on its first lines
// and a pen laid across it. '.' is transparent.
#include <string_view>

#include "res/Art.h"
#include "res/PixelArt.h"

namespace {

// Holds the main icon in two sizes as rows of palette letters and decodes either one into a
// surface on request. Both functions go through DecodePixelArt with the shared ClassicPalette, so
// the rows within a picture must all have one length and use only palette letters, or the call
// ends in std::logic_error.
constexpr std::string_view kLarge[] = {
    "................................", "................................",
    "......kk..kk..kk..kk............", ".....k..kk..kk..kk..k...........",
    "...kkkkkkkkkkkkkkkkkkkk.........", "...krrrrrrrrrrrrrrrrrrk.........",
    "...krrkkrrkkrrkkrrkkrrkd........", "...krrrrrrrrrrrrrrrrrrkd........",
    "...kmmmmmmmmmmmmmmmmmmkd........", "...kwwwwwwwwwwwwwwwwwwkd........",
    "...kwwwwwwwwwwwwwwwwwwkd........", "...kwwwnnwwwwnnwwnwwnwkd........",
    "...kwwnwwnwwnwwnnwnnwwkd...k....", "...kwnwwwwnnwwwwwwwwwwkd..knk...",
    "...kwttttttttttttttttwkd.knnnk..", "...kwwwwnwwwnnwwwwwwwwkdkssnnk..",
    "...kwwwnwnwnwwnwnwwwwwkkcbddk...", "...kwnnwwwnwwwwnwwwwwwkcbbnk....",
    "...kwttttttttttttttttkcbbnk.....", "...kwwwwwwwwwwwwwwwwkcbbnk......",
    "...kwwwwwwwwwwwwwwwkcbbnk.......", "...kwwwwwwwwwwwwwwkcbbnk........",
    "...kwttttttttttttkcbbnkd........", "...kwwwwwwwwwwwwwssbnkkd........",
    "...kwwwwwwwwwwwwksddkwkd........", "...kwwwwwwwwwwwwkdkkwwkd........",
    "...kwttttttttttkkktttwkd........", "...kwwwwwwwwwwwwwwwwwwkd........",
    "...kkkkkkkkkkkkkkkkkkkkd........", ".....ddddddddddddddddddd........",
    "................................", "................................",
};

// A separate 16 x 16 drawing, not a reduction of kLarge, so a change to one picture has to be made
// by hand in the other.
constexpr std::string_view kSmall[] = {
    "................", "...k.k.k.k......", ".kkkkkkkkkkk....", ".krkrkrkrkrkd...",
    ".kmmmmmmmmmkd...", ".kwwnwwnwnwkdkk.", ".kwnwnnwnwwkkcnk", ".kwtttttttwkcbnk",
    ".kwwwwwwwwkcbnk.", ".kwwwwwwwkcbnk..", ".kwtttttkcbnk...", ".kwwwwwkssdkd...",
    ".kwwwwwkskwkd...", ".kwttttkttwkd...", ".kkkkkkkkkkkd...", "..ddddddddddd...",
};

}  // namespace

// The array alone sets the size: 32 strings of 32 characters give a 32 x 32 surface. In the third
// row the six leading dots become key-colour pixels and the two letters after them black ones.
Surface art::MainIconLarge() {
    return DecodePixelArt(kLarge, ClassicPalette());
}

Surface art::MainIconSmall() {
    return DecodePixelArt(kSmall, ClassicPalette());
}
