// quorvane-menu-shots: draws the menu's screens as a returning player sees them, for looking at
// the layout on the screen shapes the game must fit.
//   quorvane-menu-shots OUTDIR [WxH ...]
// For each size (by default 1024x768, 1920x1080, 2400x1080 and 1080x2400) it writes
// home-WxH-desktop.png and home-WxH-phone.png, and at each size also loading-WxH.png (the
// loader's panel for the split-screen race), settings-WxH.png, quit-WxH.png and message-WxH.png.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "frontend/HomeManager.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "progression/LoadingManager.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"

namespace {

struct Size {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// A player who has raced a while: past the tutorial, some coins, some of the career done.
void ReturningPlayer(qv::SaveState& save) {
    save.showTutorial = false;
    save.coins = 1234567;
    save.careerLevelsCompleted = {20, 7, 0, 0, 0, 0};
}

bool Shoot(Size size, bool phone, const std::string& file, const std::function<void()>& before) {
    qv::GameSession session({.draw = true,
                             .width = size.width,
                             .height = size.height,
                             .platform = phone ? qv::PlatformKind::Phone : qv::PlatformKind::Desktop});
    if (!session.ok() || !session.Load(0)) {
        std::fprintf(stderr, "quorvane-menu-shots: %s\n", session.error().c_str());
        return false;
    }
    ReturningPlayer(*qv::SaveManager::instance->state);
    qv::SaveManager::instance->UpdateState();
    session.Load(0);
    session.Frames(10);
    if (before) before();
    session.Frames(2);
    const auto picture = session.Capture();
    if (!picture || !picture->WritePNG(file)) {
        std::fprintf(stderr, "quorvane-menu-shots: cannot draw or write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

bool ParseSize(const std::string& text, Size& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.width, &size.height) == 2 && size.width > 0 && size.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvane-menu-shots OUTDIR [WxH ...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<Size> sizes;
    for (int i = 2; i < argc; ++i) {
        Size s{};
        if (!ParseSize(argv[i], s)) {
            std::fprintf(stderr, "quorvane-menu-shots: '%s' is not a size like 1920x1080\n", argv[i]);
            return 2;
        }
        sizes.push_back(s);
    }
    if (sizes.empty()) sizes = {{1024, 768}, {1920, 1080}, {2400, 1080}, {1080, 2400}};
    bool ok = true;
    for (const Size& size : sizes) {
        const std::string n = size.Name();
        ok &= Shoot(size, false, (dir / ("home-" + n + "-desktop.png")).string(), {});
        ok &= Shoot(size, true, (dir / ("home-" + n + "-phone.png")).string(), {});
        ok &= Shoot(size, false, (dir / ("loading-" + n + ".png")).string(),
                    [] { qv::HomeManager::instance->OnClickSplitScreen(); });
        ok &= Shoot(size, false, (dir / ("settings-" + n + ".png")).string(),
                    [] { qv::UIManager::instance->ShowSettings(); });
        ok &= Shoot(size, false, (dir / ("quit-" + n + ".png")).string(),
                    [] { qv::PopupManager::instance->ShowQuitPopup(); });
        ok &= Shoot(size, false, (dir / ("message-" + n + ".png")).string(), [] {
            qv::PopupManager::instance->ShowMsgPopup("Congratulations! You won 250 coins!");
        });
    }
    return ok ? 0 : 1;
}
