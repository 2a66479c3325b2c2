// The string table, addressed by number.
#pragma once

#include <string>

// The text of string id, or an empty string when the table has none.
std::u16string LoadResString(unsigned id);
