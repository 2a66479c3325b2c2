// The tools and the page-number corners by the numbers the settings store keeps for them. The
// numbers are stored in the registry and must never change.
#pragma once

enum class Tool : int { Hand = 1, Pen = 2, Eraser = 3 };

enum class Corner : int { TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };
