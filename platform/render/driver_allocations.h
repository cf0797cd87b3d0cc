#pragma once
// Marks a stretch of code whose heap allocations belong to the graphics driver (context creation, shader
// compiles, draws): Mesa keeps some of them until exit, and a sanitizer build would report them as ours.
// In other builds it does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fw {

class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}  // user-provided, so a guard that does nothing is not an unused variable
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace fw
