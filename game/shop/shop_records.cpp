/*
 * Loads the garage's supplies and the shop's rows and captions, each from its own JSON file.
 * Content() reads on the first call, passing the matching check to the reader, and returns the
 * same object from then on. A check walks the records in order and returns the first problem as
 * text, or an empty string.
 */
#include "game/shop/shop_records.h"

#include <set>

#include "game/core/vocabulary.h"
#include "platform/storage/content_file.h"

namespace ferrowind {

namespace {
std::string KindProblem(const std::string& at, const std::string& kind) {
    if (InteractableTypeFromName(kind)) return {};
    return at + "kind: expected the name of a supply's object kind, got \"" + kind + "\"";
}
}  // namespace

std::filesystem::path SuppliesFile::DefaultFile() { return fw::AssetFile("shop/supplies.json"); }

const SuppliesFile& SuppliesFile::Content() {
    // A function-local static is initialised once, so later edits to the file show only after a
    // restart.
    static const SuppliesFile content = fw::ReadContentFile<SuppliesFile>(DefaultFile(), CheckSupplies).value();
    return content;
}

std::string CheckSupplies(const SuppliesFile& file) {
    std::set<std::string> listed;
    for (size_t i = 0; i < file.supplies.size(); ++i) {
        const SupplyRecord& r = file.supplies[i];
        const std::string at = fw::ContentAt("supplies", i);
        if (std::string problem = KindProblem(at, r.kind); !problem.empty()) return problem;
        // The insert reports false for a kind already in the set, so the second record is the one
        // named.
        if (!listed.insert(r.kind).second) return at + "kind: " + r.kind + " is listed twice";
        // A capacity left at the record's default of -1 fails here.
        if (r.capacity < 0 || r.capacity > 1000000) return at + "capacity: expected a whole number from 0 to 1000000";
    }
    return {};
}

std::string ShopFile::Text(const std::string& key) const { return fw::TextOr(texts, key); }

std::filesystem::path ShopFile::DefaultFile() { return fw::AssetFile("shop/shop.json"); }

const ShopFile& ShopFile::Content() {
    static const ShopFile content = fw::ReadContentFile<ShopFile>(DefaultFile(), CheckShop).value();
    return content;
}

std::string CheckShop(const ShopFile& file) {
    // 604800 seconds: that delivery time still passes, 604801 does not.
    constexpr int32_t kWeek = 7 * 24 * 3600;
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const ShopEntryRecord& r = file.entries[i];
        const std::string at = fw::ContentAt("entries", i);
        // Unlike supplies, a kind may appear in several shop entries.
        if (std::string problem = KindProblem(at, r.kind); !problem.empty()) return problem;
        if (r.price < 0) return at + "price: expected a whole number of at least 0";
        if (r.deliverySeconds < 0 || r.deliverySeconds > kWeek)
            return at + "deliverySeconds: expected a whole number from 0 to " + std::to_string(kWeek);
    }
    return {};
}

}  // namespace ferrowind
