/*
 * Waits for a drawn frame, writes it as a picture in the cache folder, then puts the promotional
 * text on the clipboard and opens that folder. While enabled, the component offers this to the
 * home screen through HomeServices::share.
 */
#include "services/ShareManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/RenderSystem.h"
#include "frontend/HomeServices.h"
#include "services/CustomAnalytics.h"
#include "state/GameConfig.h"

namespace qv {

void ShareManager::Awake() {
    // Without a configuration both lines keep their label and have no link after it.
    const GameConfig* config = GameConfig::current();
    appStoreString = "Appstore: " + (config ? config->appStoreLink : std::string());
    playStoreString = "GooglePlay: " + (config ? config->playStoreLink : std::string());
}

void ShareManager::OnEnable() {
    // The handler holds no pointer to this object; it looks instance up on each call and does
    // nothing when that is null.
    HomeServices::share = [] {
        if (instance) instance->ShareCurrentScreenshot();
    };
}

void ShareManager::OnDisable() { HomeServices::share = nullptr; }

void ShareManager::ShareCurrentScreenshot() { StartRoutine(TakeCSSAndShare()); }

std::string ShareManager::ShareText() const {
    return msgString + "\n\n" + downloadString + "\n" + playStoreString + "\n" + appStoreString + "\n";
}

Routine ShareManager::TakeCSSAndShare() {
    co_await RealSeconds(waitSeconds);
    co_await EndOfFrame();
    const std::filesystem::path folder = UserFolders::Cache();
    const std::string path = (folder / fileName).string();
    const bool written = WritePicture(path);
    co_await RealSeconds(waitSeconds);
    Clipboard::SetText(ShareText());
    // The folder is opened only when the picture was written; the text and the event do not depend
    // on that.
    if (written) LinkOpener::current().Open("file://" + folder.string());
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent("Share");
}

// A share without its picture still shares the text; the reason goes to the log.
bool ShareManager::WritePicture(const std::string& path) const {
    RenderSystem* render = RenderSystem::current();
    if (!render) {
        Log::Warning("share: nothing is drawn, so there is no picture to share.");
        return false;
    }
    std::error_code ec;
    // ec keeps a failure here from throwing; a folder that could not be made then shows as a
    // failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (render->ReadScreen(3).WritePNG(path)) return true;
    Log::Warning("share: the picture could not be written to " + path + ".");
    return false;
}

}  // namespace qv
