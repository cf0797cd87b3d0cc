#pragma once
// The same handful of hostile inputs for every reader of JSON text: numbers out of range, deep nesting,
// wrong types, empty and binary text. Each input names one member (`key`) where the reader expects
// something, so the hostile value lands where it is read. No reader may abort on any of them, and none
// may keep anything of them.
#include <string>
#include <vector>

namespace fw::test {

struct HostileInput {
    std::string name;
    std::string text;
};

inline std::vector<HostileInput> HostileJsonInputs(const std::string& key) {
    const std::string k = "\"" + key + "\"";
    const int depth = 100000;
    const std::string deepArray = std::string(depth, '[') + std::string(depth, ']');
    std::string deepObject;
    for (int i = 0; i < depth; ++i) deepObject += "{" + k + ":";
    deepObject += "1" + std::string(depth, '}');
    return {
        {"number past a double", "{" + k + ": 1e999}"},
        {"negative number past a double", "{" + k + ": [-1e999]}"},
        {"integer past 64 bits", "{" + k + ": 123456789012345678901234567890}"},
        {"integer past 32 bits", "{" + k + ": 4294967296}"},
        {"not a number", "{" + k + ": NaN}"},
        {"deep nesting in a member", "{" + k + ": " + deepArray + "}"},
        {"deep nesting at the top", deepArray},
        {"deep nesting of objects", deepObject},
        {"wrong type: true", "{" + k + ": true}"},
        {"wrong type: list of null", "{" + k + ": [null, false]}"},
        {"wrong type: a string at the top", "\"just text\""},
        {"wrong type: a number at the top", "42"},
        {"empty", ""},
        {"white space only", " \n\t "},
        {"binary", std::string("\x00\xff\xfe{\x01\x7f\x80", 7)},
        {"bad UTF-8 in a string", "{" + k + ": \"\xff\xfe\"}"},
        {"cut short", "{" + k + ": 1,"},
    };
}

}  // namespace fw::test
