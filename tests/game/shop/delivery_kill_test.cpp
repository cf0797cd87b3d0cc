// The ferrowind executable played headless through the 'delivery' script (the rider brings the due
// patches, the parcel is carried to the shelf and unpacked), and killed at random moments of that run: what
// the next start reads never loses or doubles the order, its parcel or the patches it refills, and a start
// after the kill keeps it so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/core/stored_keys.h"
#include "game/shop/parcel_data.h"
#include "game/shop/shop_order.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "support/game_process.h"

namespace fs = std::filesystem;
using namespace ferrowind;
using ferrowind::testing::GameBinary;
using ferrowind::testing::RunGame;

namespace {

// Starts the game with its output thrown away; the child's pid.
pid_t StartGame(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string binary = GameBinary().string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
}

// What a start finds of the one patch order and its parcel: the order still on its way with no parcel and no
// patches, or delivered with exactly one of its parcel on the stack or the patches it filled.
void ExpectOneOrderOneParcelOrItsPatches(const fs::path& folder) {
    fw::Prefs prefs(folder);
    ASSERT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey(keys::ShopOrdersUnreadable.name));
    EXPECT_FALSE(prefs.HasKey(keys::PendingParcelsUnreadable.name));
    if (!prefs.HasKey(keys::ShopOrders.name)) return;  // killed before the script wrote its starting state
    auto orders = fw::FromJson<ShopOrderListWrapper>(prefs.GetString(keys::ShopOrders.name));
    ASSERT_TRUE(orders.ok()) << orders.error();
    // A delivered order leaves the stored list in the write that stores its parcel.
    ASSERT_LE(orders.value().orders.size(), 1u);
    const bool delivered = orders.value().orders.empty();
    if (!delivered) {
        EXPECT_FALSE(orders.value().orders[0].delivered);
    }
    std::vector<ParcelData> parcels;
    if (prefs.HasKey(keys::PendingParcels.name)) {
        auto stored = fw::FromJson<ParcelListWrapper>(prefs.GetString(keys::PendingParcels.name));
        ASSERT_TRUE(stored.ok()) << stored.error();
        parcels = stored.value().parcels;
    }
    const int patches = prefs.GetInt(keys::ProductStock(InteractableType::Patch), 0);
    ASSERT_TRUE(patches == 0 || patches == 10) << patches;
    for (const ParcelData& p : parcels) EXPECT_EQ(p.contentType, InteractableType::Patch);
    if (!delivered) {
        EXPECT_TRUE(parcels.empty()) << "a parcel for an order not delivered";
        EXPECT_EQ(patches, 0);
    } else {
        EXPECT_EQ(parcels.size() + (patches == 10 ? 1 : 0), 1u)
            << parcels.size() << " parcels stored and " << patches << " patches for one delivered order";
    }
}

}  // namespace

TEST(DeliveryCrashSafety, AKillAtAnyMomentOfADeliveryLosesAndDoublesNothing) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    // A whole run first, timed: the kills fall anywhere inside one.
    const fs::path whole = fw::MakeTempDataFolder();
    ASSERT_FALSE(whole.empty());
    std::string out;
    const auto started = std::chrono::steady_clock::now();
    const int code = RunGame("--headless --autoplay delivery --seed 5 --data-dir '" + whole.string() + "'", out);
    const auto runMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("summary: orders 1 delivered 1 patches 10/10"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    ExpectOneOrderOneParcelOrItsPatches(whole);
    std::error_code ec;
    fs::remove_all(whole, ec);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> killAfter(0, long(runMicros));
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder.empty());
        const long after = killAfter(random);
        SCOPED_TRACE("killed after " + std::to_string(after) + " us of " + std::to_string(runMicros));
        const pid_t game = StartGame({"--headless", "--autoplay", "delivery", "--seed", std::to_string(round),
                                      "--data-dir", folder.string()});
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        ::kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        ExpectOneOrderOneParcelOrItsPatches(folder);

        // The next start, left on its main menu for a while (a due order's rider may come meanwhile).
        std::string again;
        EXPECT_EQ(RunGame("--headless --frames 900 --data-dir '" + folder.string() + "'", again), 0) << again;
        ExpectOneOrderOneParcelOrItsPatches(folder);
        fs::remove_all(folder, ec);
    }
}
