#pragma once
// A content file read into its record: parsed, typed (FW_JSON_RECORD) and checked for what the types cannot
// say (known names, sensible ranges) by the reader's own check, which returns "" or the message naming the
// member's path and what it expected ("missions[2].kind: expected the name of a job kind, got \"Paint\"").
//
//   auto read = fw::ReadContentFile<MissionsFile>(file, CheckMissions);
//   if (!read.ok()) ...   // already reported to fw::ContentErrors, which stops the start
//
// CheckContent does the same on text without touching files or the error list, for tests and fuzzing.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json.h"

namespace fw {

// A check that finds nothing wrong.
template <class T>
std::string NoContentCheck(const T&) {
    return {};
}

template <class T, class Check>
JsonResult<T> CheckContent(std::string_view text, Check&& check) {
    JsonResult<T> parsed = FromJson<T>(text);
    if (!parsed.ok()) return parsed;
    std::string problem = check(parsed.value());
    if (!problem.empty()) return JsonResult<T>::Failure(std::move(problem));
    return parsed;
}

template <class T>
JsonResult<T> CheckContent(std::string_view text) {
    return CheckContent<T>(text, NoContentCheck<T>);
}

// Reads and checks `file`; a file that cannot be read, parse or check is reported to ContentErrors as
// "Content file <file>: <what>" and comes back as the failure (its value a default record).
template <class T, class Check>
JsonResult<T> ReadContentFile(const std::filesystem::path& file, Check&& check) {
    std::string bytes, error;
    if (ReadWholeFile(file, bytes, &error) != ReadStatus::Ok) {
        std::string what = "could not be read" + (error.empty() ? std::string() : " (" + error + ")");
        ContentErrors::Report(file.string(), what);
        return JsonResult<T>::Failure(std::move(what));
    }
    JsonResult<T> read = CheckContent<T>(bytes, std::forward<Check>(check));
    if (!read.ok()) ContentErrors::Report(file.string(), read.error());
    return read;
}

template <class T>
JsonResult<T> ReadContentFile(const std::filesystem::path& file) {
    return ReadContentFile<T>(file, NoContentCheck<T>);
}

// The path of a content file under the game's assets folder.
inline std::filesystem::path AssetFile(const std::string& assetPath) {
    return std::filesystem::path(FW_ASSETS_DIR) / assetPath;
}

// A caption of a content file's "texts" table; the key itself when missing, so a gap shows where it is.
inline std::string TextOr(const std::map<std::string, std::string>& texts, const std::string& key) {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

// "list[3]." — the start of a member's path inside a list, for checks' messages.
inline std::string ContentAt(std::string_view list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "].";
}

}  // namespace fw
