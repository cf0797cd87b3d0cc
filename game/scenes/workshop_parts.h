#pragma once
// The builders the workshop scene is put together from, one file each: the place and its stations, the
// hub's interface, and the customers' looks.
#include <string>

#include "game/scenes/workshop_data.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace ferrowind {

class GameManager;
class SoundManager;
class CrouchingHandler;
class ShopOrderManager;
class GameOpeningHandler;

// A coloured primitive; the transform's scale is its size.
fw::Object* Shape(const std::string& name, fw::PrimitiveType type, fw::Vec3 position, fw::Vec3 size,
                  fw::Color color, fw::Object* parent = nullptr);
fw::PrimitiveType PrimitiveFromName(const std::string& name);

// What the interface needs from the rest of the scene, and hands back.
struct WorkshopUiLinks {
    CrouchingHandler* crouch = nullptr;
    ShopOrderManager* orders = nullptr;
    GameOpeningHandler* opening = nullptr;
};

// Every panel, label and button of the hub, laid out and wired to the hub and the sound settings.
void BuildWorkshopUi(GameManager& hub, SoundManager& sound, const WorkshopData& data, const WorkshopUiLinks& links);

// Registers the customer characters and their seated figures (entry i of one list matches entry i of the
// other) and hands both lists to the hub.
void RegisterCustomerLooks(GameManager& hub, const CustomerLooksFile& looks);

}  // namespace ferrowind
