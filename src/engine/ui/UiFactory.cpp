/*
 * Builds ready-wired widget hierarchies from game objects, rect transforms and UI components.
 * CreateRect is the common base: the image and text builders add a component to its object, and
 * the button, slider and scroll builders combine those pieces under one root. The returned
 * component is the handle through which the caller adjusts the widget further.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

namespace qv {

Canvas* UiFactory::CreateCanvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent) {
    // AddComponent returns the new component, and the object stays reachable through its
    // gameObject.
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, glm::vec4 color, std::shared_ptr<UiSprite> sprite) {
    RectTransform* rt = CreateRect(name, parent);
    auto* image = rt->gameObject->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                            TextAnchor alignment) {
    RectTransform* rt = CreateRect(name, parent);
    auto* label = rt->gameObject->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    return label;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label, glm::vec4 color,
                                std::shared_ptr<UiSprite> sprite) {
    Image* image = CreateImage(name, parent, color, std::move(sprite));
    image->rectTransform()->sizeDelta = {320, 100};
    auto* button = image->gameObject->AddComponent<Button>();
    // An empty label creates no text child, which suits a button that shows only a sprite.
    if (!label.empty()) {
        Text* text = CreateText("Text", image->transform(), label, 40);
        text->rectTransform()->Stretch();
        text->bold = true;
    }
    return button;
}

Slider* UiFactory::CreateSlider(const std::string& name, Transform* parent, glm::vec2 size, glm::vec4 trackColor,
                                glm::vec4 fillColor, glm::vec4 handleColor) {
    RectTransform* root = CreateRect(name, parent);
    root->sizeDelta = size;
    // For a size of 200 by 40 the radius is 20, so both areas below are inset to 160 wide and the
    // handle's centre travels from 20 to 180.
    const float knob = size.y * 0.5f;  // the handle's radius: it stays inside the track at both ends
    Image* track = CreateImage("Background", root->transform(), trackColor, UiSprite::Circle());
    // Insets of 0.3 of the height at top and bottom leave a bar 0.4 high: 16 of 40.
    track->rectTransform()->Stretch(0, size.y * 0.3f, 0, size.y * 0.3f);
    RectTransform* fillArea = CreateRect("Fill Area", root->transform());
    fillArea->Stretch(knob, size.y * 0.3f, knob, size.y * 0.3f);
    Image* fill = CreateImage("Fill", fillArea->transform(), fillColor, UiSprite::Circle());
    // UpdateVisuals rewrites the anchors but not these offsets. At value 0 the fill is therefore
    // still one radius long, reaching from the track's end to under the handle.
    fill->rectTransform()->SetOffsets({-knob, 0}, {0, 0});  // from the track's start to the handle's centre
    RectTransform* handleArea = CreateRect("Handle Slide Area", root->transform());
    handleArea->Stretch(knob, 0, knob, 0);
    Image* handle = CreateImage("Handle", handleArea->transform(), handleColor, UiSprite::Circle());
    // The width equals the slider's height, making the handle round. The zero height adds nothing
    // to the full-height stretch that UpdateVisuals gives the anchors of a horizontal slider; a
    // vertical direction would need other sizes and insets.
    handle->rectTransform()->sizeDelta = {size.y, 0};
    auto* slider = root->gameObject->AddComponent<Slider>();
    // The slider finds its pointer area through the parent of handleRect, so the handle has to
    // stay under the inset area for the pointer and the handle's centre to agree.
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    return slider;
}

ScrollRect* UiFactory::CreateScrollRect(const std::string& name, Transform* parent) {
    // Fully transparent, so the root carries a graphic of its own without showing one.
    Image* catcher = CreateImage(name, parent, glm::vec4(1, 1, 1, 0));
    RectTransform* viewport = CreateRect("Viewport", catcher->transform());
    viewport->Stretch();
    viewport->gameObject->AddComponent<RectMask>();
    RectTransform* content = CreateRect("Content", viewport->transform());
    content->Place({0, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f});
    // Replaces the anchors so that the content spans the viewport's full height at its left edge.
    // With the pivot also on the left, a wider sizeDelta grows it to the right, as a horizontal
    // row needs.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    // Sits on the root, outside the masked viewport. Both axes stay enabled and clamping stays off
    // until the caller changes them.
    auto* scroll = catcher->gameObject->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    return scroll;
}

}  // namespace qv
