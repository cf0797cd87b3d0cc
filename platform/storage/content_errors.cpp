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
    std::string line = "Content file " + file + ": " + what;
    Log::Error(line);
    Errors().push_back(std::move(line));
}

const std::vector<std::string>& ContentErrors::All() { return Errors(); }

void ContentErrors::Clear() { Errors().clear(); }

}  // namespace fw
