/*
 * Runs a SaveManager in a scene under a Harness, against a preference store in a temporary folder,
 * and compares the live record with what reaches the store. A test may first put text in the
 * store, then calls Boot, steps frames or time, and reads back through live() and StoredRecord().
 * The store, the passphrase, the log sink and SaveManager::instance are all shared statics, so the
 * fixture prepares the first three before a launch and undoes the sink and store afterwards.
 * Logged errors are collected in errors_.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/app/Harness.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv::test {
namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Boot, because the manager reads its record while the scene loads.
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        SaveHelper::hash = std::string(125, '#');
        Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors_.emplace_back(message);
        });
    }
    void TearDown() override {
        // The world goes first, while the store and the log can still be used. The sink is cleared
        // next because it captures this fixture.
        harness_.reset();
        Log::SetSink({});
        PlayerPrefs::Close();
    }

    // Loads a menu scene holding a SaveManager, as a launch does; Awake runs here.
    void Boot() {
        harness_ = std::make_unique<Harness>();
        harness_->world().RegisterScene(0, "Menu", [](Scene&) {
            GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        });
        harness_->LoadNow(0);
    }

    static std::string Stored(const SaveState& s) { return SaveHelper::Encrypt(SaveHelper::Serialize(s)); }
    static std::optional<SaveState> StoredRecord() {
        const auto document = SaveHelper::Decrypt(PlayerPrefs::GetString(SaveManager::storeKey));
        return document ? SaveHelper::Deserialize<SaveState>(*document) : std::nullopt;
    }
    // Looks the record up afresh on each call. UpdateState puts a new object in place, so a
    // reference kept across it no longer reaches the live record.
    SaveState& live() { return *SaveManager::instance->state; }

    TempDir dir_;
    std::unique_ptr<Harness> harness_;
    std::vector<std::string> errors_;
};

TEST_F(SaveManagerTest, FirstRunStoresADefaultRecordAndSetsStartedATenthOfASecondAfterTheFirstFrame) {
    Boot();
    ASSERT_TRUE(SaveManager::instance);
    // The default record is already in the store after loading, before any frame has run.
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(SaveHelper::Serialize(*StoredRecord()), SaveHelper::Serialize(SaveState()));
    EXPECT_EQ(SaveHelper::Serialize(live()), SaveHelper::Serialize(SaveState()));
    harness_->Frames(1);
    EXPECT_FALSE(SaveManager::instance->started);
    harness_->Seconds(0.1);
    // One more frame after the tenth of a second, so the check does not hang on which frame the
    // delay ends in.
    harness_->Frames(1);
    EXPECT_TRUE(SaveManager::instance->started);
    EXPECT_EQ(SaveManager::instance->winCount, 0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveManagerTest, DeactivationBeforeTheTenthOfASecondStopsInit) {
    Boot();
    harness_->Frames(1);
    // The first frame has passed but the delay has not, so the wait is under way when the object
    // is switched off. Half a second is well beyond it.
    SaveManager::instance->gameObject->SetActive(false);
    harness_->Seconds(0.5);
    EXPECT_FALSE(SaveManager::instance->started);
}

TEST_F(SaveManagerTest, ARecordOfAnOlderBuildIsMigratedAndStoredInItsNewFormOnTheFirstFrame) {
    SaveState old;
    old.coins = 321;
    old.buildNumber = 12;
    // Thirty cars and four levels, shorter than the present 42 and six. Migration keeps entries 0
    // to 29, fills the rest with defaults, and extends the levels with two zeros.
    old.carUnlocked.assign(30, true);
    old.carColorSelected.assign(30, "pre,2");
    old.careerLevelsCompleted = {5, 4, 3, 2};
    ASSERT_TRUE(PlayerPrefs::SetString(SaveManager::storeKey, Stored(old)));
    Boot();
    EXPECT_EQ(live().carUnlocked.size(), 42u);
    EXPECT_EQ(live().carColorSelected[29], "pre,2");
    EXPECT_EQ(live().carColorSelected[30], "default");
    EXPECT_EQ(live().careerLevelsCompleted, (std::vector<int32_t>{5, 4, 3, 2, 0, 0}));
    // Migration lengthens the lists but leaves the build number at 12.
    EXPECT_EQ(live().buildNumber, 12);
    // Loading migrates only the live record. The store keeps the old form until the first frame.
    EXPECT_EQ(StoredRecord()->carUnlocked.size(), 30u);
    harness_->Frames(1);
    EXPECT_EQ(StoredRecord()->carUnlocked.size(), 42u);
    EXPECT_EQ(StoredRecord()->coins, 321);
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOnFromANewOne) {
    // The last two rows decipher properly and fail later, one on its root element and one on a
    // value that is not a number.
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64", "%%% definitely not base64 %%%"},
        {"bad padding", "QUJDREVGR0g="},
        {"not a record document", SaveHelper::Encrypt("<html>hello</html>")},
        {"a value that does not read", SaveHelper::Encrypt("<SaveState><coins>lots</coins></SaveState>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boot builds the new harness before its assignment drops the old one, so the old world
        // has to be removed here to avoid two at once.
        harness_.reset();
        errors_.clear();
        TempDir dir;
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
        // Slot 1 is taken, so the unreadable text has to go to slot 2 and leave this one as it
        // was.
        ASSERT_TRUE(PlayerPrefs::SetString("system.unreadable.1", "kept by an earlier run"));
        ASSERT_TRUE(PlayerPrefs::SetString(SaveManager::storeKey, c.stored));
        Boot();
        harness_->Frames(1);
        ASSERT_TRUE(SaveManager::instance);
        EXPECT_EQ(SaveHelper::Serialize(live()), SaveHelper::Serialize(SaveState()));
        EXPECT_EQ(PlayerPrefs::GetString("system.unreadable.1"), "kept by an earlier run");
        EXPECT_EQ(PlayerPrefs::GetString("system.unreadable.2"), c.stored);
        ASSERT_TRUE(StoredRecord());
        ASSERT_FALSE(errors_.empty());
        EXPECT_NE(errors_.front().find("cannot be read"), std::string::npos) << errors_.front();
        // Starting over must leave saving in working order, so a change is stored and read back.
        live().coins = 10;
        SaveManager::instance->UpdateState();
        EXPECT_EQ(StoredRecord()->coins, 10);
    }
}

TEST_F(SaveManagerTest, AfterUpdateStateAnEarlierReferenceIsNoLongerTheLiveRecord) {
    Boot();
    harness_->Frames(1);
    // Holding the old record keeps it allocated, so the new one cannot land at the same address
    // and the inequality below means something.
    std::shared_ptr<SaveState> before = SaveManager::instance->state;
    before->coins = 50;
    SaveManager::instance->UpdateState();
    ASSERT_NE(SaveManager::instance->state, before);
    EXPECT_EQ(live().coins, 50);
    before->coins = 99;
    EXPECT_EQ(live().coins, 50);
    EXPECT_EQ(StoredRecord()->coins, 50);
}

TEST_F(SaveManagerTest, ResetRemovesTheEntryAndTheNextUpdateStoresTheLiveRecordAgain) {
    Boot();
    live().coins = 7;
    // Removes only the stored entry; the live record and its coins stay.
    SaveManager::instance->Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::storeKey));
    EXPECT_EQ(live().coins, 7);
    SaveManager::instance->UpdateState();
    EXPECT_EQ(StoredRecord()->coins, 7);
}

TEST_F(SaveManagerTest, ACopyMadeWhenTheMenuComesAgainLeavesTheFirstInCharge) {
    Boot();
    harness_->Frames(1);
    SaveManager* first = SaveManager::instance;
    live().coins = 42;
    ASSERT_TRUE(harness_->world().RequestLoad(0));
    // The load is only requested above, and these frames let it happen. The scene then creates a
    // second SaveManager, which must not replace the first or its record.
    harness_->Frames(2);
    EXPECT_EQ(SaveManager::instance, first);
    EXPECT_EQ(live().coins, 42);
}

TEST_F(SaveManagerTest, AStoreThatFailsLosesNeitherTheLiveRecordNorTheStoredOne) {
    SaveState earlier;
    earlier.coins = 777;
    ASSERT_TRUE(PlayerPrefs::SetString(SaveManager::storeKey, Stored(earlier)));
    // Closed before the launch, so the manager starts without having seen the record of 777 coins.
    PlayerPrefs::Close();
    Boot();
    harness_->Frames(1);
    EXPECT_FALSE(errors_.empty());
    live().coins = 5;
    SaveManager::instance->UpdateState();  // nowhere to store it: still live, as a new object
    EXPECT_EQ(live().coins, 5);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    // The first store that works meets an entry the manager never read. That entry is moved to
    // system.unreadable.1 before the live record takes its place, so both survive.
    SaveManager::instance->UpdateState();
    EXPECT_EQ(StoredRecord()->coins, 5);
    const auto kept = SaveHelper::Decrypt(PlayerPrefs::GetString("system.unreadable.1"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(SaveHelper::Deserialize<SaveState>(*kept)->coins, 777);
}

TEST_F(SaveManagerTest, WithoutAPassphraseTheStoredRecordIsLeftAlone) {
    SaveState earlier;
    earlier.coins = 9;
    // Has to be made while the passphrase is still set, as it is cleared before the launch.
    const std::string stored = Stored(earlier);
    ASSERT_TRUE(PlayerPrefs::SetString(SaveManager::storeKey, stored));
    SaveHelper::hash.clear();
    Boot();
    harness_->Frames(1);
    SaveManager::instance->UpdateState();
    // Without a passphrase the manager can neither judge the entry nor write a new one, so the
    // text stays identical and is not set aside as unreadable.
    EXPECT_EQ(PlayerPrefs::GetString(SaveManager::storeKey), stored);
    EXPECT_FALSE(PlayerPrefs::HasKey("system.unreadable.1"));
    EXPECT_FALSE(errors_.empty());
}

}  // namespace
}  // namespace qv::test
