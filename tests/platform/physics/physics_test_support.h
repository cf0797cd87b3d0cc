#pragma once
// Builders for the physics tests: boxes, spheres and bodies placed the way a scene builder would.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace fw::testing {

inline Object* MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
                       bool trigger = false) {
    Object* o = CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

inline Object* MakeBall(const std::string& name, Vec3 position, float radius, bool kinematic = false) {
    Object* o = CreateObject(name);
    o->transform.localPosition = position;
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Rigidbody>()->isKinematic = kinematic;
    return o;
}

// Whether a captured error line contains the text.
inline bool LoggedError(const std::string& text) {
    for (const LogLine& l : Log::Captured())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

// A floor whose top face is at y = 0.
inline Object* MakeFloor(float halfSize = 20) {
    return MakeBox("Floor", {0, -0.5f, 0}, {halfSize * 2, 1, halfSize * 2});
}

}  // namespace fw::testing
