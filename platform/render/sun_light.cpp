/*
 * Keeps the enabled suns in one shared list in the order they were enabled, the front one being
 * the main light.
 */
#include "platform/render/sun_light.h"

#include <algorithm>

namespace fw {

namespace {
std::vector<SunLight*>& Live() {
    static std::vector<SunLight*> live;
    return live;
}
}  // namespace

SunLight* SunLight::Main() { return Live().empty() ? nullptr : Live().front(); }
void SunLight::OnEnable() { Live().push_back(this); }
void SunLight::OnDisable() { std::erase(Live(), this); }

}  // namespace fw
