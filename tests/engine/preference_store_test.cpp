/*
 * Drives the preference store through real files in temporary folders, so that what is checked is
 * what reached the disk. The usual path is to open, change, save and drop the store at the end of
 * a scope, then open the same path again and compare. Other tests kill a writing child process,
 * damage a saved file before opening it, or put a directory in its place. The last test covers the
 * choice of the data folder from environment variables, which it changes for the whole process and
 * puts back.
 */
#include "engine/prefs/preference_store.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs/data_dir.h"
#include "temp_dir.h"

namespace {

using engine::PreferenceStore;

// Requires an open with neither an error nor a recovery, so a test using it also fails if an
// intact file is treated as damaged. The caller owns the returned store. The checks do not stop
// the test, which is why callers assert on the pointer themselves.
std::unique_ptr<PreferenceStore> OpenOk(const std::filesystem::path& path) {
    auto result = PreferenceStore::Open(path);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.recovered, "");
    return std::move(result.store);
}

TEST(PreferenceStore, SavedValuesSurviveAReopenWithTheirTypes) {
    engine::testing::TempDir dir;
    // Nothing here creates "nested", so the open has to cope with a missing parent folder.
    const auto path = dir / "nested" / "prefs.db";
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        // Quotes and SQL text must come back as plain data.
        store->SetString("name", "Ada 'quoted'; DROP TABLE prefs; --");
        // The explicit length keeps the zero byte; built from the literal alone, the string would
        // end after "a".
        store->SetString("binary", std::string("a\0b", 3));
        // Too large for 32 bits, so a narrowed integer would show up after the reopen.
        store->SetInt("coins", 1234567890123);
        store->SetFloat("volume", 0.75);
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    // The first store is gone by now, so these values can only come from the file.
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("name"), "Ada 'quoted'; DROP TABLE prefs; --");
    EXPECT_EQ(store->GetString("binary"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetInt("coins"), 1234567890123);
    EXPECT_DOUBLE_EQ(store->GetFloat("volume"), 0.75);
    EXPECT_FALSE(store->HasKey("gone"));
    // A key read as another type gives the fallback instead of a conversion.
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetString("coins", "none"), "none");
    EXPECT_EQ(store->GetFloat("missing", 2.5), 2.5);
}

TEST(PreferenceStore, ChangesWithoutSaveAreNotWrittenAndDeleteAllIsSavedLikeAnyChange) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = OpenOk(path);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->Save();
        // Set after the save and then dropped with the store, so the next open must still read 1,
        // not 100.
        store->SetInt("a", 100);
    }
    {
        auto store = OpenOk(path);
        EXPECT_EQ(store->GetInt("a"), 1);
        store->DeleteAll();
        // The deletion shows in memory at once, but reaches the file only through the Save()
        // below.
        EXPECT_FALSE(store->HasKey("b"));
        store->Save();
    }
    EXPECT_FALSE(OpenOk(path)->HasKey("b"));
}

// A process killed at any moment, even in the middle of Save(), leaves one
// whole saved generation behind: every key carries the same generation.
TEST(PreferenceStore, AKilledProcessLeavesOneWholeGeneration) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    // With many keys per generation, a partly written save would show up as a mix of values.
    constexpr int kKeys = 200;
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns into the test framework: it loops until it is killed, or leaves
    // through _exit(), which skips the exit handlers inherited from the parent.
    if (child == 0) {
        close(pipefd[0]);
        auto result = PreferenceStore::Open(path);
        if (!result.store) _exit(2);
        for (std::int64_t generation = 1;; ++generation) {
            for (int k = 0; k < kKeys; ++k) result.store->SetInt("key" + std::to_string(k), generation);
            result.store->Save();
            // Reported only after the third Save() has returned, which is what lets the parent
            // demand at least generation 3.
            if (generation == 3) {
                char ready = 1;
                if (write(pipefd[1], &ready, 1) != 1) _exit(3);
            }
        }
    }
    // The parent drops its own write end so that read() sees end of file if the child exits early;
    // otherwise it would block forever.
    close(pipefd[1]);
    char ready = 0;
    ASSERT_EQ(read(pipefd[0], &ready, 1), 1);
    close(pipefd[0]);
    // Gives the child time to run on into later generations, so the kill lands at an arbitrary
    // point of its loop.
    usleep(20000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the signal ended the child, not one of its own _exit() calls.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    // The fallback of -1 makes a missing key fail the check below.
    const auto generation = store->GetInt("key0", -1);
    EXPECT_GE(generation, 3);
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->GetInt("key" + std::to_string(k), -1), generation) << k;
}

struct Corruption {
    const char* name;
    void (*damage)(const std::filesystem::path&);
};

// Replaces the whole content with 3014 bytes of text.
void WriteText(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(3000, 'x') << "not a database";
}

// Opening for both reading and writing keeps the old content, so only the first 100 bytes change
// and the size stays the same.
void OverwriteHeader(const std::filesystem::path& path) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(0);
    f << std::string(100, '\0');
}

// Keeps the first third, so the start of the file is intact and the damage lies in what is
// missing.
void TruncatePages(const std::filesystem::path& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
}

// Google Test finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class PreferenceStoreCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(PreferenceStoreCorruption, IsReportedAndTheFileIsMovedAsideNotOverwritten) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = OpenOk(path);
        // 200,000 characters of values make the file large enough that cutting it to a third loses
        // real data.
        for (int k = 0; k < 2000; ++k) store->SetString("key" + std::to_string(k), std::string(100, 'v'));
        store->Save();
    }
    GetParam().damage(path);
    // Taken after the damage and before the open, to compare with the file that is moved aside.
    const auto damagedSize = std::filesystem::file_size(path);

    auto result = PreferenceStore::Open(path);
    // Damage is not an error: the caller gets a working store, and the recovered text tells what
    // happened.
    ASSERT_TRUE(result.store) << result.error;
    EXPECT_NE(result.recovered, "");
    // key1 was saved above, so getting the fallback shows that the new store starts empty.
    EXPECT_EQ(result.store->GetString("key1", "fresh"), "fresh");

    // Collects the moved database alone; its -wal and -shm companions may be moved too and must
    // not count.
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
            entry.path().extension() != ".db-wal" && entry.path().string().find("-wal") == std::string::npos &&
            entry.path().string().find("-shm") == std::string::npos)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), damagedSize);
    EXPECT_NE(result.recovered.find(aside[0].string()), std::string::npos);

    result.store->SetInt("after", 1);
    EXPECT_TRUE(result.store->Save());
}

INSTANTIATE_TEST_SUITE_P(Damage, PreferenceStoreCorruption,
                         ::testing::Values(Corruption{"Text", WriteText}, Corruption{"Header", OverwriteHeader},
                                           Corruption{"Truncated", TruncatePages}),
                         [](const auto& p) { return std::string(p.param.name); });

// Unlike a damaged file, a directory is not moved aside to make room for a new store.
TEST(PreferenceStore, APathThatIsADirectoryIsAnErrorAndIsLeftAlone) {
    engine::testing::TempDir dir;
    std::filesystem::create_directories(dir / "prefs.db");
    auto result = PreferenceStore::Open(dir / "prefs.db");
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.error, "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.db"));
}

TEST(DataDir, FollowsXdgDataHomeAndFallsBackToHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv() may invalidate the pointer from getenv().
    const std::string saved = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/var/tmp/xdg", 1);
    EXPECT_EQ(engine::DefaultDataDir(), std::filesystem::path("/var/tmp/xdg/fizzwell"));
    // A relative path does not count, so the result must come from HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DefaultDataDir(), std::filesystem::path("/home/player/.local/share/fizzwell"));
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was unset is removed again rather than left set to an empty string.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
