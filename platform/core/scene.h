#pragma once
// Scenes own their objects. Scenes are registered by build index and name with a builder that places
// and wires their objects; templates are code-defined builders of object trees that can be instantiated
// many times and inspected through a prototype that never runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace fw {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<Object*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<Object>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(Object& root)>;

// A code-defined builder of an object tree. Its prototype is built once, on first inspection, and never
// awakens or runs: it only answers questions such as "is this vehicle a bike".
class Template {
public:
    Template(std::string name, TemplateBuilder build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    const Object& Prototype() const;
    template <class T>
    const T* PrototypeComponent() const { return Prototype().GetComponent<T>(); }

private:
    friend class Engine;
    std::string name_;
    TemplateBuilder build_;
    mutable Object* prototype_ = nullptr;
    Engine* engine_ = nullptr;
};

// The state of a scene loaded in the background. The engine keeps it readable until the next
// LoadSceneAsync call after it is done (or refused), then lets it go.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    // Asked for while another load was under way, or for a scene that is not registered: it never loads.
    bool refused = false;
    // While false the load waits at 0.9, as a loading screen may want.
    bool allowSceneActivation = true;
};

}  // namespace fw
