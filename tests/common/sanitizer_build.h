#pragma once
// Whether this program was built with a sanitizer that brings its own heap
// (AddressSanitizer, ThreadSanitizer), told at compile time: such a heap
// ignores mallopt and keeps freed memory in a quarantine of its own.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MORVELIAN_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVELIAN_SANITIZER_HEAP 1
#endif

namespace sanitizer_build {

#ifdef MORVELIAN_SANITIZER_HEAP
constexpr bool kOwnHeap = true;
#else
constexpr bool kOwnHeap = false;
#endif

} // namespace sanitizer_build
