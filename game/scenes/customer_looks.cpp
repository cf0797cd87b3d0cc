// The customers: one character template per look of the scene data (skin, clothes, hair colours and a
// build), each made of alternative body parts that CharacterCustomization picks from when the customer
// appears, and a seated figure in the same colours for the driver's seat.
#include <string>
#include <vector>

#include "game/core/character_customization.h"
#include "game/core/game_manager.h"
#include "game/interaction/interactable_data.h"
#include "game/scenes/workshop_parts.h"
#include "game/scenes/workshop_scene.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

namespace ferrowind {

using fw::Color;
using fw::Object;
using fw::PrimitiveType;
using fw::Vec3;

namespace {

// A record's values with the name already filled in. RegisterCustomerLooks copies one into each
// template builder, so it must hold everything the builders need by value. head counts 0 round and
// 1 long; hairStyle counts 0 cap, 1 crop and 2 bun, in the order of BuildHead's lists.
struct Look {
    std::string name;
    Color skin, shirt, trousers, hair, shoes;
    int head = 0, hairStyle = 0, build = 0;
};

// The index serves only the fallback name and is shown counting from one: a nameless record at
// index 2 becomes "Customer 3".
Look LookOf(const CustomerLookRecord& r, int index) {
    Look l;
    l.name = r.name.value_or("Customer " + std::to_string(index + 1));
    l.skin = r.skin;
    l.shirt = r.shirt;
    l.trousers = r.trousers;
    l.hair = r.hair;
    l.shoes = r.shoes;
    l.head = r.head;
    l.hairStyle = r.hair_style;
    l.build = r.build;
    return l;
}

// Widths and heights of the three builds: slim, average, broad.
float Width(const Look& l) { return l.build == 0 ? 0.42f : l.build == 1 ? 0.48f : 0.56f; }

// Adds every head and hair alternative as a child of root, with y as the height of the head's
// centre. With a customization component the parts are sorted into its lists. With null they all
// stay active, and the caller has to hide the ones that don't belong to the look.
void BuildHead(Object& root, const Look& l, float y, CharacterCustomization* custom) {
    // Two head shapes and three hair styles to pick from; the look's own choice comes first.
    Object* round = Shape("Head Round", PrimitiveType::Sphere, {0, y, 0}, {0.3f, 0.32f, 0.3f}, l.skin, &root);
    Object* long_ = Shape("Head Long", PrimitiveType::Capsule, {0, y, 0}, {0.27f, 0.36f, 0.27f}, l.skin, &root);
    Object* cap = Shape("Hair Cap", PrimitiveType::Cylinder, {0, y + 0.15f, 0.01f}, {0.31f, 0.08f, 0.31f}, l.hair, &root);
    Object* crop = Shape("Hair Crop", PrimitiveType::Sphere, {0, y + 0.09f, -0.02f}, {0.31f, 0.2f, 0.31f}, l.hair, &root);
    Object* bun = Shape("Hair Bun", PrimitiveType::Sphere, {0, y + 0.16f, -0.12f}, {0.16f, 0.16f, 0.16f}, l.hair, &root);
    Object* nose = Shape("Nose", PrimitiveType::Box, {0, y - 0.01f, 0.15f}, {0.05f, 0.07f, 0.05f}, l.skin, &root);
    Object* eyes = Shape("Eyes", PrimitiveType::Box, {0, y + 0.04f, 0.14f}, {0.16f, 0.035f, 0.02f}, Color::Rgb(30, 30, 36), &root);
    Object* ears = Shape("Ears", PrimitiveType::Box, {0, y, 0}, {0.34f, 0.08f, 0.05f}, l.skin, &root);
    if (!custom) return;
    std::vector<Object*> heads = {round, long_}, hairs = {cap, crop, bun};
    // Moves the chosen part to the front and keeps the others in their order. A choice of 1 among
    // cap, crop and bun gives crop, cap, bun; a choice of 7 is clamped to 2 and gives bun, cap,
    // crop. The lists passed in must not be empty, since the clamp needs an upper bound of at
    // least 0.
    auto pick = [](std::vector<Object*> v, int first) {
        std::vector<fw::Ref<Object>> out;
        size_t i = size_t(std::clamp(first, 0, int(v.size()) - 1));
        out.emplace_back(v[i]);
        for (size_t k = 0; k < v.size(); ++k)
            if (k != i) out.emplace_back(v[k]);
        return out;
    };
    custom->headObjects = pick(heads, l.head);
    custom->hairObjects = pick(hairs, l.hairStyle);
    custom->noseObjects = {nose};
    custom->eyeObjects = {eyes};
    custom->earObjects = {ears};
}

// Stacks the body upwards from the root's origin at floor level and files each part under its slot
// in CharacterCustomization. The component is added first because BuildHead fills in its head
// slots too.
void BuildStanding(Object& root, const Look& l) {
    auto* custom = root.AddComponent<CharacterCustomization>();
    float w = Width(l);
    Object* legs = Shape("Legs", PrimitiveType::Box, {0, 0.45f, 0}, {w * 0.8f, 0.8f, 0.24f}, l.trousers, &root);
    Object* feet = Shape("Feet", PrimitiveType::Box, {0, 0.05f, 0.05f}, {w * 0.85f, 0.1f, 0.32f}, l.shoes, &root);
    Object* belt = Shape("Belt", PrimitiveType::Box, {0, 0.86f, 0}, {w * 0.82f, 0.06f, 0.26f}, Color::Rgb(40, 30, 20), &root);
    Object* shirt = Shape("Shirt", PrimitiveType::Box, {0, 1.15f, 0}, {w, 0.56f, 0.28f}, l.shirt, &root);
    // An alternative to the shirt in the same chest slot. It is 0.06 wider and 0.04 deeper, so it
    // encloses the shirt, and its colour is the shirt's at 70 percent to tell them apart.
    Object* jacket = Shape("Jacket", PrimitiveType::Box, {0, 1.13f, 0}, {w + 0.06f, 0.6f, 0.32f}, Color{l.shirt.r * 0.7f, l.shirt.g * 0.7f, l.shirt.b * 0.7f, 1}, &root);
    Object* arms = Shape("Arms", PrimitiveType::Box, {0, 1.12f, 0}, {w + 0.24f, 0.5f, 0.12f}, l.shirt, &root);
    Object* face = Shape("Mouth", PrimitiveType::Box, {0, 1.5f, 0.15f}, {0.1f, 0.02f, 0.02f}, Color::Rgb(120, 50, 50), &root);
    custom->legObjects = {legs};
    custom->feetObjects = {feet};
    custom->beltObjects = {belt};
    custom->chestObjects = {shirt, jacket};
    custom->armObjects = {arms};
    custom->faceObjects = {face};
    BuildHead(root, l, 1.6f, custom);
    auto* data = root.AddComponent<InteractableData>();
    data->interactableType = InteractableType::Person;
    data->holdingPosition = HoldingPosition::None;
    data->nameToShow = "Customer";
    auto* collider = root.AddComponent<fw::BoxCollider>();
    // A height of 1.8 centred at 0.9 makes the box run from the floor to 1.8. Change both
    // together, or it floats or sinks.
    collider->size = {0.7f, 1.8f, 0.5f};
    collider->center = {0, 0.9f, 0};
    root.layer = kInteractableLayer;
}

// A figure for show only: it gets no customization, interaction data or collider. Its torso and
// head sit about 0.3 lower than the standing figure's, with the thighs and shins reaching forward
// on +z.
void BuildSeated(Object& root, const Look& l) {
    float w = Width(l);
    Shape("Thighs", PrimitiveType::Box, {0, 0.45f, 0.2f}, {w * 0.8f, 0.2f, 0.5f}, l.trousers, &root);
    Shape("Shins", PrimitiveType::Box, {0, 0.2f, 0.45f}, {w * 0.8f, 0.45f, 0.2f}, l.trousers, &root);
    Shape("Shirt", PrimitiveType::Box, {0, 0.82f, 0}, {w, 0.56f, 0.28f}, l.shirt, &root);
    Shape("Arms", PrimitiveType::Box, {0, 0.8f, 0.18f}, {w + 0.2f, 0.12f, 0.4f}, l.shirt, &root);
    // Null leaves both heads and all three hair styles active, so the loop below switches off the
    // unwanted ones by their object names. Style 0 hides crop and bun, 1 hides cap and bun, 2
    // hides cap and crop. Renaming a shape in BuildHead breaks that search without an error.
    BuildHead(root, l, 1.28f, nullptr);
    // The seated figure shows the look's own head and hair.
    for (const char* hidden : {l.head == 0 ? "Head Long" : "Head Round", l.hairStyle == 0 ? "Hair Crop" : "Hair Cap",
                               l.hairStyle == 2 ? "Hair Crop" : "Hair Bun"})
        if (fw::Transform* t = root.transform.Find(hidden)) t->object().SetActive(false);
}

}  // namespace

// Registers a standing and a seated template per look and appends both to the hub's lists. The
// lists are appended to, not cleared, so a second call would add the looks again.
void RegisterCustomerLooks(GameManager& hub, const CustomerLooksFile& data) {
    fw::Engine& engine = fw::Engine::Current();
    std::vector<Look> looks;
    for (const CustomerLookRecord& r : data.looks) looks.push_back(LookOf(r, int(looks.size())));
    // A damaged file still gives the missions someone to send.
    if (looks.empty()) looks.push_back(LookOf(CustomerLookRecord{}, 0));
    for (const Look& look : looks) {
        std::string name = look.name;
        // A name already registered keeps its first builder, so two looks sharing a name both end
        // up with the first one's figure. The builders capture the look by value because the looks
        // vector is gone once this function returns.
        if (!engine.FindTemplate(name))
            engine.RegisterTemplate(name, [look](Object& root) { BuildStanding(root, look); });
        if (!engine.FindTemplate(name + " Seated"))
            engine.RegisterTemplate(name + " Seated", [look](Object& root) { BuildSeated(root, look); });
        // Both lists grow by one entry per look, so the same index gives the standing and the
        // seated figure of the same customer.
        hub.characterTemplates.push_back(engine.FindTemplate(name));
        hub.dummyCharacterTemplates.push_back(engine.FindTemplate(name + " Seated"));
    }
}

}  // namespace ferrowind
