/*
 * Holds a surface's settings: fixed fields for the common ones and maps by property name for the
 * rest. Every constructor draws a fresh id, and copy assignment keeps the target's, so an id
 * stands for one material object and not for its look.
 */
#include "engine/render/Material.h"

namespace qv {

uint64_t Material::NextId() {
    static uint64_t next = 1;
    return next++;
}

Material::Material(std::string materialName, MaterialShader materialShader)
    : name(std::move(materialName)), shader(materialShader), id_(NextId()) {
    // Set here so that HasFloat finds both names on any new material, a sky included.
    floats_["_Metallic"] = 0.0f;
    floats_["_Smoothness"] = 0.5f;
}

// The texture is shared with the original, not duplicated.
Material::Material(const Material& other)
    : name(other.name), shader(other.shader), blend(other.blend), color(other.color),
      emissionColor(other.emissionColor), mainTexture(other.mainTexture), mainTextureOffset(other.mainTextureOffset),
      mainTextureScale(other.mainTextureScale), doubleSided(other.doubleSided), floats_(other.floats_),
      colors_(other.colors_), id_(NextId()) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    const uint64_t keep = id_;
    Material copy(other);
    *this = std::move(copy);
    id_ = keep;
    return *this;
}

std::shared_ptr<Material> Material::Create(std::string name, glm::vec4 color, float metallic, float smoothness) {
    auto m = std::make_shared<Material>(std::move(name));
    m->color = color;
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Smoothness", smoothness);
    return m;
}

std::shared_ptr<Material> Material::CreateSky(std::string name, glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom) {
    auto m = std::make_shared<Material>(std::move(name), MaterialShader::Sky);
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetColor("_SunColor", {1.0f, 0.95f, 0.85f, 1});
    m->SetFloat("_SunSize", 0.035f);
    m->SetFloat("_SunIntensity", 1.0f);
    return m;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& property, glm::vec4 value) {
    if (property == "_Color") {
        color = value;
    } else if (property == "_EmissionColor") {
        emissionColor = value;
    } else {
        colors_[property] = value;
    }
}

// The two built-in names read the fields that SetColor writes, so the fallback never applies to
// them.
glm::vec4 Material::GetColor(const std::string& property, glm::vec4 fallback) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

}  // namespace qv
