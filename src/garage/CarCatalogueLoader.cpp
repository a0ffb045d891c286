/*
 * Turns the three JSON files of a data directory into one CarCatalogue and refuses it at the first
 * problem found. Each file has its own JsonFields reader that carries the error state, so the
 * reading functions return partial or empty values on failure and their callers look at ok()
 * before using them. Reading checks single fields and wraps the mesh builders in deferred meshes;
 * Invariants then checks what spans lists, files and the defaults of a new player record. Load
 * joins the two stages, and LoadCurrent and LoadOrExit publish its result and differ in how they
 * report failure.
 */
#include "garage/CarCatalogueLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "garage/AeroMeshes.h"
#include "garage/CarBodyMeshes.h"
#include "garage/CarBodyProfile.h"
#include "garage/CarLightMeshes.h"
#include "garage/CarTopMeshes.h"
#include "garage/JsonFields.h"
#include "garage/WheelMeshes.h"
#include "state/SaveState.h"

namespace qv {

namespace {

using nlohmann::json;

constexpr float maxSpeedLimit = 600;  // km/h
// Upper bound for both acceleration and nitro, which ReadFigures holds to 0.1..30.
constexpr float statSecondsLimit = 30;
constexpr int costLimit = 100000000;
constexpr double bodyNumberLimit = 1000;  // far past every body range; keeps the float conversion sound

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Joins the names for a message: {"a", "b"} gives "a, b", and an empty list gives an empty text.
std::string OneOf(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// A style name from the list, else a failure that lists the known ones.
std::string Style(JsonFields& f, const json& value, const std::string& path, const std::vector<std::string>& known) {
    // After an earlier problem nothing more is looked at, so the first message stays the one
    // reported. The empty name returned on failure is no style; callers must test ok() before
    // using it.
    if (!f.ok()) return {};
    if (!value.is_string()) {
        f.Fail(path, "must be a text, one of: " + OneOf(known));
        return {};
    }
    const std::string name = value.get<std::string>();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        f.Fail(path, "must be one of: " + OneOf(known) + " (it is " + Quoted(name) + ")");
        return {};
    }
    return name;
}

// A file that cannot be read gives an empty list, with the reason left in the reader. The loop
// ends after the first bad colour, so the list may then be partial or hold that entry's result;
// Load discards it.
std::vector<glm::vec4> ReadColors(JsonFields& f) {
    std::vector<glm::vec4> colors;
    const std::optional<json> doc = f.ReadFile();
    if (!doc) return colors;
    const json* list = f.Array(*doc, "presetCarColors", "", 1);
    if (!list) return colors;
    for (size_t i = 0; i < list->size() && f.ok(); ++i) colors.push_back(f.Color((*list)[i], JsonFields::Index("presetCarColors", i)));
    return colors;
}

// A car's meshes, and the shared parts', are made when first shown, not when the catalogue
// is read: a run shows a few of them, and a run that draws nothing needs only their sizes.
template <class Make>
std::shared_ptr<Mesh> Later(Make make) {
    // The maker runs long after the reading is over, so it must own whatever it captures. Its
    // result is dereferenced without a test, so it must not return null; the callers pass only
    // style names that were checked against the builder's own list.
    return Mesh::Deferred([make = std::move(make)] { return *make(); });
}

// A part and its lamp come from one build, made for whichever of the two is needed first.
template <class Make>
std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> LaterLit(Make make) {
    // The optional sits behind a shared pointer because the closure is copied into both meshes:
    // each copy has its own make, but all see the same result. An optional held directly in the
    // closure would be copied too, and the pair would be built twice.
    auto made = std::make_shared<std::optional<LitPart>>();
    auto once = [made, make = std::move(make)] {
        // The first call fills the shared result and later ones reuse it. If the lamp is asked for
        // first, the whole LitPart is built then, and the part's own turn only takes its half.
        if (!*made) *made = make();
        return **made;
    };
    return {Later([once] { return once().part; }), Later([once] { return once().light; })};
}

// The entries of one shared-part list, each an object with a style and one colour field.
template <class Make>
void ReadParts(JsonFields& f, const json& doc, const char* key, const std::vector<std::string>& styles,
               const char* colorKey, Make make) {
    // A null list skips the loop through the test in its condition, since there is no early return
    // here.
    const json* list = f.Array(doc, key, "", 1);
    for (size_t i = 0; list && i < list->size() && f.ok(); ++i) {
        const std::string path = JsonFields::Index(key, i);
        const json& entry = (*list)[i];
        const json* style = f.Member(entry, "style", path);
        // A missing style gives an empty name, which never reaches make, because make runs only
        // while the reader has no problem.
        const std::string name = style ? Style(f, *style, JsonFields::Join(path, "style"), styles) : "";
        const glm::vec4 color = f.Color(entry, colorKey, path, true);
        if (f.ok()) make(name, color);
    }
}

std::shared_ptr<GenericCarModifiers> ReadModifiers(JsonFields& f) {
    auto generic = std::make_shared<GenericCarModifiers>();
    CarModifiers& m = generic->carModifiers;
    const std::optional<json> doc = f.ReadFile();
    if (!doc) return generic;
    ReadParts(f, *doc, "wheel", WheelMeshes::TyreStyles(), "accent", [&](const std::string& s, glm::vec4 c) {
        // The style and colour are captured by value: both are locals of ReadParts and gone by the
        // time the tyre is built. The list itself is captured by reference, which holds because
        // ReadParts calls this before it returns.
        m.wheel.push_back(Later([s, c] { return WheelMeshes::Tyre(s, c); }));
    });
    ReadParts(f, *doc, "rim", WheelMeshes::RimStyles(), "color", [&](const std::string& s, glm::vec4 c) {
        m.rim.push_back(Later([s, c] { return WheelMeshes::Rim(s, c); }));
    });
    ReadParts(f, *doc, "roofvent", AeroMeshes::RoofventStyles(), "lightColor", [&](const std::string& s, glm::vec4 c) {
        // Part and lamp are pushed together, so entry k of roofventLight belongs to entry k of
        // roofvent. An entry added to one list alone would shift the pairs after it; the spoiler
        // lists below follow the same rule.
        auto [part, light] = LaterLit([s, c] { return AeroMeshes::Roofvent(s, c); });
        m.roofvent.push_back(part);
        m.roofventLight.push_back(light);
    });
    ReadParts(f, *doc, "spoiler", AeroMeshes::SpoilerStyles(), "lightColor", [&](const std::string& s, glm::vec4 c) {
        auto [part, light] = LaterLit([s, c] { return AeroMeshes::Spoiler(s, c); });
        m.spoiler.push_back(part);
        m.spoilerLight.push_back(light);
    });
    return generic;
}

CarBodyShape ReadBody(JsonFields& f, const json& body, const std::string& path) {
    const json* kind = f.Member(body, "archetype", path);
    const std::string archetype =
        kind ? Style(f, *kind, JsonFields::Join(path, "archetype"), CarBodyShape::ArchetypeNames()) : "";
    // The archetype supplies a full set of values and the other keys of the body then override
    // single fields, so a field the file leaves out keeps the archetype's value. The plain shape
    // stands in only when no archetype was found.
    CarBodyShape shape = CarBodyShape::Archetype(archetype).value_or(CarBodyShape{});
    for (const auto& [key, value] : body.items()) {
        // The archetype was consumed above and is neither a number nor a flag member, so without
        // this skip it would be refused as an unknown field. After a problem the remaining keys
        // are passed over.
        if (!f.ok() || key == "archetype") continue;
        const std::string where = JsonFields::Join(path, key);
        // The key selects a pointer to a member of the shape, so one branch serves all number
        // fields and the next all flags. A key that is in neither table fails, which catches
        // misspelt field names.
        if (float CarBodyShape::*number = CarBodyShape::NumberMember(key)) {
            // Bounded before narrowing; the shape's own check then holds each field to its range.
            if (!value.is_number() || !(std::abs(value.get<double>()) <= bodyNumberLimit)) f.Fail(where, "must be a number");
            else shape.*number = value.get<float>();
        } else if (bool CarBodyShape::*flag = CarBodyShape::FlagMember(key)) {
            if (!value.is_boolean()) f.Fail(where, "must be true or false");
            else shape.*flag = value.get<bool>();
        } else {
            f.Fail(where, "is not a body field");
        }
    }
    if (f.ok()) {
        // The shape is judged as a whole only after every override is in, since a single field may
        // fit or clash depending on the others.
        if (const std::optional<std::string> problem = shape.Problem()) f.Fail(path, "does not hold together: " + *problem);
    }
    return shape;
}

// Gives null when the object is missing or one of its fields is bad; the material is created only
// from values that all passed. Metallic and smoothness are both held to 0..1.
std::shared_ptr<Material> ReadCarMat(JsonFields& f, const json& car, const std::string& path, const std::string& name) {
    const json* mat = f.Object(car, "carMat", path);
    if (!mat) return nullptr;
    const std::string where = JsonFields::Join(path, "carMat");
    const glm::vec4 color = f.Color(*mat, "color", where, true);
    const float metallic = f.Number(*mat, "metallic", where, 0, 1);
    const float smoothness = f.Number(*mat, "smoothness", where, 0, 1);
    return f.ok() ? Material::Create("CarMat " + name, color, metallic, smoothness) : nullptr;
}

// One mesh per listed style.
template <class Build>
std::vector<std::shared_ptr<Mesh>> ReadVariants(JsonFields& f, const json& car, const char* key, const std::string& path,
                                                const std::vector<std::string>& styles, Build build) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    const json* list = f.Array(car, key, path, 1);
    for (size_t i = 0; list && i < list->size() && f.ok(); ++i) {
        // The entry's path is only spelt out for a problem: the catalogue names a thousand styles.
        const json& entry = (*list)[i];
        // Points at the text inside the document instead of copying it. An entry that is not a
        // text gives null, counts as unknown and goes to Style, which reports it.
        const std::string* name = entry.is_string() ? &entry.get_ref<const std::string&>() : nullptr;
        const bool known = name && std::find(styles.begin(), styles.end(), *name) != styles.end();
        const std::string style =
            known ? *name : Style(f, entry, JsonFields::Index(JsonFields::Join(path, key), i), styles);
        // Style has recorded a problem for an unknown name, so build sees listed styles only and
        // mesh k matches entry k of the file.
        if (f.ok()) meshes.push_back(build(style));
    }
    return meshes;
}

void ReadFigures(JsonFields& f, const json& car, const std::string& path, CarProperties& p) {
    p.cost = f.Integer(car, "cost", path, 0, costLimit);
    p.maxSpeed = f.Number(car, "maxSpeed", path, 1, maxSpeedLimit);
    // The lower bound of 0.1 keeps acceleration and nitro above zero, so neither can be loaded as
    // 0 or negative.
    p.acceleration = f.Number(car, "acceleration", path, 0.1f, statSecondsLimit);
    p.nitro = f.Number(car, "nitro", path, 0.1f, statSecondsLimit);
    p.handling = f.Number(car, "handling", path, -70, 100);
}

CarProperties ReadCar(JsonFields& f, const json& car, const std::string& path) {
    CarProperties p;
    p.name = f.Text(car, "name", path);
    p.isExclusive = f.Flag(car, "isExclusive", path);
    p.votingOn = f.Flag(car, "votingOn", path);
    // The bound here is the size of the player record, as the length of the catalogue is not known
    // while its cars are being read. Invariants::Car later holds an exclusive car's value to the
    // cars really listed.
    p.AIReplaceExclusive = f.Integer(car, "AIReplaceExclusive", path, 0, SaveState::carCount - 1);
    p.defaultColor = f.Color(car, "defaultColor", path);
    p.topBodyOverideColor = f.Color(car, "topBodyOverideColor", path);
    ReadFigures(f, car, path, p);
    p.carMat = ReadCarMat(f, car, path, p.name);
    const json* body = f.Object(car, "body", path);
    // Leaves the car without meshes or layout when something has failed already. Such a car goes
    // no further: ReadCars adds a car only while the reader is free of problems.
    if (!body || !f.ok()) return p;
    // One constant profile is shared by every deferred mesh of the car and by its layout, so the
    // parts are cut to the same body. The closures own it jointly, which keeps it alive after this
    // function returns.
    const auto profile = std::make_shared<const CarBodyProfile>(ReadBody(f, *body, JsonFields::Join(path, "body")));
    if (!f.ok()) return p;
    p.body1Mesh = Later([profile] { return CarBodyMeshes::Shell(*profile); });
    p.body2Mesh = Later([profile] { return CarBodyMeshes::Trim(*profile); });
    // The outer lambda may capture by reference because ReadVariants calls it at once. The inner
    // one runs later, so it copies the profile pointer and the style name.
    p.bodyTopMesh = ReadVariants(f, car, "bodyTop", path, CarTopMeshes::StyleNames(), [&](const std::string& s) {
        return Later([profile, s] { return CarTopMeshes::Build(*profile, s); });
    });
    p.headlight = ReadVariants(f, car, "headlight", path, CarLightMeshes::HeadlightStyles(), [&](const std::string& s) {
        return Later([profile, s] { return CarLightMeshes::Headlight(*profile, s); });
    });
    p.rearlight = ReadVariants(f, car, "rearlight", path, CarLightMeshes::RearlightStyles(), [&](const std::string& s) {
        return Later([profile, s] { return CarLightMeshes::Rearlight(*profile, s); });
    });
    // The layout is deferred as well, so reading a car does not work out its mounting points.
    p.layout = DeferredCarLayout([profile] { return profile->Layout(); });
    return p;
}

std::shared_ptr<CarScriptable> ReadCars(JsonFields& f) {
    auto catalogue = std::make_shared<CarScriptable>();
    const std::optional<json> doc = f.ReadFile();
    if (!doc) return catalogue;
    const json* list = f.Array(*doc, "cars", "", 1);
    for (size_t i = 0; list && i < list->size() && f.ok(); ++i) {
        CarProperties car = ReadCar(f, (*list)[i], JsonFields::Index("cars", i));
        // The loop stops at the first bad car instead of skipping it, so entry i here is entry i
        // of the file. AIReplaceExclusive, the record's per-car lists and the paths in messages
        // all count on that numbering.
        if (f.ok()) catalogue->carPropertiesScriptables.push_back({std::move(car)});
    }
    return catalogue;
}

// Checks of the built catalogue; each names the file and field that must change.
struct Invariants {
    // The catalogue and the paths are held by reference, so an Invariants object must not outlive
    // the arguments of CheckInvariants.
    const CarCatalogue& c;
    const std::string& carsPath;
    const std::string& modifiersPath;
    const std::string& colorsPath;
    // A freshly made player record; its per-car selections are the indexes the lists must be able
    // to serve.
    const SaveState defaults;

    // For example, file "cars.json", path "cars" and problem "must list at least one car" give
    // "cars.json: field cars must list at least one car".
    static std::string Field(const std::string& file, const std::string& path, const std::string& problem) {
        return file + ": field " + path + " " + problem;
    }

    std::optional<std::string> Count() const {
        // A null catalogue counts as empty. Passing this check is what lets the later ones
        // dereference c.cars and write n - 1 without wrapping below zero.
        const size_t n = c.cars ? c.cars->carPropertiesScriptables.size() : 0;
        if (n == 0) return Field(carsPath, "cars", "must list at least one car");
        if (n > static_cast<size_t>(SaveState::carCount)) {
            return Field(carsPath, "cars", "must list at most " + std::to_string(SaveState::carCount) +
                                               " cars, one per entry of the player record's per-car lists (it lists " +
                                               std::to_string(n) + ")");
        }
        return std::nullopt;
    }

    // A car's own meshes are checked for being there only: they are made when first shown,
    // from styles the reading has checked already.
    static std::optional<std::string> Meshes(const std::vector<std::shared_ptr<Mesh>>& list, const std::string& file,
                                             const std::string& path) {
        for (size_t k = 0; k < list.size(); ++k) {
            // Asks built() first, so IsValid() is put only to meshes that exist already. A
            // deferred mesh passes unbuilt; a null entry or a built but invalid mesh fails.
            if (!list[k] || (list[k]->built() && !list[k]->IsValid())) {
                return Field(file, JsonFields::Index(path, k), "has no usable mesh");
            }
        }
        return std::nullopt;
    }

    // The record's default index for this car must lie inside the list.
    static std::optional<std::string> Holds(size_t size, const std::vector<int32_t>& table, size_t car,
                                            const std::string& file, const std::string& path, const char* recordField) {
        // The sign is tested before the cast, as -1 would otherwise become a huge index. With 3
        // entries a default of 2 passes and 3 fails; with none, any default fails. A car past the
        // end of the table has no default to check and passes.
        if (car >= table.size() || (table[car] >= 0 && static_cast<size_t>(table[car]) < size)) return std::nullopt;
        return Field(file, path, "has " + std::to_string(size) + " entries, but a new player record's " + recordField +
                                     " picks entry " + std::to_string(table[car]) + " for car " + std::to_string(car));
    }

    std::optional<std::string> Car(size_t i) const {
        const CarProperties& p = c.cars->carPropertiesScriptables[i].carProperties;
        const std::string path = JsonFields::Index("cars", i);
        if (!p.body1Mesh || !p.body2Mesh || !p.carMat) return Field(carsPath, JsonFields::Join(path, "body"), "has no meshes");
        // Pairs each list's address with its key, so the lists are not copied and the message
        // names the right field.
        for (const auto& [list, key] : {std::pair{&p.bodyTopMesh, "bodyTop"}, {&p.headlight, "headlight"}, {&p.rearlight, "rearlight"}}) {
            if (auto problem = Meshes(*list, carsPath, JsonFields::Join(path, key))) return problem;
        }
        if (auto problem = Holds(p.bodyTopMesh.size(), defaults.carBodyTopSelected, i, carsPath, path + ".bodyTop", "carBodyTopSelected")) return problem;
        if (auto problem = Holds(p.headlight.size(), defaults.carHeadLightSelected, i, carsPath, path + ".headlight", "carHeadLightSelected")) return problem;
        if (auto problem = Holds(p.rearlight.size(), defaults.carRearLightSelected, i, carsPath, path + ".rearlight", "carRearLightSelected")) return problem;
        const size_t n = c.cars->carPropertiesScriptables.size();
        if (p.isExclusive && (p.AIReplaceExclusive < 0 || static_cast<size_t>(p.AIReplaceExclusive) >= n)) {
            return Field(carsPath, path + ".AIReplaceExclusive", "must name a car of the catalogue, 0.." + std::to_string(n - 1));
        }
        return std::nullopt;
    }

    std::optional<std::string> SharedList(const std::vector<std::shared_ptr<Mesh>>& list, const char* key,
                                          const std::vector<int32_t>& table, const char* recordField) const {
        // The part lists are common to all cars, but the record stores a selection per car, so one
        // list has to satisfy the default of every car in the catalogue.
        if (auto problem = Meshes(list, modifiersPath, key)) return problem;
        const size_t n = c.cars->carPropertiesScriptables.size();
        for (size_t i = 0; i < n; ++i) {
            if (auto problem = Holds(list.size(), table, i, modifiersPath, key, recordField)) return problem;
        }
        return std::nullopt;
    }

    std::optional<std::string> Modifiers() const {
        if (!c.modifiers) return Field(modifiersPath, "wheel", "is missing");
        const CarModifiers& m = c.modifiers->carModifiers;
        if (auto p = SharedList(m.wheel, "wheel", defaults.carWheelSelected, "carWheelSelected")) return p;
        if (auto p = SharedList(m.rim, "rim", defaults.carRimSelected, "carRimSelected")) return p;
        if (auto p = SharedList(m.roofvent, "roofvent", defaults.carRoofVentSelected, "carRoofVentSelected")) return p;
        if (auto p = SharedList(m.spoiler, "spoiler", defaults.carSpoilerSelected, "carSpoilerSelected")) return p;
        if (auto p = Meshes(m.roofventLight, modifiersPath, "roofvent lights")) return p;
        if (auto p = Meshes(m.spoilerLight, modifiersPath, "spoiler lights")) return p;
        // Each vent needs a lamp at its own index. Spare lamps do no harm and pass; the spoilers
        // are held to the same rule below.
        if (m.roofventLight.size() < m.roofvent.size()) return Field(modifiersPath, "roofvent", "has more vents than lights");
        if (m.spoilerLight.size() < m.spoiler.size()) return Field(modifiersPath, "spoiler", "has more spoilers than lights");
        return std::nullopt;
    }

    // Opponents show the player's car, or an exclusive car's stand-in, with a random look.
    std::optional<std::string> Opponents() const {
        const auto& list = c.cars->carPropertiesScriptables;
        std::set<size_t> shown;
        for (size_t i = 0; i < list.size(); ++i) {
            const CarProperties& p = list[i].carProperties;
            shown.insert(p.isExclusive ? static_cast<size_t>(p.AIReplaceExclusive) : i);
        }
        for (size_t i : shown) {
            const CarProperties& p = list[i].carProperties;
            const std::string path = JsonFields::Index("cars", i);
            const std::string why = " entries, since opponents can show this car and draw from 1..n-1";
            // Drawing from 2..n-1 needs n of at least 3: three tops leave just entry 2, and two
            // would leave an empty range. The lamps draw from 1..n-1, so two entries are enough
            // for them.
            if (p.bodyTopMesh.size() < static_cast<size_t>(CarCatalogueLoader::minOpponentBodyTops)) {
                return Field(carsPath, path + ".bodyTop", "must have at least 3 entries, since opponents can show this car and draw from 2..n-1");
            }
            if (p.headlight.size() < 2) return Field(carsPath, path + ".headlight", "must have at least 2" + why);
            if (p.rearlight.size() < 2) return Field(carsPath, path + ".rearlight", "must have at least 2" + why);
        }
        // Dereferenced without a test because Modifiers has already refused a catalogue without
        // shared parts.
        const CarModifiers& m = c.modifiers->carModifiers;
        for (const auto& [parts, key] : {std::pair{&m.wheel, "wheel"}, {&m.rim, "rim"}, {&m.roofvent, "roofvent"}, {&m.spoiler, "spoiler"}}) {
            if (parts->size() < 2) return Field(modifiersPath, key, "must have at least 2 entries, since opponents draw from 1..n-1");
        }
        return std::nullopt;
    }

    std::optional<std::string> Colors() const {
        // Six colours fail and seven pass; further colours are allowed.
        if (c.presetCarColors.size() < static_cast<size_t>(CarCatalogueLoader::minPresetColors)) {
            return Field(colorsPath, "presetCarColors", "must have at least 7 entries, since opponents paint from the first seven (it has " +
                                                            std::to_string(c.presetCarColors.size()) + ")");
        }
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::string> CarCatalogueLoader::CheckInvariants(const CarCatalogue& catalogue, const std::string& carsPath,
                                                               const std::string& modifiersPath, const std::string& colorsPath) {
    // The paths are kept by reference and the default record is made once, here, for all checks.
    const Invariants check{catalogue, carsPath, modifiersPath, colorsPath, SaveState()};
    if (auto problem = check.Colors()) return problem;
    if (auto problem = check.Count()) return problem;
    for (size_t i = 0; i < catalogue.cars->carPropertiesScriptables.size(); ++i) {
        if (auto problem = check.Car(i)) return problem;
    }
    if (auto problem = check.Modifiers()) return problem;
    return check.Opponents();
}

std::optional<CarCatalogue> CarCatalogueLoader::Load(const std::filesystem::path& dataDir, std::string* error) {
    JsonFields colors(dataDir / colorsFile), modifiers(dataDir / modifiersFile), cars(dataDir / carsFile);
    CarCatalogue catalogue;
    catalogue.presetCarColors = ReadColors(colors);
    // Each file is read only if those before it were fine, so a catalogue with null modifiers or
    // cars can exist here, but only together with an error.
    if (colors.ok()) catalogue.modifiers = ReadModifiers(modifiers);
    if (colors.ok() && modifiers.ok()) catalogue.cars = ReadCars(cars);
    // Takes the error of the first reader that failed, in reading order. If all three are fine
    // this is the last reader's error text, and it has to be empty for the checks below to run.
    std::string failure = !colors.ok() ? colors.error() : !modifiers.ok() ? modifiers.error() : cars.error();
    if (failure.empty()) {
        // Passes the full file paths, so a message points at the file in the directory given and
        // not just at its default name.
        failure = CheckInvariants(catalogue, cars.file().string(), modifiers.file().string(), colors.file().string())
                      .value_or("");
    }
    if (failure.empty()) return catalogue;
    // The caller may pass null when it does not want the message. On success the text is left
    // untouched.
    if (error) *error = failure;
    return std::nullopt;
}

bool CarCatalogueLoader::LoadCurrent(const std::filesystem::path& dataDir, std::string& error) {
    std::optional<CarCatalogue> catalogue = Load(dataDir, &error);
    // A failed load leaves the current catalogue as it was. Moving the contents out does not empty
    // the optional itself, so has_value() below still tells whether the load succeeded.
    if (catalogue) CarCatalogue::SetCurrent(std::move(*catalogue));
    return catalogue.has_value();
}

const CarCatalogue& CarCatalogueLoader::LoadOrExit(const std::filesystem::path& dataDir) {
    std::string error;
    std::optional<CarCatalogue> catalogue = Load(dataDir, &error);
    if (!catalogue) {
        Log::Error("car data: " + error);
        // Does not return, so the code below can count on a loaded catalogue.
        std::exit(exitStatus);
    }
    CarCatalogue::SetCurrent(std::move(*catalogue));
    // The reference is to the catalogue now held as current, not to the local one, whose contents
    // have been moved away.
    return *CarCatalogue::current();
}

}  // namespace qv
