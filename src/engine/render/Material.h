#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace qv {

class Texture;

enum class MaterialShader {
    Lit,    // sun, sky light, specular and sky reflection from "_Metallic" and "_Smoothness"
    Unlit,  // colour and picture as they are
    Sky,    // a sky: "_TopColor", "_HorizonColor", "_BottomColor", "_SunSize", "_SunIntensity"
};

enum class BlendMode { Opaque, Transparent, Additive };

// How a surface looks. Renderers share a material by reference: a change shows on every
// renderer that draws with it; MeshRenderer::material() makes a renderer its own copy.
class Material {
public:
    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec4 color{1, 1, 1, 1};
    glm::vec4 emissionColor{0, 0, 0, 1};
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};
    bool doubleSided = false;

    explicit Material(std::string materialName = "Material", MaterialShader materialShader = MaterialShader::Lit);
    Material(const Material& other);
    // Takes every setting of the other; keeps its own identity.
    Material& operator=(const Material& other);
    Material& operator=(Material&& other) noexcept = default;

    static std::shared_ptr<Material> Create(std::string name, glm::vec4 color, float metallic = 0, float smoothness = 0.5f);
    // A sky gradient with a sun disc, for RenderSettings::skybox.
    static std::shared_ptr<Material> CreateSky(std::string name, glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom);

    // Named numbers ("_Metallic", "_Smoothness", ...); unknown names read as the fallback.
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    // Named colours; "_Color" is the main colour and "_EmissionColor" the emission.
    void SetColor(const std::string& property, glm::vec4 value);
    glm::vec4 GetColor(const std::string& property, glm::vec4 fallback = glm::vec4(0)) const;

    // Tells materials apart for batching; a copy gets a new one.
    uint64_t id() const { return id_; }

private:
    static uint64_t NextId();

    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    uint64_t id_;
};

}  // namespace qv
