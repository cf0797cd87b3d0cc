#pragma once
// The workshop's layout as records, each file read and checked once and never changed after: where things
// stand, how big they are, their colours, names and texts (assets/workshop/workshop.json), and the customers'
// looks (assets/workshop/customers.json). A member left out keeps the value written here, which is the
// builder's own; a member of the wrong kind anywhere, list entries included, stops the start with the file,
// the member's path and what was expected.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/storage/json.h"
#include "platform/storage/json_math.h"

namespace ferrowind {

struct PlayerRecord {
    fw::Vec3 start{0, 0.1f, -14};
    float yaw = 0;
    float walkingSpeed = 3;
    float reach = 4.5f;
    float throwingForce = 3.5f;
};
FW_JSON_RECORD(PlayerRecord, start, yaw, walkingSpeed, reach, throwingForce)

// The slow orbit behind the main menu.
struct MenuCameraRecord {
    fw::Vec3 centre{4, 1, 1};
    float radius = 30;
    float height = 10;
    float degreesPerSecond = 4;
};
FW_JSON_RECORD(MenuCameraRecord, centre, radius, height, degreesPerSecond)

struct HubRecord {
    float loadingWaitTime = 2;
    float adTime = 180;
    float carLeaveAnimationTime = 3;
    float firstTimeAnimationTime = 5;
    float playCricketAnimationTime = 4;
    std::string storeUrl;
    int32_t freeCoinsAmount = 200;
    int32_t freeEnergyAmount = 10;
};
FW_JSON_RECORD(HubRecord, loadingWaitTime, adTime, carLeaveAnimationTime, firstTimeAnimationTime,
               playCricketAnimationTime, storeUrl, freeCoinsAmount, freeEnergyAmount)

struct DayRecord {
    int32_t minutes = 10;
    float reminderSeconds = 7;
};
FW_JSON_RECORD(DayRecord, minutes, reminderSeconds)

struct PunctureJobRecord {
    int32_t shelfPatches = 10;  // patches laid on the shelf, 0..40
    std::string rotateText = "TAP TO TURN";
};
FW_JSON_RECORD(PunctureJobRecord, shelfPatches, rotateText)

// An area bought with coins: the boards that sell it, the board its price hangs under, what closes it.
struct AreaRecord {
    std::string area;  // an area kind's name
    int32_t cost = 0;
    std::vector<std::string> boards;
    std::string price;
    std::vector<std::string> closedBy;
    std::vector<std::string> shutters;
    float shutterRise = 3;
    std::vector<std::string> shownWhenOpen;
};
FW_JSON_RECORD(AreaRecord, area, cost, boards, price, closedBy, shutters, shutterRise, shownWhenOpen)

struct SpotsRecord {
    fw::Vec3 driveIn{0, 0, -12};
    fw::Vec3 carLeave{62, 0, -18.5f};
    fw::Vec3 spawnWest{-58, 0, -21.5f};
    fw::Vec3 spawnEast{58, 0, -18.5f};
    fw::Vec3 delivery{-14, 0, -12};
    fw::Vec3 deliveryDespawn{-56, 0, -21.5f};
    fw::Vec3 personWait{-6.5f, 0, -10};
    fw::Vec3 bikePunctureFix{-7, 0, 2};
    fw::Vec3 markerOffset{0, 0.9f, 0};  // the guide marker over its target
};
FW_JSON_RECORD(SpotsRecord, driveIn, carLeave, spawnWest, spawnEast, delivery, deliveryDespawn, personWait,
               bikePunctureFix, markerOffset)

struct RoadMarksRecord {
    float z = -20;
    float from = -60;
    float to = 60;
    float every = 6;
    float length = 2.4f;
};
FW_JSON_RECORD(RoadMarksRecord, z, from, to, every, length)

struct PaintRecord {
    fw::Color color = fw::Color::White();
};
FW_JSON_RECORD(PaintRecord, color)

struct TrafficRecord {
    float laneZ = -23;
    float fromX = -70;
    float toX = 70;
    float passSeconds = 10;
    std::vector<PaintRecord> paints;  // three paints of the builder's when none
};
FW_JSON_RECORD(TrafficRecord, laneZ, fromX, toX, passSeconds, paints)

// Where a job's vehicle parks; a job left out parks on the lift.
struct CarFixLocationRecord {
    std::string task;            // a job kind's name
    std::optional<fw::Vec3> at;  // none: the spot an earlier entry gave, or the lift
};
FW_JSON_RECORD(CarFixLocationRecord, task, at)

// Flat ground of the navigation mesh; only its width and depth count.
struct WalkableRecord {
    std::string name = "Area";
    fw::Vec3 at{};
    fw::Vec3 size{1, 0, 1};
};
FW_JSON_RECORD(WalkableRecord, name, at, size)

// A shape of the scenery.
struct PropRecord {
    std::string name = "Prop";
    std::string shape = "Box";
    fw::Vec3 at{};
    fw::Vec3 size{1, 1, 1};
    fw::Color color = fw::Color::White();
    bool solid = false;  // collides and blocks the navigation mesh
    bool glow = false;
};
FW_JSON_RECORD(PropRecord, name, shape, at, size, color, solid, glow)

// A thing the player's view ray can use: a tool, a machine, a sign, a board.
struct InteractableRecord {
    std::string name = "Interactable";
    std::string type = "Vehicle";  // an object kind's name
    std::string hold = "None";     // "Right", "Middle" or "None"
    std::optional<std::string> show;  // the name bar's text; the name when none
    std::string shape = "Box";
    fw::Vec3 at{};
    fw::Vec3 size{0.5f, 0.5f, 0.5f};
    fw::Color color = fw::Color::White();
    bool tool = false;  // goes back to its place on the desks
    std::string text;   // letters on its face
    std::string gauge;  // the title of a supply's stock gauge over it
};
FW_JSON_RECORD(InteractableRecord, name, type, hold, show, shape, at, size, color, tool, text, gauge)

struct OpeningCutsceneRecord {
    fw::Vec3 at{-14, 7, -26};
    fw::Vec3 look{0, 1.5f, -6};
    float seconds = 4;
};
FW_JSON_RECORD(OpeningCutsceneRecord, at, look, seconds)

struct OpeningRecord {
    fw::Vec3 mainAreaMarker{-3, 2.9f, -9.5f};
    fw::Vec3 deliveryAreaMarker{-12.9f, 1.6f, -6};
    OpeningCutsceneRecord cutscene;
};
FW_JSON_RECORD(OpeningRecord, mainAreaMarker, deliveryAreaMarker, cutscene)

// The covered model a utility is sold as.
struct ForSaleRecord {
    std::optional<float> tagHeight;  // the price tag's height; over the model when none
    fw::Vec3 at{};
    fw::Vec3 size{1, 1, 1};
    fw::Color color = fw::Color::Rgb(176, 162, 138);
};
FW_JSON_RECORD(ForSaleRecord, tagHeight, at, size, color)

struct UtilityRecord {
    std::string item;  // a utility's name
    std::string name = "Utility";
    int32_t price = 0;
    ForSaleRecord forSale;
    std::vector<std::string> working;  // the props that make the bought station
    std::vector<std::string> tools;    // the interactables that come with it
};
FW_JSON_RECORD(UtilityRecord, item, name, price, forSale, working, tools)

// A titled panel of the hub; a title or body left out takes the builder's own.
struct PanelRecord {
    std::string field;
    std::optional<std::string> title;
    std::optional<std::string> body;
};
FW_JSON_RECORD(PanelRecord, field, title, body)

struct WorkshopData {
    PlayerRecord player;
    MenuCameraRecord menuCamera;
    HubRecord hub;
    DayRecord day;
    PunctureJobRecord punctureJob;
    std::vector<AreaRecord> areas;
    SpotsRecord spots;
    RoadMarksRecord roadMarks;
    TrafficRecord traffic;
    std::vector<CarFixLocationRecord> carFixLocations;
    std::vector<WalkableRecord> walkable;
    std::vector<PropRecord> props;
    std::vector<InteractableRecord> interactables;
    OpeningRecord opening;
    std::vector<UtilityRecord> utilities;
    std::map<std::string, std::string> texts;
    std::vector<PanelRecord> panels;

    // A text of the "texts" table; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
    // The first panel of that field, or nullptr.
    const PanelRecord* Panel(const std::string& field) const;

    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors (which stops the start) and reads
    // as an empty workshop.
    static const WorkshopData& Content();
};
FW_JSON_RECORD(WorkshopData, player, menuCamera, hub, day, punctureJob, areas, spots, roadMarks, traffic,
               carFixLocations, walkable, props, interactables, opening, utilities, texts, panels)

// Known names where the builders pick by name: shapes, object kinds, how a thing is held, areas and job kinds.
std::string CheckWorkshop(const WorkshopData& data);

struct CustomerLookRecord {
    std::optional<std::string> name;  // "Customer <n>" by its place in the list when none
    fw::Color skin = fw::Color::Rgb(220, 170, 130);
    fw::Color shirt = fw::Color::Rgb(200, 60, 50);
    fw::Color trousers = fw::Color::Rgb(40, 50, 90);
    fw::Color hair = fw::Color::Rgb(30, 24, 20);
    fw::Color shoes = fw::Color::Rgb(40, 30, 24);
    int32_t head = 0;        // 0 round, 1 long
    int32_t hair_style = 0;  // 0 cap, 1 crop, 2 bun
    int32_t build = 0;       // 0 slim, 1 average, 2 broad
};
FW_JSON_RECORD(CustomerLookRecord, name, skin, shirt, trousers, hair, shoes, head, hair_style, build)

struct CustomerLooksFile {
    std::vector<CustomerLookRecord> looks;

    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors and reads as no looks.
    static const CustomerLooksFile& Content();
};
FW_JSON_RECORD(CustomerLooksFile, looks)

}  // namespace ferrowind
