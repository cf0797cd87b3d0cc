#pragma once
// One delivered parcel as the stored list keeps it, and the stored form of the whole list.
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "platform/storage/json.h"

namespace ferrowind {

struct ParcelData {
    std::string parcelId;  // version-4 UUID, lowercase hyphenated; the parcel's key
    InteractableType contentType = InteractableType::Patch;  // the supply inside; its station has the same kind
    bool opened = false;   // always false: an opened parcel is removed
};

struct ParcelListWrapper {
    std::vector<ParcelData> parcels;
};

// Members in the stored order, the kind as its integer value. A parcel without an id is refused.
void to_json(fw::Json& j, const ParcelData& parcel);
void from_json(const fw::Json& j, ParcelData& parcel);
FW_JSON_RECORD(ParcelListWrapper, parcels)

}  // namespace ferrowind
