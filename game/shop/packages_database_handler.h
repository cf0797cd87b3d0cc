#pragma once
// The delivered parcels: kept in the stored settings as JSON, oldest first, and stacked as models at the
// parcel spot. Unpacking a parcel at its station refills that supply to capacity and removes the parcel.
#include <map>
#include <string>
#include <vector>

#include "game/shop/parcel_data.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

// On a parcel model, and on the package the rider carries.
class PackageDataHolder final : public fw::Component {
public:
    std::string parcelId;  // the parcel's id (for the rider's package: the order's id)
    InteractableType contentType = InteractableType::Patch;
    // The supply's picture (a PNG under assets/), shown by the model's picture quad when it has one.
    std::string contentImage;
    const fw::Template* particleSystem = nullptr;  // optional: left behind when the model goes

    // Stores both and shows the picture of the first shop entry that sells the kind.
    void Init(const std::string& id, InteractableType kind);
    // The unpacking at the station: refills the supply and removes the parcel, both or neither. False when
    // the parcel is no longer known.
    bool OpenParcel();
    InteractableType GetInteractableType() const { return contentType; }
    // Whether the hub's tool of the parcel's kind may be used; no such tool, nothing.
    void SetRelatedInteractableValue(bool value);

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

class PackagesDatabaseHandler final : public fw::Component {
public:
    static inline fw::Ref<PackagesDatabaseHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    fw::Ref<fw::Object> parcelSpawnRoot;
    const fw::Template* parcelTemplate = nullptr;  // carries a PackageDataHolder and a Parcel interactable
    float stackOffsetY = 0.25f;
    // A loose parcel this far below the stack's base, or this far from it across the ground, is out of the
    // player's reach (through the floor, off the map) and goes back on the stack.
    static constexpr float kLostBelow = 3.0f;
    static constexpr float kLostAway = 60.0f;
    std::vector<ParcelData> pendingParcels;
    std::map<std::string, fw::Ref<fw::Object>> spawnedParcels;

    // A completed order's parcel: through the live handler, or, with none live (a reward that arrives in
    // another scene), straight into the stored list, where the next stack finds it.
    static void RegisterParcelOf(InteractableType kind, bool spawnParcel);

    void RegisterDeliveredParcel(InteractableType kind, bool spawnParcel);
    // Refills the parcel's supply and removes record and model together; nothing unless both exist.
    bool OpenParcel(const std::string& parcelId);

    void SpawnAllParcels();
    // index < 0: the top of the stack.
    void SpawnParcel(const ParcelData& data, int indexOverride);
    void DestroyParcel(const std::string& parcelId);
    void RebuildStack();
    void SaveParcels();
    // A value that cannot be read is kept aside under its own key, logged, and the list starts empty.
    void LoadParcels();

    const ParcelData* Find(const std::string& parcelId) const;

    // The stored list as it stands (empty when absent or unreadable); reads only.
    static std::vector<ParcelData> ReadStoredParcels();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ferrowind
