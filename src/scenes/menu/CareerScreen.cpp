/*
 * Builds the two career screens, the season list and the levels of one season, as sideways
 * scrolling rows of card-shaped buttons. Each screen gets its manager component at once, and its
 * row and cards later through MakeChildrenLater. CardRow sizes the scrolled content and CardButton
 * places each card in it by slot, so both must be given the same stride. A press goes to the
 * card's own component, while the back button goes to the manager. The levels screen looks up the
 * season list's manager by object name, so BuildCareerScreen has to run first for that link to be
 * made.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/ScreenEvent.h"
#include "progression/CareerLevelsManager.h"
#include "progression/CareerManager.h"
#include "progression/LevelCard.h"
#include "progression/SeasonCard.h"
#include "progression/SeasonScriptable.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"
#include "state/SaveState.h"

namespace qv {

namespace {

// Must stay below CareerManager::seasonCardStride, or neighbouring cards overlap.
constexpr float seasonCardWidth = 800;  // the stride less the gap between cards
constexpr float levelCardWidth = 300;
constexpr float rowPadding = 20;        // before the first card, so its edge is not under the mask
constexpr int levelCardCount = 20;      // the longest season
constexpr float cardRadius = 30;

// A row that the player drags sideways and the screen scrolls to the card in hand.
RectTransform* CardRow(Transform* body, int cards, float stride) {
    ScrollRect* scroll = UiFactory::CreateScrollRect("Cards", body);
    scroll->vertical = false;
    scroll->clamped = true;
    scroll->gameObject->GetComponent<RectTransform>()->Stretch();
    // The width is one stride per card plus padding at both ends: three cards of stride s need 40
    // + 3s. The last card's stride includes its gap, so the space after it is that gap plus 20.
    // With no cards the content is just the 40 of padding.
    scroll->content->sizeDelta.x = rowPadding * 2 + stride * static_cast<float>(cards);
    return scroll->content;
}

// The button's own background serves as the card's image, so a colour set through the card's image
// field colours the whole card.
Image* CardImage(Button* button) { return button->gameObject->GetComponent<Image>(); }

Button* CardButton(const std::string& name, RectTransform* row, int slot, float stride, float width) {
    Button* b = UiFactory::CreateButton(name, row->transform(), "", menuui::quietColor,
                                        UiSprite::RoundedRect(cardRadius));
    RectTransform* r = menuui::Rect(b->gameObject);
    // Both x anchors sit on the row's left edge, so the x offsets below are plain distances from
    // it. The y anchors span the row, so a card follows the row's height, less 10 at top and
    // bottom.
    r->anchorMin = {0, 0};
    r->anchorMax = {0, 1};
    r->pivot = {0, 0.5f};
    // Slot 0 of the season list runs from 20 to 820; slot 1 starts one stride further on.
    r->SetOffsets({rowPadding + stride * static_cast<float>(slot), 10}, {rowPadding + stride * slot + width, -10});
    return b;
}

Text* CardLabel(const std::string& name, Transform* card, const std::string& text, float size,
                glm::vec2 from, glm::vec2 to) {
    Text* t = menuui::Label(name, card, text, size);
    menuui::PlaceIn(t->rectTransform(), from, to, 12);
    return t;
}

SeasonCard* BuildSeasonCard(RectTransform* row, int slot) {
    const std::string name = "Season" + std::to_string(slot + 1);
    // The stride is the manager's constant, not a local number, so that code scrolling by it and
    // the cards' positions agree.
    Button* b = CardButton(name, row, slot, CareerManager::seasonCardStride, seasonCardWidth);
    auto* card = b->gameObject->AddComponent<SeasonCard>();
    card->seasonImage = CardImage(b);
    card->seasonText = CardLabel("SeasonText", b->transform(), "SEASON", 44, {0, 0.86f}, {1, 1});
    card->TitleText = CardLabel("TitleText", b->transform(), "", 64, {0, 0.72f}, {1, 0.88f});
    card->seasonShowcaseImg = UiFactory::CreateImage("Showcase", b->transform(), menuui::panelColor,
                                                     UiSprite::RoundedRect(cardRadius * 0.6f));
    // The showcase covers much of the card, so it is kept out of pointer hits to leave them to the
    // button. The strip below is treated the same way.
    card->seasonShowcaseImg->raycastTarget = false;
    menuui::PlaceIn(card->seasonShowcaseImg->rectTransform(), {0.06f, 0.28f}, {0.94f, 0.70f});
    // A child of the showcase, so its 0 to 1 range spans the showcase and not the whole card. It
    // shows the slot counted from 1.
    Text* number = CardLabel("Number", card->seasonShowcaseImg->transform(), std::to_string(slot + 1), 200, {0, 0}, {1, 1});
    number->color = menuui::captionColor;
    // The state line takes the card's colour, so it sits on a dark strip to stay readable.
    Image* strip = UiFactory::CreateImage("InfoStrip", b->transform(), menuui::panelColor,
                                          UiSprite::RoundedRect(cardRadius * 0.6f));
    strip->raycastTarget = false;
    menuui::PlaceIn(strip->rectTransform(), {0.06f, 0.04f}, {0.94f, 0.25f});
    // A child of the card, made after the strip and set just inside its area: 0.08 to 0.92 across,
    // where the strip runs from 0.06 to 0.94.
    card->infoText = CardLabel("InfoText", b->transform(), "", 36, {0.08f, 0.05f}, {0.92f, 0.24f});
    b->onClick.AddListener([card] { card->OnClickSeason(); });
    return card;
}

LevelCard* BuildLevelCard(RectTransform* row, int slot) {
    Button* b = CardButton("Level" + std::to_string(slot + 1), row, slot, CareerLevelsManager::levelCardStride,
                           levelCardWidth);
    auto* card = b->gameObject->AddComponent<LevelCard>();
    card->levelImage = CardImage(b);
    CardLabel("Caption", b->transform(), "LEVEL", 40, {0, 0.78f}, {1, 0.96f});
    // Left empty here, unlike the fixed caption above it; the card holds the pointer to fill it.
    card->levelText = CardLabel("LevelText", b->transform(), "", 150, {0, 0.34f}, {1, 0.8f});
    card->infoText = CardLabel("InfoText", b->transform(), "", 34, {0.03f, 0.04f}, {0.97f, 0.3f});
    b->onClick.AddListener([card] { card->OnClickLevel(); });
    return card;
}

}  // namespace

// The season list: one card per season of the season data; back leads home.
menuui::ScreenRoot BuildCareerScreen(Transform* screens) {
    menuui::ScreenRoot screen = menuui::BuildScreenRoot("CareerGo", screens, "CAREER");
    auto* career = screen.go->AddComponent<CareerManager>();
    career->seasonScriptable = SeasonScriptable::current();
    Transform* body = screen.body;
    screen.go->transform->MakeChildrenLater([career, body] {
        // The count is read when the row is made, not when the screen is built. Without season
        // data it is 0, which gives an empty row but still sets the container.
        const int count = career->seasonScriptable ? static_cast<int>(career->seasonScriptable->seasons.size()) : 0;
        career->container = CardRow(body, count, CareerManager::seasonCardStride);
        // Cards are added in slot order, so seasonCards[i] stands for seasons[i]. The container
        // must be set first, as the cards are made inside it.
        for (int i = 0; i < count; ++i) career->seasonCards.push_back(BuildSeasonCard(career->container, i));
    });
    screen.backButton->onClick.AddListener([career] { career->OnClickBack(); });
    return screen;
}

// One season's levels: back leads to the season list, whose season data the cards start.
menuui::ScreenRoot BuildCareerLevelsScreen(Transform* screens) {
    menuui::ScreenRoot screen = menuui::BuildScreenRoot("CareerLevelsGo", screens, "SEASON LEVELS");
    auto* levels = screen.go->AddComponent<CareerLevelsManager>();
    // The season list's manager is added as soon as that screen is built, so it is found here even
    // if its cards do not exist yet. If there is no "CareerGo" under screens, careerManager is
    // left as it was.
    if (Transform* seasons = screens->Find("CareerGo")) levels->careerManager = seasons->gameObject->GetComponent<CareerManager>();
    Transform* body = screen.body;
    screen.go->transform->MakeChildrenLater([levels, body] {
        // The row is made for the longest season whichever season is open, so the number of cards
        // does not depend on the season data.
        levels->container = CardRow(body, levelCardCount, CareerLevelsManager::levelCardStride);
        for (int i = 0; i < levelCardCount; ++i) levels->levelCards.push_back(BuildLevelCard(levels->container, i));
    });
    screen.backButton->onClick.AddListener([levels] { levels->OnClickBack(); });
    return screen;
}

}  // namespace qv
