/*
 * Turns JSON text into an AnimatorController, or into one error message that names the source and
 * the place in the document. LoadFile reads the bytes and Parse drives the rest: it builds a JSON
 * tree, lets ReadController walk it, and catches what that throws. Small typed readers check a
 * value and call Fail at the first problem, so the code after them can rely on what it got.
 * ReadController takes parameters, then states, then transitions, because later parts look up
 * names from earlier ones.
 */
#include "platform/anim/controller_loader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "platform/storage/json.h"

namespace fw {

namespace {

using nlohmann::json;

// Thrown only inside this file, to unwind to Parse with the first problem found.
struct BadController {
    std::string message;
};

// An empty place means the document root, and the message then goes out without a prefix. Since
// this never returns, code after a failed check needs no else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadController{(where.empty() ? std::string() : where + ": ") + what};
}

std::string Member(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Together with Member this builds paths such as states[1].clip.tracks[0].keys[2].time, growing by
// one step at each level of the walk.
std::string Element(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

const char* KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// Runs before an object's members are read, so a misspelt optional member such as "lop" is
// reported instead of silently leaving the default in place. Names are compared as text, case
// included.
void ExpectObject(const json& v, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!v.is_object()) Fail(where, std::string("expected an object, got ") + KindOf(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) {
            std::string list;
            for (const char* k : allowed) list += std::string(list.empty() ? "" : ", ") + k;
            Fail(Member(where, it.key()), "unknown member (expected one of: " + list + ")");
        }
    }
}

// Returns a pointer into the JSON tree, usable only while the root lives. An explicit null counts
// as present, so "speed": null fails the type check instead of taking the fallback.
const json* Find(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string String(const json& obj, const char* key, const std::string& where, bool required,
                   const std::string& fallback = "") {
    const json* v = Find(obj, key);
    if (!v) {
        if (required) Fail(Member(where, key), "missing");
        return fallback;
    }
    if (!v->is_string()) Fail(Member(where, key), std::string("expected a string, got ") + KindOf(*v));
    return v->get<std::string>();
}

// The range is tested while the value is still a double, because narrowing one that a float cannot
// hold is undefined. 1e39 is refused, since the largest float is about 3.4e38.
float Number(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, std::string("expected a number, got ") + KindOf(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        Fail(where, "number out of range");
    return float(d);
}

float Number(const json& obj, const char* key, const std::string& where, float fallback) {
    const json* v = Find(obj, key);
    return v ? Number(*v, Member(where, key)) : fallback;
}

// The parser stores whole literals without a minus sign as unsigned and negative ones as signed,
// so each kind gets its own range check. 3000000000 fails against 2147483647, -5 takes the signed
// path, and 3.0 is refused because it is stored as a float.
int Integer(const json& v, const std::string& where) {
    if (!v.is_number_integer()) Fail(where, std::string("expected a whole number, got ") + KindOf(v));
    if (v.is_number_unsigned()) {
        // Compared as unsigned, because reading 18446744073709551615 as int64_t would turn it into
        // -1 and let it pass.
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) Fail(where, "number out of range");
        return int(v.get<uint64_t>());
    }
    int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Fail(where, "number out of range");
    return int(i);
}

bool Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, std::string("expected true or false, got ") + KindOf(v));
    return v.get<bool>();
}

bool Bool(const json& obj, const char* key, const std::string& where, bool fallback) {
    const json* v = Find(obj, key);
    return v ? Bool(*v, Member(where, key)) : fallback;
}

// Null means absent and optional, so callers can skip the section. An empty array comes back as a
// normal pointer, and callers that need an element check for that themselves.
const json* Array(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = Find(obj, key);
    if (!v) {
        if (required) Fail(Member(where, key), "missing");
        return nullptr;
    }
    if (!v->is_array()) Fail(Member(where, key), std::string("expected an array, got ") + KindOf(*v));
    return v;
}

Vec3 Vector(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) Fail(where, "expected an array of three numbers [x, y, z]");
    return {Number(v[0], Element(where, 0)), Number(v[1], Element(where, 1)), Number(v[2], Element(where, 2))};
}

// Reads the length before events and tracks, since their times are checked against it. The clip is
// returned only when every part passed; a failure unwinds and drops what was built so far.
AnimationClip ReadClip(const json& j, const std::string& where, const std::string& stateName) {
    ExpectObject(j, where, {"name", "length", "loop", "events", "tracks"});
    AnimationClip clip;
    clip.name = String(j, "name", where, false, stateName);
    // Number would quietly return its fallback for an absent member, so a required number is
    // looked for first. The same pattern guards event and key times below.
    if (!Find(j, "length")) Fail(Member(where, "length"), "missing");
    clip.length = Number(j, "length", where, 0);
    // Zero is accepted, and then events and keys can sit only at time 0.
    if (clip.length < 0) Fail(Member(where, "length"), "must not be negative");
    clip.loop = Bool(j, "loop", where, false);

    if (const json* events = Array(j, "events", where, false)) {
        for (size_t i = 0; i < events->size(); ++i) {
            std::string at = Element(Member(where, "events"), i);
            const json& e = (*events)[i];
            ExpectObject(e, at, {"time", "function", "string", "int", "float"});
            AnimationEvent ev;
            if (!Find(e, "time")) Fail(Member(at, "time"), "missing");
            ev.time = Number(e, "time", at, 0);
            // Both ends count: in a clip of length 2, an event at 2.0 is accepted and one at 2.1
            // is not.
            if (ev.time < 0 || ev.time > clip.length)
                Fail(Member(at, "time"), "must lie within the clip (0 to " + std::to_string(clip.length) + ")");
            ev.functionName = String(e, "function", at, true);
            if (ev.functionName.empty()) Fail(Member(at, "function"), "must not be empty");
            ev.stringParameter = String(e, "string", at, false);
            if (const json* v = Find(e, "int")) ev.intParameter = Integer(*v, Member(at, "int"));
            ev.floatParameter = Number(e, "float", at, 0);
            clip.events.push_back(std::move(ev));
        }
    }
    if (const json* tracks = Array(j, "tracks", where, false)) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            std::string at = Element(Member(where, "tracks"), i);
            const json& t = (*tracks)[i];
            ExpectObject(t, at, {"path", "property", "keys"});
            std::string property = String(t, "property", at, true);
            TrackProperty p = TrackProperty::Position;
            if (property == "position") p = TrackProperty::Position;
            else if (property == "rotation") p = TrackProperty::Rotation;
            else if (property == "scale") p = TrackProperty::Scale;
            else Fail(Member(at, "property"), "'" + property + "' is not one of position, rotation, scale");
            TransformTrack& track = clip.AddTrack(String(t, "path", at, false), p);
            const json* keys = Array(t, "keys", at, true);
            if (keys->empty()) Fail(Member(at, "keys"), "needs at least one key");
            for (size_t k = 0; k < keys->size(); ++k) {
                std::string kat = Element(Member(at, "keys"), k);
                const json& key = (*keys)[k];
                ExpectObject(key, kat, {"time", "value"});
                if (!Find(key, "time")) Fail(Member(kat, "time"), "missing");
                if (!Find(key, "value")) Fail(Member(kat, "value"), "missing");
                float time = Number(key, "time", kat, 0);
                if (time < 0 || time > clip.length) Fail(Member(kat, "time"), "must lie within the clip");
                // The const tree is indexed directly here, which is valid only because the check
                // above proved that the member exists.
                track.AddKey(time, Vector(key["value"], Member(kat, "value")));
            }
        }
    }
    return clip;
}

// Finds the single comparison the condition holds, then picks the builder call that fits the
// parameter's declared type. The parameter must already be in the controller. For {"parameter":
// "Floor", "equals": 0} with Floor an int, comparison becomes equals and WhenInt("Floor", 0) is
// called.
void ReadCondition(const json& j, const std::string& where, const AnimatorController& c, TransitionBuilder& t) {
    ExpectObject(j, where, {"parameter", "equals", "notEquals", "greater", "less"});
    std::string name = String(j, "parameter", where, true);
    int index = c.FindParameter(name);
    if (index < 0) Fail(Member(where, "parameter"), "'" + name + "' is not declared in \"parameters\"");
    AnimatorParameterType type = c.parameters()[size_t(index)].type;

    const char* comparison = nullptr;
    for (const char* k : {"equals", "notEquals", "greater", "less"})
        if (Find(j, k)) {
            // With both greater and less present, the second hit lands here; a range needs two
            // conditions on the same parameter, which must both hold.
            if (comparison) Fail(where, std::string("give one comparison, not both ") + comparison + " and " + k);
            comparison = k;
        }
    std::string cmp = comparison ? comparison : "";
    // Always throws through Fail, so the break after it is not reached and no condition is added
    // for a wrong pairing.
    auto mismatch = [&](const char* kind) {
        Fail(where, "'" + name + "' is " + kind + ": " +
                        (type == AnimatorParameterType::Trigger ? "a trigger takes no comparison"
                         : type == AnimatorParameterType::Bool  ? "a bool takes none or \"equals\": true/false"
                         : type == AnimatorParameterType::Float ? "a float takes \"greater\" or \"less\""
                                                                : "an int takes equals, notEquals, greater or less"));
    };
    switch (type) {
        case AnimatorParameterType::Trigger:
            if (comparison) mismatch("a trigger");
            t.WhenTrigger(name);
            break;
        case AnimatorParameterType::Bool:
            if (cmp.empty()) t.WhenBool(name, true);
            else if (cmp == "equals") t.WhenBool(name, Bool(j["equals"], Member(where, "equals")));
            else mismatch("a bool");
            break;
        case AnimatorParameterType::Float:
            if (cmp == "greater") t.WhenGreater(name, Number(j["greater"], Member(where, "greater")));
            else if (cmp == "less") t.WhenLess(name, Number(j["less"], Member(where, "less")));
            else mismatch("a float");
            break;
        case AnimatorParameterType::Int:
            // Equality needs a whole number, but greater and less go through Number, so an int
            // parameter may be compared with 2.5.
            if (cmp == "equals") t.WhenInt(name, Integer(j["equals"], Member(where, "equals")));
            else if (cmp == "notEquals") t.WhenIntNot(name, Integer(j["notEquals"], Member(where, "notEquals")));
            else if (cmp == "greater") t.WhenGreater(name, Number(j["greater"], Member(where, "greater")));
            else if (cmp == "less") t.WhenLess(name, Number(j["less"], Member(where, "less")));
            else mismatch("an int");
            break;
    }
}

// Members are fetched by key, so their order in the file does not matter; the order of the steps
// here does. Parameter and state names are checked before they reach the controller, which leaves
// the Add calls with unique, non-empty names. The controller is owned locally, so a throw frees a
// half-built one.
std::unique_ptr<AnimatorController> ReadController(const json& root) {
    ExpectObject(root, "", {"name", "parameters", "defaultState", "states", "transitions"});
    auto c = std::make_unique<AnimatorController>(String(root, "name", "", false));

    if (const json* params = Array(root, "parameters", "", false)) {
        for (size_t i = 0; i < params->size(); ++i) {
            std::string at = Element("parameters", i);
            const json& p = (*params)[i];
            ExpectObject(p, at, {"name", "type", "default"});
            std::string name = String(p, "name", at, true);
            if (name.empty()) Fail(Member(at, "name"), "must not be empty");
            if (c->FindParameter(name) >= 0) Fail(Member(at, "name"), "'" + name + "' is declared twice");
            std::string type = String(p, "type", at, true);
            const json* def = Find(p, "default");
            std::string dat = Member(at, "default");
            if (type == "trigger") {
                if (def) Fail(dat, "a trigger has no default");
                c->AddTrigger(name);
            } else if (type == "bool") {
                c->AddBool(name, def ? Bool(*def, dat) : false);
            } else if (type == "float") {
                c->AddFloat(name, def ? Number(*def, dat) : 0.0f);
            } else if (type == "int") {
                c->AddInt(name, def ? Integer(*def, dat) : 0);
            } else {
                Fail(Member(at, "type"), "'" + type + "' is not one of trigger, bool, float, int");
            }
        }
    }

    const json* states = Array(root, "states", "", true);
    if (states->empty()) Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        std::string at = Element("states", i);
        const json& s = (*states)[i];
        ExpectObject(s, at, {"name", "clip", "speed"});
        std::string name = String(s, "name", at, true);
        if (name.empty()) Fail(Member(at, "name"), "must not be empty");
        if (c->FindState(name) >= 0) Fail(Member(at, "name"), "'" + name + "' is used by two states");
        const json* clip = Find(s, "clip");
        if (!clip) Fail(Member(at, "clip"), "missing");
        AnimationClip parsed = ReadClip(*clip, Member(at, "clip"), name);
        float speed = Number(s, "speed", at, 1);
        if (speed < 0) Fail(Member(at, "speed"), "must not be negative");
        c->AddState(name, std::move(parsed), speed);
    }
    // Runs after all states are in, so it may name any of them; without the member the first state
    // stays the default.
    if (Find(root, "defaultState")) {
        std::string name = String(root, "defaultState", "", true);
        if (c->FindState(name) < 0) Fail("defaultState", "'" + name + "' is not one of the states");
        c->SetDefaultState(name);
    }

    if (const json* transitions = Array(root, "transitions", "", false)) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            std::string at = Element("transitions", i);
            const json& t = (*transitions)[i];
            ExpectObject(t, at,
                         {"from", "anyState", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
            // Exactly one source is required. "anyState": false counts as not given, so it may
            // stand beside "from", but alone it fails as a missing "from".
            bool any = Bool(t, "anyState", at, false);
            bool hasFrom = Find(t, "from") != nullptr;
            if (any && hasFrom) Fail(at, "give either \"from\" or \"anyState\": true, not both");
            if (!any && !hasFrom) Fail(Member(at, "from"), "missing (or set \"anyState\": true)");
            std::string to = String(t, "to", at, true);
            if (c->FindState(to) < 0) Fail(Member(at, "to"), "'" + to + "' is not one of the states");
            std::string from;
            if (!any) {
                from = String(t, "from", at, true);
                if (c->FindState(from) < 0) Fail(Member(at, "from"), "'" + from + "' is not one of the states");
            }
            // The builder refers to this transition through the controller and an index, and is
            // finished with before the next pass adds another.
            TransitionBuilder b = any ? c->AddAnyStateTransition(to) : c->AddTransition(from, to);
            if (const json* conditions = Array(t, "conditions", at, false))
                for (size_t k = 0; k < conditions->size(); ++k)
                    ReadCondition((*conditions)[k], Element(Member(at, "conditions"), k), *c, b);
            // Presence decides, because the default of 1 is itself a valid exit time and could not
            // signal that none was wanted.
            if (Find(t, "exitTime")) {
                float exit = Number(t, "exitTime", at, 1);
                if (exit < 0) Fail(Member(at, "exitTime"), "must not be negative");
                b.AtExitTime(exit);
            }
            float duration = Number(t, "duration", at, 0);
            if (duration < 0) Fail(Member(at, "duration"), "must not be negative");
            b.WithDuration(duration);
            float offset = Number(t, "offset", at, 0);
            if (offset < 0) Fail(Member(at, "offset"), "must not be negative");
            b.WithOffset(offset);
            b.CanTransitionToSelf(Bool(t, "canTransitionToSelf", at, false));
            // Comes last, once conditions and exit time have gone through the builder. It inspects
            // the result rather than the JSON, so "conditions": [] without an exit time is refused
            // as well.
            if (b.transition().conditions.empty() && !b.transition().hasExitTime)
                Fail(at, "needs at least one condition or an \"exitTime\"; otherwise it would fire every frame");
        }
    }
    return c;
}

}  // namespace

// Turns bad content into a result with no controller and a filled error, so callers test ok()
// instead of catching. An example message is lift.json: states[0].clip.length: missing.
ControllerLoadResult ControllerLoader::Parse(const std::string& text, const std::string& source) {
    ControllerLoadResult result;
    json root;
    // Every fault of the text is a parse failure here, a number out of range included: the library
    // reports those as another kind of exception, which once ended the game.
    std::string parseError;
    if (!detail::ParseJson(text, root, parseError)) {
        result.error = source + ": not valid JSON (" + parseError + ")";
        return result;
    }
    try {
        result.controller = ReadController(root);
        // An unnamed controller takes the source as its name, which for LoadFile is the path text,
        // so lookups by name have something to match.
        if (result.controller->name.empty()) result.controller->name = source;
    } catch (const BadController& bad) {
        result.controller.reset();
        result.error = source + ": " + bad.message;
    } catch (const std::exception& e) {
        result.controller.reset();
        result.error = source + ": " + detail::CleanMessage(e);
    }
    return result;
}

// A file that cannot be opened yields an error result here; the content itself is judged by Parse.
// Binary mode keeps the bytes as they are, with no line-ending translation.
ControllerLoadResult ControllerLoader::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ControllerLoadResult result;
        result.error = path.string() + ": cannot be opened (missing or unreadable)";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        ControllerLoadResult result;
        result.error = path.string() + ": could not be read";
        return result;
    }
    return Parse(text.str(), path.string());
}

}  // namespace fw
