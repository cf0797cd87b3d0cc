// Particle effects: emission follows the rate in game time, particles live their lifetime, each kind moves
// its own way, stopping and pausing behave, and an effect never draws on the game's random sequence.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render/particle_effect.h"
#include "platform/testing/test_world.h"

using namespace fw;

namespace {

ParticleEffect* AddEffect(ParticleKind kind, float rate, float lifetime) {
    Object* o = CreateObject("Effect");
    o->transform.localPosition = {0, 1, 0};
    auto* e = o->AddComponent<ParticleEffect>();
    e->kind = kind;
    e->rate = rate;
    e->lifetime = lifetime;
    return e;
}

Vec3 MeanPosition(const ParticleEffect& e) {
    Vec3 sum;
    for (const auto& p : e.Particles()) sum += p.position;
    return e.Particles().empty() ? sum : sum / float(e.Particles().size());
}

}  // namespace

TEST(ParticleEffect, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
    TestWorld world;
    ParticleEffect* e = AddEffect(ParticleKind::Smoke, 20, 10);
    ASSERT_TRUE(world.StepSeconds(1.0f));
    EXPECT_NEAR(double(e->Particles().size()), 20.0, 2.0);
    ASSERT_TRUE(world.StepSeconds(1.0f));
    EXPECT_NEAR(double(e->Particles().size()), 40.0, 2.0);

    // Short lives: the count settles at about rate times lifetime (lives vary by a quarter either way).
    ParticleEffect* brief = AddEffect(ParticleKind::Smoke, 50, 0.4f);
    ASSERT_TRUE(world.StepSeconds(3.0f));
    EXPECT_NEAR(double(brief->Particles().size()), 20.0, 6.0);
    for (const auto& p : brief->Particles()) EXPECT_LT(p.age, p.life);

    // Stopped: no new ones, and the last ones die out; Stop(true) clears at once.
    brief->Stop();
    ASSERT_TRUE(world.StepSeconds(0.6f));
    EXPECT_TRUE(brief->Particles().empty());
    e->Stop(true);
    EXPECT_TRUE(e->Particles().empty());
    e->Emit(7);
    EXPECT_EQ(e->Particles().size(), 7u);
}

TEST(ParticleEffect, EachKindMovesItsOwnWay) {
    struct Case {
        ParticleKind kind;
        const char* name;
        float minRise, maxRise;  // metres the cloud's middle moves in y over the second
    };
    const Case cases[] = {
        {ParticleKind::Smoke, "smoke rises", 0.3f, 5},
        {ParticleKind::Bubbles, "bubbles rise", 0.3f, 5},
        {ParticleKind::Spray, "spray falls", -50, -0.2f},
        {ParticleKind::Foam, "foam stays low", -0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        ParticleEffect* e = AddEffect(c.kind, 0, 5);
        e->speed = 2;
        e->transform().SetForward({1, 0, 0});
        world.Step();
        e->Emit(40);
        Vec3 start = MeanPosition(*e);
        ASSERT_TRUE(world.StepSeconds(1.0f));
        ASSERT_EQ(e->Particles().size(), 40u);
        float rise = MeanPosition(*e).y - start.y;
        EXPECT_GT(rise, c.minRise);
        EXPECT_LT(rise, c.maxRise);
        if (c.kind == ParticleKind::Spray) {
            EXPECT_GT(MeanPosition(*e).x - start.x, 1.0f);  // thrown forward
        }
    }
}

TEST(ParticleEffect, FreezesWhenTheGameIsPausedAndLeavesTheGameRandomAlone) {
    TestWorld world;
    ParticleEffect* e = AddEffect(ParticleKind::Smoke, 30, 5);
    ASSERT_TRUE(world.StepSeconds(0.5f));
    size_t count = e->Particles().size();
    Vec3 where = MeanPosition(*e);
    Time::SetTimeScale(0);
    world.Step(30);
    EXPECT_EQ(e->Particles().size(), count);
    EXPECT_EQ(MeanPosition(*e), where);
    Time::SetTimeScale(1);

    // The shared generator gives the same numbers whether or not effects ran.
    Random::Seed(5);
    uint32_t withoutEffects = Random::NextUInt();
    Random::Seed(5);
    world.Step(20);
    EXPECT_EQ(Random::NextUInt(), withoutEffects);
}

TEST(ParticleEffect, ColourFadesOutAndSmokeGrows) {
    TestWorld world;
    ParticleEffect* e = AddEffect(ParticleKind::Smoke, 0, 2);
    world.Step();
    ParticleEffect::Particle young, old;
    young.life = old.life = 2;
    young.age = 0.5f;
    old.age = 1.9f;
    EXPECT_GT(e->ParticleColor(young).a, e->ParticleColor(old).a);
    EXPECT_LT(e->ParticleColor(young).a, e->color.a + 1e-6f);
    EXPECT_GT(e->ParticleSize(old), e->ParticleSize(young));
}

// A fast-moving effect leaves an unbroken trail: a frame's births lie spread along the way it moved that
// frame, not heaped where it stopped.
TEST(ParticleEffect, AMovingEffectSpreadsAFramesBirthsAlongItsWay) {
    TestWorld world;
    ParticleEffect* e = AddEffect(ParticleKind::Smoke, 600, 10);  // ten births a frame at 60 frames a second
    e->speed = 0;
    e->spread = 0;
    world.Step();
    e->Stop(true);
    e->Play();
    world.Step();  // it has not moved yet: the births sit at its place
    size_t before = e->Particles().size();
    e->transform().localPosition = {4, 1, 0};
    world.Step();
    ASSERT_GT(e->Particles().size(), before + 5);
    float lo = 99, hi = -99;
    for (size_t i = before; i < e->Particles().size(); ++i) {
        lo = std::min(lo, e->Particles()[i].position.x);
        hi = std::max(hi, e->Particles()[i].position.x);
    }
    EXPECT_LT(lo, 1.0f);
    EXPECT_NEAR(hi, 4.0f, 0.01f);
}
