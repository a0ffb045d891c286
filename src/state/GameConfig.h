#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qv {

// The values the game is configured with rather than built with: data/config.json, each
// value overridable by an environment variable named after its path (see docs/config.md).
class GameConfig {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    std::string savePassphrase;
    std::string primaryAndroidGameId;
    std::string primaryIosGameId;
    std::string primaryRewardPlacementId;
    std::string secondaryApplicationId;
    std::string secondaryRewardAndroidId;
    std::string secondaryRewardIosId;
    std::string secondaryInterstitialAndroidId;
    std::string secondaryInterstitialIosId;
    std::string analyticsHost;     // scheme, host and port of the event endpoint
    std::string analyticsSdkHost;  // the same, for the design event
    std::string analyticsEnabled;  // "true" or "false"; see analyticsOn()
    std::string appStoreLink;
    std::string playStoreLink;
    std::string socialProfileLink;
    std::string videoChannelLink;
    std::string feedbackMail;
    std::string homeStyle;  // "career" (the full home) or "levels" (the plain home of levels in sequence)

    static constexpr const char* careerHome = "career";
    static constexpr const char* levelsHome = "levels";

    // False turns every analytics post off; the retention record is still kept.
    bool analyticsOn() const { return analyticsEnabled == "true"; }
    // True when the menu's home is the plain one that plays the levels in sequence.
    bool levelSequenceHome() const { return homeStyle == levelsHome; }

    // Reads and checks every value. On failure returns nothing, with an error naming the file
    // and the field.
    static std::optional<GameConfig> Load(const std::filesystem::path& file, std::string* error,
                                          const Environment& environment = ProcessEnvironment);
    // Start-up: Load, or report the error and exit with status 2.
    static GameConfig LoadOrExit(const std::filesystem::path& file);
    // Makes the configuration the game's: the codec's passphrase and current().
    static void Apply(const GameConfig& config);
    // Null until Apply.
    static const GameConfig* current();

    // The variable that overrides a field, from its path: save.passphrase gives QV_SAVE_PASSPHRASE.
    static std::string EnvironmentName(const std::string& path);
    static std::optional<std::string> ProcessEnvironment(const std::string& name);

    static constexpr int exitStatus = 2;  // configuration errors stop start-up with this
};

}  // namespace qv
