// Puts every resource of the program into the window layer's registry: dialog templates 102, 179,
// 187, 189 and 190, menu 129, tool bar 130, bitmaps 130, 188 and the Tools dialog's, icon 128 and
// the desktop stand-in. Call once at start-up, after the host application exists (the pictures'
// type needs its font engine) and before the first window opens.
#pragma once

void RegisterResources();
