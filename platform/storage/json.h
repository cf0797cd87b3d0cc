#pragma once
// JSON of plain records (save file, orders, parcels): declare a record's members once with
// FW_JSON_RECORD, then ToJson / FromJson. Reading never throws: bad text comes back as an error value.
//
//   struct Parcel { std::string name; int32_t count = 1; float weight = 0; };
//   FW_JSON_RECORD(Parcel, name, count, weight)       // at namespace scope, in Parcel's namespace
//
//   std::string text = fw::ToJson(parcel, 2);         // {"name": ..., "count": ..., "weight": ...}
//   auto parsed = fw::FromJson<Parcel>(text);
//   if (!parsed.ok()) Log::Error("Parcel list unreadable: " + parsed.error());
//
// Members are written in declared order. Reading, a missing member takes the value it has in a
// default-constructed record and unknown members are ignored, so older and newer files both load.
// Supported members: other records, std::vector of anything supported, std::map from std::string to anything
// supported (a JSON object), std::optional of anything supported (empty when missing or null, written as
// null), std::string, bool, integers (range-checked), float and double, and enums (stored
// as their integer value).
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

// A JSON document that keeps the order its members were written in.
using Json = nlohmann::ordered_json;

// The outcome of reading a record: the value, or a message saying what was wrong and where
// (e.g. "orders[2].price: expected a number, got a string").
template <class T>
class JsonResult {
public:
    static JsonResult Success(T value) {
        JsonResult result;
        result.value_ = std::move(value);
        return result;
    }
    static JsonResult Failure(std::string message) {
        JsonResult result;
        result.error_ = std::move(message);
        result.failed_ = true;
        return result;
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // On failure this is a default-constructed record, so careless callers still get safe values.
    const T& value() const& { return value_; }
    T& value() & { return value_; }
    T&& value() && { return std::move(value_); }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    T value_{};
    std::string error_;
    bool failed_ = false;
};

namespace detail {

// Thrown while reading a record and caught by FromJson; it gathers the path of the faulty member
// as it passes back out through the nested records.
class JsonReadError : public std::exception {
public:
    explicit JsonReadError(std::string message) : message_(std::move(message)) {}
    void PrependMember(std::string_view name) {
        if (path_.empty() || path_.front() == '[')
            path_ = std::string(name) + path_;
        else
            path_ = std::string(name) + "." + path_;
    }
    void PrependIndex(size_t index) {
        std::string step = "[" + std::to_string(index) + "]";
        path_ = (path_.empty() || path_.front() == '[') ? step + path_ : step + "." + path_;
    }
    std::string Describe() const { return path_.empty() ? message_ : path_ + ": " + message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::string path_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// "a string", "an array"...: the JSON kind of `j`, for messages.
std::string KindOf(nlohmann::json::value_t type);
inline std::string KindOf(const Json& j) { return KindOf(j.type()); }
// Its own overload: the sorted document would otherwise be copied (recursively) into the ordered one.
inline std::string KindOf(const nlohmann::json& j) { return KindOf(j.type()); }
// The number to store for a float: its shortest decimal form when that reads back as the same float
// (0.1f is written 0.1, not 0.10000000149011612), else its exact value.
double FloatToJson(float value);
// nlohmann's message without its "[json.exception...]" tag.
std::string CleanMessage(const std::exception& e);
// Parses text; on failure returns false with a message naming the line and column. Never throws: every
// error of the library (numbers out of range, bad UTF-8, running out of memory) is a failure. Also for
// the sorted document type, which readers that do not care about member order use.
bool ParseJson(std::string_view text, Json& out, std::string& error);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// Never throws: strings that are not valid UTF-8 are written with replacement characters.
std::string DumpJson(const Json& j, int indent);
void RequireObject(const Json& j);

template <class T>
void WriteValue(Json& j, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        j = FloatToJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        j = Json::array();
        for (const auto& item : value) WriteValue(j.emplace_back(), item);
    } else if constexpr (IsOptional<T>::value) {
        if (value) WriteValue(j, *value);
        else j = nullptr;
    } else if constexpr (IsStringMap<T>::value) {
        j = Json::object();
        for (const auto& [key, item] : value) WriteValue(j[key], item);
    } else {
        j = value;
    }
}

template <class T>
void ReadValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw JsonReadError("expected true or false, got " + KindOf(j));
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadValue(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) throw JsonReadError("expected a whole number, got " + KindOf(j));
        bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                           : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) throw JsonReadError("number " + j.dump() + " is out of range");
        out = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>())
                                     : static_cast<T>(j.get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) throw JsonReadError("expected a number, got " + KindOf(j));
        const double number = j.get<double>();
        if (std::abs(number) > double(std::numeric_limits<T>::max()))
            throw JsonReadError("number " + j.dump() + " is out of range");
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw JsonReadError("expected a string, got " + KindOf(j));
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) throw JsonReadError("expected an array, got " + KindOf(j));
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            try {
                ReadValue(j[i], item);
            } catch (JsonReadError& e) {
                e.PrependIndex(i);
                throw;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type item{};
            ReadValue(j, item);
            out = std::move(item);
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) throw JsonReadError("expected an object, got " + KindOf(j));
        T items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            try {
                ReadValue(it.value(), item);
            } catch (JsonReadError& e) {
                e.PrependMember(it.key());
                throw;
            }
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
    } else {
        // Records (their from_json, declared by FW_JSON_RECORD) and anything else nlohmann knows.
        try {
            j.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw JsonReadError(CleanMessage(e));
        }
    }
}

template <class T>
void ReadMember(const Json& j, const char* name, T& out, const T& fallback) {
    auto it = j.find(name);
    if (it == j.end()) {
        out = fallback;
        return;
    }
    try {
        ReadValue(*it, out);
    } catch (JsonReadError& e) {
        e.PrependMember(name);
        throw;
    }
}

}  // namespace detail

// The record as a JSON document (to embed it in a larger one).
template <class T>
Json ToJsonValue(const T& record) {
    Json j;
    detail::WriteValue(j, record);
    return j;
}

// The record as JSON text: compact by default, indented by `indent` spaces when asked (2 or 4).
template <class T>
std::string ToJson(const T& record, int indent = -1) {
    return detail::DumpJson(ToJsonValue(record), indent);
}

// Reads a record from a JSON document. Never throws.
template <class T>
JsonResult<T> FromJsonValue(const Json& j) {
    try {
        T value{};
        detail::ReadValue(j, value);
        return JsonResult<T>::Success(std::move(value));
    } catch (const detail::JsonReadError& e) {
        return JsonResult<T>::Failure(e.Describe());
    } catch (const std::exception& e) {
        return JsonResult<T>::Failure(detail::CleanMessage(e));
    } catch (...) {
        return JsonResult<T>::Failure("unreadable record");
    }
}

// Reads a record from JSON text. A parse error or a member of the wrong type comes back as an error.
template <class T>
JsonResult<T> FromJson(std::string_view text) {
    Json j;
    std::string error;
    if (!detail::ParseJson(text, j, error)) return JsonResult<T>::Failure(std::move(error));
    return FromJsonValue<T>(j);
}

}  // namespace fw

#define FW_JSON_DETAIL_TO(member) ::fw::detail::WriteValue(fwJson[#member], fwRecord.member);
#define FW_JSON_DETAIL_FROM(member) \
    ::fw::detail::ReadMember(fwJson, #member, fwRecord.member, fwDefaults.member);

// Declares how a record reads and writes JSON: the type, then its members in the order to write them.
// Use it at namespace scope in the record's own namespace (up to 63 members). NLOHMANN_JSON_PASTE is
// the library's own for-each over a macro's arguments, the one its record macros use.
#define FW_JSON_RECORD(Type, ...)                                                   \
    inline void to_json(::fw::Json& fwJson, const Type& fwRecord) {                 \
        fwJson = ::fw::Json::object();                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(FW_JSON_DETAIL_TO, __VA_ARGS__))   \
    }                                                                               \
    inline void from_json(const ::fw::Json& fwJson, Type& fwRecord) {               \
        ::fw::detail::RequireObject(fwJson);                                        \
        const Type fwDefaults{};                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(FW_JSON_DETAIL_FROM, __VA_ARGS__)) \
    }
