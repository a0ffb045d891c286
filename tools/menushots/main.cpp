// quorvane-menu-shots: draws the menu's screens as a returning player sees them, for looking at
// the layout on the screen shapes the game must fit.
//   quorvane-menu-shots [--garage] OUTDIR [WxH ...]
// For each size (by default 1024x768, 1920x1080, 2400x1080 and 1080x2400) it writes
// home-WxH-desktop.png and home-WxH-phone.png, and at each size also loading-WxH.png (the
// loader's panel for the split-screen race), settings-WxH.png, quit-WxH.png and message-WxH.png.
// The garage's stage comes at each size too: garage-WxH.png (the stats panel), garage-wheels-WxH.png
// (the wheels' close-up) and garage-finishes-WxH.png, one car in gloss, matte and metallic paint
// side by side, each cut from a picture of its own. --garage draws only those.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/GarageManager.h"
#include "frontend/HomeManager.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "progression/LoadingManager.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"
#include "state/SaveState.h"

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

// The menu as a returning player sees it, `before` done and `settle` frames after it.
std::optional<qv::PixelImage> Draw(Size size, bool phone, const std::function<void()>& before, int settle = 2) {
    qv::GameSession session({.draw = true,
                             .width = size.width,
                             .height = size.height,
                             .platform = phone ? qv::PlatformKind::Phone : qv::PlatformKind::Desktop});
    if (!session.ok() || !session.Load(0)) {
        std::fprintf(stderr, "quorvane-menu-shots: %s\n", session.error().c_str());
        return std::nullopt;
    }
    ReturningPlayer(*qv::SaveManager::instance->state);
    qv::SaveManager::instance->UpdateState();
    session.Load(0);
    session.Frames(10);
    if (before) before();
    session.Frames(settle);
    return session.Capture();
}

bool Write(const std::optional<qv::PixelImage>& picture, const std::string& file) {
    if (!picture || !picture->WritePNG(file)) {
        std::fprintf(stderr, "quorvane-menu-shots: cannot draw or write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

bool Shoot(Size size, bool phone, const std::string& file, const std::function<void()>& before) {
    return Write(Draw(size, phone, before), file);
}

// The garage car, in one paint and finish, on the stage; `option` is a close-up to move to, or
// the stats panel's framed view when it is the paint option.
constexpr int garageCar = 2;
constexpr const char* garagePaint = "pre,0";  // red, which shows a metal's colour in its glints
constexpr int garageSettleFrames = 90;  // the change pop and a camera glide are over by then

std::function<void()> OpenGarage(int finish, int option) {
    return [finish, option] {
        qv::SaveState& save = *qv::SaveManager::instance->state;
        save.carSelected = garageCar;
        save.carColorSelected[garageCar] = garagePaint;
        save.carMaterialSelected[garageCar] = finish;
        qv::SaveManager::instance->UpdateState();
        qv::UIManager::instance->ShowGarage();
        if (option == qv::GarageCustomizeSelectorGo::paintOption) return;
        auto* garage = qv::GameObject::Find("GarageGo")->GetComponent<qv::GarageManager>();
        garage->ShowCustomizeSelectorGo();
        garage->garageCustomizeSelector->OnClickCustomizeOption(option);
    };
}

// The part of each picture inside `from`..`to` (fractions of its size, from the top left),
// joined left to right.
std::optional<qv::PixelImage> SideBySide(const std::vector<std::optional<qv::PixelImage>>& pictures, glm::vec2 from,
                                         glm::vec2 to) {
    for (const auto& p : pictures) {
        if (!p) return std::nullopt;
    }
    const int x0 = static_cast<int>(from.x * pictures[0]->width()), y0 = static_cast<int>(from.y * pictures[0]->height());
    const int w = static_cast<int>((to.x - from.x) * pictures[0]->width());
    const int h = static_cast<int>((to.y - from.y) * pictures[0]->height());
    qv::PixelImage joined(w * static_cast<int>(pictures.size()), h, 3);
    for (size_t k = 0; k < pictures.size(); ++k) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) joined.SetPixel(static_cast<int>(k) * w + x, y, pictures[k]->GetPixel(x0 + x, y0 + y));
        }
    }
    return joined;
}

bool ShootGarage(Size size, const std::filesystem::path& dir) {
    const std::string n = size.Name();
    const bool portrait = size.height > size.width;
    constexpr int gloss = 0, matte = 1, metallic = 2, wheels = 5;
    bool ok = Write(Draw(size, false, OpenGarage(gloss, 0), garageSettleFrames), (dir / ("garage-" + n + ".png")).string());
    ok &= Write(Draw(size, false, OpenGarage(metallic, wheels), garageSettleFrames),
                (dir / ("garage-wheels-" + n + ".png")).string());
    std::vector<std::optional<qv::PixelImage>> finishes;
    for (int finish : {gloss, matte, metallic}) finishes.push_back(Draw(size, false, OpenGarage(finish, 0), garageSettleFrames));
    // The car stands right of the panels in landscape and above them in portrait.
    ok &= Write(portrait ? SideBySide(finishes, {0.0f, 0.1f}, {1.0f, 0.5f}) : SideBySide(finishes, {0.42f, 0.36f}, {0.82f, 0.72f}),
                (dir / ("garage-finishes-" + n + ".png")).string());
    return ok;
}

bool ParseSize(const std::string& text, Size& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.width, &size.height) == 2 && size.width > 0 && size.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool garageOnly = argc > 1 && std::string(argv[1]) == "--garage";
    if (garageOnly) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvane-menu-shots [--garage] OUTDIR [WxH ...]\n");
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
        ok &= ShootGarage(size, dir);
        if (garageOnly) continue;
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
