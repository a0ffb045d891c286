#include "scenes/TrackData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace qv {

namespace {

using nlohmann::json;

// Reads fields of one JSON object and remembers the first problem, named by its path.
class FieldReader {
public:
    FieldReader(const json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    bool ok() const { return error_.empty(); }

    template <class T>
    void Required(const char* key, T& out) {
        if (!ok()) return;
        auto it = object_.find(key);
        if (it == object_.end()) return Fail(key, "is missing");
        Read(*it, key, out);
    }

    template <class T>
    void Optional(const char* key, T& out) {
        if (!ok()) return;
        auto it = object_.find(key);
        if (it != object_.end()) Read(*it, key, out);
    }

    void Fail(const std::string& key, const std::string& what) {
        if (ok()) error_ = where_ + "." + key + " " + what;
    }

private:
    void Read(const json& v, const char* key, std::string& out) {
        if (!v.is_string()) return Fail(key, "must be text");
        out = v.get<std::string>();
    }
    void Read(const json& v, const char* key, float& out) {
        if (!v.is_number()) return Fail(key, "must be a number");
        out = v.get<float>();
    }
    void Read(const json& v, const char* key, bool& out) {
        if (!v.is_boolean()) return Fail(key, "must be true or false");
        out = v.get<bool>();
    }
    void Read(const json& v, const char* key, int& out) {
        if (!v.is_number_integer()) return Fail(key, "must be a whole number");
        out = v.get<int>();
    }
    void Read(const json& v, const char* key, uint32_t& out) {
        if (!v.is_number_unsigned()) return Fail(key, "must be a whole number of 0 or more");
        out = v.get<uint32_t>();
    }
    void Read(const json& v, const char* key, glm::vec3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(key, "must be three numbers");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    void Read(const json& v, const char* key, glm::vec4& out) {
        const bool three = v.is_array() && v.size() == 3;
        if (!v.is_array() || (v.size() != 4 && !three)) return Fail(key, "must be a colour of three or four numbers");
        for (const auto& c : v) {
            if (!c.is_number() || c.get<float>() < 0 || c.get<float>() > 1) return Fail(key, "must hold numbers from 0 to 1");
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), three ? 1.0f : v[3].get<float>()};
    }
    void Read(const json& v, const char* key, std::vector<float>& out) {
        if (!v.is_array()) return Fail(key, "must be a list of numbers");
        out.clear();
        for (const auto& x : v) {
            if (!x.is_number()) return Fail(key, "must be a list of numbers");
            out.push_back(x.get<float>());
        }
    }

    const json& object_;
    std::string where_;
    std::string& error_;
};

std::optional<json> ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

bool ReadItems(const json& doc, const std::string& where, TrackData& track, std::string& error) {
    auto it = doc.find("items");
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        error = where + ".items must be a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        const std::string at = where + ".items[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error = at + " must be an object";
            return false;
        }
        TrackItem item;
        FieldReader r(entry, at, error);
        r.Required("kind", item.kind);
        r.Required("distance", item.distance);
        r.Optional("lateral", item.lateral);
        r.Optional("armed", item.armed);
        r.Optional("mirror", item.mirror);
        r.Optional("segment", item.segment);
        r.Optional("alternative", item.alternative);
        r.Optional("style", item.style);
        r.Optional("text", item.text);
        r.Optional("amount", item.amount);
        r.Optional("clickPerform", item.clickPerform);
        if (!r.ok()) return false;
        if (item.amount < 0 || item.amount > 1) r.Fail("amount", "must lie between 0 and 1");
        if (item.segment >= 0 && item.alternative < 0) r.Fail("alternative", "must be 0 or more");
        if (item.distance < 0 || item.distance > track.finishDistance) r.Fail("distance", "must lie between 0 and finishDistance");
        if (item.lateral < -10 || item.lateral > 10) r.Fail("lateral", "must lie on the road (-10 to 10)");
        if (!r.ok()) return false;
        track.items.push_back(item);
    }
    return true;
}

bool ReadCinematics(const json& doc, const std::string& where, TrackTheme& theme, std::string& error) {
    auto it = doc.find("cinematics");
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        error = where + ".cinematics must be a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string at = where + ".cinematics[" + std::to_string(i) + "]";
        if (!(*it)[i].is_object()) {
            error = at + " must be an object";
            return false;
        }
        CinematicLook look;
        FieldReader r((*it)[i], at, error);
        r.Required("skyTop", look.skyTop);
        r.Required("skyHorizon", look.skyHorizon);
        r.Required("skyBottom", look.skyBottom);
        r.Required("rockColor", look.rockColor);
        if (!r.ok()) return false;
        theme.cinematics.push_back(look);
    }
    return true;
}

}  // namespace

std::optional<TrackData> LoadTrack(const std::string& path, std::string& error) {
    error.clear();
    std::optional<json> doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    TrackData track;
    FieldReader r(*doc, path, error);
    r.Required("name", track.name);
    r.Required("theme", track.theme);
    r.Optional("closedLoop", track.closedLoop);
    r.Optional("roadHalfWidth", track.roadHalfWidth);
    r.Required("startDistance", track.startDistance);
    r.Required("finishDistance", track.finishDistance);
    r.Required("opponentLanes", track.opponentLanes);
    r.Optional("playerLane", track.playerLane);
    r.Optional("scenerySeed", track.scenerySeed);
    if (!r.ok()) return std::nullopt;

    auto points = doc->find("controlPoints");
    if (points == doc->end() || !points->is_array() || points->size() < 4) {
        r.Fail("controlPoints", "must be a list of at least four points");
        return std::nullopt;
    }
    for (size_t i = 0; i < points->size(); ++i) {
        const json& p = (*points)[i];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            r.Fail("controlPoints[" + std::to_string(i) + "]", "must be three numbers");
            return std::nullopt;
        }
        track.controlPoints.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    if (track.roadHalfWidth < 9) r.Fail("roadHalfWidth", "must leave room for lateral positions up to 8.8 (9 or more)");
    if (track.finishDistance <= track.startDistance) r.Fail("finishDistance", "must lie after startDistance");
    if (!r.ok() || !ReadItems(*doc, path, track, error)) return std::nullopt;
    return track;
}

std::optional<std::vector<TrackTheme>> LoadThemes(const std::string& path, std::string& error) {
    error.clear();
    std::optional<json> doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    auto list = doc->find("themes");
    if (list == doc->end() || !list->is_array() || list->empty()) {
        error = path + ".themes must be a list of at least one theme";
        return std::nullopt;
    }
    std::vector<TrackTheme> themes;
    for (size_t i = 0; i < list->size(); ++i) {
        TrackTheme t;
        FieldReader r((*list)[i], path + ".themes[" + std::to_string(i) + "]", error);
        r.Required("name", t.name);
        r.Required("skyTop", t.skyTop);
        r.Required("skyHorizon", t.skyHorizon);
        r.Required("skyBottom", t.skyBottom);
        r.Required("fogColor", t.fogColor);
        r.Required("fogStart", t.fogStart);
        r.Required("fogEnd", t.fogEnd);
        r.Required("groundColor", t.groundColor);
        r.Required("roadColor", t.roadColor);
        r.Required("edgeColor", t.edgeColor);
        r.Required("rockColor", t.rockColor);
        r.Required("foliageColor", t.foliageColor);
        r.Required("sunDirection", t.sunDirection);
        r.Required("sunColor", t.sunColor);
        r.Required("scenery", t.scenery);
        if (!r.ok() || !ReadCinematics((*list)[i], path + ".themes[" + std::to_string(i) + "]", t, error)) {
            return std::nullopt;
        }
        themes.push_back(t);
    }
    return themes;
}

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
    for (const glm::vec3& p : track.controlPoints) points.push_back({p.x, p.y, p.z});
    doc["controlPoints"] = points;
    json items = json::array();
    for (const TrackItem& item : track.items) {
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
    return doc.dump(1) + "\n";
}

}  // namespace qv
