/*
 * Runs the UI's frame: it lays out the tree, sends pointer events to it and draws the result.
 * Pointer handling, drawing and the lookups that need positions go through Layout, which keeps the
 * last usable size in screen_ and rebuilds tree_. A layout put off by LayoutLater is held as a
 * flag in PendingLayout, and CatchUp carries it out on the current system. The by-path calls
 * inject input at a widget's centre instead of calling the widget.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace qv {

namespace {

// A GL context comes only from SDL: without it loaded there is none.
bool HasContext() {
    const SdlCalls* sdl = SdlLibrary::IfLoaded();
    return sdl && sdl->GL_GetCurrentContext();
}

}  // namespace

UiSystem::UiSystem() {
    if (!current_) current_ = this;
}

UiSystem::~UiSystem() {
    // A layout still owed is dropped, as the system that owed it is going away.
    if (current_ == this) PendingLayout::due_ = false;
    // Without a context the renderer's destructor must not call GL, so its names are cleared
    // first.
    if (renderer_ && !HasContext()) renderer_->AbandonContext();
    renderer_.reset();
    if (current_ == this) current_ = nullptr;
}

glm::ivec2 UiSystem::InputScreen() const {
    const InputSystem* input = InputSystem::current();
    return input ? input->drawableSize() : screen_;
}

void UiSystem::ProcessPointers() {
    const InputSystem* input = InputSystem::current();
    // Pointers are tested against a fresh layout; without any there is nothing to test, and the
    // draw step lays out for the picture.
    if (!input || input->pointerEvents().empty()) {
        const glm::ivec2 screen = InputScreen();
        // Keeps screenSize() in step with the window on frames that skip the layout.
        if (screen.x > 0 && screen.y > 0) screen_ = screen;
        return;
    }
    Layout();
    for (const PointerInput& p : input->pointerEvents()) {
        // A handler may show, hide or move widgets: the next event sees the new layout.
        if (pointers_.Dispatch(p, tree_)) Layout(screen_);
    }
}

void UiSystem::Layout() { Layout(InputScreen()); }

void UiSystem::Layout(glm::ivec2 screen) {
    // Any layout settles a postponed one. The flag is cleared before the build so that reading a
    // laid-out value during it does not start another.
    if (current_ == this) PendingLayout::due_ = false;
    // A zero or negative size is ignored and the last good one stays in use.
    if (screen.x > 0 && screen.y > 0) screen_ = screen;
    tree_.Build(screen_);
}

void UiSystem::LayoutLater() {
    if (current_ == this) {
        PendingLayout::due_ = true;
    } else {
        // CatchUp serves just the current system, so another one has to lay out at once.
        Layout();
    }
}

void PendingLayout::CatchUp() {
    due_ = false;
    if (UiSystem* ui = UiSystem::current()) ui->Layout();
}

void UiSystem::Draw(int width, int height) {
    Layout({width, height});
    // The draw list is built even without a GL context, so drawList() is still filled then.
    tree_.Populate(drawList_);
    if (!HasContext()) return;
    // Made at the first draw with a context, and again after ReleaseGraphics, which makes the
    // textures upload anew.
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->Render(drawList_, screen_);
}

void UiSystem::ReleaseGraphics() { renderer_.reset(); }

GameObject* UiSystem::Find(std::string_view path) const {
    for (const Canvas* c : Canvas::liveCanvases()) {
        Transform* root = c->transform();
        const std::string_view name = c->gameObject->name;
        if (path == name) return c->gameObject;
        if (Transform* t = root->Find(path)) return t->gameObject;
        // The length test comes first, so path[name.size()] is within the path. For canvas "Menu",
        // "Menu/Play" is searched as "Play" below it, but a child that matches the full path wins.
        if (path.size() > name.size() && path.substr(0, name.size()) == name && path[name.size()] == '/') {
            if (Transform* t = root->Find(path.substr(name.size() + 1))) return t->gameObject;
        }
    }
    return nullptr;
}

std::optional<glm::vec2> UiSystem::ScreenCenter(std::string_view path) {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    // The layout has to precede the rect read, or the centre could be from before the last change.
    Layout();
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->LocalToScreen(rt->rect().center());
}

bool UiSystem::InjectAt(std::string_view path, int pointerId, bool down) {
    InputSystem* input = InputSystem::current();
    const std::optional<glm::vec2> at = ScreenCenter(path);
    if (!input || !at) return false;
    if (pointerId == kMousePointerId) {
        input->InjectMouse(*at, down);
    } else {
        input->InjectTouch(pointerId, down ? TouchPhase::Began : TouchPhase::Ended, *at);
    }
    return true;
}

bool UiSystem::ClickByPath(std::string_view path) {
    // The release is sent only if the press could be injected.
    return InjectAt(path, kMousePointerId, true) && InjectAt(path, kMousePointerId, false);
}

bool UiSystem::PointerDownByPath(std::string_view path, int fingerId) { return InjectAt(path, fingerId, true); }

bool UiSystem::PointerUpByPath(std::string_view path, int fingerId) { return InjectAt(path, fingerId, false); }

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) {
    Layout();
    const UiItem* hit = tree_.Raycast(screenPoint);
    return hit ? hit->graphic->gameObject : nullptr;
}

}  // namespace qv
