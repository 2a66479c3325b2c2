// Peak resident memory from the kernel's accounting of this process.
#include "tests/support/PeakMemory.h"

#include <sys/resource.h>

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
