#pragma once
// What a component learns when its object's collider starts touching another: the other collider, body and
// object, the contact points, and how fast the two met.
#include <vector>

#include "platform/core/math.h"

namespace fw {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
    Vec3 point{};          // world position of the contact
    Vec3 normal{};         // unit, pointing from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Seen from the receiving side: "other" is always the collider that was hit. The pointers live for the call.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for a static collider
    Object* object = nullptr;        // the other collider's object
    // The other side's velocity minus this side's, just before they met (a static side counts as at rest).
    Vec3 relativeVelocity{};
    // Total impulse the contact solver applied in the step they met, along the normals.
    Vec3 impulse{};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(size_t(i)); }
};

}  // namespace fw
