// The shell's small icons as text art: the device root (a pocket computer) and a folder, both
// 16 x 16 in the sixteen colours with '.' transparent, outlined in black like the tool bar.
#include <string_view>

#include "res/Art.h"
#include "res/PixelArt.h"

namespace {

constexpr std::string_view kRoot[] = {
    "................", "...kkkkkkkkkk...", "..kssssssssssk..", "..ksnnnnnnnnsk..",
    "..ksnwcccccnsk..", "..ksnccccccnsk..", "..ksnccccccnsk..", "..ksnccccccnsk..",
    "..ksnccccccnsk..", "..ksnccccccnsk..", "..ksnnnnnnnnsk..", "..kssssssssssk..",
    "..ksddssssddsk..", "..kssssssssssk..", "...kkkkkkkkkk...", "................",
};

constexpr std::string_view kFolder[] = {
    "................", "................", ".kkkkk..........", "kwyyyyk.........",
    "kwyyyyykkkkkkkk.", "kwwwwwwwwwwwwwok", "kwyyyyyyyyyyyyok", "kwyyyyyyyyyyyyok",
    "kwyyyyyyyyyyyyok", "kwyyyyyyyyyyyyok", "kwyyyyyyyyyyyyok", "kwyyyyyyyyyyyyok",
    "kwyyyyyyyyyyyyok", "kooooooooooooook", "kkkkkkkkkkkkkkkk", "................",
};

}  // namespace

Surface art::RootSmallIcon() {
    return DecodePixelArt(kRoot, ClassicPalette());
}

Surface art::FolderSmallIcon() {
    return DecodePixelArt(kFolder, ClassicPalette());
}
