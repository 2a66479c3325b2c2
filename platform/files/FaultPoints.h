// Where the file layer asks the test hooks of FileFaults.h whether a step fails. Each call counts
// as one attempt of that step.
#pragma once

#include <cstddef>

namespace FaultPoints {

// How many of `wanted` bytes may still be written before the armed disk is full.
std::size_t WritableBytes(std::size_t wanted);
bool RenameFails();
bool RemoveFails();
bool FlushFails();

}  // namespace FaultPoints
