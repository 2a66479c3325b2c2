// Writes a tree as registry-export text that RegParser reads back to the same tree: strings as
// "text", 4-byte REG_DWORD values as dword:, everything else as hex bytes, so that every value
// keeps its type and exact bytes.
#pragma once

#include <string>

#include "platform/registry/RegTree.h"

namespace RegWriter {

std::string Write(const RegTree& tree);

}  // namespace RegWriter
