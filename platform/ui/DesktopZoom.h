// The desktop's zoom of the device screen, changed while the program runs. The handheld has no
// such thing: on the desktop the window is the device screen at a whole zoom, and the user may
// want it larger or smaller. The zoom chosen is kept in the desktop program's own settings, apart
// from the handheld's registry, for the next start (where SKRIVO_ZOOM, when set, still wins).
#pragma once

enum class DesktopZoomStep { Larger, Smaller, Default };

// Every application window takes the next crisp zoom up or down (up to the largest at which the
// device screen fits the desktop), or the default one; dialogs opened later open at it. Returns
// whether the zoom changed.
bool StepDesktopZoom(DesktopZoomStep step);
