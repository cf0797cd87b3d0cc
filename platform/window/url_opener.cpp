/*
 * Checks an address, then gives it to the hook if one is set and to SDL otherwise, so a hook sees
 * only addresses that pass IsAcceptable.
 */
#include "platform/window/url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace fw {

namespace {

UrlOpener::Hook& CurrentHook() {
    static UrlOpener::Hook hook;
    return hook;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool UrlOpener::IsAcceptable(const std::string& url) {
    // A scheme and at least one character of host after it.
    bool https = StartsWith(url, "https://"), http = StartsWith(url, "http://");
    // The prefix is 8 or 7 characters, matched in lower case only, so an https address needs at
    // least 9 characters and one with a capitalised scheme is refused.
    size_t hostStart = https ? 8 : http ? 7 : std::string::npos;
    if (hostStart == std::string::npos || url.size() <= hostStart || url.size() > 2048) return false;
    // Read as unsigned, so that UTF-8 bytes from 0x80 up pass instead of comparing as negative
    // numbers below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Error("Refusing to open the address '" + url + "': only http(s) addresses without spaces are opened");
        return false;
    }
    if (const Hook& hook = CurrentHook()) return hook(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetHook(Hook hook) { CurrentHook() = std::move(hook); }

}  // namespace fw
