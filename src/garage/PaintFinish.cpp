/*
 * Turns a finish number into two material floats through a constant table.
 */
#include "garage/PaintFinish.h"

#include <array>

#include "engine/render/Material.h"

namespace qv {

namespace {

struct Finish {
    float metallic;
    float smoothness;
};

constexpr std::array<Finish, PaintFinish::finishCount> finishes = {{
    {0.0f, 1.0f},  // smooth, not metallic
    {0.0f, 0.0f},  // rough, not metallic
    {0.9f, 0.8f},  // metallic
}};

}  // namespace

void PaintFinish::Apply(Material& paint, int finish) {
    // This must come before the casts below: a negative number cast to size_t would index far past
    // the table.
    if (finish < 0 || finish >= static_cast<int>(finishes.size())) return;
    paint.SetFloat(metallicProperty, finishes[static_cast<size_t>(finish)].metallic);
    paint.SetFloat(smoothnessProperty, finishes[static_cast<size_t>(finish)].smoothness);
}

}  // namespace qv
