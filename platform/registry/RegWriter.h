// Writes a tree as registry-export text that RegParser reads back to the same tree: strings as
// "text", 4-byte REG_DWORD values as dword:, everything else as hex bytes, so that every value
// keeps its type and exact bytes. The lines the reader could not take go back where they stood:
// under their key, between the values they stood between, or after its section.
#pragma once

#include <string>

#include "platform/registry/RegTree.h"

namespace RegWriter {

std::string Write(const RegTree& tree);

}  // namespace RegWriter
