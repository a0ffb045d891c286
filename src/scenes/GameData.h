#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/TrackData.h"

namespace qv {

// One entry of the scene registry (data/scenes.json).
struct SceneListing {
    int index = 0;
    std::string name;
    std::string kind;         // "menu" or "race"
    std::string trackFile;    // race scenes: relative to the data folder
    bool mirror = false;
    bool tutorial = false;
    bool splitScreen = false;
    TrackData track;          // race scenes: the loaded track
    TrackTheme theme;
};

// The authored data of the scenes, read once at start-up.
class GameData {
public:
    std::string dataDir;
    std::vector<SceneListing> scenes;
    std::vector<TrackTheme> themes;

    // A read under way: the scene list and the themes are read, the tracks are being read on
    // worker threads while the caller does something else. Finish waits for them and checks
    // the scenes; the problems come in the same order as from Load.
    class Loading {
    public:
        struct Parts;
        explicit Loading(std::unique_ptr<Parts> parts);
        Loading(Loading&&) noexcept;
        Loading& operator=(Loading&&) noexcept;
        ~Loading();  // waits for the tracks' readers
        std::optional<GameData> Finish(std::string& error);

    private:
        std::unique_ptr<Parts> parts_;
    };

    // Reads the scene list, the themes and every track; on the first problem returns nothing
    // and names the file and the field in `error`.
    static std::optional<GameData> Load(const std::string& dataDir, std::string& error);
    // Load in two halves, for a start that has other files to read meanwhile.
    static std::optional<Loading> StartLoad(const std::string& dataDir, std::string& error);
    static const GameData* current() { return current_; }
    static void SetCurrent(GameData data);

    const SceneListing* Find(int index) const;

private:
    static inline GameData* current_ = nullptr;
};

}  // namespace qv
