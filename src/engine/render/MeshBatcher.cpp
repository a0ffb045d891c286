#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LiveSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace qv {

namespace {

struct BatchKey {
    const Material* material;
    const Mesh* mesh;
    bool mirrored;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        return (std::hash<const void*>()(k.material) * 31 ^ std::hash<const void*>()(k.mesh)) * 2 + k.mirrored;
    }
};

bool IsBlended(const Material& m) { return m.blend != BlendMode::Opaque; }

// How far a point is from the box; 0 inside it.
float DistanceToBox(const Bounds& box, glm::vec3 p) {
    return glm::length(glm::max(glm::max(box.min - p, p - box.max), glm::vec3(0)));
}

// A shadow falls at most this far from its caster, away from the sun: a tall tower, or a tree up
// a bank above the road.
constexpr float kShadowFallUnits = 120.0f;
// A shadow shows no fine detail: casters take their far versions at any distance.
constexpr float kCasterFarShare = 0.0f;

// The camera's view cut off at `reach`: where the shadows are seen.
FrameView ShadowedView(const FrameView& camera, float reach) {
    FrameView v = camera;
    const glm::vec3 forward(camera.frustum[4]);  // the near plane faces into the view
    v.frustum[5] = glm::vec4(-forward, glm::dot(forward, camera.position) + reach);
    return v;
}

// The box and everywhere its shadow can fall, along `fall`: a caster whose box so swept misses
// the shadowed view leaves no shadow there.
Bounds SweptBox(const Bounds& box, glm::vec3 fall) {
    Bounds swept = box;
    swept.Encapsulate(box.min + fall);
    swept.Encapsulate(box.max + fall);
    return swept;
}

// Depth offset of the shadow casters: by their slope towards the sun, and a little in any case.
constexpr float kCasterSlopeOffset = 1.6f;
constexpr float kCasterConstantOffset = 2.0f;

}  // namespace

MeshBatcher::MeshBatcher() : white_(Texture::Solid(glm::vec4(1))) {}

MeshBatcher::~MeshBatcher() {
    if (instanceBuffer_ && generation_ == GraphicsDevice::contextGeneration()) glDeleteBuffers(1, &instanceBuffer_);
}

void MeshBatcher::Gather() {
    items_.clear();
    for (MeshRenderer* r : LiveSet<MeshRenderer>::items()) {
        if (!r->mesh || !r->sharedMaterial) continue;
        r->mesh->Build();  // a deferred mesh is made when it is first drawn
        if (r->mesh->indices.empty()) continue;
        if (r->mesh->farVersion) r->mesh->farVersion->Build();
        if (r->sharedMaterial->shader == MaterialShader::Sky) continue;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const Material& m = *r->sharedMaterial;
        const bool casts = r->castShadows && m.shader == MaterialShader::Lit && !IsBlended(m);
        items_.push_back({r->mesh.get(), r->mesh.get(), r->sharedMaterial.get(), model, r->mesh->bounds().Transformed(model),
                          r->gameObject->layer, glm::determinant(glm::mat3(model)) < 0, casts});
    }
}

void MeshBatcher::Prepare(const FrameView& view, RenderStats& stats, float smallestPixels) {
    std::vector<uint32_t> visible;
    visible.reserve(items_.size());
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const bool inMask = (view.cullingMask >> (static_cast<uint32_t>(it.layer) & 31u)) & 1u;
        if (inMask && view.Sees(it.world.min, it.world.max) && !Small(it, view, smallestPixels)) {
            PickVersion(items_[i], view.position);
            visible.push_back(i);
        } else {
            ++stats.meshesCulled;
        }
    }
    stats.meshesDrawn += static_cast<int>(visible.size());
    Group(visible, view);
    for (Batch& b : batches_) {
        b.distance = glm::length(items_[order_[b.first]].world.center() - view.position);
    }
    Upload();
}

// The box's size on screen, by the sphere round it: conservative for long thin things.
bool MeshBatcher::Small(const Item& item, const FrameView& view, float smallestPixels) const {
    const bool perspective = view.projection[2][3] != 0;
    if (smallestPixels <= 0 || !perspective) return false;
    const float radius = glm::length(item.world.extents());
    const float distance = glm::length(item.world.center() - view.position);
    if (distance <= radius) return false;
    const float pixelsAcross = radius * view.projection[1][1] * static_cast<float>(view.viewport.w) / distance;
    return pixelsAcross < smallestPixels;
}

void MeshBatcher::PrepareCasters(const FrameView& light, const FrameView& camera, glm::vec3 towardSun, float reach) {
    std::vector<uint32_t> casters;
    casters.reserve(items_.size());
    const glm::vec3 fall = -glm::normalize(towardSun) * kShadowFallUnits;
    const FrameView shadowed = ShadowedView(camera, reach);
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.castsShadow || !light.Sees(it.world.min, it.world.max)) continue;
        const Bounds swept = SweptBox(it.world, fall);
        if (!shadowed.Sees(swept.min, swept.max)) continue;
        PickVersion(items_[i], camera.position, kCasterFarShare);
        casters.push_back(i);
    }
    Group(casters, light);
    Upload();
}

void MeshBatcher::DrawCasters(ShaderLibrary& shaders, const FrameView& light, RenderStats& stats) {
    ShaderProgram& p = shaders.Get(ShaderId::ShadowDepth);
    p.Use();
    p.Set("uViewProj", light.viewProj);
    p.Set("uTexST", glm::vec4(1, 1, 0, 0));
    // Both faces, so open meshes cast too and no winding needs minding; the slope-scaled
    // offset keeps lit faces from shading themselves.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kCasterSlopeOffset, kCasterConstantOffset);
    for (const Batch& b : batches_) {
        if (!b.count || !b.runCount || !b.mesh->Bind()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        VertexLayout::BindMeshInstances(b.first * sizeof(MeshInstance));
        const int before = stats.drawCalls;
        DrawRuns(b, stats);
        stats.shadowDrawCalls += stats.drawCalls - before;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void MeshBatcher::PickVersion(Item& item, glm::vec3 eye, float farShare) const {
    const Mesh& full = *item.full;
    const bool far = full.farVersion && !full.farVersion->indices.empty() &&
                     glm::length(item.world.center() - eye) >= full.farDistance * farShare;
    item.mesh = far ? full.farVersion.get() : item.full;
}

void MeshBatcher::Group(const std::vector<uint32_t>& visible, const FrameView& view) {
    batches_.clear();
    runs_.clear();
    std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
    std::vector<uint32_t> batchOf(visible.size());
    for (size_t k = 0; k < visible.size(); ++k) {
        const Item& it = items_[visible[k]];
        auto [pos, fresh] = index.try_emplace(BatchKey{it.material, it.mesh, it.mirrored}, batches_.size());
        if (fresh) batches_.push_back({it.mesh, it.material, IsBlended(*it.material), it.mirrored, 0, 0, 0, 0, 0});
        batchOf[k] = static_cast<uint32_t>(pos->second);
        ++batches_[pos->second].count;
    }
    // Fewer state changes: by shader, then material, then mesh.
    std::vector<size_t> sorted(batches_.size());
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const Batch &x = batches_[a], &y = batches_[b];
        if (x.material->shader != y.material->shader) return x.material->shader < y.material->shader;
        if (x.material->id() != y.material->id()) return x.material->id() < y.material->id();
        return x.mesh < y.mesh;
    });
    std::vector<size_t> rank(batches_.size());
    std::vector<Batch> ordered;
    ordered.reserve(batches_.size());
    size_t first = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        rank[sorted[i]] = i;
        ordered.push_back(batches_[sorted[i]]);
        ordered.back().first = first;
        first += ordered.back().count;
    }
    batches_ = std::move(ordered);
    order_.assign(visible.size(), 0);
    std::vector<size_t> fill(batches_.size(), 0);
    for (size_t k = 0; k < visible.size(); ++k) {
        const size_t b = rank[batchOf[k]];
        order_[batches_[b].first + fill[b]++] = visible[k];
    }
    for (Batch& b : batches_) CutIntoRuns(b, view);
}

// Only a mesh drawn once is cut up: a shared mesh drawn many times is small, and its instances
// are culled one by one. Runs next to each other, or with a single unseen run between them,
// go into one draw, since a draw costs more than a few triangles out of view.
void MeshBatcher::CutIntoRuns(Batch& batch, const FrameView& view) {
    batch.firstRun = runs_.size();
    const std::vector<MeshCluster>& clusters = batch.mesh->clusters();
    if (batch.count != 1 || clusters.empty()) {
        float nearest = std::numeric_limits<float>::max();
        for (size_t k = batch.first; k < batch.first + batch.count; ++k) {
            nearest = std::min(nearest, DistanceToBox(items_[order_[k]].world, view.position));
        }
        runs_.push_back({0, static_cast<uint32_t>(batch.mesh->indices.size()), nearest});
        batch.runCount = 1;
        return;
    }
    constexpr uint32_t kLargestGap = Mesh::kClusterTriangles * 3;
    const glm::mat4& model = items_[order_[batch.first]].model;
    for (const MeshCluster& cluster : clusters) {
        const Bounds world = cluster.bounds.Transformed(model);
        if (!view.Sees(world.min, world.max)) continue;
        const float nearest = DistanceToBox(world, view.position);
        const bool joins = runs_.size() > batch.firstRun &&
                           cluster.firstIndex - (runs_.back().firstIndex + runs_.back().indexCount) <= kLargestGap;
        if (joins) {
            runs_.back().indexCount = cluster.firstIndex + cluster.indexCount - runs_.back().firstIndex;
            runs_.back().nearest = std::min(runs_.back().nearest, nearest);
        } else {
            runs_.push_back({cluster.firstIndex, cluster.indexCount, nearest});
        }
    }
    batch.runCount = runs_.size() - batch.firstRun;
}

bool MeshBatcher::InReach(const Run& run, Reach reach, float shadowReach) const {
    if (reach == Reach::All) return true;
    return (run.nearest <= shadowReach) == (reach == Reach::Near);
}

void MeshBatcher::DrawRuns(const Batch& b, RenderStats& stats, Reach reach, float shadowReach) {
    for (size_t r = b.firstRun; r < b.firstRun + b.runCount; ++r) {
        const Run& run = runs_[r];
        if (!InReach(run, reach, shadowReach)) continue;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(run.firstIndex) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        const int64_t triangles = static_cast<int64_t>(run.indexCount / 3 * b.count);
        stats.triangles += triangles;
        HandOff(triangles);
    }
}

void MeshBatcher::HandOff(int64_t triangles) {
    sinceHandOff_ += triangles;
    if (handOffTriangles_ <= 0 || sinceHandOff_ < handOffTriangles_) return;
    glFlush();
    sinceHandOff_ = 0;
}

void MeshBatcher::Upload() {
    instances_.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) instances_[i].model = items_[order_[i]].model;
    if (generation_ != GraphicsDevice::contextGeneration()) {
        instanceBuffer_ = 0;
        bufferBytes_ = 0;
    }
    if (!instanceBuffer_) {
        glGenBuffers(1, &instanceBuffer_);
        generation_ = GraphicsDevice::contextGeneration();
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(MeshInstance);
    if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    // A fresh store each time lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(bufferBytes_, 64)), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void MeshBatcher::DrawOpaque(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                             RenderStats& stats) {
    // Near first, so the depth test turns away what lies behind before it is shaded: the ground
    // under the road, the scenery behind the cars. Shading is most of a software renderer's frame.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.blended != b.blended) return a.blended < b.blended;
        return !a.blended && a.distance < b.distance;
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatches(false, shaders, lighting, view, stats);
}

void MeshBatcher::DrawTransparent(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                                  RenderStats& stats) {
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.blended != b.blended) return a.blended < b.blended;
        return a.blended && a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawBatches(true, shaders, lighting, view, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshBatcher::DrawBatches(bool blended, ShaderLibrary& shaders, const FrameLighting& lighting,
                              const FrameView& view, RenderStats& stats) {
    std::vector<BoundProgram> bound;
    // Front faces wind clockwise on screen; a mirrored object or a mirrored camera turns that round.
    const bool viewMirrored = glm::determinant(glm::mat3(view.view)) < 0;
    // Opaque surfaces wholly beyond the shadow's reach are drawn without the shadow lookups,
    // which would find them in full sun anyway; near ones first, as front to back wants.
    const bool shadows = lighting.shadow.x > 0.5f;
    const bool split = shadows && !blended;
    const float shadowReach = lighting.shadow.w;
    const Reach passes[2] = {split ? Reach::Near : Reach::All, Reach::Far};
    for (int pass = 0; pass < (split ? 2 : 1); ++pass) {
        const Reach reach = passes[pass];
        for (const Batch& b : batches_) {
            if (b.blended != blended || !b.count || !b.runCount) continue;
            const bool any = std::any_of(runs_.begin() + static_cast<std::ptrdiff_t>(b.firstRun),
                                         runs_.begin() + static_cast<std::ptrdiff_t>(b.firstRun + b.runCount),
                                         [&](const Run& r) { return InReach(r, reach, shadowReach); });
            if (!any || !b.mesh->Bind()) continue;
            glFrontFace(b.mirrored != viewMirrored ? GL_CCW : GL_CW);
            BindMaterial(shaders, *b.material, lighting, view, shadows && reach != Reach::Far, bound);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            VertexLayout::BindMeshInstances(b.first * sizeof(MeshInstance));
            DrawRuns(b, stats, reach, shadowReach);
        }
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

// Only the parts of the lit program that this material and this view use.
uint32_t MeshBatcher::LitFeatures(const Material& m, const FrameLighting& lighting) {
    uint32_t features = 0;
    if (lighting.shadow.x > 0.5f) features |= kShaderShadows;
    if (lighting.extraLightCount > 0) features |= kShaderExtraLights;
    if (m.mainTexture) features |= kShaderTexture;
    if (m.GetFloat("_Metallic", 0) > 0) features |= kShaderMetal;
    if (std::clamp(m.GetFloat("_Smoothness", 0.5f), 0.0f, 1.0f) > kSharpSkySmoothness) features |= kShaderSharpSky;
    return features;
}

// A program keeps its uniforms, so within one pass the view's lighting goes to each program
// once, and a material's values only when the program last drew another material.
void MeshBatcher::BindMaterial(ShaderLibrary& shaders, const Material& m, const FrameLighting& lighting,
                               const FrameView& view, bool shadowed, std::vector<BoundProgram>& bound) {
    const uint32_t features = LitFeatures(m, lighting) & (shadowed ? ~0u : ~static_cast<uint32_t>(kShaderShadows));
    ShaderProgram& p = m.shader == MaterialShader::Unlit ? shaders.Get(ShaderId::Unlit, features & kShaderTexture)
                                                         : shaders.Get(ShaderId::Lit, features);
    auto it = std::find_if(bound.begin(), bound.end(), [&](const BoundProgram& b) { return b.program == &p; });
    p.Use();
    if (it == bound.end()) {
        lighting.Apply(p, view);
        p.Set("uMainTex", 0);
        it = bound.insert(bound.end(), {&p, nullptr});
    }
    (m.mainTexture ? m.mainTexture : white_)->Bind(0);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    if (m.blend == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (it->material == &m) return;
    it->material = &m;
    p.Set("uColor", m.color);
    p.Set("uColorLinear", glm::vec4(glm::pow(glm::max(glm::vec3(m.color), glm::vec3(0)), glm::vec3(2.2f)), m.color.a));
    const float smoothness = m.GetFloat("_Smoothness", 0.5f);
    p.Set("uMetallic", m.GetFloat("_Metallic", 0));
    p.Set("uSmoothness", smoothness);
    p.Set("uShininess", std::exp2(1.0f + std::clamp(smoothness, 0.0f, 1.0f) * 10.0f));
    p.Set("uEmission", glm::vec3(m.emissionColor));
    p.Set("uEmissionLinear", glm::pow(glm::max(glm::vec3(m.emissionColor), glm::vec3(0)), glm::vec3(2.2f)));
    p.Set("uTexST", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
}

}  // namespace qv
