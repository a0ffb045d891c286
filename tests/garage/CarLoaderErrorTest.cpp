/*
 * Checks that loading a car catalogue fails with a message naming the file and field at fault. The
 * table test restores the authored JSON files in a temporary folder, damages one of them, loads
 * the folder and looks for an expected fragment in the error text. A second test does the same
 * with raw text and a deleted file. The last one loads the untouched copies, so that the other
 * failures can be put down to the damage and not to the copying.
 */
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GarageFixture.h"

namespace qv::test {
namespace {

using nlohmann::json;

// json::parse throws when the stream could not be opened, because it meets no input, so a wrong
// QV_DATA_DIR ends the test rather than yielding an empty document.
json ReadAuthored(const std::string& file) {
    std::ifstream in(std::filesystem::path(QV_DATA_DIR) / file);
    return json::parse(in);
}

// The three authored files copied into a folder, one of them changed by the case.
class CarLoaderErrorTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // next Load sees the whole text. An existing file is replaced.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir_.path() / file, std::ios::binary) << text;
    }
    // The copies are parsed and dumped again, so they match the authored files in values but not
    // in layout.
    void CopyAll() {
        for (const char* f : {CarCatalogueLoader::carsFile, CarCatalogueLoader::modifiersFile, CarCatalogueLoader::colorsFile}) {
            Write(f, ReadAuthored(f).dump());
        }
    }
    // Uses EXPECT_FALSE because the ASSERT macros cannot be used in a function that returns a
    // value. If a load succeeds by mistake, the caller still gets the string and goes on.
    std::string LoadError() {
        std::string error;
        const std::optional<CarCatalogue> c = CarCatalogueLoader::Load(dir_.path(), &error);
        EXPECT_FALSE(c.has_value());
        return error;
    }
    GarageTempDir dir_;
};

TEST_F(CarLoaderErrorTest, ABrokenEntryIsReportedWithItsFileAndField) {
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // The indices are positions in the authored data, which must keep its shape: erasing wheel 9
    // has to leave 9 entries, so that list must hold ten. A value of the right type can still be
    // refused, as with AIReplaceExclusive, where 50 is a whole number but gets the message for a
    // bad one.
    const Case cases[] = {
        {"cars.json", [](json& d) { d["cars"][3].erase("maxSpeed"); }, "cars.json: field cars[3].maxSpeed is missing"},
        {"cars.json", [](json& d) { d["cars"][5]["maxSpeed"] = "fast"; }, "field cars[5].maxSpeed must be a number"},
        {"cars.json", [](json& d) { d["cars"][0]["defaultColor"] = {1, 0, 0}; }, "field cars[0].defaultColor must be a list of four"},
        {"cars.json", [](json& d) { d["cars"][2]["topBodyOverideColor"] = {1, 0, 0, 1.5}; }, "field cars[2].topBodyOverideColor"},
        {"cars.json", [](json& d) { d["cars"][9]["isExclusive"] = "yes"; }, "field cars[9].isExclusive must be true or false"},
        {"cars.json", [](json& d) { d["cars"][11]["cost"] = 12.5; }, "field cars[11].cost must be a whole number"},
        {"cars.json", [](json& d) { d["cars"][2]["headlight"][1] = "laser"; }, "field cars[2].headlight[1] must be one of"},
        {"cars.json", [](json& d) { d["cars"][6]["bodyTop"] = json::array(); }, "field cars[6].bodyTop must have at least 1"},
        {"cars.json", [](json& d) { d["cars"][1]["body"]["archetype"] = "tank"; }, "field cars[1].body.archetype must be one of"},
        {"cars.json", [](json& d) { d["cars"][1]["body"]["wingspan"] = 1; }, "field cars[1].body.wingspan is not a body field"},
        {"cars.json", [](json& d) { d["cars"][8]["body"]["length"] = 9; }, "field cars[8].body does not hold together: length"},
        {"cars.json", [](json& d) { d["cars"][6]["body"]["cabinFront"] = 0.2; }, "field cars[6].body does not hold together: cabinRear"},
        {"cars.json", [](json& d) { d["cars"][12]["carMat"].erase("smoothness"); }, "field cars[12].carMat.smoothness is missing"},
        {"cars.json", [](json& d) { d["cars"][4]["bodyTop"].erase(4); }, "field cars[4].bodyTop has 4 entries, but a new player record"},
        {"cars.json", [](json& d) { d["cars"][7]["AIReplaceExclusive"] = 50; }, "field cars[7].AIReplaceExclusive must be a whole number"},
        {"cars.json", [](json& d) { d["cars"] = json::object(); }, "field cars must be a list"},
        {"modifiers.json", [](json& d) { d.erase("spoiler"); }, "modifiers.json: field spoiler is missing"},
        {"modifiers.json", [](json& d) { d["rim"][3]["style"] = "wire"; }, "field rim[3].style must be one of"},
        {"modifiers.json", [](json& d) { d["wheel"].erase(9); }, "modifiers.json: field wheel has 9 entries"},
        {"modifiers.json", [](json& d) { d["roofvent"][0].erase("lightColor"); }, "field roofvent[0].lightColor is missing"},
        {"colors.json", [](json& d) { d["presetCarColors"].erase(d["presetCarColors"].begin() + 6, d["presetCarColors"].end()); }, "colors.json: field presetCarColors must have at least 7"},
        {"colors.json", [](json& d) { d["presetCarColors"][2] = {2, 0, 0, 1}; }, "field presetCarColors[2] must be a list"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case. Without it, the damaged cars.json would still be there when
        // the modifiers.json cases run.
        CopyAll();
        json doc = ReadAuthored(c.file);
        c.breakIt(doc);
        Write(c.file, doc.dump());
        const std::string error = LoadError();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << "\n got: " << error;
    }
}

TEST_F(CarLoaderErrorTest, AFileThatIsNotJsonOrIsMissingIsReported) {
    CopyAll();
    Write("cars.json", "{ \"cars\": [ {\"name\": ");
    EXPECT_NE(LoadError().find("cars.json: not valid JSON"), std::string::npos);
    Write("cars.json", "[1, 2]");
    EXPECT_NE(LoadError().find("cars.json: must hold a JSON object"), std::string::npos);
    // cars.json still holds "[1, 2]" here, so the missing colors.json has to be named even though
    // another file is bad too.
    std::filesystem::remove(dir_.path() / "colors.json");
    EXPECT_NE(LoadError().find("colors.json: cannot open"), std::string::npos);
}

TEST_F(CarLoaderErrorTest, TheUntouchedCopyLoads) {
    CopyAll();
    std::string error;
    EXPECT_TRUE(CarCatalogueLoader::Load(dir_.path(), &error)) << error;
}

}  // namespace
}  // namespace qv::test
