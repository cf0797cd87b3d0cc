#include "game/cricket/cricket_types.h"

namespace ferrowind {

const char* ShotZonesName(ShotZones z) {
    switch (z) {
        case ShotZones::TooEarly: return "TooEarly";
        case ShotZones::Early: return "Early";
        case ShotZones::Perfect: return "Perfect";
        case ShotZones::Late: return "Late";
    }
    return "";
}

}  // namespace ferrowind
