/*
 * Collects content failures in one list for the whole process; the two-argument Report only builds
 * the line and passes it on.
 */
#include "platform/storage/content_errors.h"

#include "platform/core/log.h"

namespace fw {

namespace {
std::vector<std::string>& Errors() {
    static std::vector<std::string> errors;
    return errors;
}
}  // namespace

void ContentErrors::Report(const std::string& file, const std::string& what) {
    Report("Content file " + file + ": " + what);
}

void ContentErrors::Report(const std::string& line) {
    Log::Error(line);
    Errors().push_back(line);
}

// A live reference: later reports and Clear() show through it.
const std::vector<std::string>& ContentErrors::All() { return Errors(); }

void ContentErrors::Clear() { Errors().clear(); }

}  // namespace fw
