#pragma once
// Reads animator controllers from JSON, checking everything a controller needs and saying exactly
// what is wrong and where when a file is bad. The format:
//
//   {
//     "name": "Lift",
//     "parameters": [ {"name": "Raise", "type": "trigger"},
//                     {"name": "Loaded", "type": "bool", "default": false},
//                     {"name": "Speed", "type": "float", "default": 1.0},
//                     {"name": "Floor", "type": "int", "default": 0} ],
//     "defaultState": "Down",                          // optional: the first state otherwise
//     "states": [
//       {"name": "Down", "clip": {"length": 1.0, "loop": true}},
//       {"name": "Up", "speed": 1.0,
//        "clip": {"name": "lift_up", "length": 2.0,
//                 "events": [{"time": 2.0, "function": "LiftArrived", "int": 1}],
//                 "tracks": [{"path": "Platform", "property": "position",
//                             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 1.8, 0]}]}]}}
//     ],
//     "transitions": [
//       {"from": "Down", "to": "Up", "conditions": [{"parameter": "Raise"}]},
//       {"from": "Up", "to": "Down", "exitTime": 1.0, "duration": 0.25,
//        "conditions": [{"parameter": "Floor", "equals": 0}, {"parameter": "Speed", "greater": 0.5}]},
//       {"anyState": true, "to": "Down", "conditions": [{"parameter": "Loaded", "equals": false}]}
//     ]
//   }
//
// A condition names a parameter and at most one comparison: none for a trigger (or a bool that must be
// true), "equals" for bools and ints, "notEquals" for ints, "greater"/"less" for floats and ints.
// Event arguments are "string", "int" or "float". Unknown members are errors, so typos are caught.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/animator_controller.h"

namespace fw {

struct ControllerLoadResult {
    std::unique_ptr<AnimatorController> controller;  // null on failure
    std::string error;                               // empty on success
    bool ok() const { return controller != nullptr; }
};

class ControllerLoader {
public:
    // `source` names the text in error messages (usually its file name).
    static ControllerLoadResult Parse(const std::string& text, const std::string& source);
    static ControllerLoadResult LoadFile(const std::filesystem::path& path);
};

}  // namespace fw
