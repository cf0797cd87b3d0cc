// Materials shared by renderers, random textures on shared materials and on private copies, and team kits.
#include <gtest/gtest.h>

#include <set>

#include "game/core/change_materials.h"
#include "game/core/character_random_color.h"
#include "game/core/material_renderer.h"
#include "game/core/random_material_texture.h"
#include "game/core/shared_material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

namespace {

// Checks how a material's texture and tint reach the renderers that use it, and who is affected by
// a change. The helpers build materials and renderers as scene objects, and the tests compare both
// the material reference and the colour that ends up on the mesh renderer. One case changes a
// shared material in place, one gives renderers private copies, and one swaps references on a
// player's kit. Drawn colours are read after a frame has run, because the material is carried over
// to the mesh during the step.
const TextureSwatch kRed{"Red", fw::Color::Red()};
const TextureSwatch kBlue{"Blue", fw::Color::Blue()};
const TextureSwatch kGreen{"Green", fw::Color::Green()};

// The material is a component on an object of its own, so the engine's world owns it and the
// returned pointer is only borrowed.
SharedMaterial* NewMaterial(fw::Engine& engine, const char* name) {
    auto* m = engine.CreateObject(name)->AddComponent<SharedMaterial>();
    m->materialName = name;
    return m;
}

// The mesh renderer is added beside the material renderer because Drawn looks it up on the same
// object. Without a parent the object stands on its own; the kit test passes a model to hang the
// parts under.
MaterialRenderer* NewRenderer(fw::Engine& engine, const char* name, SharedMaterial* material,
                              fw::Object* parent = nullptr) {
    fw::Object* o = engine.CreateObject(name, parent);
    o->AddComponent<fw::MeshRenderer>();
    auto* r = o->AddComponent<MaterialRenderer>();
    r->sharedMaterial = material;
    return r;
}

// Reads the colour that was applied to the mesh, not the one set on the material, so it shows
// whether the change got through.
fw::Color Drawn(const MaterialRenderer* r) { return r->GetComponent<fw::MeshRenderer>()->color; }

}  // namespace

TEST(CharacterRandomColor, EveryCharacterSharingAMaterialWearsTheChosenTexture) {
    std::set<std::string> chosen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        fw::TestWorld world({.seed = seed});
        fw::Engine& engine = world.engine();
        engine.BeginBuild();
        SharedMaterial* shirt = NewMaterial(engine, "Shirt");
        shirt->color = {1, 1, 1, 0.5f};  // the tint multiplies the texture
        MaterialRenderer* first = NewRenderer(engine, "CustomerA", shirt);
        MaterialRenderer* second = NewRenderer(engine, "CustomerB", shirt);
        auto* dresser = engine.CreateObject("Dresser")->AddComponent<CharacterRandomColor>();
        // The last two entries are edge cases: one has no material, the other names the shirt
        // again with no textures. Neither may stop the first entry from taking effect or clear the
        // texture it chose.
        dresser->materialsToChange = {{shirt, {kRed, kBlue, kGreen}}, {nullptr, {kRed}}, {shirt, {}}};
        engine.EndBuild();
        world.Step();

        ASSERT_NE(shirt->MainTexture(), nullptr);
        // The tint is white at half alpha, so multiplying keeps the texture's red, green and blue
        // and the result has alpha 0.5. A red pick is therefore drawn as red at 0.5.
        fw::Color expected = shirt->MainTexture()->color.WithAlpha(0.5f);
        EXPECT_EQ(Drawn(first), expected);
        EXPECT_EQ(Drawn(second), expected);
        chosen.insert(shirt->MainTexture()->name);

        // A later change of the shared material reaches every renderer by the end of the frame.
        shirt->SetTexture(SharedMaterial::kMainTexture, {"White", fw::Color::White()});
        world.Step();
        EXPECT_EQ(Drawn(first), (fw::Color{1, 1, 1, 0.5f}));
        EXPECT_EQ(Drawn(second), (fw::Color{1, 1, 1, 0.5f}));
    }
    // A single seed could not tell a random pick from a fixed one; over twelve seeds at least two
    // different textures must turn up.
    EXPECT_GT(chosen.size(), 1u);
}

TEST(RandomMaterialTexture, EachRendererGetsItsOwnCopyWithItsOwnTexture) {
    fw::TestWorld world;
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    SharedMaterial* crate = NewMaterial(engine, "Crate");
    std::vector<MaterialRenderer*> renderers;
    auto* random = engine.CreateObject("Crates")->AddComponent<RandomMaterialTexture>();
    for (const char* name : {"Crate1", "Crate2", "Crate3", "Crate4", "Crate5", "Crate6", "Crate7", "Crate8"}) {
        renderers.push_back(NewRenderer(engine, name, crate));
        random->targetRenderers.emplace_back(renderers.back());
    }
    random->targetRenderers.emplace_back(nullptr);  // a renderer the scene lost is skipped
    random->textures = {kRed, kBlue};
    engine.EndBuild();
    world.Step();

    EXPECT_EQ(crate->MainTexture(), nullptr);  // the shared one is untouched
    std::set<std::string> used;
    for (MaterialRenderer* r : renderers) {
        SharedMaterial* own = r->sharedMaterial.Get();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, crate);
        // The private copy sits on the renderer's own object, which is what lets a later call find
        // it there.
        EXPECT_EQ(&own->object(), &r->object());
        EXPECT_EQ(own->materialName, "Crate");
        ASSERT_NE(own->MainTexture(), nullptr);
        EXPECT_EQ(Drawn(r), own->MainTexture()->color);
        used.insert(own->MainTexture()->name);
    }
    EXPECT_EQ(used.size(), 2u);  // chosen per renderer, not once for all

    // Applying again reuses each renderer's copy.
    SharedMaterial* firstCopy = renderers[0]->sharedMaterial.Get();
    random->ApplyRandomTextures();
    EXPECT_EQ(renderers[0]->sharedMaterial.Get(), firstCopy);
    // Comparing pointers alone would miss a spare copy, so the components are counted as well.
    EXPECT_EQ(renderers[0]->object().GetComponents<SharedMaterial>().size(), 1u);
}

TEST(RandomMaterialTexture, NoTexturesWarnsAndChangesNothing) {
    fw::TestWorld world;
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    SharedMaterial* crate = NewMaterial(engine, "Crate");
    MaterialRenderer* r = NewRenderer(engine, "Crate1", crate);
    // The target list is filled and the textures are left empty, so the warning can only come from
    // the missing textures.
    engine.CreateObject("Crates")->AddComponent<RandomMaterialTexture>()->targetRenderers = {r};
    engine.EndBuild();
    world.Step();
    EXPECT_TRUE(fw::Log::Contains("No textures assigned!", fw::LogLevel::Warning));
    // The renderer must still point at the shared material, which shows that no copy was made
    // before the missing textures were noticed.
    EXPECT_EQ(r->sharedMaterial.Get(), crate);
}

TEST(ChangeMaterials, DressesTheKitAndOnlyBatsmenWearHelmetGlovesAndPads) {
    for (bool batsman : {false, true}) {
        SCOPED_TRACE(batsman ? "batsman" : "bowler");
        fw::TestWorld world;
        fw::Engine& engine = world.engine();
        engine.BeginBuild();
        SharedMaterial* old = NewMaterial(engine, "Plain");
        SharedMaterial* kit = NewMaterial(engine, "TeamKit");
        kit->color = fw::Color::Rgb(20, 60, 200);
        fw::Object* player = engine.CreateObject("Player");
        auto* dress = player->AddComponent<ChangeMaterials>();
        dress->isBatsman = batsman;
        std::vector<MaterialRenderer*> always, batsmanOnly;
        // Builds one kit part with two child renderers and appends both to the given list. The
        // call order fixes the indexes: in the first list the shirt takes 0 and 1, the jeans 2 and
        // 3, the shoes 4 and 5.
        auto model = [&](const char* name, std::vector<MaterialRenderer*>& into) {
            fw::Object* m = engine.CreateObject(name, player);
            into.push_back(NewRenderer(engine, "Upper", old, m));
            into.push_back(NewRenderer(engine, "Lower", old, m));
            into.back()->object().SetActive(false);  // hidden parts are dressed too
            return fw::Ref<fw::Object>(m);
        };
        dress->shirtModel = model("Shirt", always);
        dress->jeansModel = model("Jeans", always);
        dress->shoesModel = model("Shoes", always);
        dress->halmetModel = model("Helmet", batsmanOnly);
        dress->glovesModel = model("Gloves", batsmanOnly);
        dress->padsModel = model("Pads", batsmanOnly);
        std::vector<MaterialRenderer*> unchanged;
        // The cap hangs under the player like the other models but is assigned to none of the six
        // fields, so it would change only if dressing walked all the player's children.
        fw::Object* cap = engine.CreateObject("CapModel", player);
        unchanged.push_back(NewRenderer(engine, "Cap", old, cap));
        engine.EndBuild();
        world.Step();

        dress->ChangeMaterial(kit, kit, kit, kit, kit, kit);
        world.Step();
        for (MaterialRenderer* r : always) EXPECT_EQ(r->sharedMaterial.Get(), kit);
        // A bowler's helmet, gloves and pads keep the old material even though the call passes a
        // kit for them.
        for (MaterialRenderer* r : batsmanOnly) EXPECT_EQ(r->sharedMaterial.Get(), batsman ? kit : old);
        EXPECT_EQ(Drawn(always[0]), kit->color);
        EXPECT_EQ(unchanged[0]->sharedMaterial.Get(), old);  // not one of the kit's models

        // A missing material leaves that part in what it wears.
        dress->ChangeMaterial(old, nullptr, old, old, old, old);
        EXPECT_EQ(always[0]->sharedMaterial.Get(), old);  // shirt
        // Index 2 is the first jeans renderer. Its argument was null, so it keeps the kit from the
        // first call while the shirt has gone back to the old material.
        EXPECT_EQ(always[2]->sharedMaterial.Get(), kit);  // jeans
    }
}
