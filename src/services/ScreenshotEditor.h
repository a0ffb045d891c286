#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace qv {

class Camera;
class Canvas;
class RenderTexture;

// A desktop tool: S saves what the main camera sees as Screenshot_WxH_N.png in the desktop's
// Screenshots folder, made when missing. A picture that cannot be written is reported in the
// log and, briefly, on screen; either way the camera draws to the screen again afterwards.
class ScreenshotEditor : public LongLivedSingleton<ScreenshotEditor> {
public:
    static constexpr int depthBits = 16;
    static constexpr float noticeSeconds = 3.0f;  // real time the failure stays on screen
    static constexpr int noticeSortingOrder = 1500;

    Weak<Camera> cam;  // the scene's camera, which goes with its scene while this object stays
    int index = 0;  // screenshots taken this run

    void Update() override;
    void OnDisable() override;

    static std::string FileName(int width, int height, int number);
    static std::filesystem::path Folder();
    // The last picture written, and the last failure; empty when there was none.
    const std::string& lastSaved() const { return lastSaved_; }
    const std::string& lastProblem() const { return lastProblem_; }
    bool isCapturing() const { return target_ != nullptr; }

private:
    Routine CaptureCo();
    bool Save(const std::string& path);
    void Restore();
    void ShowProblem(const std::string& problem);
    Routine HideNoticeCo();

    std::shared_ptr<RenderTexture> target_;
    Canvas* notice_ = nullptr;
    std::string lastSaved_;
    std::string lastProblem_;
};

}  // namespace qv
