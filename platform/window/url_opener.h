#pragma once
// Opens a web address in the system's browser (SDL's URL opener, which hands the address to the desktop's
// opener as one argument, never through a shell), behind a hook that tests and headless runs replace to see
// what would have been opened.
#include <functional>
#include <string>

namespace fw {

class UrlOpener {
public:
    // Receives an address that passed the checks; returns whether it was handed on.
    using Hook = std::function<bool(const std::string& url)>;

    // Only plain http(s) addresses without spaces or control characters go out; anything else is refused
    // with an error line and false.
    static bool Open(const std::string& url);
    static bool IsAcceptable(const std::string& url);
    // Replaces where addresses go; an empty hook restores the system browser.
    static void SetHook(Hook hook);
};

}  // namespace fw
