#pragma once
// Tests that open an OpenGL context skip in address-sanitizer builds: the GL
// driver keeps allocations it never frees and is unloaded before LeakSanitizer
// reports, so its leaks can be neither fixed nor suppressed by module name.
// The plain test run covers these tests.
namespace gltest {

inline const char* sanitizerSkipReason()
{
#if defined(__SANITIZE_ADDRESS__)
    return "address sanitizer: the GL driver's own leaks would fail the run";
#else
    return nullptr;
#endif
}

} // namespace gltest
