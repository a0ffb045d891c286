#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class Camera;
class Image;

// Shows what a camera draws into its target texture in a UI picture of its own object (the
// rear mirror). The texture exists only once the camera has drawn, so the picture is taken up
// then, and until then the picture keeps the colour it was given.
class RenderTextureImage : public Behaviour {
public:
    Camera* source = nullptr;
    bool mirrored = false;  // left and right swapped, as a mirror shows them
    // The camera's texture takes the picture's shape (keeping its height), so a picture laid
    // out anew for another screen shape is not stretched.
    bool fitSource = false;
    // The camera's texture takes the picture's size in screen pixels, so it is drawn no bigger
    // than it shows (a small picture drawn larger only to be shrunk costs its pixels for nothing).
    bool pixelForPixel = false;

    void LateUpdate() override;

private:
    void FitSource();
    void MatchScreenPixels();

    unsigned shownName_ = 0;
};

}  // namespace qv
