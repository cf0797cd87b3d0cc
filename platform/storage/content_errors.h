#pragma once
// Content files that could not be read into their records. A reader that finds its file missing, unparsable
// or of the wrong shape reports it here, with the file, the JSON path and the type it expected, and goes on
// with a stand-in only so that the current frame can end; the application stops the start with the message
// (exit status 3). Tests see the logged error and the list.
#include <string>
#include <vector>

namespace fw {

class ContentErrors {
public:
    // Logs "Content file <file>: <what>" as an error and keeps it.
    static void Report(const std::string& file, const std::string& what);
    // Logs the line as it stands (it names the file itself) and keeps it.
    static void Report(const std::string& line);
    static const std::vector<std::string>& All();
    static bool Any() { return !All().empty(); }
    static void Clear();
};

}  // namespace fw
