#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "race/car/RacingControls.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv::test {

// A fresh folder for the preference store, removed with everything in it.
class FlowTempDir {
public:
    FlowTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-flow-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~FlowTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Notes each RacingControls event it hears by name, in order.
class EventLog : public Behaviour {
public:
    std::vector<std::string> heard;

    void Listen(RacingControls& c) {
        c.OnSpinPressed.Add(this, &EventLog::Spin);
        c.OnSpin2Pressed.Add(this, &EventLog::Spin2);
        c.OnBoostPressed.Add(this, &EventLog::Boost);
        c.OnBoost2Pressed.Add(this, &EventLog::Boost2);
        c.OnPowerplayPressed.Add(this, &EventLog::Powerplay);
        c.OnPowerplay2Pressed.Add(this, &EventLog::Powerplay2);
        c.OnBackPressed.Add(this, &EventLog::Back);
    }
    void Spin() { heard.push_back("Spin"); }
    void Spin2() { heard.push_back("Spin2"); }
    void Boost() { heard.push_back("Boost"); }
    void Boost2() { heard.push_back("Boost2"); }
    void Powerplay() { heard.push_back("Powerplay"); }
    void Powerplay2() { heard.push_back("Powerplay2"); }
    void Back() { heard.push_back("Back"); }
};

// A headless run with input fed at the start of each frame and a preference store of its own.
// Scene 0 is a menu holding the long-lived SaveManager and RacingControls (and whatever
// `menuExtras` adds); scene 1 is built by `race`.
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() {
        PlayerPrefs::Open(dir_.path());
        SaveHelper::hash = std::string(125, '#');
        Log::SetQuiet(true);
        h.loop().AddHook(FrameHook::PlatformEvents, [this] { input.BeginFrame(); });
        h.world().RegisterScene(0, "Menu", [this](Scene&) {
            GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            GameObject::Create("RacingControls")->AddComponent<RacingControls>();
            if (menuExtras) menuExtras();
        });
        h.world().RegisterScene(1, "Race", [this](Scene&) {
            if (race) race();
        });
    }
    ~FlowFixture() override {
        Log::SetQuiet(false);
        PlayerPrefs::Close();
    }

    void LoadMenu() { h.LoadNow(0); }
    void LoadRace() { h.LoadNow(1); }
    SaveState& record() { return *SaveManager::instance->state; }
    RacingControls& controls() { return *RacingControls::instance; }
    int activeSceneIndex() { return SceneManager::GetActiveScene()->buildIndex(); }

    std::function<void()> menuExtras;
    std::function<void()> race;

private:
    FlowTempDir dir_;

protected:
    InputSystem input;
    Harness h;
};

}  // namespace qv::test
