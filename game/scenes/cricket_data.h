#pragma once
// The cricket ground's layout and the match's settings as a record (assets/cricket/cricket.json), read and
// checked once and never changed after. A member left out keeps the value written here, which is the
// builder's own; a member of the wrong kind anywhere, list entries included, stops the start with the file,
// the member's path and what was expected.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/storage/json.h"
#include "platform/storage/json_math.h"

namespace ferrowind {

struct CricketMatchRecord {
    int32_t totalBalls = 6;    // at least 1 is bowled
    int32_t AiTotalBalls = 0;  // the computer's innings; none today
};
FW_JSON_RECORD(CricketMatchRecord, totalBalls, AiTotalBalls)

struct CricketBowlerRecord {
    std::string bowlerType = "Pacer";  // or "Spinner"
    fw::Vec3 mark{0, 0, 26};
    fw::Vec3 spawn{0.35f, 2.1f, 0.3f};  // the hand the ball leaves from
    float preBounceSpeed = 28;
    float postBounceSpeed = 18;
    float bounceUpVelocity = 6;
    float bounceReachTolerance = 0.18f;
    float delayBetweenBalls = 2.2f;
    float shakeDuration = 0.15f;
    float shakeMagnitude = 0.12f;
};
FW_JSON_RECORD(CricketBowlerRecord, bowlerType, mark, spawn, preBounceSpeed, postBounceSpeed, bounceUpVelocity,
               bounceReachTolerance, delayBetweenBalls, shakeDuration, shakeMagnitude)

struct CricketGroundRecord {
    float radius = 60;
    float boundaryRadius = 55;
    float friction = 0.6f;
    float bounciness = 0.2f;
    fw::Vec3 centre{0, 0, 10};  // of the run zones
};
FW_JSON_RECORD(CricketGroundRecord, radius, boundaryRadius, friction, bounciness, centre)

struct CricketPitchRecord {
    fw::Vec3 center{0, 0.01f, 10};
    fw::Vec3 size{3, 0.02f, 22};
    float friction = 0.5f;
    float bounciness = 0.55f;
};
FW_JSON_RECORD(CricketPitchRecord, center, size, friction, bounciness)

struct CricketStumpsRecord {
    fw::Vec3 at{};
    fw::Vec3 bowlerEnd{0, 0, 20.1f};
    float width = 0.23f;
    float height = 0.71f;
};
FW_JSON_RECORD(CricketStumpsRecord, at, bowlerEnd, width, height)

struct CricketBallRecord {
    float radius = 0.036f;
    float mass = 0.16f;
    float bounciness = 0.55f;
    float friction = 0.4f;
    float drag = 0.08f;
    float angularDrag = 6;
};
FW_JSON_RECORD(CricketBallRecord, radius, mass, bounciness, friction, drag, angularDrag)

// A stretch of the pitch in front of the batsman that rates the timing of a shot.
struct TimingZoneRecord {
    std::string tag = "Zone";
    float fromZ = 1;
    float toZ = 0;
};
FW_JSON_RECORD(TimingZoneRecord, tag, fromZ, toZ)

struct RunZoneRecord {
    float radius = 15;
    int32_t runs = 1;
    bool isFourSixZone = false;
};
FW_JSON_RECORD(RunZoneRecord, radius, runs, isFourSixZone)

struct CricketBatsmanRecord {
    fw::Vec3 at{0.55f, 0, 0.6f};
};
FW_JSON_RECORD(CricketBatsmanRecord, at)

struct CricketUmpireRecord {
    fw::Vec3 at{-1.2f, 0, 21.5f};
};
FW_JSON_RECORD(CricketUmpireRecord, at)

struct CricketCameraRecord {
    fw::Vec3 at{0, 2.3f, -5.5f};
    fw::Vec3 lookAt{0, 0.8f, 9};
};
FW_JSON_RECORD(CricketCameraRecord, at, lookAt)

struct CricketKitRecord {
    fw::Color shirt = fw::Color::Rgb(200, 80, 40);
    fw::Color jeans = fw::Color::Rgb(40, 40, 60);
    fw::Color helmet = fw::Color::Rgb(30, 60, 140);
    fw::Color gloves = fw::Color::White();
    fw::Color pads = fw::Color::White();
    fw::Color shoes = fw::Color::Rgb(40, 40, 40);
};
FW_JSON_RECORD(CricketKitRecord, shirt, jeans, helmet, gloves, pads, shoes)

struct CricketPlayerRecord {
    std::string playerName = "Player";
    std::string playerLoftType = "Low";   // "High", "Medium" or "Low"
    std::string playerType = "Batsman";   // "Bowler", "AllRounder" or "Batsman"
};
FW_JSON_RECORD(CricketPlayerRecord, playerName, playerLoftType, playerType)

struct CricketTeamRecord {
    std::string teamName = "Team";
    CricketKitRecord kit;
    std::vector<CricketPlayerRecord> players;
};
FW_JSON_RECORD(CricketTeamRecord, teamName, kit, players)

struct CricketData {
    CricketMatchRecord match;
    CricketBowlerRecord bowler;
    CricketGroundRecord ground;
    CricketPitchRecord pitch;
    CricketStumpsRecord stumps;
    CricketBallRecord ball;
    // Where the bowler aims and the shots go, one point each.
    std::vector<fw::Vec3> shortLengthPoint;
    std::vector<fw::Vec3> goodLengthPoint;
    std::vector<fw::Vec3> offStumpPoint;
    std::vector<fw::Vec3> legStumpPoint;
    std::vector<fw::Vec3> ringSpots;
    std::vector<fw::Vec3> offSideDirections;
    std::vector<fw::Vec3> legSideDirections;
    std::vector<TimingZoneRecord> timingZones;
    std::vector<RunZoneRecord> runZones;  // innermost first, the boundary last
    CricketBatsmanRecord batsman;
    CricketUmpireRecord umpire;
    CricketCameraRecord camera;
    std::vector<fw::Vec3> fielders;
    std::vector<CricketTeamRecord> teams;  // the first is the player's; two of the builder's when fewer
    std::map<std::string, std::string> texts;

    // A text of the "texts" table; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;

    static std::filesystem::path DefaultFile();
    // Read and checked once; a bad file is reported to fw::ContentErrors (which stops the start) and reads
    // as an empty ground.
    static const CricketData& Content();
};
FW_JSON_RECORD(CricketData, match, bowler, ground, pitch, stumps, ball, shortLengthPoint, goodLengthPoint,
               offStumpPoint, legStumpPoint, ringSpots, offSideDirections, legSideDirections, timingZones, runZones,
               batsman, umpire, camera, fielders, teams, texts)

// Known names where the builder picks by name: the bowler's kind, each player's loft and role.
std::string CheckCricket(const CricketData& data);

}  // namespace ferrowind
