#pragma once
// The pools of first and last names customers are given.
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct NameGeneration {
    std::vector<std::string> firstNames;
    std::vector<std::string> lastNames;

    // A first name, one space, a last name, each drawn on its own.
    std::string GetRandomName() const;
    // Reads the pools from content; a bad file is reported to fw::ContentErrors (which stops the start) and
    // gives pools of one name each.
    static NameGeneration Load(const std::string& assetPath);
    // The game's own pools (assets/customers/names.json), read once.
    static const NameGeneration& Content();
};
FW_JSON_RECORD(NameGeneration, firstNames, lastNames)

}  // namespace ferrowind
