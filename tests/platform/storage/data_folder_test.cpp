/*
 * Checks where the game's data folder lies and how files in it are written, read, cleaned up and
 * moved aside. Each test that touches the disk works in its own TempFolder, and file contents are
 * compared byte for byte. The folder override and the environment variables belong to the whole
 * process, so a test that changes them has to put them back: DataFolder::Set({}) lifts the
 * override and ScopedEnv restores a variable. Failures are expected as return values and log
 * lines, not as exceptions.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "storage_test_support.h"

namespace fw {
namespace {
namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

using test::ReadBytes;
using test::WriteBytes;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, because the pointer from getenv may no longer
    // hold after setenv. A null value removes the variable, which is not the same as setting it to
    // an empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set at all, so the destructor can tell that from a variable
    // set to an empty text.
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFollowsXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/ferrowind"},
        {nullptr, "/home/ann", "/home/ann/.local/share/ferrowind"},
        {"", "/home/ann", "/home/ann/.local/share/ferrowind"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/dir", "/home/ann", "/home/ann/.local/share/ferrowind"},
    };
    for (const auto& c : cases) {
        // Adding a null pointer to a std::string is undefined, so the unset case needs a text of
        // its own.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        // Both variables are restored at the end of each pass, so no case sees the values of the
        // one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Default(), c.expected);
    }
}

TEST(DataFolder, SetOverridesAndPathCreatesTheFolder) {
    TempFolder temp;
    // Two levels are missing here, so Path() has to create the parent as well.
    const fs::path folder = temp.path / "nested" / "data";
    DataFolder::Set(folder);
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(fs::is_directory(folder));

    // An empty path lifts the override, and the environment decides again.
    DataFolder::Set({});
    // The path is a temporary, but setenv copies the text before it goes away.
    ScopedEnv xdg("XDG_DATA_HOME", (temp.path / "xdg").c_str());
    EXPECT_EQ(DataFolder::Path(), temp.path / "xdg" / "ferrowind");
    EXPECT_TRUE(fs::is_directory(temp.path / "xdg" / "ferrowind"));
}

TEST(DataFolder, FolderThatCannotBeCreatedIsLoggedOnceNotThrown) {
    TempFolder temp;
    LogCapture log;
    // A regular file where a parent folder should be: creation fails even for root.
    WriteBytes(temp.path / "blocker", "x");
    const fs::path folder = temp.path / "blocker" / "data";
    DataFolder::Set(folder);
    // Path() still returns the folder it could not create. It is asked twice because the single
    // log line counted below must cover both calls.
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_EQ(DataFolder::Path(), folder);
    // Lifted before the check, so later tests do not inherit a folder that cannot exist.
    DataFolder::Set({});
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Cannot create the data folder", folder.string()), 1);
}

TEST(DataFolder, TempFoldersAreFreshAndUnique) {
    TempFolder a, b;
    ASSERT_FALSE(a.path.empty());
    EXPECT_NE(a.path, b.path);
    EXPECT_TRUE(fs::is_directory(a.path));
    EXPECT_TRUE(fs::is_empty(a.path));
    EXPECT_EQ(a.path.parent_path(), fs::temp_directory_path());
}

TEST(AtomicWriteFile, ReplacesTheFileWholeAndLeavesNoTempFile) {
    TempFolder temp;
    const fs::path file = temp.path / "save.json";
    // 1 << 20 is 1,048,576 bytes. Going from 5 bytes to that and then to none shows that a shorter
    // text leaves no tail of the longer one.
    std::string big(1 << 20, 'b');
    for (std::string_view bytes : {std::string_view("first"), std::string_view(big), std::string_view("")}) {
        std::string error;
        ASSERT_TRUE(AtomicWriteFile(file, bytes, &error)) << error;
        EXPECT_EQ(ReadBytes(file), bytes);
    }
    // A single entry means that only the target is left, with no temp file from the three writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 1);
}

TEST(AtomicWriteFile, FailureReturnsFalseWithReasonAndKeepsTheOldFile) {
    TempFolder temp;
    WriteBytes(temp.path / "blocker", "x");
    // The child keeps this folder from being empty, and a rename cannot replace a folder that has
    // something in it.
    fs::create_directories(temp.path / "dir-in-the-way" / "child");
    WriteBytes(temp.path / "kept.json", "old bytes");

    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        {"folder missing", temp.path / "missing" / "save.json"},
        {"parent is a regular file", temp.path / "blocker" / "save.json"},
        {"target is a non-empty folder", temp.path / "dir-in-the-way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // A missing parent folder is reported and not created; the count of three entries at the
        // end would show a new one.
        EXPECT_FALSE(AtomicWriteFile(c.target, "new bytes", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ReadBytes(temp.path / "kept.json"), "old bytes");
    EXPECT_EQ(ReadBytes(temp.path / "blocker"), "x");
    EXPECT_TRUE(fs::is_directory(temp.path / "dir-in-the-way" / "child"));
    // No temp file is left behind by the failed rename.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 3);
}

TEST(AtomicWriteFile, StaleTempFilesAreRemovedButOthersKept) {
    TempFolder temp;
    const fs::path file = temp.path / "settings.json";
    WriteBytes(file, "{}");
    // Only this name goes: the target's own name, ".tmp-" and six characters. The next has seven
    // characters after the dash, and the last belongs to another file, so both stay.
    WriteBytes(temp.path / "settings.json.tmp-Ab12Cd", "torn");
    WriteBytes(temp.path / "settings.json.tmp-notours", "keep");
    WriteBytes(temp.path / "save.json.tmp-Ab12Cd", "keep");
    RemoveStaleTempFiles(file);
    EXPECT_FALSE(fs::exists(temp.path / "settings.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(temp.path / "settings.json.tmp-notours"));
    EXPECT_TRUE(fs::exists(temp.path / "save.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(file));
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
    TempFolder temp;
    std::string bytes, error;
    EXPECT_EQ(ReadWholeFile(temp.path / "none", bytes, &error), ReadStatus::Missing);
    WriteBytes(temp.path / "blocker", "x");
    // A path that leads through a regular file counts as missing, since nothing can exist there. A
    // folder does exist but cannot be read as a file, so it gives Failed.
    EXPECT_EQ(ReadWholeFile(temp.path / "blocker" / "none", bytes, &error), ReadStatus::Missing);
    EXPECT_EQ(ReadWholeFile(temp.path, bytes, &error), ReadStatus::Failed);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(KeepAside, MovesTheBadBytesAsideWithATimestampAndCounter) {
    TempFolder temp;
    LogCapture log;
    const fs::path file = temp.path / "settings.json";
    // Eight digits for the date, six for the time, and a counter that is there only when needed.
    const std::regex pattern(R"(settings\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");

    std::vector<fs::path> moved;
    // The three passes can fall within one second and get the same timestamp, and then the counter
    // has to keep the names apart. The second text is not valid UTF-8, so the bytes must be moved
    // as they are.
    for (std::string bad : {"{\"a\": 1", "\xff\xfe garbage", "third"}) {
        SCOPED_TRACE(bad);
        WriteBytes(file, bad);
        fs::path aside = KeepAside(file, "Bad test file.");
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(std::regex_match(aside.filename().string(), pattern)) << aside;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadBytes(aside), bad);
        // One line must hold both the caller's message and the new path, so that the log tells
        // where the bytes went.
        EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Bad test file.", aside.string()), 1);
        for (const auto& earlier : moved) EXPECT_NE(aside, earlier);
        moved.push_back(aside);
    }
    // The earlier ones are untouched by the later ones.
    EXPECT_EQ(ReadBytes(moved[0]), "{\"a\": 1");

    // With nothing to move the result is an empty path, and the caller's message is still logged
    // along with the failure.
    EXPECT_TRUE(KeepAside(temp.path / "missing.json", "Nothing there.").empty());
    EXPECT_EQ(LogCapture::Count(LogLevel::Error, "Nothing there.", "Could not move it aside"), 1);
}

}  // namespace
}  // namespace fw
