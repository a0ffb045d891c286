#include "frontend/QualityManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

struct QualityLevel {
    float divisor;  // of each side of the screen
    const char* event;
    int shadowMapSize;  // texels a side; 0 leaves the cars their contact shadows only
    bool postGlow;      // the screen look's glow and speed blur
};

constexpr std::array<QualityLevel, QualityManager::levelCount> qualityLevels{{
    {3.0f, "Quality L", 0, false},
    {2.5f, "Quality M", 0, false},
    {2.0f, "Quality H", 1024, true},
    {1.5f, "Quality HD", 2048, true},
    {1.0f, "Quality UHD", 2048, true},
}};

}  // namespace

// The size is read once, so w and h stay the device's own size for the whole run. A level
// asked for before this first frame (the menu coming up asks for the top one) is kept rather
// than replaced by the start level.
void QualityManager::Start() {
    ReadScreenSize();
    SetResolution(levelBeforeStart_.value_or(startLevel));
}

void QualityManager::SetQuality(int value) {
    if (value < 0 || value >= levelCount) {
        Log::WarningOnce("quality: level " + std::to_string(value) + " is not one of 0.." + std::to_string(levelCount - 1) +
                         "; the picture keeps the quality it has");
        return;
    }
    // Asked before the first frame: read the size now rather than draw at 0 x 0.
    if (w == 0 && h == 0) ReadScreenSize();
    if (!started()) levelBeforeStart_ = value;
    SetResolution(value);
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(qualityLevels[static_cast<size_t>(value)].event);
}

void QualityManager::ChangeQuality(int value) {
    if (!SaveManager::instance) return;
    SaveManager::instance->state->qualityLev = value;
    SaveManager::instance->UpdateState();
}

void QualityManager::ReadScreenSize() {
    const glm::ivec2 screen = RenderSystem::current() ? RenderSystem::current()->screenSize() : Input::drawableSize();
    w = screen.x;
    h = screen.y;
}

// Each side is cut toward zero to whole pixels.
void QualityManager::SetResolution(int level) {
    const float divisor = qualityLevels[static_cast<size_t>(level)].divisor;
    resolution_ = glm::ivec2(static_cast<int>(static_cast<float>(w) / divisor),
                             static_cast<int>(static_cast<float>(h) / divisor));
    if (RenderSystem* render = RenderSystem::current()) {
        render->SetRenderResolution(resolution_.x, resolution_.y);
        render->shadowMapSize = qualityLevels[static_cast<size_t>(level)].shadowMapSize;
        render->postGlow = qualityLevels[static_cast<size_t>(level)].postGlow;
    }
}

}  // namespace qv
