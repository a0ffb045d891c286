/*
 * Builds the bar along the top of the menu: a coin icon and count on the left, a steering hint and
 * the settings button on the right. The TopBar component on the bar receives the hint's object and
 * the button's clicks, and the coin text is returned beside it for the caller to update.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/TopBar.h"
#include "scenes/menu/MenuOverlays.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {
constexpr glm::vec4 coinGold{1.0f, 0.78f, 0.2f, 1};
constexpr float coinSize = 70;
}  // namespace

TopBarParts BuildTopBar(Transform* canvas) {
    Image* bar = UiFactory::CreateImage("TopBar", canvas, menuui::panelColor);
    bar->rectTransform()->Place({0.5f, 1}, {0, 0}, {0, menuui::topBarHeight}, {0.5f, 1});
    // Place ties the bar to a single point, so the anchors are widened after it. The width of 0
    // then means exactly the parent's width.
    bar->rectTransform()->anchorMin = {0, 1};
    bar->rectTransform()->anchorMax = {1, 1};
    Transform* root = bar->transform();
    Image* coin = UiFactory::CreateImage("CoinIcon", root, coinGold, UiSprite::Circle());
    coin->raycastTarget = false;
    coin->rectTransform()->Place({0, 0.5f}, {30, 0}, {coinSize, coinSize}, {0, 0.5f});
    Text* coins = menuui::Label("CoinsText", root, "0", 56, TextAnchor::MiddleLeft);
    coins->color = coinGold;
    // Starts at 30 + 70 + 20 = 120, which is 20 past the coin.
    coins->rectTransform()->Place({0, 0.5f}, {30 + coinSize + 20, 0}, {520, 90}, {0, 0.5f});

    Text* mobile = menuui::Label("MobileGo", root, "TILT TO STEER", 28, TextAnchor::MiddleRight);
    mobile->color = menuui::captionColor;
    // Beside the settings button where the bar is wide; under it, clear of the coins, where not.
    RectTransform* mobileRect = mobile->rectTransform();
    auto* fit = bar->gameObject->AddComponent<ResizeLayout>();
    fit->apply = [mobileRect](glm::vec2 size) {
        if (ResizeLayout::IsPortrait(size)) {
            mobileRect->Place({1, 0}, {-30, -10}, {300, 44}, {1, 1});
        } else {
            // 340 is the button's 30 inset, its 280 width and a 30 gap. The other branch hangs the
            // hint 10 below the bar's bottom edge instead.
            mobileRect->Place({1, 0.5f}, {-340, 0}, {300, 60}, {1, 0.5f});
        }
    };

    Button* settings = menuui::MenuButton("SettingsButton", root, "SETTINGS", menuui::quietColor, 38);
    menuui::Rect(settings->gameObject)->Place({1, 0.5f}, {-30, 0}, {280, 86}, {1, 0.5f});
    auto* topBar = bar->gameObject->AddComponent<TopBar>();
    topBar->mobileGo = mobile->gameObject;
    settings->onClick.AddListener([topBar] { topBar->OnClickSettings(); });
    return {topBar, coins};
}

}  // namespace qv
