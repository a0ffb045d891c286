/*
 * Describes UI objects by combining the object hierarchy with the rects of a layout. Looking up a
 * path or listing the active widgets lays the UI out first, while the overload that takes an
 * object reads the layout as it stands. A description gets its path, text and switches first, then
 * FillShown cuts its rect down by the screen and by the masks above to decide whether any of it
 * can be seen. WhyMissing and WhyInactive turn a failed lookup or a switched-off object into
 * words.
 */
#include "engine/ui/WidgetInspector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qv {

namespace {

constexpr size_t kNamesTold = 12;  // a missing path lists at most this many names that are there

// A component counts only while it is enabled and not destroyed; whether its object is active is
// not looked at here.
template <class T>
T* LiveComponent(const GameObject* go) {
    T* c = go->GetComponent<T>();
    return c && c->enabled() && !c->IsDestroyed() ? c : nullptr;
}

GameObject* Parent(const GameObject* go) {
    Transform* p = go->transform->parent();
    return p ? p->gameObject : nullptr;
}

// The outermost canvas above (or at) an object: paths start at its name.
const GameObject* RootCanvasOf(const GameObject* go) {
    // Each canvas met on the way up replaces the one before, so the highest wins: for canvas A,
    // panel, canvas B, button the answer is A. Stays null when there is no canvas above.
    const GameObject* root = nullptr;
    for (const GameObject* at = go; at; at = Parent(at)) {
        if (at->GetComponent<Canvas>()) root = at;
    }
    return root;
}

bool IsNested(const Canvas* c) { return RootCanvasOf(c->gameObject) != c->gameObject; }

// With a count of 2, the names a, b, c give "a, b, ..."; the dots appear only when names were left
// out.
std::string JoinNames(const std::vector<std::string>& names, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > count) out += ", ...";
    return out;
}

// Gives at least one part even for an empty path, which WhyMissing relies on when it reads
// parts[0] and subtracts one from the size. Empty names are kept, so "a//b" has three parts.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // After the last slash the length is far too large, and substr cuts it to what is left.
        parts.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// Negative sides count as zero, so two of them cannot multiply into a positive area.
float Area(const UiRect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

}  // namespace

WidgetInspector::WidgetInspector(UiSystem& ui) : ui_(ui) {}

std::string WidgetInspector::PathOf(const GameObject* object) {
    const GameObject* root = RootCanvasOf(object);
    std::string path;
    // Walks upwards and puts each name in front. With no canvas above, root is null and the path
    // runs to the top of the hierarchy.
    for (const GameObject* at = object; at; at = Parent(at)) {
        path = at->name + (path.empty() ? "" : "/") + path;
        if (at == root) break;
    }
    return path;
}

std::optional<std::string> WidgetInspector::TextOf(const GameObject* object) {
    if (const Text* own = LiveComponent<Text>(object)) return own->text;
    // A button or slider reads as its label, as a player sees it.
    if (!object->GetComponent<Selectable>()) return std::nullopt;
    if (const Text* label = object->GetComponentInChildren<Text>()) return label->text;
    return std::nullopt;
}

std::string WidgetInspector::WhyInactive(const GameObject* object) {
    // The last one found is kept, so the highest switched-off object is named: switching on a
    // lower one alone would not make the object active.
    const GameObject* off = nullptr;
    for (const GameObject* at = object; at; at = Parent(at)) {
        if (!at->activeSelf()) off = at;
    }
    if (!off) return "it is active";
    return off == object ? "it is switched off" : PathOf(off) + " is switched off";
}

std::string WidgetInspector::WhyMissing(std::string_view path) const {
    const std::vector<std::string> parts = SplitPath(path);
    // Tries ever shorter beginnings: for "Menu/Shop/Buy" first "Menu/Shop", then "Menu". The first
    // one found is the deepest that exists, so the part after it is the missing name. A path of
    // one part skips the loop.
    for (size_t known = parts.size() - 1; known > 0; --known) {
        std::string prefix;
        for (size_t i = 0; i < known; ++i) prefix += (i ? "/" : "") + parts[i];
        const GameObject* found = ui_.Find(prefix);
        if (!found) continue;
        std::vector<std::string> names;
        for (const Transform* child : found->transform->children()) names.push_back(child->gameObject->name);
        return "there is no '" + parts[known] + "' in " + prefix +
               (names.empty() ? " (it holds nothing)" : " (it holds " + JoinNames(names, kNamesTold) + ")");
    }
    std::vector<std::string> canvases;
    for (const Canvas* c : Canvas::liveCanvases()) {
        // Nested canvases are left out, since paths start at the outermost one.
        if (!IsNested(c)) canvases.push_back(c->gameObject->name);
    }
    return "there is no canvas or widget '" + parts[0] + "' (the canvases are " + JoinNames(canvases, kNamesTold) + ")";
}

std::optional<WidgetInfo> WidgetInspector::Inspect(std::string_view path) {
    GameObject* object = ui_.Find(path);
    if (!object) return std::nullopt;
    ui_.Layout();
    return Inspect(object);
}

WidgetInfo WidgetInspector::Inspect(GameObject* object) {
    PendingLayout::Settle();
    // Has to be set before FillShown, which cuts the widget's rect against it.
    screen_ = ui_.screenSize();
    WidgetInfo info;
    info.object = object;
    info.path = PathOf(object);
    info.text = TextOf(object);
    info.active = object->activeInHierarchy();
    const Selectable* selectable = LiveComponent<Selectable>(object);
    info.interactable = info.active && selectable && selectable->IsInteractable();
    FillShown(info);
    return info;
}

// The first reason found is stored and ends the search, leaving shown at its default of false. The
// rect is filled in before any of the checks, so a hidden widget still reports it.
void WidgetInspector::FillShown(WidgetInfo& info) const {
    const GameObject* go = info.object;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (rt) info.screenRect = rt->screenRect();
    if (!info.active) {
        info.hiddenBy = WhyInactive(go);
        return;
    }
    if (!rt) {
        info.hiddenBy = "it has no place on the screen";
        return;
    }
    UiRect seen = info.screenRect.Intersect({0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)});
    const bool onScreen = Area(seen) > 0;
    for (const GameObject* at = go; at; at = Parent(at)) {
        const FadeGroup* group = LiveComponent<FadeGroup>(at);
        // Only a group at zero or below hides the widget; at 0.01 it still counts as shown.
        if (group && group->alpha <= 0) {
            info.hiddenBy = (at == go ? "its" : PathOf(at) + "'s") + std::string(" fading group is at 0");
            return;
        }
        // Masks count from the objects above only, so a mask does not clip its own object here.
        const RectMask* mask = at != go ? LiveComponent<RectMask>(at) : nullptr;
        const RectTransform* maskRect = mask ? at->GetComponent<RectTransform>() : nullptr;
        if (maskRect) seen = seen.Intersect(maskRect->screenRect());
        // A mask is blamed only if the widget was on the screen to begin with. A widget spanning x
        // 0 to 100 under a mask spanning 200 to 300 has no area left, and that mask is named.
        if (onScreen && Area(seen) <= 0) {
            info.hiddenBy = "the mask of " + PathOf(at) + " clips it away";
            return;
        }
    }
    if (!onScreen) {
        info.hiddenBy = Area(info.screenRect) <= 0 ? "it has no size" : "it is off the screen";
        return;
    }
    info.shown = true;
}

std::vector<WidgetInfo> WidgetInspector::ActiveWidgets() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::liveCanvases()) {
        if (!IsNested(c)) roots.push_back(c);
    }
    // Stable, so canvases with the same sorting order stay in the order of the live list.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<WidgetInfo> out;
    ui_.Layout();
    for (Canvas* c : roots) {
        if (c->gameObject->activeInHierarchy()) AddTree(c->gameObject, out);
    }
    return out;
}

void WidgetInspector::AddTree(GameObject* object, std::vector<WidgetInfo>& out) {
    // Checking the object's own switch is enough, because the walk starts at a root that is active
    // in the hierarchy and never goes below an inactive object.
    if (!object->activeSelf() || object->IsDestroyed()) return;
    out.push_back(Inspect(object));
    for (const Transform* child : object->transform->children()) AddTree(child->gameObject, out);
}

}  // namespace qv
