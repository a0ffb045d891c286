#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/TextLayout.h"

namespace qv {

class Button;
class Canvas;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;
class UiSprite;

// Builds the usual widget trees in a few calls; the caller places them through their RectTransform.
class UiFactory {
public:
    // A root object with a Canvas and a RectTransform.
    static Canvas* CreateCanvas(const std::string& name = "Canvas");
    static RectTransform* CreateRect(const std::string& name, Transform* parent);
    static Image* CreateImage(const std::string& name, Transform* parent, glm::vec4 color,
                              std::shared_ptr<UiSprite> sprite = nullptr);
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                            TextAnchor alignment = TextAnchor::MiddleCenter);
    // An Image with a Button, and a child "Text" label filling it (no label when text is empty).
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, glm::vec4 color,
                                std::shared_ptr<UiSprite> sprite = nullptr);
    // A horizontal slider: "Background" (a pill), "Fill Area/Fill" and "Handle Slide Area/Handle"
    // (a circle as tall as the slider).
    static Slider* CreateSlider(const std::string& name, Transform* parent, glm::vec2 size, glm::vec4 trackColor,
                                glm::vec4 fillColor, glm::vec4 handleColor);
    // A clear Image that catches drags, a "Viewport" with a RectMask, and its "Content".
    static ScrollRect* CreateScrollRect(const std::string& name, Transform* parent);
};

}  // namespace qv
