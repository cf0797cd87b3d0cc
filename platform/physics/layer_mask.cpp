/*
 * Translates between layer names, layer numbers and bit masks through one table of 32 names shared
 * by the whole process. The table is filled with the built-in names on first use, and an empty
 * string marks a layer without a name. Renaming or resetting affects later lookups only; masks
 * already built keep their bits.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/core/log.h"

namespace fw {

namespace {
std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // An empty name would otherwise match the first unnamed entry, layer 3 in the built-in table.
    if (!name.empty()) {
        auto& n = Names();
        for (int i = 0; i < kLayerCount; ++i)
            if (n[size_t(i)] == name) return i;
    }
    Log::Warning("LayerMask: no layer is named '" + name + "'");
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[size_t(layer)];
}

// {"Default", "Water"} gives 1 | 16 = 17; an empty list gives 0.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; '" + name +
                   "' was not named");
        return false;
    }
    Names()[size_t(layer)] = name;
    return true;
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

}  // namespace fw
