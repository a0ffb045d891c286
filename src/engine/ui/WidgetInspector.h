#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace qv {

class GameObject;
class UiSystem;

// What a player could tell about one widget from the screen.
struct WidgetInfo {
    GameObject* object = nullptr;
    std::string path;            // names from its root canvas down, joined by '/'
    std::optional<std::string> text;  // its own label, or a button's or slider's first label
    bool active = false;         // it and every object above it are switched on
    bool shown = false;          // active, not faded out, and some of it on the screen
    bool interactable = false;   // a button or slider on it would take a press now
    UiRect screenRect;           // drawable pixels, origin bottom-left, y up
    std::string hiddenBy;        // when active but not shown: why, in a few words
};

// Reads widgets from a fresh layout of the UI system, for scripts and the widget tree: one
// found by path as the system finds it, or every active widget of every canvas.
class WidgetInspector {
public:
    explicit WidgetInspector(UiSystem& ui);

    // Null when nothing has that path.
    std::optional<WidgetInfo> Inspect(std::string_view path);
    // From the layout as it stands.
    WidgetInfo Inspect(GameObject* object);
    // Every active object under a root canvas, parents before children, canvases in drawing order.
    std::vector<WidgetInfo> ActiveWidgets();

    // Why a path finds nothing, with the names that are there instead.
    std::string WhyMissing(std::string_view path) const;
    // Why an object is inactive: the object on its path that is switched off.
    static std::string WhyInactive(const GameObject* object);
    static std::string PathOf(const GameObject* object);
    static std::optional<std::string> TextOf(const GameObject* object);

private:
    void AddTree(GameObject* object, std::vector<WidgetInfo>& out);
    void FillShown(WidgetInfo& info) const;

    UiSystem& ui_;
    glm::ivec2 screen_{0};
};

}  // namespace qv
