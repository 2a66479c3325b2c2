// The file layer's one hook pointer, which the program never sets.
#include "platform/files/FaultPoints.h"

const FaultPoints::Hooks* FaultPoints::g_hooks = nullptr;
