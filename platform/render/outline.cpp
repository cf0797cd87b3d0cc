/*
 * Keeps the shared list of enabled outlines: enabling appends the component, disabling erases it,
 * and AllLive exposes it read-only.
 */
#include "platform/render/outline.h"

#include <algorithm>

namespace fw {

namespace {
std::vector<Outline*>& Live() {
    static std::vector<Outline*> live;
    return live;
}
}  // namespace

const std::vector<Outline*>& Outline::AllLive() { return Live(); }
void Outline::OnEnable() { Live().push_back(this); }
void Outline::OnDisable() { std::erase(Live(), this); }

}  // namespace fw
