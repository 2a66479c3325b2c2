// Tool bar 130 as text art: pencil, first, previous, next, last, sparkle. Black outlines on the
// bar's face read at zoom 1; '.' lets the face show through.
#include <string_view>

#include "res/Art.h"
#include "res/PixelArt.h"

namespace {

// Keeps each tool bar button as its own block of text rows and joins the decoded blocks side by
// side into one strip. Every block has this height as its array bound: an extra row does not
// compile, and a forgotten one becomes an empty string that DecodePixelArt rejects for its length.
constexpr int kButtonHeight = art::kToolButtonHeight;

// pencil: the Tools dialog
constexpr std::string_view kPencil[kButtonHeight] = {
    "..............", "..........kk..", ".........krrk.", "........krrrmk", ".......kwwrmk.",
    "......kyysdk..", ".....kyyyok...", "....kyyyok....", "...kyyyok.....", "..kyyyok......",
    ".kwwyok.......", ".kwwwk........", ".kkwk.........", ".kkk..........", "..............",
};

// first page
constexpr std::string_view kFirst[kButtonHeight] = {
    "..............", "..............", "..............", "...kk.....k...", "...kk....kk...",
    "...kk...kkk...", "...kk..kkkk...", "...kk.kkkkk...", "...kk..kkkk...", "...kk...kkk...",
    "...kk....kk...", "...kk.....k...", "..............", "..............", "..............",
};

// previous page
constexpr std::string_view kPrevious[kButtonHeight] = {
    "..............", "..............", "..............", "........k.....", ".......kk.....",
    "......kkk.....", ".....kkkk.....", "....kkkkk.....", ".....kkkk.....", "......kkk.....",
    ".......kk.....", "........k.....", "..............", "..............", "..............",
};

// next page
constexpr std::string_view kNext[kButtonHeight] = {
    "..............", "..............", "..............", ".....k........", ".....kk.......",
    ".....kkk......", ".....kkkk.....", ".....kkkkk....", ".....kkkk.....", ".....kkk......",
    ".....kk.......", ".....k........", "..............", "..............", "..............",
};

// last page
constexpr std::string_view kLast[kButtonHeight] = {
    "..............", "..............", "..............", "...k.....kk...", "...kk....kk...",
    "...kkk...kk...", "...kkkk..kk...", "...kkkkk.kk...", "...kkkk..kk...", "...kkk...kk...",
    "...kk....kk...", "...k.....kk...", "..............", "..............", "..............",
};

// sparkle: a new note
constexpr std::string_view kSparkle[kButtonHeight] = {
    "..............", "......k.......", "......k....k..", ".....kyk..kyk.", ".....kyk...k..",
    "....kyyyk.....", "..kkyywyykk...", ".kyyywwwyyyk..", "..kkyywyykk...", "....kyyyk.....",
    ".....kyk......", ".....kyk..k...", "......k..kyk..", "......k...k...", "..............",
};

}  // namespace

// Each button is decoded on its own and then copied into its slot, so a bad row makes
// DecodePixelArt throw before any strip is returned.
Surface art::ToolBarStrip() {
    // This order is the order on the bar and has to match the command list in NoteToolBar. The
    // array holds bare pointers, which no longer know their row count, so the height is passed
    // again below.
    const std::string_view* const buttons[kToolButtonCount] = {kPencil, kFirst, kPrevious,
                                                               kNext,   kLast,  kSparkle};
    Surface strip(kToolButtonWidth * kToolButtonCount, kToolButtonHeight);
    for (int i = 0; i < kToolButtonCount; ++i) {
        const Surface button = DecodePixelArt(
            std::span<const std::string_view>(buttons[i], kToolButtonHeight), ClassicPalette());
        // Slot i starts at column i * kToolButtonWidth; with the 14-character rows above,
        // kPrevious at i = 2 begins at column 28. The rows must be as long as kToolButtonWidth,
        // since that many columns are read. Key-colour pixels are copied like the others, so they
        // stay transparent in the strip.
        for (int y = 0; y < kToolButtonHeight; ++y)
            for (int x = 0; x < kToolButtonWidth; ++x)
                strip.row(y)[i * kToolButtonWidth + x] = button.at(x, y);
    }
    return strip;
}
