// quorvane-track-preview TRACK.json THEMES.json OUT_PREFIX: draws a track from three spots along it
// to OUT_PREFIX0.png .. OUT_PREFIX2.png, headless, for tuning tracks by eye.
#include <cstdio>
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "scenes/race/TrackBuilder.h"
#include "scenes/race/TrackItems.h"
using namespace qv;
// Loads a track and its theme, builds the road and its items inside a scene on a headless device,
// then moves one camera to three distances along the path and saves a PNG at each. Loading or
// device errors go to standard output and end the run with 1.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quorvane-track-preview TRACK.json THEMES.json OUT_PREFIX\n");
        return 1;
    }
    std::string err;
    auto track = LoadTrack(argv[1], err);
    auto themes = LoadThemes(argv[2], err);
    if (!track || !themes) { std::printf("%s\n", err.c_str()); return 1; }
    TrackTheme theme = (*themes)[0];
    // The first theme stands in when no name matches the track's; among duplicate names the last
    // one wins.
    for (auto& t : *themes) if (t.name == track->theme) theme = t;
    GraphicsDeviceOptions o; o.mode = DisplayMode::Headless;
    auto dev = GraphicsDevice::Create(o, &err);
    if (!dev) { std::printf("%s\n", err.c_str()); return 1; }
    RenderSystem rs(*dev);
    Harness h;
    BuiltTrack bt;
    Camera* cam = nullptr;
    // The callback fills bt and cam by reference, so neither is usable until the scene has been
    // loaded.
    h.world().RegisterScene(0, "T", [&](Scene&) {
        bt = BuildTrack(*track, theme);
        BuildTrackItems(*track, bt);
        GameObject* c = GameObject::Create("Cam");
        cam = c->AddComponent<Camera>();
    });
    h.LoadNow(0);
    // An optional fourth argument replaces only the first distance; std::stof throws if it is not
    // a number.
    float ds[] = {std::stof(argc > 4 ? argv[4] : "100"), 900, 2000};
    for (int i = 0; i < 3; ++i) {
        RoadPose p = PoseOnRoad(*bt.path->path, ds[i], 0, 3.0f);
        cam->transform()->SetPosition(p.position);
        cam->transform()->SetRotation(p.rotation);
        // Aims at the road 40 units further on: from distance 100 the camera looks at 140.
        cam->transform()->LookAt(PoseOnRoad(*bt.path->path, ds[i] + 40, 0, 0).position);
        h.Frames(1);
        rs.Render(h.world());
        // The pixels are read back after Render and before Present, while this frame is still the
        // current one.
        PixelImage img = rs.ReadScreen(3);
        img.WritePNG(std::string(argv[3]) + std::to_string(i) + ".png");
        rs.Present();
        std::printf("draws %d\n", (int)rs.stats().drawCalls);
    }
}
