// The customer vehicles built from content: every car and bike has what the missions and the jobs reach
// for, and its wheels and bolts can be reached where the jobs need them.
#include "game/vehicles/vehicle_templates.h"

#include <gtest/gtest.h>

#include <set>

#include "game/jobs/puncture/bolt_interaction.h"
#include "game/jobs/puncture/dummy_patch.h"
#include "game/jobs/puncture/tyre_data_holder.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/tyre_rotation.h"
#include "game/vehicles/tyre_rotation_local.h"
#include "game/vehicles/virtual_camera.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle_lot.h"

using namespace vehicletest;

namespace {

// What a ray from `from` towards `to` meets first.
fw::Object* FirstHit(Vec3 from, Vec3 to) {
    auto hit = fw::Physics::Raycast(from, (to - from).Normalized(), Vec3::Distance(from, to) + 1);
    return hit ? hit->object : nullptr;
}

}  // namespace

TEST(VehicleTemplates, EveryCarAndBikeIsCompleteAndItsWheelsAndBoltsCanBeReached) {
    Lot lot;
    int cars = 0, bikes = 0;
    for (const fw::Template* t : lot.spawner->carTemplates) {
        SCOPED_TRACE(t->name());
        bool bike = t->PrototypeComponent<CarDataHolder>()->isBike;
        (bike ? bikes : cars) += 1;
        // Parked out of the others' way, turned, so local and world axes differ.
        fw::Object* v = lot.world.engine().Instantiate(*t, {float(cars + bikes) * 8 - 20, 0, 6},
                                                       fw::Quat::Euler(0, 35, 0));
        lot.world.Step();

        auto* data = v->GetComponent<CarDataHolder>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->isBike, bike);
        EXPECT_NE(v->GetComponent<CarMovement>(), nullptr);
        EXPECT_TRUE(v->GetComponent<fw::NavMeshAgent>()->isOnNavMesh());
        // The first interactable is the vehicle's own, on a solid collider the player's ray meets.
        auto* own = v->GetComponentInChildren<InteractableData>(true);
        ASSERT_EQ(&own->object(), v);
        EXPECT_EQ(own->interactableType, InteractableType::Vehicle);
        EXPECT_EQ(v->layer, kInteractableLayer);
        auto* collider = v->GetComponent<fw::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->InWorld() && !collider->isTrigger);
        ASSERT_TRUE(data->carAnimator);
        EXPECT_TRUE(data->carAnimator->HasParameter("IsMoving") &&
                    data->carAnimator->HasParameter(data->triggerName));
        auto* sound = v->GetComponent<fw::AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->clip, fw::AudioClips::Get("engine"));
        EXPECT_TRUE(sound->loop && sound->isPlaying());

        // The driver sits in the seat and gets out beside the vehicle.
        ASSERT_TRUE(data->characterSitTransform && data->carLeaveTransform);
        ASSERT_TRUE(data->_spawnedDummyCharacter);
        EXPECT_EQ(data->_spawnedDummyCharacter->transform.Parent(), &data->characterSitTransform->transform);
        EXPECT_GT(Vec3::Distance(data->carLeaveTransform->transform.Position(), v->transform.Position()),
                  0.6f);

        ASSERT_EQ(data->carTyreHolders.size(), bike ? 2u : 4u);
        std::set<const fw::Object*> distinct;
        for (const auto& holder : data->carTyreHolders) {
            TyreDataHolder* wheel = holder.Get();
            ASSERT_NE(wheel, nullptr);
            fw::Object& w = wheel->object();
            SCOPED_TRACE(w.name);
            distinct.insert(&w);
            EXPECT_EQ(w.transform.Parent(), &v->transform);
            auto* wd = w.GetComponent<InteractableData>();
            ASSERT_NE(wd, nullptr);
            EXPECT_EQ(wd->interactableType, InteractableType::Wheel);
            EXPECT_FALSE(wd->canBeInteractedWith);
            auto* body = w.GetComponent<fw::Rigidbody>();
            ASSERT_TRUE(body && body->isKinematic);
            auto* wheelCollider = w.GetComponent<fw::Collider>();
            ASSERT_NE(wheelCollider, nullptr);
            EXPECT_FALSE(wheelCollider->enabled()) << "the wheel is not taken before its bolts are out";
            EXPECT_TRUE(bike ? v->GetComponent<TyreRotation>() != nullptr
                             : w.GetComponent<TyreRotationLocal>() != nullptr);
            ASSERT_TRUE(wheel->punctureObject);
            EXPECT_FALSE(wheel->punctureObject->activeSelf());
            EXPECT_NE(wheel->punctureObject->GetComponent<DummyPatch>(), nullptr);
            ASSERT_TRUE(wheel->relatedVirtualCamera);
            EXPECT_NE(wheel->relatedVirtualCamera->GetComponent<VirtualCamera>(), nullptr);
            ASSERT_GE(wheel->boltTransforms.size(), 3u);
            for (const auto& bolt : wheel->boltTransforms) {
                ASSERT_TRUE(bolt);
                EXPECT_EQ(bolt->transform.Parent(), &w.transform);
                EXPECT_EQ(bolt->GetComponent<InteractableData>()->interactableType, InteractableType::Bolt);
                EXPECT_NE(bolt->GetComponent<BoltInteraction>(), nullptr);
            }

            // In the close-up every bolt lies in front of what is behind it.
            wheel->EnablingBolts();
            lot.world.Step();
            Vec3 eye = wheel->relatedVirtualCamera->transform.Position();
            for (const auto& bolt : wheel->boltTransforms)
                EXPECT_EQ(FirstHit(eye, bolt->transform.Position()), bolt.Get()) << bolt->name;
            // With the bolts out the wheel's own collider comes on and the player reaches it from its outer
            // side.
            for (const auto& bolt : wheel->boltTransforms)
                bolt->GetComponent<fw::Collider>()->SetEnabled(false);
            wheelCollider->SetEnabled(true);
            lot.world.Step();
            Vec3 centre = w.transform.Position();
            Vec3 outside = centre + (eye - centre).Normalized() * 2.0f;
            outside.y = centre.y;
            EXPECT_EQ(FirstHit(outside, centre), &w);
        }
        EXPECT_EQ(distinct.size(), data->carTyreHolders.size());
        lot.world.engine().Destroy(v);
        lot.world.Step();
    }
    EXPECT_GE(cars, 3);
    EXPECT_GE(bikes, 2);
}
