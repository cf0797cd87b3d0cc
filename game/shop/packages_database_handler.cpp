/*
 * Keeps two views of the delivered parcels: pendingParcels, the ordered list that is written to
 * the stored settings, and spawnedParcels, the models by parcel id. Start loads the list and
 * builds a model for each record; a new delivery adds to the list, saves it and may add a model.
 * Opening a parcel goes from its PackageDataHolder to the live handler, which removes record and
 * model together. Update brings lost models back, and RebuildStack closes the gaps by following
 * the order of the list.
 */
#include "game/shop/packages_database_handler.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/interaction/interactable_data.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "game/shop/stored_aside.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/picture_quad.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;

namespace {

void StoreParcels(const std::vector<ParcelData>& parcels) {
    fw::Prefs::Current().SetString(keys::PendingParcels.name, fw::ToJson(ParcelListWrapper{parcels}));
}

}  // namespace

// ---------------------------------------------------------------- parcel model

void PackageDataHolder::Init(const std::string& id, InteractableType kind) {
    // The id is what OpenParcel later uses to find the record and the model, so it has to be the
    // one the stack knows.
    parcelId = id;
    contentType = kind;
    if (ShopSystem* shop = ShopSystem::instance.Get()) {
        auto it = std::find_if(shop->shopEntries.begin(), shop->shopEntries.end(),
                               [kind](const ShopEntry& e) { return e.shopEntryType == kind; });
        if (it != shop->shopEntries.end()) contentImage = it->itemSprite;
    }
    // Without a picture the quads keep what they already show.
    if (contentImage.empty()) return;
    // Every face of the carton that shows a picture (the lid and the front) shows the supply's.
    for (auto* quad : object().GetComponentsInChildren<fw::PictureQuad>(true)) quad->picture = contentImage;
}

bool PackageDataHolder::OpenParcel() {
    PackagesDatabaseHandler* stack = PackagesDatabaseHandler::instance.Get();
    return stack && stack->OpenParcel(parcelId);
}

void PackageDataHolder::SetRelatedInteractableValue(bool value) {
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    for (auto& tool : hub->toolsDatabase) {
        if (tool.interactableType != contentType) continue;
        if (fw::Object* o = tool.interactableObject.Get())
            if (auto* d = o->GetComponent<InteractableData>()) d->canBeInteractedWith = value;
        // Only the first tool of the kind is considered, even if it has no object or no
        // interactable data.
        return;
    }
}

void PackageDataHolder::OnEnable() {
    if (auto* d = object().GetComponent<InteractableData>()) d->ShowOutlines(true);
}

void PackageDataHolder::OnDestroy() {
    if (!particleSystem) return;
    if (fw::Object* puff = fw::Instantiate(*particleSystem, object().transform.Position(), object().transform.Rotation()))
        fw::Destroy(puff, 1.0f);
}

// ---------------------------------------------------------------- the stack

void PackagesDatabaseHandler::Awake() { instance = this; }

void PackagesDatabaseHandler::Start() {
    // Loading comes first because SpawnAllParcels walks the list that it fills.
    LoadParcels();
    SpawnAllParcels();
}

void PackagesDatabaseHandler::OnDestroy() {
    // Under the last-wins rule a newer handler may already have taken the place, and that one must
    // stay registered.
    if (instance.Get() == this) instance = nullptr;
}

void PackagesDatabaseHandler::RegisterParcelOf(InteractableType kind, bool spawnParcel) {
    if (PackagesDatabaseHandler* live = instance.Get()) {
        live->RegisterDeliveredParcel(kind, spawnParcel);
        return;
    }
    // With no live handler there is nothing to show a model, so spawnParcel has no effect here;
    // the next handler's Start builds the model from the stored record.
    std::vector<ParcelData> stored = ReadStoredParcels();
    stored.push_back(ParcelData{fw::Random::Uuid4(), kind, false});
    StoreParcels(stored);
    Log::Info("Parcel of " + std::string(NameOf(kind)) + " stored for the next parcel stack");
}

void PackagesDatabaseHandler::RegisterDeliveredParcel(InteractableType kind, bool spawnParcel) {
    ParcelData data{fw::Random::Uuid4(), kind, false};
    // The record must be in the list before SpawnParcel runs, because an index of -1 is worked out
    // from the size of the list.
    pendingParcels.push_back(data);
    SaveParcels();
    if (spawnParcel) SpawnParcel(data, -1);
}

// Checks both model and record before changing anything. The caller's string must not be the
// record's own parcelId, because it is read again after the record is erased.
bool PackagesDatabaseHandler::OpenParcel(const std::string& parcelId) {
    auto model = spawnedParcels.find(parcelId);
    auto record = std::find_if(pendingParcels.begin(), pendingParcels.end(),
                               [&](const ParcelData& p) { return p.parcelId == parcelId; });
    if (model == spawnedParcels.end() || !model->second || record == pendingParcels.end()) {
        Log::Warning("Parcel " + parcelId + " is not in the stack: nothing unpacked");
        return false;
    }
    // Copied out because erasing the record makes the iterator unusable.
    const InteractableType kind = record->contentType;
    if (ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get()) stock->SetMaxValue(kind);
    pendingParcels.erase(record);
    SaveParcels();
    DestroyParcel(parcelId);
    return true;
}

void PackagesDatabaseHandler::SpawnAllParcels() {
    // The position in the list becomes the height in the stack, so the oldest parcel lies at the
    // bottom.
    for (size_t i = 0; i < pendingParcels.size(); ++i) SpawnParcel(pendingParcels[i], static_cast<int>(i));
}

void PackagesDatabaseHandler::SpawnParcel(const ParcelData& data, int indexOverride) {
    fw::Object* root = parcelSpawnRoot.Get();
    if (!root || !parcelTemplate) {
        Log::Warning("The parcel stack has no root or no parcel template: parcel " + data.parcelId + " is not shown");
        return;
    }
    // A negative index takes the last place in the list: with three records it becomes 2, which at
    // the default offset of 0.25 is 0.5 above the root. Records are counted, not models, so a
    // carried parcel still takes up a place here.
    const int index = indexOverride < 0 ? static_cast<int>(pendingParcels.size()) - 1 : indexOverride;
    const fw::Vec3 at = root->transform.Position() + fw::Vec3{0, stackOffsetY * static_cast<float>(index), 0};
    fw::Object* parcel = fw::Instantiate(*parcelTemplate, at, fw::Quat{}, root);
    if (!parcel) return;
    parcel->SetActive(true);
    if (!parcel->GetComponent<fw::Rigidbody>()) parcel->AddComponent<fw::Rigidbody>();
    auto* holder = parcel->GetComponent<PackageDataHolder>();
    if (!holder) holder = parcel->AddComponent<PackageDataHolder>();
    holder->Init(data.parcelId, data.contentType);
    spawnedParcels[data.parcelId] = parcel;
}

// Removes only the model; the record is the caller's business, as in OpenParcel. An id without a
// model changes nothing.
void PackagesDatabaseHandler::DestroyParcel(const std::string& parcelId) {
    auto it = spawnedParcels.find(parcelId);
    if (it == spawnedParcels.end()) return;
    if (fw::Object* o = it->second.Get()) fw::Destroy(o);
    // The entry goes before the rebuild, so the model being destroyed no longer takes a place and
    // those above it move down.
    spawnedParcels.erase(it);
    RebuildStack();
}

void PackagesDatabaseHandler::RebuildStack() {
    fw::Object* root = parcelSpawnRoot.Get();
    // Counts only the models that are really stacked. With four parcels and the second one
    // carried, the others end up at 0, 0.25 and 0.5.
    int a = 0;
    for (const ParcelData& p : pendingParcels) {
        auto it = spawnedParcels.find(p.parcelId);
        if (it == spawnedParcels.end()) continue;
        fw::Object* o = it->second.Get();
        // A parcel in the player's hands or lying elsewhere keeps no place in the stack.
        if (!o || !root || o->transform.Parent() != &root->transform) continue;
        o->transform.localPosition = fw::Vec3{0, stackOffsetY * static_cast<float>(a), 0};
        o->transform.localRotation = fw::Quat{};
        if (auto* body = o->GetComponent<fw::Rigidbody>()) {
            // Speed left over from a fall or a push would otherwise carry the parcel away from the
            // place it was just given.
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        ++a;
    }
}

void PackagesDatabaseHandler::Update() {
    fw::Object* root = parcelSpawnRoot.Get();
    if (!root) return;
    const fw::Vec3 base = root->transform.Position();
    bool returned = false;
    for (auto& [id, model] : spawnedParcels) {
        fw::Object* o = model.Get();
        // Only a parcel lying loose (not stacked, not carried) can be lost.
        if (!o || o->transform.Parent() != nullptr) continue;
        const fw::Vec3 at = o->transform.Position();
        const float away = fw::Vec3::Distance({at.x, 0, at.z}, {base.x, 0, base.z});
        // The parcel stays where it is only if both limits hold. With the base at height 0, a
        // parcel at -2.9 and 59 away stays, while one at exactly -3 or exactly 60 away goes back.
        if (at.y > base.y - kLostBelow && away < kLostAway) continue;
        fw::Log::Info("Parcel " + id + " fell out of reach: back to the stack");
        // The parent has to be set before RebuildStack, which skips models that are not under the
        // root. The rebuild then gives the parcel its position, once for all that returned in this
        // frame.
        o->transform.SetParent(root, false);
        returned = true;
    }
    if (returned) RebuildStack();
}

void PackagesDatabaseHandler::SaveParcels() { StoreParcels(pendingParcels); }

std::vector<ParcelData> PackagesDatabaseHandler::ReadStoredParcels() {
    fw::Prefs& prefs = fw::Prefs::Current();
    if (!prefs.HasKey(keys::PendingParcels.name)) return {};
    auto parsed = fw::FromJson<ParcelListWrapper>(prefs.GetString(keys::PendingParcels.name));
    return parsed.ok() ? std::move(parsed.value().parcels) : std::vector<ParcelData>{};
}

void PackagesDatabaseHandler::LoadParcels() {
    fw::Prefs& prefs = fw::Prefs::Current();
    pendingParcels.clear();
    if (!prefs.HasKey(keys::PendingParcels.name)) return;
    const std::string text = prefs.GetString(keys::PendingParcels.name);
    auto parsed = fw::FromJson<ParcelListWrapper>(text);
    if (parsed.ok()) {
        pendingParcels = std::move(parsed.value().parcels);
        return;
    }
    // The unreadable text is put aside before SaveParcels writes the empty list over the same key;
    // the other way round it would be lost.
    const std::string aside = KeepStoredValueAside(keys::PendingParcelsUnreadable.name, text);
    Log::Error("[PackagesDatabaseHandler] The stored parcels cannot be read (" + parsed.error() + "); kept as " +
               aside + ", the parcel list starts empty");
    SaveParcels();
    prefs.Save();
}

// The pointer leads into pendingParcels and holds only until that list is changed; an unknown id
// gives null.
const ParcelData* PackagesDatabaseHandler::Find(const std::string& parcelId) const {
    for (const auto& p : pendingParcels)
        if (p.parcelId == parcelId) return &p;
    return nullptr;
}

}  // namespace ferrowind
