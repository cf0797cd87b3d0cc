#pragma once
// Wiring mistakes fail loudly while the game is being made: a required reference the scene never set, a
// component used before it is on an object, LoadSceneNow called from inside a frame, a dead reference
// dereferenced. FW_DEV_ASSERT names what to fix and stops the program in debug and sanitizer builds; release
// builds compile it out (the code after it keeps its logged, recovered path). Bad data from files is not a
// programmer's mistake: it keeps being logged and recovered from, never asserted.
//
//   FW_DEV_ASSERT(template_, "CarSpawnHandler: assign the vehicle templates in the scene builder");
#if defined(NDEBUG) && !defined(FW_DEV_CHECKS)
#define FW_DEV_ASSERT(cond, fix) \
    do {                         \
        (void)sizeof(!(cond));   \
    } while (0)
#define FW_DEV_CHECKS_ON 0
#else
#define FW_DEV_ASSERT(cond, fix)                                                    \
    do {                                                                            \
        if (!(cond)) ::fw::AssertFailed(#cond, fix, __FILE__, __LINE__);            \
    } while (0)
#define FW_DEV_CHECKS_ON 1
#endif

namespace fw {
// Prints where, the condition and the fix to the error stream, and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace fw
