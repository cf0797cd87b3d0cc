#pragma once
// The shop's content as records, each file read and checked once: the supplies the garage stocks and how
// much of each it can hold (assets/shop/supplies.json), and the shop's rows and captions (assets/shop/shop.json).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct SupplyRecord {
    std::string kind;      // an object kind name
    int32_t capacity = -1;  // required, 0..1000000
};
FW_JSON_RECORD(SupplyRecord, kind, capacity)

struct SuppliesFile {
    std::vector<SupplyRecord> supplies;

    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors (which stops the start) and reads
    // as no supplies.
    static const SuppliesFile& Content();
};
FW_JSON_RECORD(SuppliesFile, supplies)

// Known kinds, each listed once, capacities from 0 to 1000000.
std::string CheckSupplies(const SuppliesFile& file);

struct ShopEntryRecord {
    std::string kind;     // the supply, an object kind name
    std::string name;     // the row's title; the kind's name when empty
    std::string picture;  // a picture under assets/
    int32_t price = 0;
    int32_t deliverySeconds = 180;
};
FW_JSON_RECORD(ShopEntryRecord, kind, name, picture, price, deliverySeconds)

struct ShopFile {
    std::vector<ShopEntryRecord> entries;
    std::map<std::string, std::string> texts;

    // A caption; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors and reads as an empty shop.
    static const ShopFile& Content();
};
FW_JSON_RECORD(ShopFile, entries, texts)

// Known kinds, prices from 0 and delivery times from 0 to a week.
std::string CheckShop(const ShopFile& file);

}  // namespace ferrowind
