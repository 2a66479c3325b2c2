// The process's peak resident memory, and when it means anything. AddressSanitizer keeps freed
// blocks in quarantine and grows its own bookkeeping with every allocation, so under it a peak
// says nothing of the program: tests then check for leaks only, and the peak is checked in the
// build without sanitizers (the memory preset, which scripts/test.sh runs).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define SKRIVO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKRIVO_TEST_ASAN 1
#endif
#endif

#ifdef SKRIVO_TEST_ASAN
constexpr bool kPeakMemoryIsMeasurable = false;
#else
constexpr bool kPeakMemoryIsMeasurable = true;
#endif

// The largest resident size the process has had so far, in kilobytes.
long PeakKilobytes();
