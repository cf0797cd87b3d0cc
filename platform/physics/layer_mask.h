#pragma once
// Layer masks for physics queries: bit (1 << layer) per object layer 0..31, and the names the game gives
// its layers so code can ask for a mask by name.
#include <initializer_list>
#include <string>

namespace fw {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    // What ray casts hit unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The bit of a layer; 0 for a number outside 0..31.
    static constexpr int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? int(1u << layer) : 0; }
    // Whether a mask holds a layer. An object layer outside 0..31 counts as layer 0, so bad data still
    // collides and is hit like an ordinary object instead of vanishing from every query.
    static constexpr bool Contains(int mask, int layer) {
        return (mask & Bit(layer >= 0 && layer < kLayerCount ? layer : 0)) != 0;
    }

    // The layer of that name, or -1 (with a warning) when no layer has it.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" for an unnamed or invalid one.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are reported and left out.
    static int GetMask(std::initializer_list<std::string> names);
    // Names a layer (8..31 are the game's own; 0..7 keep their built-in names unless renamed). Returns false,
    // with an error, for a layer outside 0..31.
    static bool SetLayerName(int layer, const std::string& name);
    // Back to the built-in names only (tests use it).
    static void ResetNames();
};

}  // namespace fw
