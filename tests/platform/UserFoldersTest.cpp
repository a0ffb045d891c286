#include "engine/platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qv {
namespace {

// Sets or clears an environment variable for one test and puts the old value back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The cache folder is named after the game that runs, wherever the user's cache is.
TEST(UserFoldersTest, CacheFolderIsTheRunningGamesOwn) {
    UserFolders::SetGameFolder("demo");
    {
        const ScopedVariable xdg("XDG_CACHE_HOME", "/xdg/cache");
        EXPECT_EQ(UserFolders::Cache(), std::filesystem::path("/xdg/cache/demo"));
    }
    {
        const ScopedVariable xdg("XDG_CACHE_HOME", nullptr);
        const ScopedVariable home("HOME", "/home/player");
        EXPECT_EQ(UserFolders::Cache(), std::filesystem::path("/home/player/.cache/demo"));
    }
    {
        const ScopedVariable xdg("XDG_CACHE_HOME", nullptr);
        const ScopedVariable home("HOME", nullptr);
        EXPECT_EQ(UserFolders::Cache(), std::filesystem::temp_directory_path() / "demo");
    }
    UserFolders::SetGameFolder("game");
}

}  // namespace
}  // namespace qv
