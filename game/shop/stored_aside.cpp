/*
 * Saves a text in the prefs under a key derived from a family name, never replacing a different
 * text.
 */
#include "game/shop/stored_aside.h"

#include "platform/storage/prefs.h"

namespace ferrowind {

std::string KeepStoredValueAside(const std::string& family, const std::string& text) {
    fw::Prefs& prefs = fw::Prefs::Current();
    std::string aside = family;
    // Equal text also ends the search, so repeating a call adds no key.
    for (int n = 2; prefs.HasKey(aside) && prefs.GetString(aside) != text; ++n) aside = family + "_" + std::to_string(n);
    prefs.SetString(aside, text);
    return aside;
}

}  // namespace ferrowind
