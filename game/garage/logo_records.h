#pragma once
// The garage's logos as content: the pictures the naming panel offers, read from their file into a checked
// record.
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct LogoList {
    std::vector<std::string> logos;
};
FW_JSON_RECORD(LogoList, logos)

// At least one picture, none empty or named twice.
std::string CheckLogos(const LogoList& list);

}  // namespace ferrowind
