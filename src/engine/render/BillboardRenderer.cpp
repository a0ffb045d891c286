/*
 * Draws the quads of the live billboard sources as instances of one shared four-corner strip. Draw
 * makes the GL objects when they are first needed, sets the program and frame uniforms once, then
 * for each batch uploads its instances into the same buffer and issues one call. Blending, depth
 * writes and culling are changed for the loop and set back after it. The GL objects count as
 * usable only while the context generation they were made in is current.
 */
#include "engine/render/BillboardRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/BillboardSource.h"
#include "engine/render/FrameView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LiveSet.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace qv {

BillboardRenderer::BillboardRenderer() : softDot_(Texture::SoftDot(64)) {}

BillboardRenderer::~BillboardRenderer() {
    // GL names mean something only in the context that made them; after a change of generation the
    // same numbers may name other objects, so they are left alone.
    if (vao_ && generation_ == GraphicsDevice::contextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        const GLuint buffers[] = {quad_, instances_};
        glDeleteBuffers(2, buffers);
    }
}

void BillboardRenderer::EnsureBuffers() {
    // A new generation makes all three objects again and overwrites the old names without deleting
    // them.
    if (vao_ && generation_ == GraphicsDevice::contextGeneration()) return;
    generation_ = GraphicsDevice::contextGeneration();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quad_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    // Corners of a unit square about its centre, in strip order: bottom left, bottom right, top
    // left, top right.
    static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(VertexLayout::corner);
    glVertexAttribPointer(VertexLayout::corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

void BillboardRenderer::Draw(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                             RenderStats& stats) {
    const auto& sources = LiveSet<BillboardSource>::items();
    if (sources.empty()) return;
    EnsureBuffers();
    ShaderProgram& p = shaders.Get(ShaderId::Billboard);
    p.Use();
    lighting.Apply(p, view);
    p.Set("uCameraRight", view.right);
    p.Set("uCameraUp", view.up);
    p.Set("uMainTex", 0);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Blended quads write no depth, so one does not cut away another drawn after it behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (BillboardSource* source : sources) {
        const BillboardBatch* batch = source->Billboards();
        if (!batch || batch->instances.empty()) continue;
        // The mask by 31 keeps the shift within the 32 bits of the culling mask: layer 33 is
        // tested as layer 1.
        if (!((view.cullingMask >> (static_cast<uint32_t>(batch->layer) & 31u)) & 1u)) continue;
        (batch->texture ? batch->texture : softDot_)->Bind(0);
        glBlendFunc(GL_SRC_ALPHA, batch->blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        p.Set("uFadePlane", batch->fadePlane);
        p.Set("uFadeHeight", batch->fadeHeight);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        const size_t bytes = batch->instances.size() * sizeof(BillboardInstance);
        // Respecifying the whole buffer lets the driver give it new storage instead of waiting for
        // the previous batch's draw to finish reading.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), batch->instances.data(), GL_STREAM_DRAW);
        VertexLayout::BindBillboardInstances(0);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch->instances.size()));
        ++stats.drawCalls;
        // A strip of four corners is two triangles, so 100 quads count as 200.
        stats.triangles += static_cast<int64_t>(batch->instances.size() * 2);
        stats.billboards += static_cast<int>(batch->instances.size());
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace qv
