// The shell's shared small-icon list, as the handheld's shell keeps one for every program: here a
// list of 16 x 16 icons that the program registers at start-up (the device root's and a
// folder's), with an index per path. Programs show it by index and never own it.
#pragma once

#include <string>

#include "platform/gdi/Surface.h"
#include "platform/ui/CImageList.h"

constexpr int kShellSmallIconSize = 16;

// Replaces the list's icons; magenta is transparent.
void SetShellSmallIcons(const Surface& root, const Surface& folder);
// The list itself; empty until icons are set.
HIMAGELIST GetShellSmallIconList();
// The index of the path's small icon: the root's for "\", a folder's for any other path (the
// host has no icon per file type, and folders are all the shell is asked about); -1 while the
// list is empty.
int GetShellIconIndex(const std::u16string& path);
