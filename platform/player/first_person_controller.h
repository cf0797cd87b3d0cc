#pragma once
// The first-person movement kit: a capsule character that walks with the walk axes relative to where it
// faces, slides along walls, climbs small steps, falls and can jump, and looks around with the mouse, a
// gamepad's right stick or a touch drag (yaw turns the body, pitch tilts the child camera object).
//
// The object's position is the character's feet. The controller keeps a CapsuleCollider and a kinematic
// Rigidbody on its object, so triggers see the player and dynamic bodies bump into it; it moves itself with
// shape casts against solid colliders (triggers are passed through), so it never goes through a wall.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/physics/bounds.h"
#include "platform/physics/layer_mask.h"

namespace fw {

class CapsuleCollider;
class Collider;
class Rigidbody;

class FirstPersonController final : public Component {
public:
    float walkingSpeed = 3;             // metres per second at full stick or key
    float lookSensitivity = 0.15f;      // degrees per pixel of mouse movement
    float touchLookSensitivity = 0.2f;  // degrees per pixel of touch drag
    float stickLookSpeed = 120;         // degrees per second at full right stick
    // The player's own settings: a factor on mouse and stick turning, and up and down swapped.
    float lookSpeedScale = 1;
    bool invertLook = false;
    bool canMove = true;                // false: the body stays where it is (no walking, no falling)
    bool canLook = true;
    bool jumpEnabled = false;
    float jumpSpeed = 4.5f;
    // Jumping is the "Jump" action (Space and the gamepad's north button unless rebound).

    float height = 1.8f;
    float radius = 0.35f;
    float stepOffset = 0.3f;  // the tallest step walked up without jumping
    float slopeLimit = 45;    // degrees; steeper ground is slid down, not stood on
    float eyeHeight = 1.6f;   // of the camera object made when none is given
    float minPitch = -85;     // looking up
    float maxPitch = 85;      // looking down
    int collisionMask = LayerMask::Everything;

    // Answers whether a screen point is over the interface; a touch that starts there does not turn the view.
    std::function<bool(Vec2)> isOverUi;
    // Tilted up and down for pitch. If empty at Awake, a child with a Camera is used, or a child "Head" at
    // eye height is made.
    Ref<Object> cameraObject;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns the body to yaw and the camera to pitch (clamped), in degrees.
    void SetLookRotation(float yaw, float pitch);
    // Turns so the camera looks at a world point.
    void LookAt(Vec3 worldPoint);
    bool isGrounded() const { return grounded_; }
    // The movement of the last frame, in metres per second.
    Vec3 velocity() const { return velocity_; }
    // Moves by a world displacement now, with the same rules as walking (walls stop it, steps are climbed
    // when on the ground).
    void Move(Vec3 displacement);
    CapsuleCollider* capsule() const { return capsule_; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Hit {
        float distance = 0;
        Vec3 normal{};
        Vec3 point{};
    };
    void ApplyShape();
    void ApplyLook();
    void Look(float dt);
    void MoveStep(Vec3 motion);
    Vec3 Depenetrate(Vec3 feet) const;
    Vec3 Slide(Vec3 feet, Vec3 motion) const;
    float FreeDistance(Vec3 feet, Vec3 dir, float distance) const;
    bool Sweep(Vec3 feet, Vec3 dir, float distance, Hit& out) const;
    bool Walkable(const Hit& ground) const;
    // The solid colliders around the standing body and where they are: while it stands still with no input
    // and none of them moved, came or went, there is nothing to sweep.
    struct Neighbour {
        Ref<Collider> collider;
        Bounds bounds;
        Quat rotation;
    };
    std::vector<Neighbour> Neighbourhood() const;
    static bool SameNeighbourhood(const std::vector<Neighbour>& a, const std::vector<Neighbour>& b);

    CapsuleCollider* capsule_ = nullptr;
    Rigidbody* body_ = nullptr;
    float yaw_ = 0;
    float pitch_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    Vec3 velocity_{};
    int lookFinger_ = -1;
    // Set while the body stands at rest: where, at what shape, and among what.
    bool resting_ = false;
    Vec3 restFeet_{};
    Vec2 restShape_{};
    std::vector<Neighbour> restNeighbours_;
    int sweptSteps_ = 0;

public:
    // How many frames moved the body by sweeping (a resting body skips them); tests read it.
    int SweptFrames() const { return sweptSteps_; }
};

}  // namespace fw
