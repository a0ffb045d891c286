#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/TextLayout.h"

namespace qv {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class UIManager;

// The menu's look and the few widget shapes every menu screen is made of.
namespace menuui {

inline constexpr glm::vec4 panelColor{0.06f, 0.08f, 0.14f, 1};
inline constexpr glm::vec4 dimColor{0, 0, 0, 0.6f};
inline constexpr glm::vec4 modeColor{0.13f, 0.45f, 0.85f, 0.95f};
inline constexpr glm::vec4 accentColor{0.95f, 0.55f, 0.12f, 0.95f};
inline constexpr glm::vec4 quietColor{0.22f, 0.26f, 0.36f, 0.95f};
inline constexpr glm::vec4 captionColor{0.65f, 0.75f, 0.9f, 1};
inline constexpr float topBarHeight = 120;  // canvas units
inline constexpr float gap = 18;            // between neighbouring buttons, canvas units

RectTransform* Rect(GameObject* go);
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size,
            TextAnchor align = TextAnchor::MiddleCenter);
// A rounded button whose label shrinks to fit however narrow the screen makes the button.
Button* MenuButton(const std::string& name, Transform* parent, const std::string& label, glm::vec4 color,
                   float fontSize = 46);
// Places a rect over a fraction of its parent (0..1 each way), leaving `margin` units all round.
void PlaceIn(RectTransform* rect, glm::vec2 fromFraction, glm::vec2 toFraction, float margin = 0);
// Lays rects out in rows of `columns` over that fraction of their parent, top row first.
void PlaceGrid(const std::vector<RectTransform*>& cells, glm::vec2 fromFraction, glm::vec2 toFraction, int columns);

// A full-screen dimmer that takes every pointer, with a centred box on it.
struct Overlay {
    GameObject* go = nullptr;
    RectTransform* box = nullptr;
};
Overlay BuildOverlay(const std::string& name, Transform* parent, glm::vec2 boxSize);

// A screen of the switcher: hidden, over the area under the top bar, with its title, a back
// button in its top-left corner and a body for its contents.
struct ScreenRoot {
    GameObject* go = nullptr;
    Button* backButton = nullptr;
    Transform* body = nullptr;
};
ScreenRoot BuildScreenRoot(const std::string& name, Transform* screens, const std::string& title);
// The same, logging `eventName` each time it is shown, its back button (with the click)
// showing the screen that `back` shows.
ScreenRoot BuildBackScreen(const std::string& name, Transform* screens, const std::string& title,
                           const std::string& eventName, void (UIManager::*back)());

}  // namespace menuui
}  // namespace qv
