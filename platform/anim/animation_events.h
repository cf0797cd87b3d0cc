#pragma once
// The named operations game components expose to animation events. A component binds a name once
// (usually in Awake); when an animator's clip reaches an event of that name, every live component on
// the animator's object that bound it is called. A destroyed component is never called.
//
//   void Bowler::Awake() {
//       AnimationEvents::Bind(this, "BallRelease", [this] { ReleaseBall(); });
//       AnimationEvents::Bind(this, "Step", [this](const AnimationEvent& e) { Step(e.intParameter); });
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/ref.h"

namespace fw {

class Component;
class Object;

class AnimationEvents {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // Binding a name the component already bound replaces the earlier operation.
    static void Bind(Component* owner, const std::string& functionName, std::function<void()> operation);
    static void Bind(Component* owner, const std::string& functionName, Handler operation);
    static void Unbind(Component* owner, const std::string& functionName);
    static void UnbindAll(Component* owner);

    // Calls the event's operation on every live component of `target` that bound its name, in the order
    // the components were added. Returns how many were called.
    static int Dispatch(Object& target, const AnimationEvent& event);

private:
    struct Binding {
        std::string functionName;
        Handler operation;
    };
    static uint64_t Key(HandleId id) { return (uint64_t(id.index) << 32) | id.generation; }
    static std::unordered_map<uint64_t, std::vector<Binding>>& Table();
    static void PruneDeadOwners();
};

}  // namespace fw
