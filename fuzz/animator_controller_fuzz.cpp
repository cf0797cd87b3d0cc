// Animator controllers: any text is a controller or a clear error, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/anim/controller_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const fw::ControllerLoadResult result =
        fw::ControllerLoader::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (result.ok() == !result.error.empty()) fw::fuzz::Fail("a result is both or neither a controller and an error");
    return 0;
}

// The engine's assertion, without the engine: a controller built from any text must never trip one.
namespace fw {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", file, line, condition, message);
    std::abort();
}
}  // namespace fw
