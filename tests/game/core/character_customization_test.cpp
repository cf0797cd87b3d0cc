// Customers built from random parts: one part of each kind shown and outlined, the outlines collected on
// the character's InteractableData.
#include "game/core/character_customization.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/interaction/interactable_data.h"
#include "platform/render/outline.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

int CountShown(const std::vector<fw::Ref<fw::Object>>& parts) {
    return int(std::count_if(parts.begin(), parts.end(), [](const fw::Ref<fw::Object>& p) {
        return p && p->activeSelf();
    }));
}

}  // namespace

TEST(CharacterCustomization, ShowsAndOutlinesOnePartOfEachKindAndSkipsEmptyLists) {
    fw::TestWorld world;
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    fw::Object* customer = engine.CreateObject("Customer");
    auto* data = customer->AddComponent<InteractableData>();
    auto* looks = customer->AddComponent<CharacterCustomization>();
    auto part = [&](const char* name) { return fw::Ref<fw::Object>(engine.CreateObject(name, customer)); };
    looks->headObjects = {part("HeadA"), part("HeadB"), part("HeadC")};
    looks->hairObjects = {part("HairA"), part("HairB")};
    // A part the scene lost: when it is the one chosen, the customer has no nose.
    fw::Object* lostNose = engine.CreateObject("LostNose", customer);
    looks->noseObjects = {fw::Ref<fw::Object>(lostNose)};
    fw::Destroy(lostNose);
    // chestObjects and the other lists stay empty and are skipped.
    engine.EndBuild();
    world.Step();

    EXPECT_EQ(CountShown(looks->headObjects), 1);
    EXPECT_EQ(CountShown(looks->hairObjects), 1);
    ASSERT_EQ(data->outlinedObjects.size(), 2u);
    for (const auto& outline : data->outlinedObjects) {
        ASSERT_TRUE(outline);
        EXPECT_TRUE(outline->object().activeSelf());
        // Off until the player looks at the customer.
        EXPECT_FALSE(outline->enabled());
    }
    data->ShowOutlines(true);
    EXPECT_EQ(fw::Outline::AllLive().size(), 2u);

    // Enabled again it chooses again, without stacking outlines on parts chosen before.
    for (int i = 0; i < 8; ++i) {
        looks->SetEnabled(false);
        looks->SetEnabled(true);
    }
    world.Step();
    EXPECT_EQ(CountShown(looks->headObjects), 1);
    EXPECT_EQ(CountShown(looks->hairObjects), 1);
    for (const auto& p : looks->headObjects) EXPECT_LE(p->GetComponents<fw::Outline>().size(), 1u);
    std::vector<fw::Outline*> seen;
    for (const auto& outline : data->outlinedObjects) seen.push_back(outline.Get());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}
