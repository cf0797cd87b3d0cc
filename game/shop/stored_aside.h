#pragma once
// A stored value that cannot be read is never written over: it is kept under the first free key of its
// unreadable family ("<family>", "<family>_2", ...), or under the key that already holds the same text.
#include <string>

namespace ferrowind {

// Keeps `text` aside and returns the key it is kept under.
std::string KeepStoredValueAside(const std::string& family, const std::string& text);

}  // namespace ferrowind
