/*
 * Checks a logo list and returns an empty string when it passes, or a message about the first
 * entry that breaks a rule.
 */
#include "game/garage/logo_records.h"

namespace ferrowind {

std::string CheckLogos(const LogoList& list) {
    if (list.logos.empty()) return "logos: expected a list of at least one picture";
    for (size_t i = 0; i < list.logos.size(); ++i) {
        if (list.logos[i].empty()) return "logos[" + std::to_string(i) + "]: expected a picture's path, got an empty string";
        // Looks only at earlier entries, so the later copy is reported.
        for (size_t j = 0; j < i; ++j)
            if (list.logos[j] == list.logos[i]) return "logos[" + std::to_string(i) + "]: " + list.logos[i] + " is listed twice";
    }
    return {};
}

}  // namespace ferrowind
