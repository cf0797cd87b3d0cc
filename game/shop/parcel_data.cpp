/*
 * Converts a parcel record to and from JSON, storing its content type as a number and filling
 * absent members from a default record.
 */
#include "game/shop/parcel_data.h"

namespace ferrowind {

void to_json(fw::Json& j, const ParcelData& p) {
    j = fw::Json::object();
    j["parcelId"] = p.parcelId;
    j["contentType"] = static_cast<int32_t>(p.contentType);
    j["opened"] = p.opened;
}

void from_json(const fw::Json& j, ParcelData& p) {
    fw::detail::RequireObject(j);
    const ParcelData defaults{};
    fw::detail::ReadMember(j, "parcelId", p.parcelId, defaults.parcelId);
    fw::detail::ReadMember(j, "contentType", p.contentType, defaults.contentType);
    fw::detail::ReadMember(j, "opened", p.opened, defaults.opened);
    // An empty id could not be looked up in the stack, so reading fails instead.
    if (p.parcelId.empty()) throw fw::detail::JsonReadError("a parcel without an id");
}

}  // namespace ferrowind
