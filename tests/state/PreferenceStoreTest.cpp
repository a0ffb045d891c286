#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"

namespace qv::test {
namespace {

std::unique_ptr<PreferenceStore> OpenStore(const std::filesystem::path& folder) {
    std::string error;
    auto store = PreferenceStore::Open(folder, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

TEST(PreferenceStoreTest, HasGetSetDeleteByKey) {
    TempDir dir;
    auto store = OpenStore(dir.path() / "made/on/open");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("system"));
    EXPECT_EQ(store->GetString("system"), std::nullopt);
    EXPECT_TRUE(store->SetString("system", "first"));
    EXPECT_TRUE(store->SetString("system", "second"));
    EXPECT_TRUE(store->SetString("empty", ""));
    // Keys and values are bound, never spliced into the query.
    EXPECT_TRUE(store->SetString("it's; DROP TABLE preferences; --", "x'); --"));
    EXPECT_TRUE(store->HasKey("system"));
    EXPECT_EQ(store->GetString("system"), "second");
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_EQ(store->GetString("it's; DROP TABLE preferences; --"), "x'); --");
    EXPECT_TRUE(store->DeleteKey("system"));
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("system"));
    EXPECT_TRUE(store->LastError().empty());
}

TEST(PreferenceStoreTest, ASecondConnectionAndAReopenSeeTheLastCommittedValue) {
    TempDir dir;
    auto writer = OpenStore(dir.path());
    auto reader = OpenStore(dir.path());
    ASSERT_TRUE(writer && reader);
    ASSERT_TRUE(writer->SetString("system", "v1"));
    EXPECT_EQ(reader->GetString("system"), "v1");
    ASSERT_TRUE(writer->SetString("system", std::string(100000, 'z')));
    EXPECT_EQ(reader->GetString("system"), std::string(100000, 'z'));
    writer.reset();
    reader.reset();
    auto reopened = OpenStore(dir.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetString("system"), std::string(100000, 'z'));
}

// A value that carries its own check: its number, then that number repeated to a fixed size.
std::string CheckedValue(int n) {
    std::string value = std::to_string(n) + ":";
    while (value.size() < 20000) value += std::to_string(n) + ",";
    return value;
}

bool IsCheckedValue(const std::string& value) {
    const size_t colon = value.find(':');
    return colon != std::string::npos && value == CheckedValue(std::stoi(value.substr(0, colon)));
}

TEST(PreferenceStoreTest, AWriterKilledMidWriteLeavesACompleteValue) {
    TempDir dir;
    ASSERT_TRUE(OpenStore(dir.path())->SetString("system", CheckedValue(0)));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = PreferenceStore::Open(dir.path(), &error);
        for (int n = 1; store; ++n) store->SetString("system", CheckedValue(n));
        _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store);
    const std::optional<std::string> value = store->GetString("system");
    ASSERT_TRUE(value);
    EXPECT_TRUE(IsCheckedValue(*value)) << value->substr(0, 40);
}

TEST(PreferenceStoreTest, AFullDiskFailsTheWriteAndKeepsTheEarlierValue) {
    TempDir dir;
    ASSERT_TRUE(OpenStore(dir.path())->SetString("system", "before"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file-size limit stands in for a full disk: writes past it fail with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        auto store = PreferenceStore::Open(dir.path(), &error);
        if (!store) _exit(2);
        const bool wrote = store->SetString("system", std::string(4 * 1024 * 1024, 'x'));
        const bool reported = !store->LastError().empty();
        const bool kept = store->GetString("system") == "before";
        _exit(!wrote && reported && kept ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(OpenStore(dir.path())->GetString("system"), "before");
}

// A store nobody may write to (a write-protected file in a write-protected folder) opens for
// reading: the record in it is read, and every write fails with the reason. Root may write
// anywhere, so the child gives that up first.
TEST(PreferenceStoreTest, AStoreThatCanOnlyBeReadOpensForReadingAndRefusesWrites) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "store";
    ASSERT_TRUE(OpenStore(folder)->SetString("system", "kept"));
    // A close leaves the value in the write-ahead log, which the reading store must read.
    ASSERT_GT(std::filesystem::file_size(folder / (std::string(PreferenceStore::fileName) + "-wal")), 0u);
    std::filesystem::permissions(folder / PreferenceStore::fileName, std::filesystem::perms::owner_read |
                                                                         std::filesystem::perms::group_read |
                                                                         std::filesystem::perms::others_read);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(4);
        std::string error;
        auto store = PreferenceStore::Open(folder, &error);
        if (!store) _exit(2);
        const bool read = store->readOnly() && store->GetString("system") == "kept";
        // The same value again is refused too: the player is told their progress is not kept.
        const bool refused = !store->SetString("system", "new") && !store->LastError().empty() &&
                             !store->SetString("system", "kept");
        _exit(read && refused ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: did not open, 3: did not read or did not refuse, 4: could not drop root";
    EXPECT_EQ(OpenStore(folder)->GetString("system"), "kept");
}

// A value stored again unchanged (the record a first frame stores as it read it) adds nothing to
// the log (SQLite leaves a row that would not change alone), so the start's stores cost no
// writes; a changed one is written as ever.
TEST(PreferenceStoreTest, StoringTheSameValueAgainWritesNothing) {
    TempDir dir;
    auto store = OpenStore(dir.path());
    ASSERT_TRUE(store->SetString("system", "a record"));
    const std::filesystem::path log = dir.path() / (std::string(PreferenceStore::fileName) + "-wal");
    const uintmax_t logged = std::filesystem::file_size(log);
    EXPECT_TRUE(store->SetString("system", "a record"));
    EXPECT_EQ(std::filesystem::file_size(log), logged);
    EXPECT_TRUE(store->SetString("system", "a changed record"));
    EXPECT_GT(std::filesystem::file_size(log), logged);
    EXPECT_EQ(store->GetString("system"), "a changed record");
}

// The log is copied into the database as it grows, not at every close, so it stays small however
// much is written and however often the store is opened and closed; every value is still there.
TEST(PreferenceStoreTest, TheLogStaysSmallAcrossManySessions) {
    TempDir dir;
    const std::string page(1500, 'v');
    for (int session = 0; session < 40; ++session) {
        auto store = OpenStore(dir.path());
        for (int i = 0; i < 25; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(session * 25 + i), page));
    }
    const std::filesystem::path log = dir.path() / (std::string(PreferenceStore::fileName) + "-wal");
    EXPECT_LT(std::filesystem::file_size(log), 1u << 20);
    auto store = OpenStore(dir.path());
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(store->GetString("key" + std::to_string(i)), page) << i;
}

TEST(PreferenceStoreTest, AStoreThatCannotOpenSaysWhy) {
    TempDir dir;
    std::ofstream(dir.path() / "a file") << "not a folder";
    std::filesystem::create_directories(dir.path() / "garbage");
    std::ofstream(dir.path() / "garbage" / PreferenceStore::fileName) << std::string(8192, 'G');
    for (const auto& folder : {dir.path() / "a file", dir.path() / "garbage"}) {
        std::string error;
        EXPECT_FALSE(PreferenceStore::Open(folder, &error)) << folder;
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    }
}

TEST(PlayerPrefsTest, FacadeWorksOverTheOpenStoreAndFailsSoftlyWithoutOne) {
    TempDir dir;
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k", "fallback"), "fallback");
    EXPECT_FALSE(PlayerPrefs::SetString("k", "v"));
    EXPECT_FALSE(PlayerPrefs::LastError().empty());
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(PlayerPrefs::SetString("k", "v"));
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k", "gone"), "gone");
    EXPECT_TRUE(PlayerPrefs::LastError().empty());
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace qv::test
