#include "platform/ads/ad_network.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/main_thread_queue.h"
#include "platform/input/input_system.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/prefs_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

// The engine systems every engine starts with, in the order they run within each frame phase.
// Each module adds its system here.

namespace fw {

void InstallDefaultSystems(Engine& engine) {
    engine.AddSystem<InputSystem>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<UiSystem>();
    engine.AddSystem<Navigation>();
    engine.AddSystem<PrefsSystem>();
    engine.AddSystem<TweenSystem>();
    engine.AddSystem<AnimationSystem>();
    engine.AddSystem<AudioSystem>();
    // Other threads' results (the ad network's) reach the game here, at the end of the frame-begin phase.
    engine.AddSystem<MainThreadQueue>();
    engine.AddSystem<ads::AdNetwork>();
}

}  // namespace fw
