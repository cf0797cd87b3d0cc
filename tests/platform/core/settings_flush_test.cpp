// Stored settings reach the disk at the end of the frame that changed them and survive a restart.
#include <gtest/gtest.h>

#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace fw;

TEST(SettingsFlush, EndOfFrameWritesAndRestartReadsBack) {
    TestWorld world;
    Prefs::Current().SetInt("PlayedMissions", 3);
    Prefs::Current().SetString("GarageName", "Ferro & Sons");
    {
        Prefs onDisk(world.dataFolder());
        onDisk.Load();
        EXPECT_FALSE(onDisk.HasKey("PlayedMissions"));  // not written before the frame ends
    }
    world.Step();
    {
        Prefs onDisk(world.dataFolder());
        onDisk.Load();
        EXPECT_EQ(onDisk.GetInt("PlayedMissions"), 3);
    }
    Prefs::Current().SetFloat("Volume", 0.25f);
    world.Restart();  // the engine stops mid-frame-boundary: the last change is flushed on the way out
    EXPECT_EQ(Prefs::Current().GetInt("PlayedMissions"), 3);
    EXPECT_EQ(Prefs::Current().GetString("GarageName"), "Ferro & Sons");
    EXPECT_FLOAT_EQ(Prefs::Current().GetFloat("Volume"), 0.25f);
}
