/*
 * Turns track and theme files into checked structures, and writes a track back out as JSON. A
 * loader parses the file and hands the document to FieldReader objects, which check and copy one
 * field at a time. The readers of one load share the caller's error string: empty means no problem
 * so far, and the first failure fills it and silences the reads that follow. Order matters, since
 * the finish is checked against the control points and the items are then checked against the
 * finish. A failed load returns nothing rather than a partly filled result.
 */
#include "scenes/TrackData.h"

#include <cstdint>
#include <sstream>
#include <type_traits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"
#include "engine/path/SplinePath.h"

namespace qv {

namespace {

using nlohmann::json;

// Bounds of an authored track. They are far beyond any track the game ships (a few thousand
// path units, a hundred items, five opponents) and keep a mistyped number from asking for
// gigabytes or a loop that never ends while the race is built.
constexpr float kMaxCoordinate = 100000.0f;   // world units from the origin, each axis
constexpr size_t kMaxControlPoints = 10000;
constexpr double kMaxPathLength = 200000.0;   // path units, measured along the control points
constexpr size_t kMaxOpponents = 100;
constexpr size_t kMaxItems = 200000;      // the size the huge-track benchmark loads
// Range checks widen this to a double, about 8.80000019, so a file's plain 8.8 passes, and so does
// the longer form that TrackToJson writes for the same float.
constexpr float kMaxLane = 8.8f;              // a car's lateral position runs -8.8 .. 8.8
constexpr float kItemLateralLimit = 10.0f;    // items may sit on the edge line
constexpr float kMinRoadHalfWidth = 9.0f;     // room for lateral positions up to 8.8
constexpr float kMaxRoadHalfWidth = 100.0f;
constexpr int kMaxSegments = 64;              // alternative stretches of one track
constexpr int kMaxAlternatives = 16;          // layouts of one stretch
constexpr float kMaxFogDistance = 100000.0f;  // world units
constexpr size_t kMaxCinematics = 16;
// A finish this share of the straight lines between the control points lies on the path
// without measuring it, on paths up to this long: the rounding of the measured length's
// running sum stays well below the share that is left.
constexpr float kSureShareOfChords = 0.98f;
constexpr float kMaxChordsForShortcut = 20000.0f;  // path units

// Stream formatting keeps six significant digits and drops trailing zeros, so messages say 8.8 and
// 100000, while 4294967295 comes out as 4.29497e+09.
std::string Plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads fields of one JSON object and remembers the first problem, named by its path.
class FieldReader {
public:
    // A reader made on an error string that already holds a message reads nothing, so the string
    // must be empty when a load begins.
    FieldReader(const json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    bool ok() const { return error_.empty(); }

    template <class T>
    void Required(const char* key, T& out) {
        if (const json* v = Find(key, true)) Read(*v, key, out);
    }

    // A missing key leaves `out` untouched, so the default is whatever the structure already held.
    // A key that is present with the wrong type, null included, is still a failure.
    template <class T>
    void Optional(const char* key, T& out) {
        if (const json* v = Find(key, false)) Read(*v, key, out);
    }

    // A number that must lie in min..max; checked before it is narrowed, so no value of the
    // file can overflow the field it lands in.
    template <class T>
    void Number(const char* key, T& out, double min, double max, bool required = true) {
        const json* v = Find(key, required);
        if (!v) return;
        // The type of the field decides what the file may hold: an integer field refuses 3.0 as
        // well as 3.5, while a floating-point field also takes a plain 3.
        const bool whole = std::is_integral_v<T>;
        if (!(whole ? v->is_number_integer() : v->is_number()) || !InRange(*v, min, max)) {
            return Fail(key, std::string(whole ? "must be a whole number" : "must be a number") + " in " + Plain(min) +
                                 ".." + Plain(max));
        }
        out = v->get<T>();
    }

    // Keeps only the first message, so a caller may go on checking after a failure without hiding
    // its cause. It is public for rules that a single field cannot settle, such as fogEnd against
    // fogStart.
    void Fail(const std::string& key, const std::string& what) {
        if (ok()) error_ = where_ + "." + key + " " + what;
    }

    // Both ends are allowed. The type test comes first because get<double>() throws on text, lists
    // and objects.
    static bool InRange(const json& v, double min, double max) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        return d >= min && d <= max;
    }

private:
    // Each read by key passes through here, so after one failure the later ones do nothing and
    // keep their outputs. That lets callers list their fields without a test after each.
    const json* Find(const char* key, bool required) {
        if (!ok()) return nullptr;
        auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        if (required) Fail(key, "is missing");
        return nullptr;
    }

    void Read(const json& v, const char* key, std::string& out) {
        if (!v.is_string()) return Fail(key, "must be text");
        out = v.get<std::string>();
    }
    void Read(const json& v, const char* key, bool& out) {
        if (!v.is_boolean()) return Fail(key, "must be true or false");
        out = v.get<bool>();
    }
    void Read(const json& v, const char* key, glm::vec3& out) {
        if (!v.is_array() || v.size() != 3) return Fail(key, "must be three numbers");
        for (const auto& c : v) {
            if (!InRange(c, -kMaxCoordinate, kMaxCoordinate)) return Fail(key, "must be three numbers in " +
                                                                                 Plain(-kMaxCoordinate) + ".." + Plain(kMaxCoordinate));
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    void Read(const json& v, const char* key, glm::vec4& out) {
        // The size is settled before any indexing, because reading past the end of a const JSON
        // array is undefined. Three numbers make an opaque colour: [0.2, 0.4, 0.6] gets an alpha
        // of 1, and v[3] is touched only when there are four.
        const bool three = v.is_array() && v.size() == 3;
        if (!v.is_array() || (v.size() != 4 && !three)) return Fail(key, "must be a colour of three or four numbers");
        for (const auto& c : v) {
            if (!InRange(c, 0, 1)) return Fail(key, "must hold numbers from 0 to 1");
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), three ? 1.0f : v[3].get<float>()};
    }

    // The document and the error string are borrowed and must outlive the reader. The path is held
    // by value because callers pass temporaries.
    const json& object_;
    std::string where_;
    std::string& error_;
};

std::optional<json> ReadJsonFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) return std::nullopt;
    json doc = JsonText::Parse(*text);
    // Text that does not parse and valid JSON with another top level, such as a list, get the same
    // message. Later code relies on an object here when it looks up keys.
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

// A list under `key` of at most `maxSize` entries; nothing (and the failure) otherwise.
const json* BoundedList(const json& doc, const char* key, size_t minSize, size_t maxSize, FieldReader& r) {
    auto it = doc.find(key);
    // A missing key fails even when `minSize` is 0. Lists that may be left out, items and
    // cinematics, are therefore tested with contains() before this is called, while opponentLanes
    // must be present even if empty.
    if (it == doc.end() || !it->is_array() || it->size() < minSize || it->size() > maxSize) {
        r.Fail(key, "must be a list of " + std::to_string(minSize) + " to " + std::to_string(maxSize) + " entries");
        return nullptr;
    }
    return &*it;
}

// Needs finishDistance already read and checked, as it is the upper bound for the item's own
// distance.
bool ReadItem(const json& entry, const std::string& at, const TrackData& track, TrackItem& item, std::string& error) {
    if (!entry.is_object()) {
        error = at + " must be an object";
        return false;
    }
    FieldReader r(entry, at, error);
    r.Required("kind", item.kind);
    r.Number("distance", item.distance, 0, track.finishDistance);
    r.Number("lateral", item.lateral, -kItemLateralLimit, kItemLateralLimit, false);
    r.Optional("armed", item.armed);
    r.Optional("mirror", item.mirror);
    // -1 is accepted as a value for no segment. TrackToJson writes segment and alternative only
    // from 0 up.
    r.Number("segment", item.segment, -1, kMaxSegments - 1, false);
    r.Number("alternative", item.alternative, 0, kMaxAlternatives - 1, false);
    r.Optional("style", item.style);
    r.Optional("text", item.text);
    r.Number("amount", item.amount, 0, 1, false);
    r.Optional("clickPerform", item.clickPerform);
    return r.ok();
}

bool ReadItems(const json& doc, const std::string& where, TrackData& track, std::string& error) {
    if (!doc.contains("items")) return true;
    FieldReader r(doc, where, error);
    const json* list = BoundedList(doc, "items", 0, kMaxItems, r);
    if (!list) return false;
    track.items.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        TrackItem item;
        // The index becomes part of the path in messages: a fourth item without a kind in t.json
        // gives "t.json.items[3].kind is missing".
        if (!ReadItem((*list)[i], where + ".items[" + std::to_string(i) + "]", track, item, error)) return false;
        track.items.push_back(std::move(item));
    }
    return true;
}

bool ReadControlPoints(const json& doc, FieldReader& r, TrackData& track) {
    const json* points = BoundedList(doc, "controlPoints", 4, kMaxControlPoints, r);
    if (!points) return false;
    // Summed as a double, so that adding up to 9999 stretches does not gather the rounding error a
    // float total would.
    double polyline = 0;
    for (size_t i = 0; i < points->size() && r.ok(); ++i) {
        const json& p = (*points)[i];
        const bool three = p.is_array() && p.size() == 3;
        if (!three || !FieldReader::InRange(p[0], -kMaxCoordinate, kMaxCoordinate) ||
            !FieldReader::InRange(p[1], -kMaxCoordinate, kMaxCoordinate) ||
            !FieldReader::InRange(p[2], -kMaxCoordinate, kMaxCoordinate)) {
            r.Fail("controlPoints[" + std::to_string(i) + "]",
                   "must be three numbers in " + Plain(-kMaxCoordinate) + ".." + Plain(kMaxCoordinate));
            return false;
        }
        track.controlPoints.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        // The previous point is sure to be there, because a bad point returns at once and each
        // good one is appended in step with the index.
        if (i > 0) polyline += glm::distance(track.controlPoints[i - 1], track.controlPoints[i]);
    }
    // The limits on count and coordinates do not bound the length by themselves: points that jump
    // from side to side could still add up to far more than this.
    if (polyline > kMaxPathLength) {
        r.Fail("controlPoints", "make a path of " + Plain(polyline) + " units; at most " + Plain(kMaxPathLength));
    }
    return r.ok();
}

bool ReadLanes(const json& doc, FieldReader& r, TrackData& track) {
    const json* lanes = BoundedList(doc, "opponentLanes", 0, kMaxOpponents, r);
    // When the list was refused the pointer is null and the loop is skipped. The failure is
    // already recorded, so the playerLane read does nothing and the result is false.
    for (size_t i = 0; lanes && i < lanes->size() && r.ok(); ++i) {
        if (!FieldReader::InRange((*lanes)[i], -kMaxLane, kMaxLane)) {
            r.Fail("opponentLanes[" + std::to_string(i) + "]", "must be a number in " + Plain(-kMaxLane) + ".." + Plain(kMaxLane));
        } else {
            track.opponentLanes.push_back((*lanes)[i].get<float>());
        }
    }
    r.Number("playerLane", track.playerLane, -kMaxLane, kMaxLane, false);
    return r.ok();
}

// Start and finish must lie on the path the control points make, or the race could not end.
// Measuring the path walks all of it, so a finish well inside the straight lines between the
// control points, which the path is never shorter than, is taken as it stands.
void CheckDistances(FieldReader& r, const TrackData& track) {
    if (!r.ok()) return;
    // An equal start and finish is refused too. There is no return here because a later Fail
    // cannot replace this message.
    if (track.finishDistance <= track.startDistance) r.Fail("finishDistance", "must lie after startDistance");
    const float chords = SplinePath::ChordLength(track.controlPoints, track.closedLoop);
    // With 1000 units of straight lines, a finish at 950 is accepted here, while one at 990 goes
    // on to be measured. Long paths are measured whatever the finish. Both calls take closedLoop,
    // so the two lengths describe the same path.
    if (chords <= kMaxChordsForShortcut && track.finishDistance <= kSureShareOfChords * chords) return;
    const float length = SplinePath::MeasureLength(track.controlPoints, track.closedLoop);
    if (track.finishDistance > length) {
        r.Fail("finishDistance", "must lie on the path, which is " + Plain(length) + " units long (it is " +
                                     Plain(track.finishDistance) + ")");
    }
}

bool ReadCinematics(const json& doc, const std::string& where, TrackTheme& theme, std::string& error) {
    if (!doc.contains("cinematics")) return true;
    FieldReader outer(doc, where, error);
    const json* list = BoundedList(doc, "cinematics", 0, kMaxCinematics, outer);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = where + ".cinematics[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            error = at + " must be an object";
            return false;
        }
        CinematicLook look;
        FieldReader r((*list)[i], at, error);
        r.Required("skyTop", look.skyTop);
        r.Required("skyHorizon", look.skyHorizon);
        r.Required("skyBottom", look.skyBottom);
        r.Required("rockColor", look.rockColor);
        // Stops before the push, so a look with a bad or missing colour never enters the theme.
        if (!r.ok()) return false;
        theme.cinematics.push_back(look);
    }
    return true;
}

bool ReadTheme(const json& entry, const std::string& where, TrackTheme& t, std::string& error) {
    if (!entry.is_object()) {
        error = where + " must be an object";
        return false;
    }
    FieldReader r(entry, where, error);
    r.Required("name", t.name);
    r.Required("skyTop", t.skyTop);
    r.Required("skyHorizon", t.skyHorizon);
    r.Required("skyBottom", t.skyBottom);
    r.Required("fogColor", t.fogColor);
    r.Number("fogStart", t.fogStart, 0, kMaxFogDistance);
    r.Number("fogEnd", t.fogEnd, 0, kMaxFogDistance);
    r.Required("groundColor", t.groundColor);
    r.Required("roadColor", t.roadColor);
    r.Required("edgeColor", t.edgeColor);
    r.Required("rockColor", t.rockColor);
    r.Required("foliageColor", t.foliageColor);
    r.Required("sunDirection", t.sunDirection);
    r.Required("sunColor", t.sunColor);
    r.Required("scenery", t.scenery);
    if (r.ok() && t.fogEnd <= t.fogStart) r.Fail("fogEnd", "must lie beyond fogStart");
    // Anything shorter than 0.001 counts as zero, since so small a vector gives no dependable
    // direction. The vector is stored at the length the file gave it.
    if (r.ok() && glm::length(t.sunDirection) < 1e-3f) r.Fail("sunDirection", "must point somewhere (it is zero)");
    // The cinematics are read last and only for a sound theme, since their readers share the same
    // error string.
    return r.ok() && ReadCinematics(entry, where, t, error);
}

}  // namespace

std::optional<TrackData> LoadTrack(const std::string& path, std::string& error) {
    // An old message left in the caller's string would make the reader skip every field, so it is
    // cleared before anything is read.
    error.clear();
    std::optional<json> doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    TrackData track;
    FieldReader r(*doc, path, error);
    r.Required("name", track.name);
    r.Required("theme", track.theme);
    r.Optional("closedLoop", track.closedLoop);
    r.Number("roadHalfWidth", track.roadHalfWidth, kMinRoadHalfWidth, kMaxRoadHalfWidth, false);
    r.Number("startDistance", track.startDistance, 0, kMaxPathLength);
    r.Number("finishDistance", track.finishDistance, 0, kMaxPathLength);
    r.Number("scenerySeed", track.scenerySeed, 0, UINT32_MAX, false);
    // The || chain stops at the first step that fails, so lanes are reported before control
    // points. Both must succeed before the distances can be checked.
    if (!r.ok() || !ReadLanes(*doc, r, track) || !ReadControlPoints(*doc, r, track)) return std::nullopt;
    CheckDistances(r, track);
    // Items wait until the finish is known to lie on the path, because their distances are bounded
    // by it.
    if (!r.ok() || !ReadItems(*doc, path, track, error)) return std::nullopt;
    return track;
}

std::optional<std::vector<TrackTheme>> LoadThemes(const std::string& path, std::string& error) {
    error.clear();
    std::optional<json> doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    auto list = doc->find("themes");
    // Tested by hand rather than through BoundedList, as there is a lower limit here but no upper
    // one.
    if (list == doc->end() || !list->is_array() || list->empty()) {
        error = path + ".themes must be a list of at least one theme";
        return std::nullopt;
    }
    std::vector<TrackTheme> themes;
    for (size_t i = 0; i < list->size(); ++i) {
        TrackTheme t;
        // One bad theme refuses the whole file, so the caller never gets a shortened list.
        if (!ReadTheme((*list)[i], path + ".themes[" + std::to_string(i) + "]", t, error)) return std::nullopt;
        themes.push_back(t);
    }
    return themes;
}

// Writes the keys LoadTrack reads, without checking any ranges. Floats are stored as doubles, so
// 0.1f appears as 0.10000000149011612 and reads back as the same float.
std::string TrackToJson(const TrackData& track) {
    json doc;
    doc["name"] = track.name;
    doc["theme"] = track.theme;
    doc["closedLoop"] = track.closedLoop;
    doc["roadHalfWidth"] = track.roadHalfWidth;
    doc["startDistance"] = track.startDistance;
    doc["finishDistance"] = track.finishDistance;
    doc["playerLane"] = track.playerLane;
    doc["opponentLanes"] = track.opponentLanes;
    doc["scenerySeed"] = track.scenerySeed;
    json points = json::array();
    // The braces make a nested list of three numbers, the shape ReadControlPoints expects.
    for (const glm::vec3& p : track.controlPoints) points.push_back({p.x, p.y, p.z});
    doc["controlPoints"] = points;
    json items = json::array();
    for (const TrackItem& item : track.items) {
        // These three are written for every item, while the fields below appear only when set,
        // which keeps long item lists short. An alternative on an item without a segment is not
        // written.
        json e = {{"kind", item.kind}, {"distance", item.distance}, {"lateral", item.lateral}};
        if (item.armed) e["armed"] = true;
        if (item.mirror) e["mirror"] = true;
        if (item.segment >= 0) {
            e["segment"] = item.segment;
            e["alternative"] = item.alternative;
        }
        if (!item.style.empty()) e["style"] = item.style;
        if (!item.text.empty()) e["text"] = item.text;
        if (item.amount > 0) e["amount"] = item.amount;
        if (item.clickPerform) e["clickPerform"] = true;
        items.push_back(e);
    }
    doc["items"] = items;
    // Indents by one space per level and ends the text with a newline.
    return doc.dump(1) + "\n";
}

}  // namespace qv
