#pragma once
// The process-wide library of animator controller definitions, so animators share one copy: those
// built in code are registered by name, those in assets/ are loaded once by path. Definitions are never
// freed, so the pointers handed out stay valid for the whole run (registering a name again replaces
// what later lookups return, not what animators already hold).
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/anim/animator_controller.h"

namespace fw {

class AnimatorControllers {
public:
    static const AnimatorController* Register(std::unique_ptr<AnimatorController> controller);
    static const AnimatorController* Register(AnimatorController controller);
    // A registered definition by name, or nullptr.
    static const AnimatorController* Get(const std::string& name);
    // A controller file, relative to the assets folder unless absolute. Loaded the first time and
    // registered under its own name; later calls return the same definition. A bad file logs an error
    // saying what is wrong and returns nullptr (an animator without a controller stays still).
    static const AnimatorController* Load(const std::filesystem::path& path);
    static std::filesystem::path AssetsFolder();
};

}  // namespace fw
