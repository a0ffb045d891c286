/*
 * Flattens the live canvases into a list of graphics in drawing order, which both painting and hit
 * testing then use. Build starts a walk at each outermost canvas, and Visit carries the rect,
 * transform, clip, alpha and input flags down from parent to child. Populate goes through the list
 * forwards, so later items cover earlier ones, and Raycast goes backwards to meet the topmost
 * first. The list holds plain pointers to graphics and reflects the scene as of the last Build.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace qv {

namespace {

// A canvas below another is reached by the outer one's walk; as a root too, its graphics would be
// listed twice.
bool IsNested(const Canvas* c) {
    for (Transform* p = c->transform()->parent(); p; p = p->parent()) {
        if (p->gameObject->GetComponent<Canvas>()) return true;
    }
    return false;
}

UiRect ScreenBox(const UiRect& r, const glm::mat3& m) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed because the transform may rotate: the result is the upright box
    // round the turned rect, which can be larger than the rect itself.
    for (glm::vec2 c : {r.min(), r.max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
        const glm::vec2 p(m * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}

template <class T>
bool LiveOn(const std::unique_ptr<Component>& c, T*& out) {
    static_assert(ComponentKindOf<T>::value != 0, "the layout looks for engine kinds only");
    // The kind is checked before the static_cast below, which does no check of its own.
    const bool is = c->HasKind(ComponentKindOf<T>::value) && !c->IsDestroyed() && c->enabled();
    out = is ? static_cast<T*>(c.get()) : nullptr;
    return is;
}

}  // namespace

void UiTree::Build(glm::ivec2 screen) {
    screen_ = screen;
    items_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::liveCanvases()) {
        if (!IsNested(c)) roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their order in liveCanvases from one build
    // to the next.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : roots) {
        const glm::vec2 px(screen);
        const float scale = canvas->ScaleFor(px);
        // Size in canvas units: 1920 by 1080 pixels at scale 1.5 gives 1280 by 720.
        const glm::vec2 size = px / scale;
        canvas->SetLayoutScale(scale, size);
        WalkState s;
        s.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        // glm takes the values column by column, so the last three are the translation. The canvas
        // origin is its centre: in that example (0, 0) lands on pixel (960, 540), and (-640, -360)
        // on (0, 0).
        s.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, px.x * 0.5f, px.y * 0.5f, 1);
        if (auto* rt = canvas->gameObject->GetComponent<RectTransform>()) rt->SetLayout(s.rect, s.toScreen);
        Visit(canvas->gameObject, s, true);
    }
}

// The state is passed by value, so what an object changes reaches its children but not its
// siblings. An inactive or destroyed object ends the walk for its whole subtree.
void UiTree::Visit(GameObject* go, WalkState s, bool isRoot) {
    if (!go->activeSelf() || go->IsDestroyed()) return;
    // A root already got its layout from Build.
    if (!isRoot) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->ApplyLayout(s.rect, s.toScreen);
            s.rect = rt->rect();
            s.toScreen = rt->localToScreen();
        }
    }
    ApplyGroups(go, s);
    AddGraphics(go, s);
    // Masks come after AddGraphics, so an object's own graphics are not cut by its own mask, while
    // its children are. Nested masks narrow the clip to their overlap.
    for (const auto& c : go->components()) {
        RectMask* mask = nullptr;
        if (LiveOn(c, mask)) {
            const UiRect box = ScreenBox(s.rect, s.toScreen);
            s.clip = s.clip ? s.clip->Intersect(box) : box;
        }
    }
    const auto& children = go->transform->children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject, s, false);
}

// Groups first, so that they reach the graphics of their own object; sliders place their parts
// before the parts are laid out.
void UiTree::ApplyGroups(GameObject* go, WalkState& s) {
    for (const auto& c : go->components()) {
        FadeGroup* group = nullptr;
        if (LiveOn(c, group)) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can be turned off
            // on the way down but not on again.
            s.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            s.blocksRaycasts &= group->blocksRaycasts;
            s.interactable &= group->interactable;
        }
    }
    // A second pass, so a group listed after the Selectable on the same object still counts in
    // s.interactable.
    for (const auto& c : go->components()) {
        Selectable* sel = nullptr;
        if (!LiveOn(c, sel)) continue;
        sel->UpdateState(s.interactable);
        if (sel->HasKind(kKindSlider)) static_cast<Slider*>(sel)->UpdateVisuals();
    }
}

void UiTree::AddGraphics(GameObject* go, const WalkState& s) {
    for (const auto& c : go->components()) {
        Graphic* g = nullptr;
        if (!LiveOn(c, g)) continue;
        UiItem item;
        item.graphic = g;
        item.context.toScreen = s.toScreen;
        item.context.rect = s.rect;
        item.context.alpha = s.alpha;
        item.clip = s.clip;
        item.blocksRaycasts = s.blocksRaycasts;
        items_.push_back(item);
    }
}

const UiItem* UiTree::Raycast(glm::vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UiItem& item = *it;
        // The list can be older than the scene, so the graphic's state is asked again here.
        if (!item.blocksRaycasts || item.graphic->IsDestroyed() || !item.graphic->isLive() || !item.graphic->raycastTarget) continue;
        // A graphic scaled to nothing takes no pointers.
        if (glm::determinant(item.context.toScreen) == 0.0f) continue;
        if (item.clip && !item.clip->Contains(p)) continue;
        // The point is taken back into the graphic's own space, so rotated and scaled rects are
        // tested exactly and not by their screen box.
        const glm::mat3 screenToLocal = glm::inverse(item.context.toScreen);
        if (item.context.rect.Contains(glm::vec2(screenToLocal * glm::vec3(p, 1)))) return &item;
    }
    return nullptr;
}

void UiTree::Populate(UiDrawList& list) const {
    list.Clear();
    for (const UiItem& item : items_) {
        list.SetClip(item.clip);
        GraphicContext context = item.context;
        const glm::mat3& m = context.toScreen;
        // The lengths of the first two columns are the pixels per unit along each local axis, and
        // rotation does not change them.
        context.pixelScale = {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
        item.graphic->Populate(list, context);
    }
    // Leaves no clip behind from the last item.
    list.SetClip(std::nullopt);
}

}  // namespace qv
