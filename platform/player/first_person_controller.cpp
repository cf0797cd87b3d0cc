#include "platform/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_actions.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace fw {

namespace {
// The gap kept between the capsule and what it walks along, so casts along a surface do not start touching
// it.
constexpr float kSkin = 0.02f;
// Long frames are walked in pieces no longer than this, so a stall cannot throw the character through a step.
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr float kTerminalSpeed = 50;
constexpr int kSlideIterations = 4;

float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

void FirstPersonController::Awake() {
    capsule_ = GetComponent<CapsuleCollider>();
    if (!capsule_) capsule_ = object().AddComponent<CapsuleCollider>();
    body_ = GetComponent<Rigidbody>();
    if (!body_) body_ = object().AddComponent<Rigidbody>();
    body_->isKinematic = true;
    body_->useGravity = false;
    ApplyShape();
    if (!cameraObject) {
        for (Transform* child : transform().Children())
            if (child->object().GetComponent<Camera>()) {
                cameraObject = Ref<Object>(&child->object());
                break;
            }
    }
    if (!cameraObject) {
        Object* head = engine().CreateObject("Head", &object());
        head->transform.localPosition = {0, eyeHeight, 0};
        cameraObject = Ref<Object>(head);
    }
    yaw_ = WrapDegrees(transform().EulerAngles().y);
    pitch_ = std::clamp(WrapDegrees(cameraObject->transform.LocalEulerAngles().x), minPitch, maxPitch);
}

void FirstPersonController::ApplyShape() {
    // Set every frame: a builder may change the size after adding the controller.
    capsule_->radius = radius;
    capsule_->height = std::max(height, 2 * radius);
    capsule_->direction = 1;
    capsule_->center = {0, capsule_->height * 0.5f, 0};
    capsule_->isTrigger = false;
    body_->isKinematic = true;
    body_->useGravity = false;
}

void FirstPersonController::SetLookRotation(float yaw, float pitch) {
    if (!std::isfinite(yaw) || !std::isfinite(pitch)) return;
    yaw_ = WrapDegrees(yaw);
    pitch_ = std::clamp(WrapDegrees(pitch), minPitch, maxPitch);
    ApplyLook();
}

void FirstPersonController::LookAt(Vec3 worldPoint) {
    Vec3 eye =
        cameraObject ? cameraObject->transform.Position() : transform().Position() + Vec3{0, eyeHeight, 0};
    Vec3 d = worldPoint - eye;
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return;
    // Yaw turns +z towards +x; positive pitch looks down.
    float yaw = flat > 1e-6f ? std::atan2(d.x, d.z) * kRad2Deg : yaw_;
    SetLookRotation(yaw, -std::atan2(d.y, flat) * kRad2Deg);
}

void FirstPersonController::ApplyLook() {
    transform().SetRotation(Quat::Euler(0, yaw_, 0));
    if (Object* cam = cameraObject.Get()) cam->transform.localRotation = Quat::Euler(pitch_, 0, 0);
}

void FirstPersonController::Look(float dt) {
    const float scale = std::isfinite(lookSpeedScale) && lookSpeedScale > 0 ? lookSpeedScale : 1.0f;
    Vec2 turn = Input::MouseDelta() * (lookSensitivity * scale);
    turn += Vec2{Input::GetAxis("Look X"), Input::GetAxis("Look Y")} * (stickLookSpeed * scale * dt);
    for (const Touch& t : Input::Touches()) {
        if (t.phase == TouchPhase::Began && lookFinger_ < 0 && !(isOverUi && isOverUi(t.position)))
            lookFinger_ = t.fingerId;
        if (t.fingerId != lookFinger_) continue;
        if (t.phase == TouchPhase::Moved) turn += t.deltaPosition * touchLookSensitivity;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) lookFinger_ = -1;
    }
    // A finger that vanished without an end (input reset) lets go too.
    if (lookFinger_ >= 0 && std::none_of(Input::Touches().begin(), Input::Touches().end(),
                                         [&](const Touch& t) { return t.fingerId == lookFinger_; }))
        lookFinger_ = -1;
    if (turn.x == 0 && turn.y == 0) return;
    if (invertLook) turn.y = -turn.y;
    // Screen y grows upwards, and moving up looks up. Clamped before it can wrap round.
    SetLookRotation(yaw_ + turn.x, std::clamp(pitch_ - turn.y, minPitch, maxPitch));
}

void FirstPersonController::Update() {
    float dt = Time::DeltaTime();
    if (!(dt > 0)) return;
    ApplyShape();
    if (canLook) Look(dt);
    if (!canMove) {
        velocity_ = {};
        verticalSpeed_ = 0;
        return;
    }
    Vec3 start = transform().Position();
    Vec2 axes{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    if (axes.Length() > 1) axes = axes.Normalized();
    Quat facing = Quat::Euler(0, yaw_, 0);
    Vec3 walk = (facing * Vec3::Right() * axes.x + facing * Vec3::Forward() * axes.y) * walkingSpeed;
    if (grounded_ && jumpEnabled && InputActions::GetDown(actions::Jump)) {
        verticalSpeed_ = jumpSpeed;
        grounded_ = false;
    }
    // Standing on the ground with no input: while the body is where it came to rest and nothing around it
    // moved, the sweep would find the same ground again.
    const bool still = grounded_ && axes.x == 0 && axes.y == 0;
    const Vec2 shape{height, radius};
    if (still && resting_ && start == restFeet_ && shape == restShape_) {
        std::vector<Neighbour> now = Neighbourhood();
        if (SameNeighbourhood(now, restNeighbours_)) {
            velocity_ = {};
            return;
        }
    }
    ++sweptSteps_;
    int pieces = std::max(1, int(std::ceil(dt / kMaxSubstep)));
    float h = dt / float(pieces);
    for (int i = 0; i < pieces; ++i) {
        if (!grounded_) verticalSpeed_ = std::max(verticalSpeed_ + Physics::Gravity().y * h, -kTerminalSpeed);
        MoveStep(walk * h + Vec3::Up() * (grounded_ ? 0.0f : verticalSpeed_ * h));
    }
    velocity_ = (transform().Position() - start) / dt;
    // At rest once a still frame leaves the body where it was.
    resting_ = still && grounded_ && transform().Position() == start;
    if (resting_) {
        restFeet_ = start;
        restShape_ = shape;
        restNeighbours_ = Neighbourhood();
    }
}

std::vector<FirstPersonController::Neighbour> FirstPersonController::Neighbourhood() const {
    // The capsule and a margin around it, down past the reach of the ground sweep.
    const float r = capsule_->radius + 0.1f;
    const float below = stepOffset + kSkin + 0.05f, above = capsule_->height + 0.1f;
    Vec3 feet = transform().Position();
    Vec3 centre = feet + Vec3::Up() * ((above - below) * 0.5f);
    // Bounding boxes are enough: a collider that comes near changes the list or its own box either way.
    auto found = Physics::OverlapBounds({centre, {r, (above + below) * 0.5f, r}}, collisionMask,
                                        QueryTriggerInteraction::Ignore, &object());
    std::vector<Neighbour> out;
    out.reserve(found.size());
    for (Collider* c : found) out.push_back({Ref<Collider>(c), c->bounds(), c->transform().Rotation()});
    return out;
}

bool FirstPersonController::SameNeighbourhood(const std::vector<Neighbour>& a, const std::vector<Neighbour>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Neighbour &x = a[i], &y = b[i];
        if (x.collider.Get() != y.collider.Get() || !x.collider) return false;
        if (!(x.bounds.center == y.bounds.center) || !(x.bounds.extents == y.bounds.extents) ||
            !(x.rotation == y.rotation))
            return false;
    }
    return true;
}

void FirstPersonController::Move(Vec3 displacement) {
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        return;
    ApplyShape();
    MoveStep(displacement);
}

bool FirstPersonController::Sweep(Vec3 feet, Vec3 dir, float distance, Hit& out) const {
    float r = capsule_->radius;
    float h = capsule_->height;
    auto hits = Physics::CapsuleCastAll(feet + Vec3::Up() * r, feet + Vec3::Up() * (h - r), r, dir, distance,
                                        collisionMask, QueryTriggerInteraction::Ignore, &object());
    for (const RaycastHit& hit : hits) {
        // Surfaces the motion runs along or away from do not stop it.
        if (Vec3::Dot(hit.normal, dir) > -1e-3f) continue;
        out = {hit.distance, hit.normal, hit.point};
        return true;
    }
    return false;
}

float FirstPersonController::FreeDistance(Vec3 feet, Vec3 dir, float distance) const {
    Hit hit;
    if (!Sweep(feet, dir, distance + kSkin, hit)) return distance;
    return std::clamp(hit.distance - kSkin, 0.0f, distance);
}

bool FirstPersonController::Walkable(const Hit& ground) const {
    float limit = std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * kDeg2Rad);
    if (ground.normal.y >= limit) return true;
    // The capsule's round bottom meets the edge of a step at a slant; what counts is the surface beyond the
    // edge.
    Vec3 beyond{-ground.normal.x, 0, -ground.normal.z};
    beyond = beyond.Normalized() * 0.02f;
    auto below = Physics::Raycast(ground.point + beyond + Vec3::Up() * 0.05f, Vec3::Down(), 0.1f,
                                  collisionMask, QueryTriggerInteraction::Ignore, &object());
    return below && below->normal.y >= limit;
}

Vec3 FirstPersonController::Depenetrate(Vec3 feet) const {
    float r = capsule_->radius;
    float h = capsule_->height;
    for (int i = 0; i < 3; ++i) {
        auto pens = Physics::ComputeCapsulePenetrations(feet + Vec3::Up() * r, feet + Vec3::Up() * (h - r), r,
                                                        collisionMask, &object());
        Vec3 push{};
        for (const Penetration& p : pens)
            if (p.distance > 1e-4f) push += p.direction * (p.distance + 1e-3f);
        if (push.SqrLength() < 1e-10f) break;
        feet += push;
    }
    return feet;
}

Vec3 FirstPersonController::Slide(Vec3 feet, Vec3 motion) const {
    Vec3 wanted = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = motion.Length();
        if (len < 1e-6f) break;
        Vec3 dir = motion / len;
        Hit hit;
        if (!Sweep(feet, dir, len + kSkin, hit)) {
            feet += motion;
            break;
        }
        // Walls are walls however the capsule meets them: slide along their upright part.
        Vec3 n{hit.normal.x, 0, hit.normal.z};
        n = n.SqrLength() > 1e-8f ? n.Normalized() : -dir;
        float travel = std::min(hit.distance, len);
        feet += dir * travel + n * kSkin;
        Vec3 rest = dir * (len - travel);
        rest -= n * Vec3::Dot(rest, n);
        rest.y = 0;
        // Never slide back the way it came (into a corner's other wall).
        if (Vec3::Dot(rest, wanted) <= 0) break;
        motion = rest;
    }
    return feet;
}

void FirstPersonController::MoveStep(Vec3 motion) {
    Vec3 feet = Depenetrate(transform().Position());
    Vec3 flat{motion.x, 0, motion.z};
    float vertical = motion.y;
    bool wasGrounded = grounded_;

    if (wasGrounded && flat.SqrLength() > 1e-12f && stepOffset > 0 && vertical <= 0) {
        // Walk a step high, then come down onto whatever is ahead: this climbs steps and follows the ground
        // down small drops. Landing on something whose top is more than a step above the feet means it was no
        // step (the round bottom can catch the edge of a higher block).
        Vec3 p = feet;
        float raised = FreeDistance(p, Vec3::Up(), stepOffset);
        p.y += raised;
        p = Slide(p, flat);
        Hit ground;
        if (Sweep(p, Vec3::Down(), raised + stepOffset + kSkin, ground) && Walkable(ground) &&
            ground.point.y - feet.y <= stepOffset + 1e-3f) {
            p.y -= std::max(0.0f, ground.distance - kSkin);
            if (p.y - feet.y <= stepOffset + 1e-3f) {
                transform().SetPosition(p);
                verticalSpeed_ = 0;
                return;
            }
        }
    }

    Vec3 p = Slide(feet, flat);
    if (vertical > 0) {
        float up = FreeDistance(p, Vec3::Up(), vertical);
        p.y += up;
        if (up < vertical - 1e-4f) verticalSpeed_ = 0;  // head against a ceiling
    }
    float fall = std::max(0.0f, -vertical);
    float reach = fall + (wasGrounded && vertical <= 0 ? stepOffset : 0);
    grounded_ = false;
    Hit ground;
    if (reach > 0 && Sweep(p, Vec3::Down(), reach + kSkin, ground)) {
        float down = std::max(0.0f, ground.distance - kSkin);
        if (Walkable(ground)) {
            p.y -= down;
            grounded_ = true;
            verticalSpeed_ = 0;
        } else if (down < fall) {
            // Too steep to stand on: slide down along it.
            p.y -= down;
            Vec3 rest = Vec3::Down() * (fall - down);
            rest -= ground.normal * Vec3::Dot(rest, ground.normal);
            Hit block;
            float len = rest.Length();
            if (len > 1e-6f)
                p += rest * (Sweep(p, rest / len, len + kSkin, block)
                                 ? std::max(0.0f, block.distance - kSkin) / len
                                 : 1.0f);
        } else {
            p.y -= fall;
        }
    } else {
        p.y -= fall;
    }
    transform().SetPosition(p);
}

}  // namespace fw
