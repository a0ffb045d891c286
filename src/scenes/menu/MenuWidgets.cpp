/*
 * Builds the shared menu widgets from UiFactory parts. The small pieces feed the larger ones:
 * Label fills MenuButton, both go into BuildScreenRoot, and BuildBackScreen adds an event name and
 * a click listener to that. Sizes that depend on the screen are set by ResizeLayout callbacks,
 * which hold raw rect pointers, so those rects must live as long as the layout. A screen root
 * comes back inactive, while an overlay is returned without being hidden.
 */
#include "scenes/menu/MenuWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/MenuCalls.h"
#include "frontend/ScreenEvent.h"
#include "frontend/UIManager.h"

namespace qv::menuui {

namespace {
constexpr float cornerRadius = 26;
constexpr float overlayMargin = 40;      // the least room left beside a box on a narrow screen
constexpr float minLabelSize = 18;
constexpr float backButtonWidth = 220;
constexpr float titleHeight = 110;
}  // namespace

RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, TextAnchor align) {
    Text* t = UiFactory::CreateText(name, parent, text, size, align);
    t->bold = true;
    t->shadow = true;
    t->raycastTarget = false;
    t->bestFit = true;
    // Best fit works between these two sizes, so `size` is the largest the text gets and should
    // not be under minLabelSize.
    t->minSize = minLabelSize;
    t->maxSize = size;
    return t;
}

Button* MenuButton(const std::string& name, Transform* parent, const std::string& label, glm::vec4 color,
                   float fontSize) {
    // The factory gets an empty caption because the Label below carries the words, with its shadow
    // and shrinking text.
    Button* b = UiFactory::CreateButton(name, parent, "", color, UiSprite::RoundedRect(cornerRadius));
    Text* t = Label("Text", b->transform(), label, fontSize);
    t->rectTransform()->Stretch(14, 6, 14, 6);
    return b;
}

void PlaceIn(RectTransform* rect, glm::vec2 fromFraction, glm::vec2 toFraction, float margin) {
    rect->anchorMin = fromFraction;
    rect->anchorMax = toFraction;
    rect->pivot = {0.5f, 0.5f};
    // The anchors carry the whole size, so the offsets only pull each edge inwards by `margin`.
    rect->SetOffsets({margin, margin}, {-margin, -margin});
}

void PlaceGrid(const std::vector<RectTransform*>& cells, glm::vec2 fromFraction, glm::vec2 toFraction, int columns) {
    // Rounds up, so 5 cells in 2 columns give (5 + 1) / 2 = 3 rows. `columns` must be at least 1.
    // An empty list gives 0 rows, but the loop that divides by them does not run.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const glm::vec2 span = toFraction - fromFraction;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Fractions count up from the bottom, so the row is flipped: with 3 rows, row 0 starts 2/3
        // of the way up the span.
        const glm::vec2 lo = fromFraction + span * glm::vec2(float(col) / columns, float(rows - 1 - row) / rows);
        const glm::vec2 hi = lo + span * glm::vec2(1.0f / columns, 1.0f / rows);
        // Half the gap on each side, 9 units, adds up to the full 18 between neighbours and leaves
        // 9 at the grid's outer edge.
        PlaceIn(cells[i], lo, hi, gap * 0.5f);
    }
}

Overlay BuildOverlay(const std::string& name, Transform* parent, glm::vec2 boxSize) {
    Image* dim = UiFactory::CreateImage(name, parent, dimColor);
    dim->rectTransform()->Stretch();
    Image* box = UiFactory::CreateImage("Box", dim->transform(), panelColor, UiSprite::RoundedRect(cornerRadius));
    RectTransform* boxRect = box->rectTransform();
    boxRect->Place({0.5f, 0.5f}, {0, 0}, boxSize);
    // The box keeps its size where it fits and narrows with the screen where it does not.
    auto* fit = dim->gameObject->AddComponent<ResizeLayout>();
    // Captured by value because the callback outlives this call. On a canvas 1000 wide, a
    // 1000-wide box becomes 1000 - 80 = 920.
    fit->apply = [boxRect, boxSize](glm::vec2 canvas) {
        boxRect->sizeDelta = {std::min(boxSize.x, canvas.x - 2 * overlayMargin),
                              std::min(boxSize.y, canvas.y - 2 * overlayMargin)};
    };
    return {dim->gameObject, boxRect};
}

ScreenRoot BuildScreenRoot(const std::string& name, Transform* screens, const std::string& title) {
    RectTransform* root = UiFactory::CreateRect(name, screens);
    root->Stretch();
    Text* heading = Label("Title", root->transform(), title, 72);
    heading->rectTransform()->Place({0.5f, 1}, {0, -20}, {900, titleHeight}, {0.5f, 1});
    Button* back = MenuButton("BackButton", root->transform(), "BACK", quietColor, 40);
    menuui::Rect(back->gameObject)->Place({0, 1}, {30, -20}, {backButtonWidth, 90}, {0, 1});
    RectTransform* body = UiFactory::CreateRect("Body", root->transform());
    // The last inset clears the heading: its 20 offset, its 110 height and 20 more, 150 in all.
    body->Stretch(30, 30, 30, 20 + titleHeight + 20);
    // The title gives way to the back button on a narrow screen.
    auto* fit = root->gameObject->AddComponent<ResizeLayout>();
    RectTransform* headingRect = heading->rectTransform();
    fit->apply = [headingRect](glm::vec2 canvas) {
        // The title is centred, so the button's room comes off both sides: 220 plus its 30 inset
        // and 20 spare. A canvas 1080 wide leaves 1080 - 540 = 540.
        headingRect->sizeDelta.x = std::min(900.0f, canvas.x - 2 * (backButtonWidth + 50));
    };
    root->gameObject->SetActive(false);
    return {root->gameObject, back, body->transform()};
}

ScreenRoot BuildBackScreen(const std::string& name, Transform* screens, const std::string& title,
                           const std::string& eventName, void (UIManager::*back)()) {
    ScreenRoot screen = BuildScreenRoot(name, screens, title);
    screen.go->AddComponent<ScreenEvent>()->eventName = eventName;
    screen.backButton->onClick.AddListener([back] {
        menu::PlayClick();
        // The manager is looked up at the click, not at build time, so it may be created after the
        // screen. Without one the click still sounds but no screen changes.
        if (UIManager::instance) (UIManager::instance->*back)();
    });
    return screen;
}

}  // namespace qv::menuui
