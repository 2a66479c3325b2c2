// The string table, entry by entry.
#include <gtest/gtest.h>

#include "res/Strings.h"
#include "res/resource.h"

namespace {

// Compares what LoadResString gives for each listed id with a literal, and prints the id when they
// differ. The match is exact, down to spelling and punctuation, so rewording an entry in the table
// means editing its row here too.
TEST(Strings, TableHoldsEachEntry) {
    const struct {
        unsigned id;
        std::u16string text;
    } cases[] = {
        {IDS_MENU_BUTTON, u"@"},
        {IDS_REGISTRY_KEY, u"Software\\tarvik\\lumo"},
        {IDS_NOT_SUPPORTED, u"The note file is not support in Skrivo 1.03 software."},
        {IDS_CROPPED,
         u"Your note is bigger than the screen! If you change anything on this note, the note "
         u"will permanance replacing with cropped one."},
        {IDS_UNDO_ALL, u"Undo all document changes?"},
        {32772, u""},
        {32778, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

}  // namespace
