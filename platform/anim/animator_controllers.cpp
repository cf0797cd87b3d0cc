/*
 * Keeps one process-wide library that owns the registered controllers and hands out raw const
 * pointers to them. Load looks a file up by path, parses it through ControllerLoader on a miss,
 * and passes the result to Register, which also makes it reachable by name through Get.
 */
#include "platform/anim/animator_controllers.h"

#include "platform/anim/controller_loader.h"
#include "platform/core/log.h"
#include "platform/storage/content_errors.h"

namespace fw {

namespace {
struct Library {
    std::deque<std::unique_ptr<AnimatorController>> all;  // every definition ever handed out
    std::unordered_map<std::string, const AnimatorController*> byName;
    std::unordered_map<std::string, const AnimatorController*> byPath;
};
// The function-local static is built on first use, so registration from other static initialisers
// finds a ready library.
Library& TheLibrary() {
    static Library library;
    return library;
}
}  // namespace

const AnimatorController* AnimatorControllers::Register(std::unique_ptr<AnimatorController> controller) {
    if (!controller) return nullptr;
    Library& lib = TheLibrary();
    const AnimatorController* raw = controller.get();
    lib.all.push_back(std::move(controller));
    // Assignment lets a repeated name point at the newest definition, while the older one stays
    // owned by the deque.
    lib.byName[raw->name] = raw;
    return raw;
}

const AnimatorController* AnimatorControllers::Register(AnimatorController controller) {
    return Register(std::make_unique<AnimatorController>(std::move(controller)));
}

const AnimatorController* AnimatorControllers::Get(const std::string& name) {
    Library& lib = TheLibrary();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

std::filesystem::path AnimatorControllers::AssetsFolder() {
#ifdef FW_ASSETS_DIR
    return FW_ASSETS_DIR;
#else
    return "assets";
#endif
}

const AnimatorController* AnimatorControllers::Load(const std::filesystem::path& path) {
    std::filesystem::path full = path.is_absolute() ? path : AssetsFolder() / path;
    Library& lib = TheLibrary();
    // Normalising is textual, so a/../lift.json and lift.json share one entry. A failed load adds
    // none, so the next call reads the file again.
    std::string key = full.lexically_normal().string();
    if (auto it = lib.byPath.find(key); it != lib.byPath.end()) return it->second;
    ControllerLoadResult result = ControllerLoader::LoadFile(full);
    if (!result.ok()) {
        // Bad content: the start stops on it.
        ContentErrors::Report("Animator controller not loaded: " + result.error);
        return nullptr;
    }
    const AnimatorController* raw = Register(std::move(result.controller));
    lib.byPath[key] = raw;
    return raw;
}

}  // namespace fw
