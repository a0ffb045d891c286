#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace qv {

enum class ShaderId { Lit, Unlit, Sky, Billboard, Post, ShadowDepth, Count };

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// The renderer's programs, built for the live context. The sources keep to what GLSL 3.30
// and GLSL ES 3.00 share, so the same text runs on desktops and phones.
class ShaderLibrary {
public:
    static const ShaderSource& Source(ShaderId id);

    // False, with every compiler message in *log, when any program fails.
    bool Load(bool gles, std::string* log = nullptr);
    ShaderProgram& Get(ShaderId id) { return *programs_[static_cast<size_t>(id)]; }

private:
    std::array<std::unique_ptr<ShaderProgram>, static_cast<size_t>(ShaderId::Count)> programs_;
};

}  // namespace qv
