#pragma once
// What the data folder holds of the player's progress and settings, apart from the copies the storage keeps
// for itself (backups, files kept aside, half-written temporaries, the folder's owner marker): the files a
// replay starts from, and a stable hash of them that two runs compare.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// Whether a file of the data folder, by name, is part of the stored state.
bool IsStoredStateFile(std::string_view fileName);

// The stored-state files of `folder`, sorted by name, with their contents. Unreadable files are left out.
std::vector<std::pair<std::string, std::string>> ReadStoredState(const std::filesystem::path& folder);

// A 64-bit FNV-1a hash of the stored state: every file's name and contents in name order. The same
// progress and settings give the same hash on every machine; timestamps of the files play no part.
uint64_t StoredStateHash(const std::vector<std::pair<std::string, std::string>>& files);
// Waits for the storage's writer, then hashes what `folder` holds.
uint64_t StoredStateHash(const std::filesystem::path& folder);

// 16 lowercase hex digits.
std::string HashText(uint64_t hash);

// FNV-1a over `bytes`, continuing from `hash`.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace fw
