/*
 * Turns JSON text into nlohmann documents and back for the record templates, and words their
 * errors. Parsing turns exceptions into a false return with a message, while RequireObject throws,
 * so that the readers around it can add the member's path on the way out.
 */
#include "platform/storage/json.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace fw::detail {

std::string KindOf(nlohmann::json::value_t type) {
    switch (type) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        default:
            return "something else";
    }
}

double FloatToJson(float value) {
    // NaN and infinity have no JSON number; nlohmann writes them as null.
    if (!std::isfinite(value)) return double(value);
    char text[64];
    // The last byte is held back for the terminator strtod needs, as to_chars writes none.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    // The text is read back as a double; for a few floats that rounds to a different float, and then
    // only the exact value is safe.
    const double shortest = std::strtod(text, nullptr);
    // For 0.3f the text is "0.3", and the double 0.3 narrows back to 0.3f, so 0.3 is stored.
    return static_cast<float>(shortest) == value ? shortest : double(value);
}

std::string CleanMessage(const std::exception& e) {
    const char* text = e.what();
    // nlohmann tags its messages "[json.exception.type_error.302] ...".
    if (std::strncmp(text, "[json.exception.", 16) == 0) {
        if (const char* close = std::strchr(text, ']')) {
            text = close + 1;
            while (*text == ' ') ++text;
        }
    }
    return text;
}

namespace {
template <class Document>
bool ParseAny(std::string_view text, Document& out, std::string& error) {
    try {
        out = Document::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        error = CleanMessage(e);
    } catch (...) {
        error = "unreadable JSON";
    }
    // A parse that throws never assigns, so without this the caller would keep its earlier
    // document.
    out = Document();
    return false;
}
}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) { return ParseAny(text, out, error); }
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) { return ParseAny(text, out, error); }

std::string DumpJson(const Json& j, int indent) {
    // The replace handler matters: the default one throws on invalid UTF-8.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Without this check an array would load as a record of defaults, since find() on a non-object
// finds no member.
void RequireObject(const Json& j) {
    if (!j.is_object()) throw JsonReadError("expected an object, got " + KindOf(j));
}

}  // namespace fw::detail
