/*
 * Plays a game by script, feeding mouse, keys and interface clicks. The builder methods queue
 * named steps, each a function ticked with its own frame count and reason; Run alternates Tick,
 * which gives the input, with one engine frame, in which the game reacts. A step that answers
 * Running is ticked again until its frame limit, Done goes straight on to the next step, and Acted
 * goes on after a frame. Aiming and walking share aim_, which learns how many degrees the view
 * turns per pixel of mouse movement. Interruptions come before the steps and hold them back.
 */
#include "platform/testing/bot.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/core/log.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui.h"

namespace fw {

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

Object* FindActive(const std::string& name) { return Engine::Current().FindObject(name); }

// Which way the camera looks, in degrees: yaw about the vertical, pitch above the horizon.
void ViewAngles(const Camera& cam, float& yaw, float& pitch) {
    Vec3 forward = cam.transform().Forward();
    // Yaw is 0 along +z and 90 along +x. TickWalk works out its heading with the same atan2 order,
    // so the two can be compared.
    yaw = std::atan2(forward.x, forward.z) * kRad2Deg;
    // Rounding can leave the sine a hair past 1, where asin gives not-a-number; the clamp prevents
    // that.
    pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRad2Deg;
}

// A learnt gain near zero would ask for endless movement: fall back to the starting guess.
float UsableGain(float gain) { return std::fabs(gain) < 1e-4f ? 0.2f : gain; }

// A hit on any part below the target counts as a hit on it. Null on either side gives false, so a
// ray that meets nothing never ends an aim.
bool IsSelfOrChild(const Object* hit, const Object* target) {
    return hit && target && (hit == target || hit->transform.IsChildOf(target->transform));
}

// Points worth aiming at on an object: the middle of all its shapes, then each shape's own middle, biggest
// first (the middle of an L-shaped thing may be empty air).
std::vector<Vec3> AimPoints(const Object& target) {
    std::vector<std::pair<float, Vec3>> shapes;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (MeshRenderer* r : target.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        Mat4 m = r->transform().LocalToWorld();
        Vec3 c = MatrixTranslation(m);
        Vec3 ext;
        // Half the size of the upright box around a unit cube under this matrix: each world axis
        // adds up the absolute shares of the three local axes. A cube scaled to 2 along x gives 1
        // there; a unit cube turned 45 degrees about y gives about 0.71 along x and z.
        for (int row = 0; row < 3; ++row)
            ext[row] = 0.5f * (std::fabs(m.At(row, 0)) + std::fabs(m.At(row, 1)) + std::fabs(m.At(row, 2)));
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a] - ext[a]);
            hi[a] = std::max(hi[a], c[a] + ext[a]);
        }
        shapes.push_back({ext.x * ext.y * ext.z, c});
    }
    std::vector<Vec3> out;
    // With no visible shape the object's own position is the one point, so the list is never empty
    // and TickAim can take a remainder by its size.
    if (shapes.empty()) {
        out.push_back(target.transform.Position());
        return out;
    }
    out.push_back((lo + hi) * 0.5f);
    // The sort key is an eighth of the box's volume, which is enough for ordering. The stable sort
    // leaves equal shapes in the order found, so a candidate number keeps meaning the same point
    // from frame to frame.
    std::stable_sort(shapes.begin(), shapes.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& s : shapes) out.push_back(s.second);
    return out;
}

// The screen centre of a widget, wherever its canvas is.
bool WidgetScreenCentre(Object& o, Vec2& point) {
    Canvas* canvas = Canvas::RootOf(o);
    if (!canvas) return false;
    Rect r = ComputeUiFrame(o).SurfaceRect();
    // A widget laid out with no width or height has nothing to press, so it counts as not on
    // screen.
    return r.width > 0 && r.height > 0 && canvas->SurfaceToScreen(r.Center(), point);
}

}  // namespace

Bot& Bot::Add(std::string name, int maxFrames, std::function<Status(Step&)> tick) {
    Step s;
    s.name = std::move(name);
    // Tick gives up only when the count passes the limit, so a step limited to 1 may answer
    // Running once and still finish on its second tick.
    s.maxFrames = std::max(1, maxFrames);
    s.tick = std::move(tick);
    // insertAt_ is set only while an expansion is being built. Moving it on with each insertion
    // keeps the new steps in the order they were added: building X and Y after a decision that
    // stands before B gives X, Y, B.
    if (insertAt_)
        steps_.insert(steps_.begin() + std::ptrdiff_t((*insertAt_)++), std::move(s));
    else
        steps_.push_back(std::move(s));
    return *this;
}

Bot& Bot::Expand(const std::string& description, std::function<void(Bot&)> build) {
    // The step only parks the build function, and Tick calls it once the step is done. Adding
    // steps from inside would change steps_ while one of its own elements is still running.
    return Add("decide " + description, 1, [this, build = std::move(build)](Step&) {
        pendingExpansion_ = build;
        return Status::Done;
    });
}

void Bot::Report(const std::string& line) const {
    if (log) log(line);
}

void Bot::Look(float dx, float dy, float yaw, float pitch) {
    // The angles passed in are those from before this movement. The next tick compares the view
    // with them to see how far these pixels turned it.
    Input::AddMouseDelta({dx, dy});
    aim_.lastDx = dx;
    aim_.lastDy = dy;
    aim_.lastYaw = yaw;
    aim_.lastPitch = pitch;
    aim_.haveLast = true;
}

Object* Bot::ViewHit(const Ray& ray) const {
    // When viewHit is set its answer is final, null included; the physics and shape tests below
    // are then not tried.
    if (viewHit) return viewHit(ray);
    // What the game's own use ray would hit: colliders first; shapes only where there is no collider at all.
    if (auto hit = Physics::Raycast(ray, 1000)) return hit->object;
    MeshHit hit = MeshRenderer::Pick(ray, 1000);
    return hit.renderer ? &hit.renderer->object() : nullptr;
}

// ---------------------------------------------------------------- steps

Bot& Bot::AimAt(const std::string& objectName, int maxFrames) {
    // The name is looked up again on every tick, so the target may appear later or be replaced
    // while the step runs.
    return AimAt(Quote(objectName), [objectName] { return FindActive(objectName); }, maxFrames);
}

Bot& Bot::AimAt(const std::string& description, TargetFinder target, int maxFrames) {
    return Add("aim at " + description, maxFrames, [this, target](Step& s) { return TickAim(s, target); });
}

// Steers by feedback: each tick measures the error, moves the mouse part of the way and looks
// again after the game has turned the view. A missing camera or target does not fail at once; the
// step keeps running with that reason, which Tick reports if the limit passes.
Bot::Status Bot::TickAim(Step& step, const TargetFinder& findTarget) {
    // Only the learnt gains carry over from earlier steps. Clearing haveLast keeps the first tick
    // from learning from a movement made before this step, and the candidate points start again
    // from the first.
    if (step.frames == 0) aim_ = AimState{.gainX = aim_.gainX, .gainY = aim_.gainY};
    Camera* cam = Camera::Main();
    if (!cam) {
        step.reason = "there is no camera";
        return Status::Running;
    }
    Object* target = findTarget ? findTarget() : nullptr;
    if (!target) {
        step.reason = "the target is not in the scene (or is hidden)";
        return Status::Running;
    }
    Vec2 screen = Engine::Current().ScreenSize();
    Ray ray = cam->ScreenPointToRay(screen * 0.5f);
    Object* hit = ViewHit(ray);
    // Tested before any movement, so a view already on the target finishes without input. The hit
    // decides, not the angles: a target covered by something else is not accepted, however well
    // centred.
    if (IsSelfOrChild(hit, target)) return Status::Done;

    float yaw = 0, pitch = 0;
    ViewAngles(*cam, yaw, pitch);
    // Learn how far the view turned for the last movement; the sign covers inverted looks.
    if (aim_.haveLast) {
        // The yaw wraps at 180 degrees, and plain subtraction would read a turn from 179 to -179
        // as 358 degrees the other way.
        float dYaw = DeltaAngle(aim_.lastYaw, yaw), dPitch = pitch - aim_.lastPitch;
        aim_.turned += std::fabs(dYaw) + std::fabs(dPitch);
        // The gain is in degrees per pixel and moves 60% of the way to each new measurement: at
        // 0.2, a movement of 50 pixels that turned 5 degrees measures 0.1 and gives 0.14. Tiny
        // movements and turns are left out, so a view stopped at its pitch limit does not teach a
        // gain of zero.
        if (std::fabs(aim_.lastDx) >= 1 && std::fabs(dYaw) > 1e-3f)
            aim_.gainX = std::clamp(Lerp(aim_.gainX, dYaw / aim_.lastDx, 0.6f), -10.0f, 10.0f);
        if (std::fabs(aim_.lastDy) >= 1 && std::fabs(dPitch) > 1e-3f)
            aim_.gainY = std::clamp(Lerp(aim_.gainY, dPitch / aim_.lastDy, 0.6f), -10.0f, 10.0f);
    }
    std::vector<Vec3> points = AimPoints(*target);
    // The points are gathered anew every tick and may become fewer when a shape is hidden, so the
    // remainder keeps the index in range.
    Vec3 aimPoint = points[size_t(aim_.candidate) % points.size()];
    // In the camera's own axes x is to the right, y up and z ahead, so both errors are zero when
    // the point is in the middle of the view.
    Vec3 local = cam->transform().Rotation().Inverse() * (aimPoint - cam->transform().Position());
    float yawError = std::atan2(local.x, local.z) * kRad2Deg;
    float pitchError = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * kRad2Deg;

    // On the point and still no hit: something is in the way, or the point is empty air. Try the next.
    if (std::fabs(yawError) < 0.3f && std::fabs(pitchError) < 0.3f) {
        // The eleventh such frame moves on to the next point, and after the last the first comes
        // round again. The frames are added up over the step, not counted in a row.
        if (++aim_.settledFrames > 10) {
            aim_.settledFrames = 0;
            aim_.candidate = (aim_.candidate + 1) % int(points.size());
        }
    }
    auto step1 = [&](float error, float gain) {
        // Ten degrees off at 0.2 degrees per pixel would take 50 pixels; this sends 35, leaving
        // about 3 degrees for the next ticks. A negative gain turns the sign round, which is how
        // inverted looks are followed.
        float px = error / UsableGain(gain) * 0.7f;  // a little short of the whole way, so it never overshoots wildly
        return std::clamp(px, -maxLookPixelsPerFrame, maxLookPixelsPerFrame);
    };
    float dx = step1(yawError, aim_.gainX), dy = step1(pitchError, aim_.gainY);
    // Sub-pixel movements are real for a mouse reported in floats, but keep at least a nudge.
    if (std::fabs(dx) < 0.05f && std::fabs(yawError) > 0.05f) dx = std::copysign(0.05f, dx);
    Look(dx, dy, yaw, pitch);

    char buf[160];
    std::snprintf(buf, sizeof(buf), "the view is %.1f degrees across and %.1f up from it, %.1f units away", yawError,
                  pitchError, (aimPoint - cam->transform().Position()).Length());
    step.reason = buf;
    if (hit) step.reason += "; the view ray hits " + Quote(hit->name);
    // turned adds up the size of every turn, so a view that swings to and fro still counts as
    // turning and does not bring up this hint.
    if (step.frames > 30 && aim_.turned < 0.5f)
        step.reason += " (the view has not turned at all: does anything turn the camera with the mouse?)";
    return Status::Running;
}

Bot& Bot::TapKey(KeyCode key) {
    return Add(std::string("tap ") + KeyName(key), 1, [key](Step&) {
        Input::TapKey(key);
        return Status::Acted;
    });
}

Bot& Bot::WalkTo(const std::string& description, TargetFinder target, float within, int maxFrames) {
    return Add("walk to " + description, maxFrames,
               [this, target, within](Step& s) { return TickWalk(s, target, within); });
}

namespace {

// Whether the segment a-b crosses the box's footprint on the ground plane.
bool CrossesFootprint(Vec3 a, Vec3 b, const Bounds& box) {
    Vec3 lo = box.min(), hi = box.max();
    // t0 to t1 is the part of the segment, from 0 at a to 1 at b, that lies inside the box on the
    // axes checked so far. Going from x 0 to 10 past a box from x 4 to 6 leaves 0.4 to 0.6; if the
    // z axis then leaves nothing of that, the segment misses. Touching an edge counts as crossing.
    float t0 = 0, t1 = 1;
    const float from[2] = {a.x, a.z}, to[2] = {b.x, b.z}, low[2] = {lo.x, lo.z}, high[2] = {hi.x, hi.z};
    for (int axis = 0; axis < 2; ++axis) {
        float d = to[axis] - from[axis];
        // Hardly any movement along this axis: dividing would blow up, so the segment either lies
        // between the two sides all the way or misses the box.
        if (std::fabs(d) < 1e-6f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
            continue;
        }
        float ta = (low[axis] - from[axis]) / d, tb = (high[axis] - from[axis]) / d;
        // Moving towards smaller values meets the high side first, so the two are put in order of
        // travel.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// What stands between `at` and `towards` (a parked vehicle, say), unless it is the target itself.
std::optional<Bounds> Bot::ObstacleAhead(Vec3 at, Vec3 towards, Object* target) {
    // Height is dropped so that the rays run level. With no way left to go there is no direction
    // to test, and the zero length must not be divided by.
    Vec3 heading = Vec3{towards.x - at.x, 0, towards.z - at.z};
    if (heading.Length() < 1e-3f) return std::nullopt;
    heading = heading * (1.0f / heading.Length());
    // The rays start below the camera and reach 1.5 units, and the first height that meets a
    // collider decides. From an eye at 1.7 they run at 1.0, 0.6 and 1.4, so both a low obstacle
    // and a higher one can be found.
    for (float drop : {0.7f, 1.1f, 0.3f}) {
        auto hit = Physics::Raycast(Vec3{at.x, at.y - drop, at.z}, heading, 1.5f, LayerMask::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore);
        if (!hit || !hit->collider) continue;
        // Meeting the target is not being blocked, so no way round it is sought.
        if (target && (hit->object == target || hit->object->transform.IsChildOf(target->transform)))
            return std::nullopt;
        return hit->collider->bounds();
    }
    return std::nullopt;
}

// The corner (a little outside the box) reachable from `at` in a straight line that makes the shortest
// way on to the goal; none when the straight way to the goal is clear of the box.
std::optional<Vec3> Bot::CornerAround(Vec3 at, Vec3 goal, const Bounds& box) {
    if (!CrossesFootprint(at, goal, box)) return std::nullopt;
    // The corners stand 0.9 outside the box to leave room for the walker, while crossing is tested
    // against the box itself. A box centred at x 5, z 0 with half sizes of 1 gets corners at x 3.1
    // and 6.9, z plus and minus 1.9.
    Bounds padded{box.center, box.extents + Vec3{0.9f, 0, 0.9f}};
    std::optional<Vec3> best;
    float bestLength = 1e30f;
    auto flatLength = [](Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            Vec3 corner{padded.center.x + sx * padded.extents.x, at.y, padded.center.z + sz * padded.extents.z};
            // TickWalk takes a corner as reached within 0.4, so leaving out those nearer than 0.5
            // keeps it from being sent back to the one it stands on. If no corner passes, the
            // result is empty, as it is when the way is clear.
            if (flatLength(corner - at) < 0.5f || CrossesFootprint(at, corner, box)) continue;
            float length = flatLength(corner - at) + flatLength(goal - corner);
            if (length < bestLength) {
                bestLength = length;
                best = corner;
            }
        }
    return best;
}

// Each tick chooses the next point, turns part of the way to it and holds W while roughly facing
// it. W stays down between ticks, so a lost target, a missing camera and arrival each release it
// before returning.
Bot::Status Bot::TickWalk(Step& step, const TargetFinder& findTarget, float within) {
    Camera* cam = Camera::Main();
    Object* target = findTarget ? findTarget() : nullptr;
    if (!cam || !target) {
        Input::ReleaseKey(KeyCode::W);
        step.reason = !cam ? "there is no camera" : "the target is not in the scene (or is hidden)";
        return Status::Running;
    }
    Vec3 at = cam->transform().Position();
    Vec3 goal = target->transform.Position();
    // An object's position may lie at its edge or foot, so the middle of its collider is
    // preferred. Distances are then measured on the ground plane, with height left out.
    if (auto* collider = target->GetComponent<Collider>()) goal = collider->bounds().center;
    auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}; };
    float distance = (flat(goal) - flat(at)).Length();
    if (distance <= within) {
        Input::ReleaseKey(KeyCode::W);
        return Status::Done;
    }
    // Head for the next corner of the path over the mesh; straight at the goal where there is none.
    Vec3 next = goal;
    if (Navigation::HasMesh()) {
        auto from = Navigation::SamplePosition(at, 3);
        auto to = Navigation::SamplePosition(goal, 4);
        if (from && to) {
            std::vector<Vec3> corners = Navigation::CalculatePath(*from, *to);
            // The first corner is where the path starts, so the search begins at the second and
            // passes over those within 0.4 as already reached. The path is worked out afresh every
            // tick; if no corner is left, next stays the goal.
            for (size_t i = 1; i < corners.size(); ++i)
                if ((flat(corners[i]) - flat(at)).Length() > 0.4f) {
                    next = corners[i];
                    break;
                }
        }
    }
    // Pushing into something the mesh does not know of (a parked vehicle): go round it corner by corner,
    // as a person walks round a car, until the straight way on is clear of it.
    if (distance < step.nearest - 0.05f) {
        // Only coming more than 0.05 nearer than the best so far counts as progress, so jitter
        // against an obstacle does not restart the count.
        step.nearest = distance;
        step.framesWithoutGain = 0;
    } else if (++step.framesWithoutGain > 45 && !step.detouring) {
        // Reached on the 46th tick in a row without progress. The obstacle is looked for towards
        // the next path point, but the corner is chosen for the shortest way to the final goal.
        if (auto box = ObstacleAhead(at, next, target))
            if (auto corner = CornerAround(at, goal, *box)) {
                step.detouring = true;
                step.detourBox = *box;
                step.detour = *corner;
            }
        // Going round may first lead away from the goal. Forgetting the best distance makes the
        // next tick set a new one, instead of measuring the detour against the old.
        step.framesWithoutGain = 0;
        step.nearest = 1e30f;
    }
    // At a corner the next one is sought from here, against the box remembered when the detour
    // began. An empty answer ends the detour and the path over the mesh takes over again.
    if (step.detouring && (flat(step.detour) - flat(at)).Length() < 0.4f) {
        auto corner = CornerAround(at, goal, step.detourBox);
        step.detouring = corner.has_value();
        if (corner) step.detour = *corner;
    }
    if (step.detouring) next = step.detour;
    float yaw = 0, pitch = 0;
    ViewAngles(*cam, yaw, pitch);
    if (aim_.haveLast && std::fabs(aim_.lastDx) >= 1) {
        float dYaw = DeltaAngle(aim_.lastYaw, yaw);
        // The same learning as in TickAim, for the sideways gain only; the upward gain is used
        // below as it stands.
        if (std::fabs(dYaw) > 1e-3f) aim_.gainX = std::clamp(Lerp(aim_.gainX, dYaw / aim_.lastDx, 0.6f), -10.0f, 10.0f);
    }
    Vec3 toNext = flat(next) - flat(at);
    float yawError = DeltaAngle(yaw, std::atan2(toNext.x, toNext.z) * kRad2Deg);
    float dx = std::clamp(yawError / UsableGain(aim_.gainX) * 0.7f, -maxLookPixelsPerFrame, maxLookPixelsPerFrame);
    // Keep the view near level while walking.
    float dy = std::clamp(-pitch / UsableGain(aim_.gainY) * 0.3f, -maxLookPixelsPerFrame, maxLookPixelsPerFrame);
    Look(dx, dy, yaw, pitch);
    // Facing further than 30 degrees away, it turns on the spot: walking would carry it off the
    // path or back into what it is rounding.
    if (std::fabs(yawError) < 30)
        Input::PressKey(KeyCode::W);
    else
        Input::ReleaseKey(KeyCode::W);
    char buf[160];
    std::snprintf(buf, sizeof(buf), "%.1f units to go, turning %.1f degrees", distance, yawError);
    step.reason = buf;
    return Status::Running;
}

Bot& Bot::HoldKey(KeyCode key, int frames) {
    frames = std::max(1, frames);
    return Add(std::string("hold ") + KeyName(key) + " for " + std::to_string(frames) + " frames", frames + 1,
               [key, frames](Step& s) {
                   // With frames at 3 the key goes down on tick 0, is held through ticks 1 and 2
                   // and comes up on tick 3, so three engine frames see it down. The limit is one
                   // more than the hold, so the step ends by itself first.
                   if (s.frames == 0) Input::PressKey(key);
                   if (s.frames < frames) return Status::Running;
                   Input::ReleaseKey(key);
                   return Status::Acted;
               });
}

Bot& Bot::PressKey(KeyCode key) {
    return Add(std::string("press ") + KeyName(key), 1, [key](Step&) {
        // Nothing here lets the key go: it stays down while later steps run, until one of them
        // releases it. For W, a walk does that too.
        Input::PressKey(key);
        return Status::Acted;
    });
}

Bot& Bot::ReleaseKey(KeyCode key) {
    return Add(std::string("release ") + KeyName(key), 1, [key](Step&) {
        Input::ReleaseKey(key);
        return Status::Acted;
    });
}

Bot& Bot::ClickAt(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "click at (%.0f, %.0f)", p.x, p.y);
    return Add(buf, 2, [p](Step& s) {
        // Press and release fall on different ticks, so the game runs a frame with the button down
        // in between.
        if (s.frames == 0) {
            Input::SetMousePosition(p);
            Input::PressMouse(0);
            return Status::Running;
        }
        Input::ReleaseMouse(0);
        return Status::Acted;
    });
}

namespace {

// Where the target shows on the screen through the main camera; nothing (with the reason) while there is
// no camera, the target is missing or hidden, or it is behind the camera or off the screen.
std::optional<Vec2> OnScreen(const Bot::TargetFinder& findTarget, std::string& reason) {
    Camera* cam = Camera::Main();
    Object* target = findTarget ? findTarget() : nullptr;
    if (!cam || !target || !target->activeInHierarchy()) {
        reason = !cam ? "there is no camera" : "the target is not in the scene (or is hidden)";
        return std::nullopt;
    }
    Vec3 world = target->transform.Position();
    if (auto* collider = target->GetComponent<Collider>()) world = collider->bounds().center;
    Vec3 screen = cam->WorldToScreenPoint(world);
    Vec2 size = Engine::Current().ScreenSize();
    // A point behind the camera can still project to coordinates within the screen, so depth is
    // checked as well as the edges.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) {
        reason = "the target is off the screen";
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

}  // namespace

Bot& Bot::DragOn(const std::string& description, TargetFinder findTarget, int frames, Condition done) {
    // Frames held so far; negative until the mouse went down on the target.
    auto held = std::make_shared<int>(-1);
    // Room to find the target on screen, then the drag itself.
    return Add("drag on " + description, frames + 122, [held, findTarget, frames, done](Step& s) {
        std::optional<Vec2> at = OnScreen(findTarget, s.reason);
        // Once the button is down, losing the target ends the drag just as the frame count or the
        // condition does, with a release and no failure. Before that, a missing target is only
        // waited for.
        if (*held >= 0 && (!at || *held >= frames || (done && done()))) {
            Input::ReleaseMouse(0);
            return Status::Acted;
        }
        if (!at) return Status::Running;
        if (*held < 0) Input::PressMouse(0);
        ++*held;
        s.reason = "dragging";
        // A few pixels either way around the target, a stroke every few frames.
        const float wiggle = float((*held / 3) % 5) * 3.0f - 6.0f;
        // The offset is held for three ticks at a time: -6 for counts 0 to 2, then -3, 0, 3 and 6,
        // and back to -6 at count 15. It is added to the target's present position, so the drag
        // follows a moving target.
        Input::SetMousePosition({at->x + wiggle, at->y});
        return Status::Running;
    });
}

Bot& Bot::ClickOn(const std::string& description, TargetFinder findTarget, int maxFrames) {
    auto point = std::make_shared<Vec2>();
    return Add("click on " + description, maxFrames, [point, findTarget](Step& s) {
        // The reason text doubles as the step's memory: only the press below sets this word, so
        // finding it means the button went down on the last tick. Changing the word in one place
        // alone would leave the button held.
        if (s.reason == "pressed") {
            Input::ReleaseMouse(0);
            return Status::Acted;
        }
        std::optional<Vec2> at = OnScreen(findTarget, s.reason);
        if (!at) return Status::Running;
        *point = *at;
        Input::SetMousePosition(*point);
        Input::PressMouse(0);
        s.reason = "pressed";
        return Status::Running;
    });
}

Bot& Bot::ClickButton(const std::string& name, int maxFrames) {
    return Add("click " + Quote(name), maxFrames, [name](Step& s) {
        // Wait quietly while it is not there yet; the interface explains any other refusal.
        if (!Ui::FindWidget<Selectable>(name)) {
            s.reason = "there is no visible widget named " + Quote(name);
            return Status::Running;
        }
        // A refusal does not end the step. The click is tried again on each tick, and the latest
        // refusal is what Tick reports if the limit passes.
        if (Ui::ClickButton(name)) return Status::Acted;
        s.reason = Ui::LastFailure();
        return Status::Running;
    });
}

Bot& Bot::ClickIfShown(const std::string& name, int waitFrames) {
    waitFrames = std::max(0, waitFrames);
    return Add("click " + Quote(name) + " if it shows", waitFrames + 120, [name, waitFrames](Step& s) {
        if (!Ui::FindWidget<Selectable>(name)) {
            // Not showing in time is a normal outcome, so the step ends as done. A widget that
            // does show but refuses the click is tried until the step's limit and then fails it.
            if (s.frames >= waitFrames) return Status::Done;
            s.reason = Quote(name) + " has not shown";
            return Status::Running;
        }
        // Shown: now it must be clickable like any other button.
        if (Ui::ClickButton(name)) return Status::Acted;
        s.reason = Ui::LastFailure();
        return Status::Running;
    });
}

Bot& Bot::HoldButton(const std::string& name, int frames, int maxFramesToAppear) {
    frames = std::max(1, frames);
    auto pressedAt = std::make_shared<int>(-1);
    auto point = std::make_shared<Vec2>();
    return Add("hold " + Quote(name) + " for " + std::to_string(frames) + " frames", maxFramesToAppear + frames + 1,
               [name, frames, pressedAt, point](Step& s) {
                   // pressedAt is -1 until the press and then holds the tick it happened on, so
                   // waiting for the widget does not shorten the hold.
                   if (*pressedAt < 0) {
                       Selectable* w = Ui::FindWidget<Selectable>(name);
                       if (!w || !w->IsInteractable() || !WidgetScreenCentre(w->object(), *point)) {
                           s.reason = Quote(name) + " is not on screen and usable";
                           return Status::Running;
                       }
                       Ui::PressAt(*point);
                       *pressedAt = s.frames;
                       return Status::Running;
                   }
                   // Pressed on tick 12 for 30 frames, it is released on tick 42. The release uses
                   // the stored point, so it does not depend on the widget still being there.
                   if (s.frames - *pressedAt < frames) return Status::Running;
                   Ui::ReleaseAt(*point);
                   return Status::Acted;
               });
}

Bot& Bot::TypeInto(const std::string& fieldName, const std::string& text, bool submit, int maxFrames) {
    // 0: focus the field, 1: type, 2: check the text arrived (and submit).
    auto phase = std::make_shared<int>(0);
    auto before = std::make_shared<std::string>();
    return Add("type \"" + text + "\" into " + Quote(fieldName), maxFrames,
               [fieldName, text, submit, phase, before](Step& s) {
                   InputField* field = Ui::FindWidget<InputField>(fieldName);
                   if (!field) {
                       s.reason = "there is no visible text field named " + Quote(fieldName);
                       return Status::Running;
                   }
                   // One phase is done per tick, because the focus and the typed text each need an
                   // engine frame to take effect. If the field has not taken the focus by the
                   // second phase, it goes back to clicking.
                   switch (*phase) {
                       case 0:
                           if (!field->isFocused() && !Ui::ClickButton(fieldName)) {
                               s.reason = Ui::LastFailure();
                               return Status::Running;
                           }
                           *phase = 1;
                           return Status::Running;
                       case 1:
                           if (!field->isFocused()) {
                               s.reason = Quote(fieldName) + " did not take the keyboard when clicked";
                               *phase = 0;
                               return Status::Running;
                           }
                           *before = field->text();
                           Input::TypeText(text);
                           *phase = 2;
                           return Status::Running;
                       default:
                           // Arrival means that the text differs from what stood there before, not
                           // that it equals what was typed, so a field that already held text or
                           // alters its input still passes. Typing nothing passes at once.
                           if (field->text() == *before && !text.empty()) {
                               s.reason = Quote(fieldName) + " still reads \"" + field->text() + "\"";
                               return Status::Running;
                           }
                           if (!submit) return Status::Done;
                           Input::TapKey(KeyCode::Return);
                           return Status::Acted;
                   }
               });
}

Bot& Bot::WaitAtMost(const std::string& description, Condition done, int frames) {
    frames = std::max(1, frames);
    // Running out of frames ends this wait as done, unlike WaitUntil. The condition is called
    // without a check, so it must be set.
    return Add("wait at most " + std::to_string(frames) + " frames until " + description, frames + 1,
               [done, frames](Step& s) { return done() || s.frames >= frames ? Status::Done : Status::Running; });
}

Bot& Bot::WaitUntil(const std::string& description, Condition done, int maxFrames) {
    return Add("wait until " + description, maxFrames, [done](Step& s) {
        // An empty condition never comes true, so such a step runs to its limit and fails.
        if (done && done()) return Status::Done;
        s.reason = "it has not happened yet";
        return Status::Running;
    });
}

Bot& Bot::WaitFrames(int frames) {
    frames = std::max(0, frames);
    // For 2 frames it answers Running on ticks 0 and 1 and is done on tick 2. With 0 it is done at
    // once and the next step runs in the same tick.
    return Add("wait " + std::to_string(frames) + " frames", frames + 1,
               [frames](Step& s) { return s.frames >= frames ? Status::Done : Status::Running; });
}

Bot& Bot::Note(const std::string& text) {
    // The text reaches the log because Tick reports each step's name as it starts; the step itself
    // takes no frame.
    return Add("note: " + text, 1, [](Step&) { return Status::Done; });
}

// ---------------------------------------------------------------- running

Bot& Bot::Whenever(const std::string& description, Condition handle) {
    // The condition both looks and acts: it returns true for each frame it has dealt with. Those
    // added first are asked first, and one that is handling keeps the later ones from being asked.
    interruptions_.push_back({description, std::move(handle)});
    return *this;
}

bool Bot::Tick() {
    if (!Finished())
        for (Interruption& i : interruptions_) {
            bool handling = i.handle();
            if (handling && !i.active) Report("bot: (" + i.description + ")");
            i.active = handling;
            i.frames = handling ? i.frames + 1 : 0;
            if (i.frames > kInterruptionFrames) {
                failed_ = true;
                result_.failedStep = i.description;
                result_.reason = "it took over " + std::to_string(kInterruptionFrames) + " frames in a row";
                Report("bot: FAILED (" + i.description + ") - " + result_.reason);
                return false;
            }
            // The waiting step is not ticked and its frame count stands still, so an interruption
            // does not use up its limit.
            if (handling) return true;
        }
    while (!Finished()) {
        Step& s = steps_[current_];
        // done_ counts the finished steps already dropped from the list, so the numbering runs on
        // across a clean-up. The total can still grow when a decision adds steps.
        const std::string label =
            "[" + std::to_string(done_ + current_ + 1) + "/" + std::to_string(done_ + steps_.size()) + "] " + s.name;
        if (!started_) {
            started_ = true;
            Report("bot: " + label);
        }
        Status st = s.tick(s);
        if (st == Status::Running) {
            // Only a Running answer adds to the count, so a step sees 0 on its first tick and its
            // limit on the last one it is allowed.
            if (++s.frames > s.maxFrames) {
                failed_ = true;
                result_.failedStep = s.name;
                result_.reason = "gave up after " + std::to_string(s.maxFrames) + " frames: " +
                                 (s.reason.empty() ? std::string("no reason given") : s.reason);
                Report("bot: FAILED " + label + " - " + result_.reason);
                return false;
            }
            return true;
        }
        if (st == Status::Failed) {
            failed_ = true;
            result_.failedStep = s.name;
            result_.reason = s.reason;
            Report("bot: FAILED " + label + " - " + s.reason);
            return false;
        }
        if (s.frames > 0) Report("bot:   done after " + std::to_string(s.frames) + " frames");
        ++current_;
        ++result_.stepsDone;
        started_ = false;
        if (pendingExpansion_) {
            // The function is moved out and the slot emptied before it is called, so the same
            // expansion is not built again after the next step.
            auto build = std::move(pendingExpansion_);
            pendingExpansion_ = nullptr;
            // current_ already points past the deciding step, so the new steps run next, ahead of
            // all that was planned after it. Inserting may move the list's elements, so s must not
            // be used from here on.
            insertAt_ = current_;
            build(*this);
            insertAt_.reset();
        }
        // A script of many days plans steps as it goes: the ones behind are let go of, so its memory stays flat.
        if (current_ >= kStepsKeptBehind) {
            // The whole finished part goes at once, and done_ takes over its count as current_
            // returns to 0.
            steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(current_));
            done_ += current_;
            current_ = 0;
        }
        result_.success = current_ >= steps_.size();
        // Input given this tick needs a frame for the game to see it before the next step looks.
        if (st == Status::Acted) return true;
    }
    return false;
}

Bot::Result Bot::Run(Engine& engine, float frameDelta, int frameLimit) {
    int frames = 0;
    while (true) {
        // Tick comes before the frame, so the input it gives is there when the game next updates.
        bool more = Tick();
        if (!more) break;
        // Checked after Tick, so a script that finishes exactly at the limit still succeeds. If
        // the last step has acted but its frame has not run yet, there is no current step to name.
        if (frames >= frameLimit) {
            failed_ = true;
            result_.failedStep = current_ < steps_.size() ? steps_[current_].name : "after the last step";
            result_.reason = "the run reached its limit of " + std::to_string(frameLimit) + " frames";
            Report("bot: FAILED - " + result_.reason);
            break;
        }
        engine.Frame(frameDelta);
        ++frames;
        // Quitting is a failure only while steps remain; a script may end by making the game quit.
        if (engine.QuitRequested() && !Finished()) {
            failed_ = true;
            result_.failedStep = steps_[current_].name;
            result_.reason = "the game quit";
            Report("bot: FAILED - the game quit during " + Quote(steps_[current_].name));
            break;
        }
    }
    result_.frames = frames;
    // Having no steps left is not enough: the frame limit may strike after the last step has
    // acted, and that run has failed.
    result_.success = !failed_ && current_ >= steps_.size();
    return result_;
}

}  // namespace fw
