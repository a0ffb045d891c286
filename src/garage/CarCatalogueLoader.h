#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "garage/CarCatalogue.h"

namespace qv {

// Reads the car data of data/: colors.json (preset paints), modifiers.json (the shared
// parts) and cars.json (the catalogue), builds every mesh they describe and checks what
// the game takes for granted about them. The game trusts this data, so this is where bad
// data is caught: the first problem stops the load with a message naming the file and field.
class CarCatalogueLoader {
public:
    static constexpr const char* carsFile = "cars.json";
    static constexpr const char* modifiersFile = "modifiers.json";
    static constexpr const char* colorsFile = "colors.json";
    static constexpr int minPresetColors = 7;     // opponents paint from the first seven
    static constexpr int minOpponentBodyTops = 3;  // opponents draw body tops 2..n-1
    static constexpr int minOpponentChoices = 2;   // and every other list from 1..n-1

    static std::optional<CarCatalogue> Load(const std::filesystem::path& dataDir, std::string* error);
    // Start-up (the game's startUp hook): Load and make it current; false with the error otherwise.
    static bool LoadCurrent(const std::filesystem::path& dataDir, std::string& error);
    // Start-up: Load and make it current, or report the error and exit with status 2.
    static const CarCatalogue& LoadOrExit(const std::filesystem::path& dataDir);

    // The first broken promise of an already built catalogue, or nothing. Checked by Load;
    // `carsPath` names the catalogue file in the message.
    static std::optional<std::string> CheckInvariants(const CarCatalogue& catalogue, const std::string& carsPath = carsFile,
                                                      const std::string& modifiersPath = modifiersFile,
                                                      const std::string& colorsPath = colorsFile);

    static constexpr int exitStatus = 2;
};

}  // namespace qv
