// The preference store under faults that are not damage: a lock held by
// another program, a full disk, a read-only file or folder, a second writer.
// None of them may move a healthy file aside or lose what it holds.
#include "engine/prefs/preference_store.h"

#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "temp_dir.h"

namespace {

using engine::PreferenceStore;

// A store with a few values, closed again.
void WriteHealthyStore(const std::filesystem::path& path) {
    auto opened = PreferenceStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    // Each key holds its own number, so a lost or swapped value can be told from the key alone.
    // The store closes when opened goes out of scope, which frees it for the test.
    for (int k = 0; k < 50; ++k) opened.store->SetInt("key" + std::to_string(k), k);
    ASSERT_TRUE(opened.store->Save());
}

// Looks for a file set aside next to the store, then opens it for writing and compares the values.
// The store must therefore be free and writable again when this is called. The fallback -1 is
// never a stored value, so a missing key cannot pass.
void ExpectHealthyAndAlone(const std::filesystem::path& path) {
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "moved aside: " << entry.path();
    auto opened = PreferenceStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.recovered, "");
    for (int k = 0; k < 50; ++k) ASSERT_EQ(opened.store->GetInt("key" + std::to_string(k), -1), k);
}

// Runs body in a child process (as an unprivileged user when the tests run as
// root, so that file permissions apply) and returns its exit code.
int InChild(const std::function<int()>& body, bool dropPrivileges) {
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after giving up the root user the process may no longer
        // change it. Exit code 90 marks a failed drop, apart from the small codes that bodies
        // return.
        if (dropPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // Leaves without the exit handlers and stream flushes that belong to the parent. Bodies
        // report by number, since a test failure noted in the child would not reach the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal becomes 100 plus the signal's number, so a crash cannot pass for the 0 of
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(PreferenceStoreFaults, ALockHeldByAnotherProgramIsAnErrorAndKeepsTheFile) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteHealthyStore(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Exclusive locking mode keeps even readers out, beyond the 2 s wait.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto opened = PreferenceStore::Open(path);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;
    EXPECT_EQ(opened.recovered, "");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit alone does not give the lock back; closing the
    // connection does, and the check below needs the file free.
    sqlite3_close(other);
    ExpectHealthyAndAlone(path);
}

TEST(PreferenceStoreFaults, AFullDiskAtStartIsAnErrorAndKeepsTheFile) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteHealthyStore(path);
    // No file may grow past 1 KiB in the child: SQLite cannot make its
    // shared-memory file, as on a disk with no room left.
    const int code = InChild(
        [&] {
            // A write past the limit raises this signal, which would end the process; ignored, the
            // write fails with an error that the store can report. The limit is set in a child so
            // that it cannot affect later tests.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 91;
            auto opened = PreferenceStore::Open(path);
            if (opened.store) return 1;
            if (!opened.recovered.empty() || opened.error.empty()) return 2;
            return 0;
        },
        false);
    EXPECT_EQ(code, 0);
    ExpectHealthyAndAlone(path);
}

TEST(PreferenceStoreFaults, AFullDiskDuringASaveKeepsThePreviousStateAndSaysWhy) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteHealthyStore(path);
    const int code = InChild(
        [&] {
            auto opened = PreferenceStore::Open(path);
            if (!opened.store) return 1;
            // Set only after opening, so that the save and not the opening meets the limit.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t{64} * 1024, rlim_t{64} * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 91;
            // 50 values of 4000 bytes make 200,000 bytes, well past the limit of 65,536, so the
            // save cannot fit.
            for (int k = 0; k < 50; ++k) opened.store->SetString("key" + std::to_string(k), std::string(4000, 'x'));
            if (opened.store->Save()) return 2;
            // A failed save has to keep the changes marked as unsaved, so that they are not taken
            // for stored.
            if (opened.store->SaveError().empty() || !opened.store->HasUnsavedChanges()) return 3;
            return 0;
        },
        false);
    EXPECT_EQ(code, 0);
    ExpectHealthyAndAlone(path);
}

struct ReadOnlyCase {
    const char* name;
    bool folderWritable;
    mode_t fileMode;
};

// Makes the test framework show a case by its name instead of its raw bytes.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class PreferenceStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PreferenceStoreReadOnly, IsNamedAsSuchAndTheFileIsKept) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    WriteHealthyStore(path);
    // The child runs as another user where the tests run as root.
    const bool asOtherUser = geteuid() == 0;
    // As another user the child is kept out by 0755 already. Without root it runs as the folder's
    // owner, so the owner's write permission has to go as well, hence 0555.
    const mode_t folderMode = GetParam().folderWritable ? 0777 : (asOtherUser ? 0755 : 0555);
    chmod(dir.Path().c_str(), folderMode);
    chmod(path.c_str(), GetParam().fileMode);
    // Only the database is read-only, not its lock file.
    chmod(engine::PreferenceLockFile(path).c_str(), 0666);
    const int code = InChild(
        [&] {
            auto opened = PreferenceStore::Open(path);
            if (opened.store) return 1;
            if (opened.error.find("read-only") == std::string::npos || !opened.recovered.empty()) return 2;
            // Reading still works where the file can be read.
            auto reader = PreferenceStore::Open(path, PreferenceStore::Access::ReadOnly);
            // A reader that cannot open is accepted here; one that does open has to return the
            // right value.
            if (reader.store && reader.store->GetInt("key7", -1) != 7) return 3;
            return 0;
        },
        true);
    // Restored before the check below, which opens the store for writing and would otherwise meet
    // the same refusal.
    chmod(dir.Path().c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(code, 0) << GetParam().name;
    ExpectHealthyAndAlone(path);
}

INSTANTIATE_TEST_SUITE_P(Access, PreferenceStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"Folder", false, 0644}, ReadOnlyCase{"File", true, 0444}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PreferenceStoreFaults, ASecondWriterIsRefusedAndToldWhoHoldsTheStore) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    auto first = PreferenceStore::Open(path);
    ASSERT_TRUE(first.store) << first.error;
    first.store->SetInt("coins", 10);
    ASSERT_TRUE(first.store->Save());
    EXPECT_EQ(PreferenceStore::Holder(path), static_cast<long>(getpid()));

    // Both opens happen in one process, so the lock must also hold against its own process, and
    // the holder reported is this very process.
    auto second = PreferenceStore::Open(path);
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.heldBy, static_cast<long>(getpid()));
    EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;

    // A reader may look, and cannot write.
    auto reader = PreferenceStore::Open(path, PreferenceStore::Access::ReadOnly);
    ASSERT_TRUE(reader.store) << reader.error;
    EXPECT_EQ(reader.store->GetInt("coins"), 10);
    reader.store->SetInt("coins", 99);
    EXPECT_FALSE(reader.store->Save());

    // Closing the first store frees it. The reader is still open at this point and must not keep
    // the next writer out; the value of 10 also shows that its 99 never reached the file.
    first.store.reset();
    EXPECT_EQ(PreferenceStore::Holder(path), std::nullopt);
    auto after = PreferenceStore::Open(path);
    ASSERT_TRUE(after.store) << after.error;
    EXPECT_EQ(after.store->GetInt("coins"), 10);
}

TEST(PreferenceStoreFaults, AKilledHolderLeavesTheStoreFree) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto opened = PreferenceStore::Open(path);
        char byte = opened.store ? 1 : 0;
        // Tells the parent that opening is over and how it went; the parent's read blocks until
        // then, so it never asks for the holder too early.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(PreferenceStore::Holder(path), static_cast<long>(child));
    // A killed process runs no destructors, so nothing in the store's own code can release it.
    // Waiting for the child makes sure it is gone before the holder is asked for again.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(PreferenceStore::Holder(path), std::nullopt);
    EXPECT_TRUE(PreferenceStore::Open(path).store);
}

TEST(PreferenceStoreFaults, ReadOnlyAccessNeverMovesADamagedFileAside) {
    engine::testing::TempDir dir;
    const auto path = dir / "prefs.db";
    // Plain text that is no database at all. The unchanged size and the missing file that stays
    // missing show that a reader neither repairs nor creates.
    std::ofstream(path, std::ios::binary) << std::string(3000, 'x');
    auto opened = PreferenceStore::Open(path, PreferenceStore::Access::ReadOnly);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("damaged"), std::string::npos) << opened.error;
    EXPECT_EQ(std::filesystem::file_size(path), 3000u);
    EXPECT_FALSE(PreferenceStore::Open(dir / "missing.db", PreferenceStore::Access::ReadOnly).store);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));
}

TEST(PreferenceStoreFaults, SetAsideCopiesTheStoredTextExactly) {
    engine::testing::TempDir dir;
    auto opened = PreferenceStore::Open(dir / "prefs.db");
    ASSERT_TRUE(opened.store);
    // The length is given because the text holds a zero byte; without it the string would end
    // after "damaged", 7 bytes instead of 13.
    const std::string value("damaged\0bytes", 13);
    opened.store->SetString("Player/Data", value);
    opened.store->SetInt("number", 3);
    const auto copy = opened.store->SetAside("Player/Data");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.parent_path(), dir.Path());
    // The slash in the key turns into an underscore, as it would otherwise name a folder. Only the
    // start is compared, since what follows differs from copy to copy.
    EXPECT_EQ(copy.filename().string().rfind("prefs.db.damaged-Player_Data-", 0), 0u) << copy;
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), value);
    EXPECT_NE(opened.store->SetAside("Player/Data"), copy) << "a second copy never replaces the first";
    // Only stored text can be set aside: a number and an unknown key both give an empty path.
    EXPECT_TRUE(opened.store->SetAside("number").empty());
    EXPECT_TRUE(opened.store->SetAside("missing").empty());
}

}  // namespace
