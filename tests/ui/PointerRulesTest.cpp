/*
 * Sends mouse, finger and by-path input to small test scenes and compares the events the controls
 * report, in order. Record makes each button write its events to a shared log. A test sends input,
 * runs a Frame and then reads the log, and a press and its release may both come before one Frame.
 * The rules covered are which target gets a press, who hears the release, and when the two make a
 * click; slider, scrolling and listener tests follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace qv::test {
namespace {

using Events = std::vector<std::string>;

// Entries are the button's name, the event and the pointer id, so "B.down-1" is a mouse press on
// B: the mouse has id -1 and fingers have their own numbers. The lambdas copy the name and the
// log's address, so the log must exist whenever an event arrives.
void Record(Button* b, Events* log) {
    const std::string name = b->gameObject->name;
    b->onClick.AddListener([=] { log->push_back(name + ".click"); });
    b->onPointerDown.AddListener([=](int id) { log->push_back(name + ".down" + std::to_string(id)); });
    b->onPointerUp.AddListener([=](int id) { log->push_back(name + ".up" + std::to_string(id)); });
}

TEST(Pointers, TheTopmostTargetTakesThePressAndLabelsPassItToTheirButton) {
    UiTestScene s;
    Events log;
    s.Build([&](Transform* root) {
        Button* under = UiTestScene::PlaceButton("Under", root, {500, 500}, {400, 400});
        // Created later, so it lies above Under where they overlap. It covers x 500 to 700 and y
        // 400 to 600, inside Under's 300 to 700.
        Button* over = UiTestScene::PlaceButton("Over", root, {600, 500}, {200, 200});
        UiFactory::CreateText("Label", over->transform(), "GO", 40)->rectTransform()->Stretch();
        Record(under, &log);
        Record(over, &log);
    });
    s.Mouse({600, 500}, true);  // on the label, on the upper button, over the lower one
    s.Mouse({600, 500}, false);
    s.Frame();
    s.Mouse({400, 500}, true);  // the lower button alone
    s.Mouse({400, 500}, false);
    s.Frame();
    // The release is reported before the click it completes, and Under hears nothing of the first
    // press.
    EXPECT_EQ(log, (Events{"Over.down-1", "Over.up-1", "Over.click", "Under.down-1", "Under.up-1", "Under.click"}));
}

TEST(Pointers, AReleaseAwayFromTheButtonIsNoClickAndAPressElsewhereIsNothing) {
    UiTestScene s;
    Events log;
    s.Build([&](Transform* root) { Record(UiTestScene::PlaceButton("B", root, {500, 500}, {200, 100}), &log); });
    s.Mouse({500, 500}, true);
    s.Frame();
    // The button is still held, so this is a move. B keeps the press although the pointer has left
    // it.
    s.Mouse({900, 900}, true);
    s.Frame();
    s.Mouse({900, 900}, false);
    s.Frame();
    EXPECT_EQ(log, (Events{"B.down-1", "B.up-1"})) << "the release still reaches the pressed button";
    log.clear();
    s.Mouse({900, 900}, true);
    s.Frame();
    s.Mouse({500, 500}, true);
    s.Mouse({500, 500}, false);
    s.Frame();
    EXPECT_TRUE(log.empty()) << "going down elsewhere and up on it is no click";
}

TEST(Pointers, APanelWithoutHandlersBlocksWhatIsUnderIt) {
    UiTestScene s;
    Events log;
    s.Build([&](Transform* root) {
        Record(UiTestScene::PlaceButton("B", root, {500, 500}, {200, 100}), &log);
        // Made after B, so it lies on top and takes the press even though it is half transparent
        // and has no handlers.
        UiFactory::CreateImage("Panel", root, glm::vec4(0, 0, 0, 0.5f))->rectTransform()->Stretch();
    });
    EXPECT_FALSE(s.ui.ClickByPath("Nope"));
    // The result says that the path led to something to click, not that the click arrived: here it
    // is true and the log stays empty. The pointer goes through the usual hit test, where the
    // panel is in the way.
    EXPECT_TRUE(s.ui.ClickByPath("B"));
    s.Frame();
    EXPECT_TRUE(log.empty());
    // Without raycastTarget the panel is still there but the hit test passes through it. The path
    // below also shows that the canvas name may be included.
    s.ui.Find<Image>("Panel")->raycastTarget = false;
    EXPECT_TRUE(s.ui.ClickByPath("Canvas/B"));
    s.Frame();
    EXPECT_EQ(log, (Events{"B.down-1", "B.up-1", "B.click"}));
}

TEST(Pointers, AHiddenButtonHearsNothingAndWhatIsUnderItDoes) {
    UiTestScene s;
    Events log;
    GameObject* home = nullptr;
    s.Build([&](Transform* root) {
        Record(UiTestScene::PlaceButton("Back", root, {500, 500}, {400, 400}), &log);
        home = UiFactory::CreateRect("Home", root)->gameObject;
        home->GetComponent<RectTransform>()->Stretch();
        Record(UiTestScene::PlaceButton("CareerButton", home->transform, {500, 500}, {200, 200}), &log);
    });
    EXPECT_TRUE(s.ui.ClickByPath("Home/CareerButton"));
    s.Frame();
    // Turning off the parent is enough to take the button out of by-path clicks and the hit test,
    // so a press at the same place now reaches Back.
    home->SetActive(false);
    EXPECT_FALSE(s.ui.ClickByPath("Home/CareerButton")) << "hidden";
    s.Mouse({500, 500}, true);
    s.Mouse({500, 500}, false);
    s.Frame();
    EXPECT_EQ(log, (Events{"CareerButton.down-1", "CareerButton.up-1", "CareerButton.click", "Back.down-1", "Back.up-1",
                           "Back.click"}));
}

// alpha never changes what pointers do; blocksRaycasts and interactable do.
TEST(Pointers, AFadeGroupAtAlphaZeroStillCatchesPointersUntilItLetsThemThrough) {
    UiTestScene s;
    Events log;
    FadeGroup* group = nullptr;
    s.Build([&](Transform* root) {
        Record(UiTestScene::PlaceButton("Under", root, {500, 500}, {400, 400}), &log);
        RectTransform* popup = UiFactory::CreateRect("Popup", root);
        popup->Stretch();
        group = popup->gameObject->AddComponent<FadeGroup>();
        Record(UiTestScene::PlaceButton("Ok", popup->transform(), {500, 500}, {200, 200}), &log);
    });
    // The point lies on both Ok and Under, so the log tells which of them the group let the
    // pointer reach.
    auto click = [&] {
        s.Mouse({500, 500}, true);
        s.Mouse({500, 500}, false);
        s.Frame();
    };
    group->alpha = 0;
    click();
    EXPECT_EQ(log, (Events{"Ok.down-1", "Ok.up-1", "Ok.click"}));
    log.clear();
    group->interactable = false;
    click();
    EXPECT_TRUE(log.empty()) << "not interactable: it blocks but does nothing";
    // The pointer now passes through the whole group, Ok included. interactable = false alone
    // still kept it from Under.
    group->blocksRaycasts = false;
    click();
    EXPECT_EQ(log, (Events{"Under.down-1", "Under.up-1", "Under.click"}));
}

TEST(Pointers, TwoFingersHoldTwoButtonsApart) {
    UiTestScene s;
    Events log;
    s.Build([&](Transform* root) {
        Record(UiTestScene::PlaceButton("Left", root, {200, 200}, {200, 200}), &log);
        Record(UiTestScene::PlaceButton("Right", root, {600, 200}, {200, 200}), &log);
    });
    s.ui.PointerDownByPath("Left", 0);
    s.Frame();
    s.ui.PointerDownByPath("Right", 1);
    s.Frame();
    Button* left = s.ui.Find<Button>("Left");
    EXPECT_TRUE(left->isPressed());
    // The tint turns to the pressed colour while finger 0 is held, even though another finger has
    // gone down elsewhere.
    EXPECT_EQ(left->gameObject->GetComponent<Image>()->tint, left->colors.pressedColor);
    s.Finger(0, TouchPhase::Moved, {700, 200});  // finger 0 slides onto the other button
    s.Finger(0, TouchPhase::Ended, {700, 200});
    s.Frame();
    // Finger 0 ended over Right, but Right belongs to finger 1 and stays pressed. Left gets the
    // release without a click, as its finger went up elsewhere.
    EXPECT_TRUE(s.ui.Find<Button>("Right")->isPressed());
    s.ui.PointerUpByPath("Right", 1);
    s.Frame();
    EXPECT_EQ(log, (Events{"Left.down0", "Right.down1", "Left.up0", "Right.up1", "Right.click"}));
    EXPECT_EQ(left->gameObject->GetComponent<Image>()->tint, left->colors.normalColor);
}

TEST(Pointers, APressTakenIsAlwaysReleasedEvenWhenTheButtonTurnsOff) {
    UiTestScene s;
    Events log;
    s.Build([&](Transform* root) { Record(UiTestScene::PlaceButton("B", root, {500, 500}, {200, 200}), &log); });
    s.Finger(0, TouchPhase::Began, {500, 500});
    s.Frame();
    // Turned off between press and release. The release is still delivered, so whatever began on
    // the press can be ended, but there is no click.
    s.ui.Find<Button>("B")->interactable = false;
    s.Finger(0, TouchPhase::Ended, {500, 500});
    s.Frame();
    EXPECT_EQ(log, (Events{"B.down0", "B.up0"}));
}

TEST(Slider, PressingAndDraggingSetTheValueAndEveryChangeIsHeard) {
    UiTestScene s;
    std::vector<float> heard;
    Slider* slider = nullptr;
    s.Build([&](Transform* root) {
        // The handle's centre runs from x 550 to 1450 (the knob's radius inside each end).
        slider = UiFactory::CreateSlider("Volume", root, {1000, 100}, glm::vec4(0.3f), glm::vec4(1), glm::vec4(1));
        slider->gameObject->GetComponent<RectTransform>()->Place({0, 0}, {1000, 500}, {1000, 100});
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    });
    // The centre's run is 900 long, so the value is (775 - 550) / 900 * 10 = 2.5. In the same way
    // 1225 gives 7.5, and 2000 is held at the maximum of 10.
    s.Mouse({775, 500}, true);
    s.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    s.Mouse({1225, 520}, true);
    s.Frame();
    s.Mouse({2000, 520}, true);  // beyond the end
    s.Mouse({2000, 520}, false);
    s.Frame();
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
    slider->wholeNumbers = true;
    // 3.4 is rounded to 3, a change from 10 and so the fourth call. 3.2 also rounds to 3, which is
    // no change and calls nobody.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(3.2f);
    EXPECT_EQ(heard.size(), 4u) << "no change, no call";
    s.Frame();
    const UiRect handle = s.ui.Find<RectTransform>("Volume/Handle Slide Area/Handle")->screenRect();
    // Value 3 of 10 puts the handle's centre at 550 + 270 = 820.
    EXPECT_FLOAT_EQ(handle.center().x, 550 + 900 * 0.3f);
}

TEST(ScrollRect, DraggingMovesTheRowCancelsTheCardsClickAndClipsWhatScrolledOut) {
    UiTestScene s;
    Events log;
    ScrollRect* scroll = nullptr;
    s.Build([&](Transform* root) {
        scroll = UiFactory::CreateScrollRect("Seasons", root);
        scroll->gameObject->GetComponent<RectTransform>()->Place({0, 0}, {960, 540}, {800, 400});
        // The drag below also moves 20 upward, and the content's y must stay 0.
        scroll->vertical = false;
        // Three cards at a spacing of 850 make 2550, wider than the 800 of the view, so there is
        // room to scroll.
        scroll->content->sizeDelta = {2550, 0};
        for (int i = 0; i < 3; ++i) {
            Button* card = UiTestScene::PlaceButton(("Card" + std::to_string(i)).c_str(), scroll->content->transform(),
                                                    {400 + 850 * i, 200}, {600, 300});
            card->gameObject->GetComponent<RectTransform>()->Place({0, 0}, {400 + 850 * i, 200}, {600, 300});
            Record(card, &log);
        }
    });
    s.Mouse({960, 540}, true);  // on card 0, whose centre is at x 560 + 400 = 960
    s.Frame();
    s.Mouse({800, 560}, true);
    s.Frame();
    s.Mouse({700, 560}, false);
    s.Frame();
    // The content follows the whole way from press to release, 700 - 960 = -260. The drag costs
    // the card its click, but it still hears the release.
    EXPECT_EQ(scroll->content->anchoredPosition, glm::vec2(-260, 0));
    EXPECT_EQ(log, (Events{"Card0.down-1", "Card0.up-1"}));
    log.clear();
    scroll->content->anchoredPosition = {-850, 0};  // the game shows season 2
    // Card 0's centre is now at 560 + 400 - 850 = 110, so it reaches to x 410 and the press is
    // inside its rectangle. The view starts at x 560, and what lies outside it gets no pointer.
    s.Mouse({400, 540}, true);  // card 0 now lies left of the viewport, under the clip
    s.Mouse({400, 540}, false);
    s.Frame();
    // Card 1 has moved to the middle of the view, 560 + 1250 - 850 = 960, and can be clicked.
    EXPECT_TRUE(s.ui.ClickByPath("Seasons/Viewport/Content/Card1"));
    s.Frame();
    EXPECT_EQ(log, (Events{"Card1.down-1", "Card1.up-1", "Card1.click"}));
}

TEST(UiEvent, AListenerRemovedDuringAnInvokeIsNotCalled) {
    UiEvent<> e;
    int calls = 0;
    int second = 0;
    // Captured by reference, because the second listener's id is known only after this one has
    // been added.
    e.AddListener([&] {
        ++calls;
        e.RemoveListener(second);
        e.AddListener([&] { calls += 100; });
    });
    second = e.AddListener([&] { calls += 10; });
    e.Invoke();
    // The second listener was removed before its turn, and the one added during the call has to
    // wait for the next Invoke.
    EXPECT_EQ(calls, 1);
    e.Invoke();
    // The first listener adds 1 again and the one added last time adds 100. The listener added
    // during this call waits in turn, or the sum would be higher.
    EXPECT_EQ(calls, 1 + 1 + 100);
    e.RemoveAllListeners();
    e.Invoke();
    // Still 0 after an Invoke: had the first listener run, it would have added a new one.
    EXPECT_EQ(e.listenerCount(), 0u);
}

}  // namespace
}  // namespace qv::test
