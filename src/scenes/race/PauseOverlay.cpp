/*
 * Builds the pause canvas: a dimming image covers it, the text lies on that image, and the
 * RacePause component receives the image's object as the thing to show.
 */
#include "scenes/race/PauseOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "race/flow/RacePause.h"

namespace qv {

namespace {

constexpr int overlaySortingOrder = 100;  // above the race screen and the finish screen

}  // namespace

RacePause* BuildPauseOverlay() {
    Canvas* canvas = UiFactory::CreateCanvas("PauseCanvas");
    canvas->sortingOrder = overlaySortingOrder;
    // Sits on the canvas rather than on the dim image, so it stays active while that image is
    // switched off.
    auto* pause = canvas->gameObject->AddComponent<RacePause>();
    Image* dim = UiFactory::CreateImage("PausedGo", canvas->transform(), {0, 0, 0, 0.6f});
    dim->GetComponent<RectTransform>()->Stretch();
    Text* text = UiFactory::CreateText("Text", dim->transform(), "PAUSED", 110, TextAnchor::MiddleCenter);
    text->bold = true;
    text->shadow = true;
    text->raycastTarget = false;
    text->GetComponent<RectTransform>()->Stretch();
    pause->pausedGo = dim->gameObject;
    return pause;
}

}  // namespace qv
