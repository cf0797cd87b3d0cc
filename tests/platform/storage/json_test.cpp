/*
 * Checks the conversion between C++ records and JSON text in both directions. FW_JSON_RECORD names
 * a struct's members, after which ToJson writes a record and FromJson reads one back as a result
 * holding either a value or an error message. The records nest, so one Save exercises numbers,
 * strings, enums, vectors and records inside records, while Panel adds a map and optionals. Most
 * checks write a record, read the text and compare the two; the rest feed hand-written text and
 * look at the defaults or at the path named in the error.
 */
#include "platform/storage/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw::jsontest {

// Truck skips to 7 so that its number differs from its position, 2: a conversion that stored the
// position would fail the check that reads 7.
enum class Kind { Car = 0, Bike = 1, Truck = 7 };

struct Part {
    std::string name;
    float price = 0;
    bool fitted = false;
};
FW_JSON_RECORD(Part, name, price, fitted)

struct Order {
    int32_t id = -1;
    Kind kind = Kind::Car;
    std::vector<Part> parts;
    std::vector<int32_t> slots;
};
FW_JSON_RECORD(Order, id, kind, parts, slots)

// Members declared out of alphabetical order, with defaults that are not zero.
struct Save {
    int32_t version = 3;
    std::string player = "Mechanic";
    int64_t money = 100;
    double playTime = 0.5;
    bool tutorialDone = true;
    std::vector<Order> orders;
    Part favourite;
};
FW_JSON_RECORD(Save, version, player, money, playTime, tutorialDone, orders, favourite)

// Captions by name and members that may be left out.
struct Panel {
    std::map<std::string, std::string> texts;
    std::optional<float> width;
    std::optional<std::vector<int32_t>> colour;
};
FW_JSON_RECORD(Panel, texts, width, colour)

bool operator==(const Part& a, const Part& b) {
    // Prices are compared exactly, with no tolerance, so the written digits must lead back to the
    // very same float.
    return a.name == b.name && a.price == b.price && a.fitted == b.fitted;
}
bool operator==(const Order& a, const Order& b) {
    return a.id == b.id && a.kind == b.kind && a.parts == b.parts && a.slots == b.slots;
}
// The round trip and default checks see only what is compared here: a member added to Save but not
// to this operator could be lost unnoticed.
bool operator==(const Save& a, const Save& b) {
    return a.version == b.version && a.player == b.player && a.money == b.money && a.playTime == b.playTime &&
           a.tutorialDone == b.tutorialDone && a.orders == b.orders && a.favourite == b.favourite;
}

TEST(JsonRecords, OutputKeepsDeclaredOrder) {
    Part part{"wheel", 12.5f, true};
    // Sorted keys would put "fitted" first, so this text fails if the writer orders members by
    // name.
    EXPECT_EQ(ToJson(part), R"({"name":"wheel","price":12.5,"fitted":true})");
    EXPECT_EQ(ToJson(part, 2), "{\n  \"name\": \"wheel\",\n  \"price\": 12.5,\n  \"fitted\": true\n}");
    // Empty vectors are written as [] rather than left out, and the enum as its integer.
    EXPECT_EQ(ToJson(Order{}), R"({"id":-1,"kind":0,"parts":[],"slots":[]})");
    // Floats are written in their shortest form, never as a long double expansion.
    EXPECT_EQ(ToJson(Part{"bolt", 0.1f, false}), R"({"name":"bolt","price":0.1,"fitted":false})");
}

TEST(JsonRecords, NestedRecordsAndVectorsRoundTrip) {
    Save save;
    save.version = 4;
    save.player = "Åsa \"Wrench\"";
    // Nine billion is above the int32 limit of 2147483647, so a detour through 32 bits would show.
    save.money = 9'000'000'000LL;
    save.playTime = 1234.5678;
    save.tutorialDone = false;
    // The values are picked to be awkward: floats with no exact short decimal, slots out of order,
    // and a second order whose vectors are empty.
    save.orders = {
        {1, Kind::Bike, {{"chain", 0.1f, true}, {"bell", 7.038531e-26f, false}}, {3, 1, 2}},
        {2, Kind::Truck, {}, {}},
    };
    save.favourite = {"spanner", -3.25f, true};

    // Indentation may change only the white space, so each layout must read back to the same
    // record.
    for (int indent : {-1, 2, 4}) {
        SCOPED_TRACE("indent " + std::to_string(indent));
        auto back = FromJson<Save>(ToJson(save, indent));
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_TRUE(back.value() == save) << ToJson(back.value(), 2);
    }
}

TEST(JsonRecords, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    auto empty = FromJson<Save>("{}");
    ASSERT_TRUE(empty.ok()) << empty.error();
    // Save's defaults are mostly not zero, so a reader that cleared missing members would fail
    // here.
    EXPECT_TRUE(empty.value() == Save{});

    auto partial =
        FromJson<Save>(R"({"money": 5, "future": {"x": [1]}, "orders": [{"id": 9, "parts": [{}]}]})");
    ASSERT_TRUE(partial.ok()) << partial.error();
    const Save& s = partial.value();
    EXPECT_EQ(s.money, 5);
    EXPECT_EQ(s.version, 3);
    EXPECT_EQ(s.player, "Mechanic");
    // Stops the test before orders[0] is indexed on an empty vector.
    ASSERT_EQ(s.orders.size(), 1u);
    EXPECT_EQ(s.orders[0].id, 9);
    EXPECT_EQ(s.orders[0].kind, Kind::Car);
    ASSERT_EQ(s.orders[0].parts.size(), 1u);
    EXPECT_TRUE(s.orders[0].parts[0] == Part{});

    // Enums read back from their integers.
    EXPECT_EQ(FromJson<Order>(R"({"kind": 7})").value().kind, Kind::Truck);
}

TEST(JsonRecords, BadTextComesBackAsAnErrorNamingWhere) {
    struct Case {
        const char* name;
        const char* text;
        // Part of the expected message, not all of it; indexes in its path count from 0, so
        // orders[1].parts[1] is the second part of the second order.
        const char* inError;
    };
    const Case cases[] = {
        {"truncated", R"({"version": 4, "player": "Bo)", "parse error"},
        {"empty", "", "parse error"},
        {"not an object", "[1, 2]", "expected an object, got an array"},
        {"string for an integer", R"({"version": "4"})", "version: expected a whole number, got a string"},
        {"fraction for an integer", R"({"version": 4.5})", "version: expected a whole number"},
        {"int32 out of range", R"({"version": 3000000000})", "version: number 3000000000 is out of range"},
        {"bool for a string", R"({"player": true})", "player: expected a string"},
        {"number for a bool", R"({"tutorialDone": 1})", "tutorialDone: expected true or false"},
        {"object for a vector", R"({"orders": {}})", "orders: expected an array, got an object"},
        {"deep member", R"({"orders": [{}, {"parts": [{}, {"price": "cheap"}]}]})",
         "orders[1].parts[1].price: expected a number, got a string"},
        {"vector element", R"({"orders": [{"slots": [1, null]}]})",
         "orders[0].slots[1]: expected a whole number"},
        {"nested record", R"({"favourite": 3})", "favourite: expected an object"},
        {"float out of range", R"({"favourite": {"price": 1e300}})", "favourite.price: number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An error must leave nothing half read. In the "deep member" case the first order is fine
        // and the second fails, yet the value below still has to equal Save{}, with no orders at
        // all.
        JsonResult<Save> result = FromJson<Save>(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.inError), std::string::npos) << result.error();
        // The JSON library starts its own exception texts this way; they must not leak into the
        // message.
        EXPECT_EQ(result.error().find("[json.exception"), std::string::npos) << result.error();
        // A failed read still hands out a usable default record.
        EXPECT_TRUE(result.value() == Save{});
    }
}

TEST(JsonRecords, MapsAndOptionalMembersRoundTripAndNameWhereTheyAreWrong) {
    auto read = FromJson<Panel>(R"({"texts": {"ok": "OK", "close": "CLOSE"}, "colour": null})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().texts.at("close"), "CLOSE");
    EXPECT_FALSE(read.value().width);  // missing
    EXPECT_FALSE(read.value().colour);  // null
    // Starts from the record just read, so the captions go through the second trip along with the
    // optionals set below.
    Panel given = read.value();
    given.width = 2.5f;
    given.colour = std::vector<int32_t>{1, 2, 3};
    auto back = FromJson<Panel>(ToJson(given));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().texts, given.texts);
    EXPECT_EQ(back.value().width, 2.5f);
    EXPECT_EQ(back.value().colour, given.colour);
    // An unset optional must still be unset after writing and reading, not turn into 0.
    EXPECT_EQ(FromJson<Panel>(ToJson(Panel{})).value().width, std::nullopt);
    // These compare the whole message. A map key joins the path like a member name, giving
    // texts.ok, while a vector element adds its index, giving colour[1].
    EXPECT_EQ(FromJson<Panel>(R"({"texts": {"ok": 1}})").error(), "texts.ok: expected a string, got a whole number");
    EXPECT_EQ(FromJson<Panel>(R"({"texts": []})").error(), "texts: expected an object, got an array");
    EXPECT_EQ(FromJson<Panel>(R"({"colour": [1, "2"]})").error(), "colour[1]: expected a whole number, got a string");
}

TEST(JsonRecords, InvalidUtf8IsWrittenNotThrown) {
    // The byte 0xff never occurs in valid UTF-8. The name read back is not compared; the price
    // shows that the rest of the record survived.
    Part part{std::string("bad \xff byte"), 1, false};
    std::string text;
    ASSERT_NO_THROW(text = ToJson(part));
    auto back = FromJson<Part>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().price, 1.0f);
}

}  // namespace fw::jsontest
