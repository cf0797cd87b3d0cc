/*
 * Picks out the files that carry progress and settings, reads them into a list sorted by name and
 * folds that list into one hash. Hashing a folder waits for the writer, then goes through the same
 * list.
 */
#include "platform/storage/stored_state.h"

#include <algorithm>
#include <cstdio>

#include "platform/storage/data_folder.h"
#include "platform/storage/file_writer.h"

namespace fw {

namespace fs = std::filesystem;

bool IsStoredStateFile(std::string_view name) {
    if (name.empty() || name == DataFolder::kOwnerMarker) return false;
    auto endsWith = [&](std::string_view tail) {
        return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
    };
    if (endsWith(".bak")) return false;
    return name.find(".corrupt-") == std::string_view::npos && name.find(".tmp-") == std::string_view::npos;
}

std::vector<std::pair<std::string, std::string>> ReadStoredState(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // A missing folder sets ec instead of throwing, so the list comes back empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsStoredStateFile(name) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        std::string bytes;
        if (ReadWholeFile(it->path(), bytes) == ReadStatus::Ok) files.emplace_back(name, std::move(bytes));
    }
    // Directory order is unspecified and the hash depends on order, so sorting makes it
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

uint64_t Fnv1a(std::string_view bytes, uint64_t hash) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t StoredStateHash(const std::vector<std::pair<std::string, std::string>>& files) {
    uint64_t h = Fnv1a("");
    // A file named a that holds xy is hashed as 1:a:2:xy.
    for (const auto& [name, bytes] : files) {
        // Lengths first, so that no two different sets of files run together into the same bytes.
        const std::string head = std::to_string(name.size()) + ":" + name + ":" + std::to_string(bytes.size()) + ":";
        h = Fnv1a(bytes, Fnv1a(head, h));
    }
    return h;
}

uint64_t StoredStateHash(const fs::path& folder) {
    // Writes already staged must reach the disk before it is read.
    FileWriter::Instance().Wait();
    return StoredStateHash(ReadStoredState(folder));
}

std::string HashText(uint64_t hash) {
    // Sixteen digits and the terminator take 17 bytes.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)hash);
    return buf;
}

}  // namespace fw
