/*
 * Reads the configuration file into a GameConfig, checking every value before it is accepted, and
 * holds the one the game runs with. Load walks the configFields table: for each row it takes the
 * environment variable if set, else the text at the row's JSON path, else the fallback, and passes
 * it to Problem. The first bad field ends the walk, and a partly filled configuration is not
 * returned. Loading alone changes nothing for the rest of the game; Apply stores the result, which
 * current() then points to.
 */
#include "state/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "state/SaveHelper.h"

namespace qv {

namespace {

constexpr size_t passphraseLength = 125;
constexpr size_t primaryGameIdDigits = 7;
constexpr const char* missingProblem = "is missing";

enum class Kind { Passphrase, GameId, Digits, Token, Origin, Link, Mail, Switch, HomeStyle };

// One row ties a JSON path to the string member it fills and the check it must pass. A new setting
// needs a row in the table, or Load leaves its member empty.
struct ConfigField {
    const char* path;
    std::string GameConfig::*member;
    Kind kind;
    const char* fallback = nullptr;  // taken when the file leaves the field out; null: it is required
};

// A static inside a function is built on first use, so a call from another file's static
// initialiser also finds it ready.
std::optional<GameConfig>& CurrentConfig() {
    static std::optional<GameConfig> config;
    return config;
}

const ConfigField configFields[] = {
    {"save.passphrase", &GameConfig::savePassphrase, Kind::Passphrase},
    {"adverts.primary.androidGameId", &GameConfig::primaryAndroidGameId, Kind::GameId},
    {"adverts.primary.iosGameId", &GameConfig::primaryIosGameId, Kind::Digits},
    {"adverts.primary.rewardPlacementId", &GameConfig::primaryRewardPlacementId, Kind::Token},
    {"adverts.secondary.applicationId", &GameConfig::secondaryApplicationId, Kind::Token},
    {"adverts.secondary.rewardAndroidId", &GameConfig::secondaryRewardAndroidId, Kind::Token},
    {"adverts.secondary.rewardIosId", &GameConfig::secondaryRewardIosId, Kind::Token},
    {"adverts.secondary.interstitialAndroidId", &GameConfig::secondaryInterstitialAndroidId, Kind::Token},
    {"adverts.secondary.interstitialIosId", &GameConfig::secondaryInterstitialIosId, Kind::Token},
    {"analytics.host", &GameConfig::analyticsHost, Kind::Origin},
    {"analytics.sdkHost", &GameConfig::analyticsSdkHost, Kind::Origin},
    {"analytics.enabled", &GameConfig::analyticsEnabled, Kind::Switch},
    {"links.appStore", &GameConfig::appStoreLink, Kind::Link},
    {"links.playStore", &GameConfig::playStoreLink, Kind::Link},
    {"links.socialProfile", &GameConfig::socialProfileLink, Kind::Link},
    {"links.videoChannel", &GameConfig::videoChannelLink, Kind::Link},
    {"links.feedbackMail", &GameConfig::feedbackMail, Kind::Mail},
    // Files written before the choice existed keep the full home.
    {"menu.homeStyle", &GameConfig::homeStyle, Kind::HomeStyle, GameConfig::careerHome},
};

// An empty text passes, so callers that need at least one character test for that themselves.
bool AllOf(std::string_view s, int (*test)(int)) {
    for (unsigned char c : s) {
        if (!test(c)) return false;
    }
    return true;
}

int IsVisibleAscii(int c) { return c > 0x20 && c < 0x7F; }

int IsDigit(int c) { return c >= '0' && c <= '9'; }

// ASCII only: the C library's classes follow the locale.
int IsAsciiAlnum(int c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int IsHostChar(int c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; }

int IsLabelChar(int c) { return IsAsciiAlnum(c) || c == '-'; }

int IsMailboxChar(int c) { return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-'; }

constexpr size_t maxPortDigits = 5;

// The length of the "http[s]://host[:port]" that starts `v`, or 0 when it does not start with
// one. Written out by hand: building the equivalent regular expressions cost more than the rest
// of reading the configuration.
size_t OriginLength(std::string_view v) {
    size_t i = v.starts_with("https://") ? 8 : v.starts_with("http://") ? 7 : 0;
    if (i == 0) return 0;
    const size_t host = i;
    while (i < v.size() && IsHostChar(static_cast<unsigned char>(v[i]))) ++i;
    if (i == host) return 0;
    if (i < v.size() && v[i] == ':') {
        const size_t port = ++i;
        while (i < v.size() && IsDigit(static_cast<unsigned char>(v[i]))) ++i;
        if (i == port || i - port > maxPortDigits) return 0;
    }
    return i;
}

bool IsOrigin(std::string_view v) {
    const size_t n = OriginLength(v);
    // Text left over after the origin, even a single "/", makes it no origin.
    return n > 0 && n == v.size();
}

// An origin, then nothing or a path of printable characters.
bool IsLink(std::string_view v) {
    const size_t n = OriginLength(v);
    return n > 0 && (n == v.size() || (v[n] == '/' && AllOf(v.substr(n), IsVisibleAscii)));
}

// name@label.label[.label...], every part non-empty.
bool IsMail(std::string_view v) {
    const size_t at = v.find('@');
    if (at == 0 || at == std::string_view::npos || !AllOf(v.substr(0, at), IsMailboxChar)) return false;
    std::string_view domain = v.substr(at + 1);
    int labels = 0;
    for (;;) {
        const size_t dot = domain.find('.');
        const std::string_view label = domain.substr(0, dot);
        if (label.empty() || !AllOf(label, IsLabelChar)) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        domain.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

// What is wrong with the value, or nothing. Values are never quoted: the passphrase is secret.
std::optional<std::string> Problem(Kind kind, const std::string& v) {
    switch (kind) {
        case Kind::Passphrase:
            if (v.size() == passphraseLength && AllOf(v, IsVisibleAscii)) return std::nullopt;
            return "must be " + std::to_string(passphraseLength) + " printable ASCII characters without spaces (it has " +
                   std::to_string(v.size()) + " characters)";
        case Kind::GameId:
            if (v.size() == primaryGameIdDigits && AllOf(v, IsDigit)) return std::nullopt;
            return "must be " + std::to_string(primaryGameIdDigits) + " digits";
        case Kind::Digits:
            if (!v.empty() && AllOf(v, IsDigit)) return std::nullopt;
            return std::string("must be digits");
        case Kind::Token:
            if (!v.empty() && AllOf(v, IsVisibleAscii)) return std::nullopt;
            return std::string("must be a non-empty text without spaces");
        case Kind::Origin:
            if (IsOrigin(v)) return std::nullopt;
            return std::string("must be a scheme, host and optional port such as https://host:8443, without a path");
        case Kind::Link:
            if (IsLink(v)) return std::nullopt;
            return std::string("must be an http or https link without spaces");
        case Kind::Mail:
            if (IsMail(v)) return std::nullopt;
            return std::string("must be a mail address such as name@example.com");
        case Kind::Switch:
            if (v == "true" || v == "false") return std::nullopt;
            return std::string("must be \"true\" or \"false\"");
        case Kind::HomeStyle:
            if (v == GameConfig::careerHome || v == GameConfig::levelsHome) return std::nullopt;
            return std::string("must be \"career\" or \"levels\"");
    }
    // Reached only by a kind with no case above, so such a field is refused rather than let
    // through unchecked.
    return std::string("has an unknown kind");
}

// The text at a dotted path of the document, or why there is none.
std::optional<std::string> TextAt(const nlohmann::json& root, const std::string& path, std::string& problem) {
    const nlohmann::json* node = &root;
    size_t from = 0;
    // For "save.passphrase" the first turn takes "save" and sets from to 5; the second finds no
    // dot, takes the other ten characters and sets from to 16, past the size of 15, which ends the
    // loop.
    while (from <= path.size()) {
        const size_t dot = std::min(path.find('.', from), path.size());
        const std::string part = path.substr(from, dot - from);
        // The const operator[] below must not be asked for an absent key, so contains comes first.
        // A missing parent object counts as a missing field.
        if (!node->is_object() || !node->contains(part)) {
            problem = missingProblem;
            return std::nullopt;
        }
        node = &(*node)[part];
        from = dot + 1;
    }
    // A JSON null, number or boolean is present but not a text, so its error differs from
    // missingProblem and no fallback replaces it.
    if (!node->is_string()) {
        problem = "must be a text";
        return std::nullopt;
    }
    return node->get<std::string>();
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = TextFile::Read(file, error);
    if (!text) return std::nullopt;
    // parse throws on malformed text; the catch turns that into an error text like the one for a
    // document that is not an object.
    try {
        nlohmann::json document = nlohmann::json::parse(*text);
        if (document.is_object()) return document;
        error = file.string() + ": must hold a JSON object";
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": not valid JSON: " + e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<GameConfig> GameConfig::Load(const std::filesystem::path& file, std::string* error,
                                           const Environment& environment) {
    std::string failure;
    const std::optional<nlohmann::json> document = ReadJson(file, failure);
    GameConfig config;
    for (const ConfigField& field : configFields) {
        // The file has to be readable even if the environment supplies every field.
        if (!document) break;  // failure says why
        const std::string variable = EnvironmentName(field.path);
        // A variable that is set but empty still counts as a value and hides the one in the file;
        // every check in Problem refuses an empty text.
        std::optional<std::string> value = environment ? environment(variable) : std::nullopt;
        const bool fromEnvironment = value.has_value();
        std::string problem;
        if (!value) value = TextAt(*document, field.path, problem);
        if (!value && field.fallback && problem == missingProblem) value = field.fallback;
        // This also clears the "is missing" text left in problem when a fallback was taken.
        if (value) problem = Problem(field.kind, *value).value_or("");
        if (!problem.empty()) {
            failure = file.string() + ": field " + field.path + " " + problem +
                      (fromEnvironment ? " (the value comes from the environment variable " + variable + ")" : "");
            break;
        }
        config.*field.member = std::move(*value);
    }
    if (failure.empty()) return config;
    if (error) *error = failure;
    return std::nullopt;
}

GameConfig GameConfig::LoadOrExit(const std::filesystem::path& file) {
    std::string error;
    std::optional<GameConfig> config = Load(file, &error);
    if (!config) {
        Log::Error("configuration: " + error);
        // exit does not unwind the stack, so destructors of the callers' local objects do not run.
        std::exit(exitStatus);
    }
    return std::move(*config);
}

void GameConfig::Apply(const GameConfig& config) {
    // Applying again assigns into the same object, so pointers from current() stay valid but see
    // the new values.
    CurrentConfig() = config;
    SaveHelper::hash = config.savePassphrase;
}

const GameConfig* GameConfig::current() {
    const std::optional<GameConfig>& config = CurrentConfig();
    return config ? &*config : nullptr;
}

// A dot becomes an underscore and a capital gets one in front: adverts.primary.iosGameId gives
// QV_ADVERTS_PRIMARY_IOS_GAME_ID.
std::string GameConfig::EnvironmentName(const std::string& path) {
    std::string name = "QV_";
    for (char c : path) {
        if (c == '.') {
            name += '_';
        } else if (std::isupper(static_cast<unsigned char>(c))) {
            name += '_';
            name += c;
        } else {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return name;
}

std::optional<std::string> GameConfig::ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace qv
