// The registry of this process: read from its file at first use, written whole after every
// change. Used by CRegKey; the hooks of Registry.h reset it.
#pragma once

#include "platform/registry/RegTree.h"

namespace RegStore {

// The tree, read now if it was not yet; null while the file cannot be read.
RegTree* Tree();
// Writes the tree to the file it was read from. On failure the change is forgotten with the
// rest, and the next use reads the file again, which still holds what it held before.
bool Save();

}  // namespace RegStore
