/*
 * Builds the car hunt screen in two stages. The screen root, its CarHuntManager and the back
 * button exist at once, while the info area, the task rows and the reward pop-up wait for
 * MakeChildrenLater. The builders write the texts, cards and pop-up they make into the manager's
 * fields, and button presses return to the manager through lambdas that hold its pointer. A
 * ResizeLayout callback places the info area and the rows again for portrait or landscape.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "progression/CarHuntManager.h"
#include "progression/CarHuntScriptable.h"
#include "progression/TaskCard.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {

constexpr glm::vec4 barBackColor{0.12f, 0.14f, 0.22f, 1};
constexpr glm::vec4 barFillColor{0.2f, 0.72f, 0.35f, 1};
constexpr float rowRadius = 16;
// Landscape: the day and the play button on the left, the rows in two columns on the right.
// Portrait: the day across the top, the rows in one column below.
constexpr glm::vec2 landscapeInfo[2] = {{0, 0}, {0.3f, 1}};
// The rows start at 0.31 and the info area ends at 0.3, which leaves a gap of 1% of the body's
// width. The portrait pair leaves the same share of the height, between 0.79 and 0.8.
constexpr glm::vec2 landscapeRows[2] = {{0.31f, 0}, {1, 1}};
constexpr glm::vec2 portraitInfo[2] = {{0, 0.8f}, {1, 1}};
constexpr glm::vec2 portraitRows[2] = {{0, 0}, {1, 0.79f}};

TaskCard* BuildTaskRow(Transform* parent, int i) {
    // Object names count from 1 while i counts from 0, so i = 0 makes "Task1". The number, task
    // and progress texts start empty, and the card holds the pointers through which they can be
    // filled.
    Image* back = UiFactory::CreateImage("Task" + std::to_string(i + 1), parent, menuui::quietColor,
                                         UiSprite::RoundedRect(rowRadius));
    auto* card = back->gameObject->AddComponent<TaskCard>();
    Transform* t = back->transform();
    card->taskNumText = menuui::Label("Num", t, "", 40);
    menuui::PlaceIn(card->taskNumText->rectTransform(), {0, 0}, {0.1f, 1}, 4);
    card->taskText = menuui::Label("Task", t, "", 32, TextAnchor::MiddleLeft);
    menuui::PlaceIn(card->taskText->rectTransform(), {0.11f, 0.42f}, {0.98f, 1}, 4);
    Image* bar = UiFactory::CreateImage("Bar", t, barBackColor, UiSprite::RoundedRect(8));
    menuui::PlaceIn(bar->rectTransform(), {0.11f, 0.1f}, {0.72f, 0.4f}, 4);
    // The fill is a child of the track and stretched over it, so its rectangle covers the whole
    // bar and progress shows through the horizontal fill, not through a change of width. The card
    // keeps the fill and not the track.
    card->taskProgressFillImg = UiFactory::CreateImage("Fill", bar->transform(), barFillColor, UiSprite::RoundedRect(8));
    card->taskProgressFillImg->fillMethod = FillMethod::Horizontal;
    card->taskProgressFillImg->rectTransform()->Stretch();
    card->taskProgressText = menuui::Label("Progress", t, "", 30);
    menuui::PlaceIn(card->taskProgressText->rectTransform(), {0.73f, 0.05f}, {0.98f, 0.45f}, 2);
    return card;
}

// Returns the text so that a caller can store it (day, timer), restyle it (goal line) or drop it
// (fixed captions).
Text* InfoLine(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec2 from,
               glm::vec2 to) {
    Text* t = menuui::Label(name, parent, text, size);
    menuui::PlaceIn(t->rectTransform(), from, to, 6);
    return t;
}

void BuildInfo(CarHuntManager* hunt, Transform* info) {
    InfoLine("DayCaption", info, "DAY", 40, {0, 0.88f}, {1, 1});
    hunt->dayText = InfoLine("DayText", info, "1", 90, {0, 0.64f}, {1, 0.88f});
    InfoLine("TimerCaption", info, "ENDS IN", 34, {0, 0.53f}, {1, 0.63f});
    hunt->dayEndTimerText = InfoLine("TimerText", info, "-", 38, {0, 0.41f}, {1, 0.53f});
    InfoLine("Goal", info, "WIN ALL SEVEN DAYS FOR A NEW CAR", 28, {0, 0.27f}, {1, 0.4f})->bold = false;
    Button* play = menuui::MenuButton("PlayButton", info, "PLAY", menuui::accentColor, 56);
    menuui::PlaceIn(menuui::Rect(play->gameObject), {0.1f, 0.02f}, {0.9f, 0.26f});
    play->onClick.AddListener([hunt] { hunt->OnClickPlay(); });
}

void BuildRewardPopup(CarHuntManager* hunt, Transform* root) {
    menuui::Overlay popup = menuui::BuildOverlay("CarRewardPopup", root, {1000, 560});
    Transform* box = popup.box->transform();
    menuui::Label("Title", box, "CAR HUNT WON!", 64)->rectTransform()->Place({0.5f, 1}, {0, -40}, {900, 90}, {0.5f, 1});
    Text* body = menuui::Label("Info", box, "Seven days of tasks done: a new car waits in your garage.", 36);
    body->bold = false;
    menuui::PlaceIn(body->rectTransform(), {0.05f, 0.38f}, {0.95f, 0.72f});
    Button* show = menuui::MenuButton("ShowCarButton", box, "SHOW CAR", menuui::accentColor, 44);
    menuui::PlaceIn(menuui::Rect(show->gameObject), {0.25f, 0.06f}, {0.75f, 0.32f});
    show->onClick.AddListener([hunt] { hunt->OnClickCarRewardShowCar(); });
    // The pop-up is handed over and then switched off, so it stays hidden until something turns it
    // on through this pointer.
    hunt->carRewardPopup = popup.go;
    popup.go->SetActive(false);
}

// The day, the tasks and the pop-up, made when the screen first shows.
void BuildContents(CarHuntManager* hunt, const menuui::ScreenRoot& screen) {
    RectTransform* info = UiFactory::CreateRect("Info", screen.body);
    BuildInfo(hunt, info->transform());
    RectTransform* rows = UiFactory::CreateRect("Tasks", screen.body);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < CarHuntScriptable::tasksPerDay; ++i) {
        // Cards go in by task index, so taskCards[i] and cells[i] are the same row. The layout
        // below relies on that order.
        hunt->taskCards.push_back(BuildTaskRow(rows->transform(), i));
        cells.push_back(menuui::Rect(hunt->taskCards.back()->gameObject));
    }
    auto* layout = screen.go->AddComponent<ResizeLayout>();
    // The lambda outlives this function, so it copies the cells vector; a reference would dangle
    // after the return.
    layout->apply = [info, rows, cells](glm::vec2 canvas) {
        const bool portrait = ResizeLayout::IsPortrait(canvas);
        menuui::PlaceIn(info, portrait ? portraitInfo[0] : landscapeInfo[0], portrait ? portraitInfo[1] : landscapeInfo[1]);
        menuui::PlaceIn(rows, portrait ? portraitRows[0] : landscapeRows[0], portrait ? portraitRows[1] : landscapeRows[1]);
        // Column-major in landscape: the first counter's five rows on the left, the second's on the right.
        std::vector<RectTransform*> order = cells;
        // The grid is filled row by row, so the two halves are interleaved: the first row gets
        // cells 0 and 5, the last gets 4 and 9. The indexes are written out for ten cells, so a
        // change of tasksPerDay needs a change here: with fewer, cells[9] reads past the end, and
        // with more, the extra rows are not placed.
        if (!portrait) order = {cells[0], cells[5], cells[1], cells[6], cells[2], cells[7], cells[3], cells[8], cells[4], cells[9]};
        menuui::PlaceGrid(order, {0, 0}, {1, 1}, portrait ? 1 : 2);
    };
    // Parented to the screen root and not to the body, and left out of the layout above, so a
    // change of orientation does not move it through that callback.
    BuildRewardPopup(hunt, screen.go->transform);
}

}  // namespace

// The car hunt: the day, the time left, the day's ten tasks, play, and the won car's pop-up.
menuui::ScreenRoot BuildCarHuntScreen(Transform* screens) {
    menuui::ScreenRoot screen = menuui::BuildScreenRoot("CarHuntGo", screens, "CAR HUNT");
    auto* hunt = screen.go->AddComponent<CarHuntManager>();
    hunt->carHuntScriptable = CarHuntScriptable::current();
    // ScreenRoot is captured by value because the local one is gone when the children are made.
    // Until then taskCards, dayText and carRewardPopup are not set from here, so code that runs
    // earlier must not count on them.
    screen.go->transform->MakeChildrenLater([hunt, screen] { BuildContents(hunt, screen); });
    screen.backButton->onClick.AddListener([hunt] { hunt->OnClickBack(); });
    return screen;
}

}  // namespace qv
