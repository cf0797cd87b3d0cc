#pragma once
// Builders for small navigation worlds in tests: ground boxes, obstacle boxes and agents, placed the way scene
// code places them, plus frame stepping with a limit and a quiet, captured log.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation.h"

namespace navtest {

using fw::Vec3;

// Keeps the console quiet and records log lines for one test.
class LogCapture {
public:
    LogCapture() {
        fw::Log::SetConsole(false);
        fw::Log::StartCapture();
    }
    ~LogCapture() {
        fw::Log::StopCapture();
        fw::Log::SetConsole(true);
    }
    static bool Has(std::string_view part, fw::LogLevel level) {
        for (const auto& line : fw::Log::Captured())
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// A ground slab whose top face is at top.y, centred on top in x and z.
inline fw::Object* AddGround(fw::Engine& e, const std::string& name, Vec3 top, float sizeX, float sizeZ,
                             float thickness = 1.0f) {
    fw::Object* o = e.CreateObject(name);
    o->transform.SetPosition(top - Vec3{0, thickness * 0.5f, 0});
    o->transform.localScale = {sizeX, thickness, sizeZ};
    o->AddComponent<fw::NavMeshSurface>();
    return o;
}

// A solid box of the given size centred on center, turned yawDegrees about the vertical.
inline fw::Object* AddBlock(fw::Engine& e, const std::string& name, Vec3 center, Vec3 size, float yawDegrees = 0,
                            bool carve = false) {
    fw::Object* o = e.CreateObject(name);
    o->transform.SetPosition(center);
    o->transform.SetRotation(fw::Quat::AngleAxis(yawDegrees, Vec3::Up()));
    o->transform.localScale = size;
    o->AddComponent<fw::NavMeshObstacle>()->carve = carve;
    return o;
}

inline fw::NavMeshAgent* AddAgent(fw::Engine& e, const std::string& name, Vec3 position) {
    fw::Object* o = e.CreateObject(name);
    o->transform.SetPosition(position);
    return o->AddComponent<fw::NavMeshAgent>();
}

// Runs frames of 1/60 s until done() holds; false if maxFrames ran out first.
inline bool StepUntil(fw::Engine& e, int maxFrames, const std::function<bool()>& done) {
    for (int i = 0; i < maxFrames; ++i) {
        e.Frame(1.0f / 60.0f);
        if (done()) return true;
    }
    return false;
}

inline void Step(fw::Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Frame(1.0f / 60.0f);
}

inline bool Arrived(const fw::NavMeshAgent& a) {
    return !a.pathPending() && a.hasPath() && a.remainingDistance() <= a.stoppingDistance;
}

inline float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline float PathLength(const std::vector<Vec3>& corners) {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += Vec3::Distance(corners[i - 1], corners[i]);
    return d;
}

}  // namespace navtest
