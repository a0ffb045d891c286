/*
 * Checked reads of JSON fields, built in layers. Keyed reads go through Member, which refuses to
 * look anything up once an error is held, and each typed read then tests the type and range before
 * it converts, so a mismatch ends in Fail and not in an exception from the JSON library. The held
 * error text is the only state the reads share: empty means all is well. Pointers handed out point
 * into the caller's document, which must outlive them.
 */
#include "garage/JsonFields.h"

#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"

namespace qv {

namespace {

// Stream output drops trailing zeros and keeps six significant digits, so a bound of 1 reads "1"
// where std::to_string would give "1.000000".
std::string Plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::optional<nlohmann::json> JsonFields::ReadFile() {
    const std::optional<std::string> text = TextFile::Read(file_, error_);
    if (!text) return std::nullopt;
    nlohmann::json document = JsonText::Parse(*text);
    if (document.is_discarded()) {
        error_ = file_.string() + ": not valid JSON";
        return std::nullopt;
    }
    // Member looks fields up by key, so a top-level list or bare value is refused here.
    if (!document.is_object()) {
        error_ = file_.string() + ": must hold a JSON object";
        return std::nullopt;
    }
    return document;
}

void JsonFields::Fail(const std::string& path, const std::string& problem) {
    // Later problems are dropped, since they may only follow from the first.
    if (error_.empty()) error_ = file_.string() + ": field " + path + " " + problem;
}

// An empty path stands for the top level and gets no leading dot: "" and "cars" give "cars", while
// "cars[2]" and "name" give "cars[2].name".
std::string JsonFields::Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string JsonFields::Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

const nlohmann::json* JsonFields::Member(const nlohmann::json& object, std::string_view key, const std::string& path) {
    if (!ok()) return nullptr;
    if (!object.is_object()) {
        Fail(path, "must be an object");
        return nullptr;
    }
    // Unlike operator[], find works on a const object without the key. A key holding null counts
    // as present and is left to the caller's type check.
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(Join(path, key), "is missing");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* JsonFields::Array(const nlohmann::json& object, std::string_view key, const std::string& path,
                                        size_t minSize, size_t maxSize) {
    const nlohmann::json* v = Member(object, key, path);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(Join(path, key), "must be a list");
        return nullptr;
    }
    // Both bounds are inclusive. A caller that passes a minimum may index that many entries once
    // the result is not null.
    if (v->size() < minSize) {
        Fail(Join(path, key), "must have at least " + std::to_string(minSize) + " entries (it has " +
                                  std::to_string(v->size()) + ")");
        return nullptr;
    }
    if (v->size() > maxSize) {
        Fail(Join(path, key), "must have at most " + std::to_string(maxSize) + " entries (it has " +
                                  std::to_string(v->size()) + ")");
        return nullptr;
    }
    return v;
}

const nlohmann::json* JsonFields::Object(const nlohmann::json& object, std::string_view key, const std::string& path) {
    const nlohmann::json* v = Member(object, key, path);
    if (v && !v->is_object()) {
        Fail(Join(path, key), "must be an object");
        return nullptr;
    }
    return v;
}

std::string JsonFields::Text(const nlohmann::json& object, std::string_view key, const std::string& path) {
    const nlohmann::json* v = Member(object, key, path);
    if (!v) return {};
    // The type test must come first, because get_ref throws on anything but a string. As empty
    // text is refused, an empty result always means a failure.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        Fail(Join(path, key), "must be a non-empty text");
        return {};
    }
    return v->get<std::string>();
}

bool JsonFields::Flag(const nlohmann::json& object, std::string_view key, const std::string& path) {
    const nlohmann::json* v = Member(object, key, path);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(Join(path, key), "must be true or false");
        return false;
    }
    return v->get<bool>();
}

int JsonFields::Integer(const nlohmann::json& object, std::string_view key, const std::string& path, int min, int max) {
    const nlohmann::json* v = Member(object, key, path);
    if (!v) return min;
    // A number written as 3.0 is stored as floating point and refused. The range is tested in 64
    // bits before narrowing: 4294967297 would otherwise turn into 1 as an int and pass.
    if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
        Fail(Join(path, key), "must be a whole number in " + std::to_string(min) + ".." + std::to_string(max));
        return min;
    }
    return v->get<int>();
}

namespace {

bool IsNumberIn(const nlohmann::json& value, float min, float max) {
    return value.is_number() && value.get<double>() >= min && value.get<double>() <= max;
}

bool IsColor(const nlohmann::json& value, bool alphaOptional) {
    const bool sized = value.is_array() && (value.size() == 4 || (alphaOptional && value.size() == 3));
    // Starting from the size test keeps the loop from indexing a value that is not a list; it also
    // stops at the first bad entry.
    bool numbers = sized;
    for (size_t i = 0; numbers && i < value.size(); ++i) numbers = IsNumberIn(value[i], 0, 1);
    return numbers;
}

// Call only after IsColor has passed, as nothing is checked here. Three entries get full alpha:
// [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
glm::vec4 ColorOf(const nlohmann::json& value) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.0f};
}

}  // namespace

// For a value already in hand, such as a list entry; the path names the value itself, not its
// parent. Failure returns min, which still lies in the caller's range.
float JsonFields::Number(const nlohmann::json& value, const std::string& path, float min, float max) {
    if (!ok()) return min;
    if (!IsNumberIn(value, min, max)) {
        Fail(path, "must be a number in " + Plain(min) + ".." + Plain(max));
        return min;
    }
    return value.get<float>();
}

// The field's path is only spelt out for a problem: a catalogue has thousands of fields.
float JsonFields::Number(const nlohmann::json& object, std::string_view key, const std::string& path, float min, float max) {
    const nlohmann::json* v = Member(object, key, path);
    if (v && IsNumberIn(*v, min, max)) return v->get<float>();
    // A value that is present but wrong is tested again by the other overload, which records the
    // problem under the joined path. For an absent one Member has already done so.
    return v ? Number(*v, Join(path, key), min, max) : min;
}

glm::vec4 JsonFields::Color(const nlohmann::json& value, const std::string& path, bool alphaOptional) {
    // Opaque white stands in for a colour that could not be read.
    if (!ok()) return glm::vec4(1);
    if (!IsColor(value, alphaOptional)) {
        Fail(path, alphaOptional ? "must be a list of three or four numbers in 0..1 (red, green, blue, alpha)"
                                 : "must be a list of four numbers in 0..1 (red, green, blue, alpha)");
        return glm::vec4(1);
    }
    return ColorOf(value);
}

glm::vec4 JsonFields::Color(const nlohmann::json& object, std::string_view key, const std::string& path, bool alphaOptional) {
    const nlohmann::json* v = Member(object, key, path);
    if (v && IsColor(*v, alphaOptional)) return ColorOf(*v);
    return v ? Color(*v, Join(path, key), alphaOptional) : glm::vec4(1);
}

}  // namespace qv
