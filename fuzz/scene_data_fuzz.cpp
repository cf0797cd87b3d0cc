// The scenes' layout records (the workshop, its customers' looks, the cricket ground): any text reads
// without a crash, a refusal says why, and a record that reads holds only usable values (finite positions,
// colours in range) and writes and reads back the same.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/scenes/cricket_data.h"
#include "game/scenes/workshop_data.h"
#include "platform/storage/content_file.h"

namespace {

void Check(bool good, const char* what) {
    if (!good) fw::fuzz::Fail(what);
}

// The overloads for whole records hand their positions and colours to this one and the one below,
// so a single bad value anywhere in a record aborts the run. One NaN or infinite axis is enough.
void Usable(fw::Vec3 v) {
    Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), "a position that is not finite");
}

void Usable(fw::Color c) {
    // A NaN channel fails here too, because both comparisons are false for NaN.
    for (float channel : {c.r, c.g, c.b}) Check(channel >= 0 && channel <= 1, "a colour out of range");
    Check(c.a == 1, "a colour that is not opaque");
}

void Usable(const ferrowind::WorkshopData& w) {
    Usable(w.player.start);
    Usable(w.spots.delivery);
    Usable(w.opening.cutscene.look);
    for (const auto& p : w.props) {
        Usable(p.at);
        Usable(p.size);
        Usable(p.color);
    }
    for (const auto& i : w.interactables) {
        Usable(i.at);
        Usable(i.color);
    }
    // The position is optional: a location without one passes, and only one that is given is read
    // and tested.
    for (const auto& f : w.carFixLocations)
        if (f.at) Usable(*f.at);
    for (const auto& p : w.traffic.paints) Usable(p.color);
    for (const auto& u : w.utilities) Usable(u.forSale.color);
}

void Usable(const ferrowind::CustomerLooksFile& f) {
    for (const auto& l : f.looks)
        for (fw::Color c : {l.skin, l.shirt, l.trousers, l.hair, l.shoes}) Usable(c);
}

void Usable(const ferrowind::CricketData& c) {
    Usable(c.bowler.mark);
    Usable(c.camera.lookAt);
    for (const auto* list : {&c.fielders, &c.ringSpots, &c.offSideDirections, &c.shortLengthPoint})
        for (fw::Vec3 v : *list) Usable(v);
    for (const auto& t : c.teams) Usable(t.kit.shirt);
}

// A Usable overload for a further record type must stand above this template, since a plain call
// inside it does not find overloads declared later in this namespace.
template <class T, class ContentCheck>
void RoundTrip(std::string_view text, ContentCheck check) {
    auto read = fw::CheckContent<T>(text, check);
    if (!read.ok()) {
        Check(!read.error().empty(), "refused scene data without a message");
        return;
    }
    Usable(read.value());
    const std::string written = fw::ToJson(read.value(), 2);
    // The written text goes through the same check as the input, so whatever was accepted once
    // must be accepted again after writing.
    auto back = fw::CheckContent<T>(written, check);
    if (!back.ok()) fw::fuzz::Fail("scene data written back no longer reads");
    // The two written texts are compared, not the input: the fuzzer's spacing or member order may
    // differ from what ToJson writes, while a second writing of the same record may not.
    if (fw::ToJson(back.value(), 2) != written) fw::fuzz::Fail("write, read changed the scene data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ferrowind::WorkshopData>(text, ferrowind::CheckWorkshop);
    RoundTrip<ferrowind::CustomerLooksFile>(text, fw::NoContentCheck<ferrowind::CustomerLooksFile>);
    RoundTrip<ferrowind::CricketData>(text, ferrowind::CheckCricket);
    return 0;
}
