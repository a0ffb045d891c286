#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/VertexLayout.h"

namespace qv {

class Material;
class Mesh;
class MeshRenderer;
class ShaderLibrary;
class ShaderProgram;
class Texture;
struct FrameLighting;
struct FrameView;
struct RenderStats;

// Draws the live mesh renderers: every renderer that shares a mesh and a material goes into
// one instanced draw, so thousands of objects cost a draw call per pair.
class MeshBatcher {
public:
    MeshBatcher();
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Once a frame: where every live renderer is.
    void Gather();
    // For one camera: culls, groups and uploads the instances. An object whose bounds would
    // cover fewer than `smallestPixels` pixels across in a perspective view is left out.
    void Prepare(const FrameView& view, RenderStats& stats, float smallestPixels = 0);
    // For the sun's view of a shadow map: the same, for the opaque lit renderers that cast a
    // shadow that can fall into `camera`'s view within `reach` of it, the sun shining towards
    // `towardSun`. Casters always take their far versions.
    void PrepareCasters(const FrameView& light, const FrameView& camera, glm::vec3 towardSun, float reach);
    // Depth only, into the bound shadow map; call after PrepareCasters.
    void DrawCasters(ShaderLibrary& shaders, const FrameView& light, RenderStats& stats);
    void DrawOpaque(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view, RenderStats& stats);
    // Blended materials, far batches first; call after the sky.
    void DrawTransparent(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                         RenderStats& stats);
    // A software renderer sets up each draw's triangles on this thread and shades none of them
    // until the picture is handed to its own threads; handing it over every this many triangles
    // lets them shade the first part while the rest is set up. 0: at the end of the picture only.
    void HandOffEvery(int64_t triangles) { handOffTriangles_ = triangles, sinceHandOff_ = 0; }

private:
    struct Item {
        Mesh* mesh;  // the one this view draws: the full mesh or its far version
        Mesh* full;
        Material* material;
        glm::mat4 model;
        Bounds world;
        int layer;
        bool mirrored;  // a negative scale turns its faces' winding round
        bool castsShadow;
    };
    struct Batch {
        Mesh* mesh;
        Material* material;
        bool blended;
        bool mirrored;
        float distance;
        size_t first;      // of its instances in order_
        size_t count;
        size_t firstRun;   // of its index ranges in runs_
        size_t runCount;
    };
    // A range of a mesh's index list that is drawn, and how near to the eye any of it comes.
    struct Run {
        uint32_t firstIndex;
        uint32_t indexCount;
        float nearest;
    };
    // Which runs of a batch a pass draws: all, or those within or beyond the shadow's reach.
    enum class Reach { All, Near, Far };
    // The programs this pass has given the view's lighting, with the material each last took.
    struct BoundProgram {
        ShaderProgram* program;
        const Material* material;
    };

    void PickVersion(Item& item, glm::vec3 eye, float farShare = 1) const;
    void Group(const std::vector<uint32_t>& visible, const FrameView& view);
    // The parts of a lone instance's mesh that the view sees, or the whole mesh.
    void CutIntoRuns(Batch& batch, const FrameView& view);
    bool InReach(const Run& run, Reach reach, float shadowReach) const;
    void DrawRuns(const Batch& batch, RenderStats& stats, Reach reach = Reach::All, float shadowReach = 0);
    void HandOff(int64_t triangles);
    bool Small(const Item& item, const FrameView& view, float smallestPixels) const;
    void Upload();
    void DrawBatches(bool blended, ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                     RenderStats& stats);
    static uint32_t LitFeatures(const Material& material, const FrameLighting& lighting);
    void BindMaterial(ShaderLibrary& shaders, const Material& material, const FrameLighting& lighting,
                      const FrameView& view, bool shadowed, std::vector<BoundProgram>& bound);

    std::vector<Item> items_;
    std::vector<Batch> batches_;
    std::vector<Run> runs_;
    std::vector<MeshInstance> instances_;
    std::vector<uint32_t> order_;
    std::shared_ptr<Texture> white_;
    uint32_t instanceBuffer_ = 0;
    uint32_t generation_ = 0;
    size_t bufferBytes_ = 0;
    int64_t handOffTriangles_ = 0;
    int64_t sinceHandOff_ = 0;  // triangles drawn since the picture was last handed over
};

}  // namespace qv
