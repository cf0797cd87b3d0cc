/*
 * Loads the workshop layout and the customers' looks from their JSON assets on first use and hands
 * out one shared read-only copy of each. The layout also goes through CheckWorkshop, which returns
 * the first name the builders would not know as a message with its path, or an empty string when
 * it finds none. The text and panel lookups have an answer for a missing entry rather than
 * failing.
 */
#include "game/scenes/workshop_data.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/core/vocabulary.h"
#include "platform/storage/content_file.h"

namespace ferrowind {

namespace {

// ShapeProblem spells these names out again in its message, so a new shape has to be added in both
// places.
constexpr std::array<std::string_view, 6> kShapeNames = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Cone"};

std::string ShapeProblem(const std::string& at, const std::string& shape) {
    if (std::find(kShapeNames.begin(), kShapeNames.end(), shape) != kShapeNames.end()) return {};
    return at + "shape: expected \"Box\", \"Sphere\", \"Cylinder\", \"Capsule\", \"Plane\" or \"Cone\", got \"" +
           shape + "\"";
}

// Comparing with NameOf ties the accepted spellings to the enum. The match is exact, so a
// different case is refused.
bool IsHoldName(const std::string& hold) {
    for (HoldingPosition h : {HoldingPosition::Right, HoldingPosition::Middle, HoldingPosition::None})
        if (hold == NameOf(h)) return true;
    return false;
}

}  // namespace

std::string CheckWorkshop(const WorkshopData& data) {
    for (size_t i = 0; i < data.props.size(); ++i)
        if (std::string problem = ShapeProblem(fw::ContentAt("props", i), data.props[i].shape); !problem.empty())
            return problem;
    // Within an entry, shape is tested before type and type before hold; an entry wrong in two of
    // them reports just the first.
    for (size_t i = 0; i < data.interactables.size(); ++i) {
        const InteractableRecord& r = data.interactables[i];
        const std::string at = fw::ContentAt("interactables", i);
        if (std::string problem = ShapeProblem(at, r.shape); !problem.empty()) return problem;
        if (!InteractableTypeFromName(r.type))
            return at + "type: expected the name of an object kind, got \"" + r.type + "\"";
        if (!IsHoldName(r.hold)) return at + "hold: expected \"Right\", \"Middle\" or \"None\", got \"" + r.hold + "\"";
    }
    for (size_t i = 0; i < data.areas.size(); ++i)
        if (!AreaTypeFromName(data.areas[i].area))
            return fw::ContentAt("areas", i) + "area: expected the name of an area, got \"" + data.areas[i].area + "\"";
    for (size_t i = 0; i < data.carFixLocations.size(); ++i)
        if (!TaskTypeFromName(data.carFixLocations[i].task))
            return fw::ContentAt("carFixLocations", i) + "task: expected the name of a job kind, got \"" +
                   data.carFixLocations[i].task + "\"";
    return {};
}

std::string WorkshopData::Text(const std::string& key) const { return fw::TextOr(texts, key); }

const PanelRecord* WorkshopData::Panel(const std::string& field) const {
    for (const PanelRecord& p : panels)
        if (p.field == field) return &p;
    return nullptr;
}

std::filesystem::path WorkshopData::DefaultFile() { return fw::AssetFile("workshop/workshop.json"); }

const WorkshopData& WorkshopData::Content() {
    // The static local is filled by the first call and kept for the rest of the run, so later
    // edits to the file show after a restart.
    static const WorkshopData content = fw::ReadContentFile<WorkshopData>(DefaultFile(), CheckWorkshop).value();
    return content;
}

std::filesystem::path CustomerLooksFile::DefaultFile() { return fw::AssetFile("workshop/customers.json"); }

const CustomerLooksFile& CustomerLooksFile::Content() {
    static const CustomerLooksFile content = fw::ReadContentFile<CustomerLooksFile>(DefaultFile()).value();
    return content;
}

}  // namespace ferrowind
