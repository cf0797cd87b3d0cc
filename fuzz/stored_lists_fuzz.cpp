// The stored lists of the shop, "PENDING_PARCELS" and "SHOP_ORDERS", through their records: any text
// reads without a crash, and a list that reads writes and reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/shop/parcel_data.h"
#include "game/shop/shop_order.h"
#include "platform/storage/json.h"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    auto parsed = fw::FromJson<T>(text);
    if (!parsed.ok()) return;
    const std::string written = fw::ToJson(parsed.value());
    auto back = fw::FromJson<T>(written);
    if (!back.ok() || fw::ToJson(back.value()) != written) fw::fuzz::Fail("write, read changed the list");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ferrowind::ParcelListWrapper>(text);
    RoundTrip<ferrowind::ShopOrderListWrapper>(text);
    return 0;
}
