/*
 * Holds the player's record as plain public members and gives one walk over them for all who need
 * it. Fields passes the stored name and a reference for one member after another to a visitor,
 * handing over to PerCarFields and CarHuntFields at the places where those groups belong. Because
 * Self may be const or not, a visitor that writes the record out and one that fills it in can
 * share the same list. A new member therefore needs a declaration and a visit call; without the
 * call no visitor sees it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The player's record: settings, selections, progress and coins. Fields() lists the fields
// in their stored order, which is part of the stored format.
class SaveState {
public:
    // Spelled out as text, so renaming the class leaves this name unchanged.
    static constexpr const char* rootName = "SaveState";
    static constexpr int carCount = 42;     // per-car arrays of a new record
    static constexpr int seasonCount = 6;   // entries of careerLevelsCompleted

    // The scalar members start from the initialisers below. The vectors have none there, so their
    // starting lengths have to come from this constructor.
    SaveState();

    std::string playerID;
    std::string userName;
    int32_t coins = 0;
    bool showTutorial = true;
    int32_t showUIGo = 0;
    bool showExclusiveInGarage = false;
    int32_t showExCarIndex = 0;
    // Both levels are in decibels, so the default 0 is the loudest setting and not silence;
    // SettingsRanges allows -80 to 0.
    float volume = 0.0f;
    float musicVol = 0.0f;
    // Lies inside the 1 to 10 that SettingsRanges allows. Normalise falls back to this default
    // when the stored value is not a number, so it must stay within that range.
    float accSensitivity = 4.0f;
    // The top of the 0 to 4 range in SettingsRanges.
    int32_t qualityLev = 4;
    bool actionCam = true;
    bool cinematicCam = true;
    bool motionBlur = true;
    // 0 is tilt and 1 is touch; SettingsRanges clamps other numbers to the nearer of the two.
    int32_t mobileControlType = 0;
    int32_t loss = 6;
    int32_t carSelected = 0;
    // The per-car arrays run from here to carSpoilerSelected and are separate vectors, so nothing
    // in the type keeps their lengths equal. A vector of bool packs its elements into bits:
    // indexing it yields a proxy, and a visitor cannot bind a bool reference to an element.
    std::vector<bool> carUnlocked;
    std::vector<int32_t> carBodyTopSelected;
    std::vector<int32_t> carHeadLightSelected;
    std::vector<int32_t> carRearLightSelected;
    std::vector<std::string> carColorSelected;
    std::vector<int32_t> carMaterialSelected;
    std::vector<int32_t> carWheelSelected;
    std::vector<int32_t> carRimSelected;
    std::vector<int32_t> carRoofVentSelected;
    std::vector<int32_t> carSpoilerSelected;
    int32_t quickplayLevel = 0;
    std::vector<int32_t> careerLevelsCompleted;
    int32_t careerSeasonsUnlocked = 1;
    int32_t careerSeasonSelected = 0;
    int32_t careerLevelSelected = 0;
    int32_t carHuntRaceCount = 0;
    bool carHuntPlay = false;
    bool carHuntStarted = false;
    // The one 64-bit number in the record; a visitor that handled it as int32_t would cut off its
    // upper half.
    int64_t carHuntStartTime = 0;
    bool carHunt_taskReset = false;
    bool carHunt_carRewarded = false;
    int32_t carHunt_currentTaskDay = 0;
    int32_t carHunt_taskDayCompleted = 0;
    int32_t carHunt_boosts = 0;
    int32_t carHunt_megaboosts = 0;
    int32_t carHunt_knockdowns = 0;
    int32_t carHunt_rampjumps = 0;
    int32_t carHunt_finishintopthree = 0;
    int32_t carHunt_finishfirst = 0;
    int32_t carHunt_finishfirstwithoutwreck = 0;
    bool splitScreenPlay = false;
    std::string country;
    // Starts at -1, which is not a position in any list, so it needs a check before it is used as
    // an index.
    int32_t flagIndex = -1;
    int32_t buildNumber = 21;
    bool thanksPanelShowed = false;

    // Calls visit(name, field) for every field in stored order; Self is SaveState or const SaveState.
    template <class Self, class Visitor>
    static void Fields(Self& s, Visitor& visit) {
        // The name is a separate string, so a member can be renamed in code while its stored name
        // stays. A visitor must accept strings, bools, floats, both integer widths, and vectors of
        // bool, int32_t and string.
        visit("playerID", s.playerID);
        visit("userName", s.userName);
        visit("coins", s.coins);
        visit("showTutorial", s.showTutorial);
        visit("showUIGo", s.showUIGo);
        visit("showExclusiveInGarage", s.showExclusiveInGarage);
        visit("showExCarIndex", s.showExCarIndex);
        visit("volume", s.volume);
        visit("musicVol", s.musicVol);
        visit("accSensitivity", s.accSensitivity);
        visit("qualityLev", s.qualityLev);
        visit("actionCam", s.actionCam);
        visit("cinematicCam", s.cinematicCam);
        visit("motionBlur", s.motionBlur);
        visit("mobileControlType", s.mobileControlType);
        visit("loss", s.loss);
        visit("carSelected", s.carSelected);
        // The call's position puts the ten arrays between carSelected and quickplayLevel; moving
        // it would change the stored order.
        PerCarFields(s, visit);
        visit("quickplayLevel", s.quickplayLevel);
        visit("careerLevelsCompleted", s.careerLevelsCompleted);
        visit("careerSeasonsUnlocked", s.careerSeasonsUnlocked);
        visit("careerSeasonSelected", s.careerSeasonSelected);
        visit("careerLevelSelected", s.careerLevelSelected);
        // Likewise fixes the fifteen carHunt fields between careerLevelSelected and
        // splitScreenPlay.
        CarHuntFields(s, visit);
        visit("splitScreenPlay", s.splitScreenPlay);
        visit("country", s.country);
        visit("flagIndex", s.flagIndex);
        visit("buildNumber", s.buildNumber);
        visit("thanksPanelShowed", s.thanksPanelShowed);
    }

    // The ten per-car arrays, in stored order (also the order the migration walks them).
    template <class Self, class Visitor>
    static void PerCarFields(Self& s, Visitor& visit) {
        // An array added here shows up both in Fields and for callers that walk the per-car arrays
        // alone.
        visit("carUnlocked", s.carUnlocked);
        visit("carBodyTopSelected", s.carBodyTopSelected);
        visit("carHeadLightSelected", s.carHeadLightSelected);
        visit("carRearLightSelected", s.carRearLightSelected);
        visit("carColorSelected", s.carColorSelected);
        visit("carMaterialSelected", s.carMaterialSelected);
        visit("carWheelSelected", s.carWheelSelected);
        visit("carRimSelected", s.carRimSelected);
        visit("carRoofVentSelected", s.carRoofVentSelected);
        visit("carSpoilerSelected", s.carSpoilerSelected);
    }

private:
    // Private, so code outside the class reaches these fields through Fields, in their place
    // within the whole record.
    template <class Self, class Visitor>
    static void CarHuntFields(Self& s, Visitor& visit) {
        visit("carHuntRaceCount", s.carHuntRaceCount);
        visit("carHuntPlay", s.carHuntPlay);
        visit("carHuntStarted", s.carHuntStarted);
        visit("carHuntStartTime", s.carHuntStartTime);
        visit("carHunt_taskReset", s.carHunt_taskReset);
        visit("carHunt_carRewarded", s.carHunt_carRewarded);
        visit("carHunt_currentTaskDay", s.carHunt_currentTaskDay);
        visit("carHunt_taskDayCompleted", s.carHunt_taskDayCompleted);
        visit("carHunt_boosts", s.carHunt_boosts);
        visit("carHunt_megaboosts", s.carHunt_megaboosts);
        visit("carHunt_knockdowns", s.carHunt_knockdowns);
        visit("carHunt_rampjumps", s.carHunt_rampjumps);
        visit("carHunt_finishintopthree", s.carHunt_finishintopthree);
        visit("carHunt_finishfirst", s.carHunt_finishfirst);
        visit("carHunt_finishfirstwithoutwreck", s.carHunt_finishfirstwithoutwreck);
    }
};

}  // namespace qv
