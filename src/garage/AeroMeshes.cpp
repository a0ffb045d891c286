/*
 * Builds roof vents and spoilers out of simple solids, chosen by a style name. A name is looked up
 * in one of two tables, and the function found there fills a Kits, which Build turns into the two
 * meshes of a LitPart. The same tables supply the lists of names, so a new style needs just its
 * function and a table entry. Sizes are written straight into the functions, with the mount at y 0
 * and the nose towards +z, hence the trailing edges at negative z.
 */
#include "garage/AeroMeshes.h"

#include <cmath>
#include <map>

#include "garage/CarPalette.h"
#include "garage/MeshKit.h"

namespace qv {

namespace {

constexpr glm::vec4 paint = CarPalette::paint;

// What a style function draws into. Body and lamps go to separate kits so that they end up as
// separate meshes; glow is the lamp colour the caller asked for.
struct Kits {
    MeshKit part;
    MeshKit light;
    glm::vec4 glow;
};

// A slab: a bottom quad at y0 and a top quad at y1, each spanning x ±w and z0..z1.
void Slab(MeshKit& kit, float w0, float y0, float z0a, float z1a, float w1, float y1, float z0b, float z1b, glm::vec4 c) {
    // Both quads list their corners in the same order, starting at -x and z0, so corner i of the
    // top belongs over corner i of the bottom. Keep the two in step.
    const glm::vec3 bottom[4] = {{-w0, y0, z0a}, {w0, y0, z0a}, {w0, y0, z1a}, {-w0, y0, z1a}};
    const glm::vec3 top[4] = {{-w1, y1, z0b}, {w1, y1, z0b}, {w1, y1, z1b}, {-w1, y1, z1b}};
    kit.Hexahedron(bottom, top, c);
}

// A wing of span `span` and chord `chord` at height y, its leading edge at z, tilted nose-down.
void Wing(MeshKit& kit, float span, float chord, float y, float z, float thick, glm::vec4 c, float tilt = 8) {
    // The box is placed by its centre, half a chord behind the leading edge: z 0.02 with chord
    // 0.34 puts it at -0.15.
    kit.Box({0, y, z - chord * 0.5f}, {span, thick, chord}, c, {tilt, 0, 0});
}

void Endplates(MeshKit& kit, float x, float y, float z, float chord, float height, glm::vec4 c) {
    // Plates are 15% longer than the chord but share its centre, so they overhang by 7.5% of it at
    // front and back.
    for (float side : {-1.0f, 1.0f}) kit.Box({side * x, y, z - chord * 0.5f}, {0.025f, height, chord * 1.15f}, c);
}

void Struts(MeshKit& kit, float x, float height, float z, glm::vec4 c) {
    // Centred at half its height, so that before the tilt a strut stands on y 0 and reaches up to
    // height.
    for (float side : {-1.0f, 1.0f}) kit.Box({side * x, height * 0.5f, z}, {0.03f, height, 0.12f}, c, {-8, 0, 0});
}

// Roof vents.
void SharkFin(Kits& k) {
    Slab(k.part, 0.035f, 0, -0.42f, -0.1f, 0.012f, 0.11f, -0.4f, -0.32f, paint);
    k.light.Box({0, 0.1f, -0.42f}, {0.02f, 0.02f, 0.02f}, k.glow);
}

void Ducts(Kits& k) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.22f;
        k.part.Box({x, 0.02f, 0}, {0.22f, 0.04f, 0.5f}, paint);
        // Untilted, the grille's top would lie at 0.04, level with the duct's; the tilt is what
        // lifts one edge clear.
        k.part.Box({x, 0.025f, 0.2f}, {0.16f, 0.03f, 0.12f}, CarPalette::grille, {-10, 0, 0});
        k.light.Box({x, 0.045f, 0.255f}, {0.16f, 0.012f, 0.012f}, k.glow);
    }
}

void LightBar(Kits& k) {
    k.part.Box({0, 0.12f, 0.32f}, {1.0f, 0.07f, 0.09f}, CarPalette::trim);
    for (float side : {-1.0f, 1.0f}) k.part.Box({side * 0.42f, 0.05f, 0.3f}, {0.04f, 0.1f, 0.14f}, CarPalette::trim);
    for (int i = 0; i < 4; ++i) {
        // Lamps at -0.36, -0.12, 0.12 and 0.36, even about the middle. Changing the count means
        // changing the start too.
        const float x = -0.36f + i * 0.24f;
        k.light.Disc({x, 0.12f, 0.37f}, 0.05f, 0.02f, k.glow);
    }
}

void Airbox(Kits& k) {
    Slab(k.part, 0.2f, 0, -0.35f, 0.35f, 0.14f, 0.22f, -0.22f, 0.28f, paint);
    k.part.Box({0, 0.14f, 0.33f}, {0.2f, 0.1f, 0.02f}, CarPalette::grille);
    for (float side : {-1.0f, 1.0f}) k.light.Box({side * 0.145f, 0.22f, 0.03f}, {0.012f, 0.012f, 0.46f}, k.glow);
}

void RoofRack(Kits& k) {
    for (float side : {-1.0f, 1.0f}) {
        k.part.Box({side * 0.45f, 0.07f, 0}, {0.04f, 0.04f, 0.9f}, CarPalette::trim);
        // Feet span y 0 to 0.06 and rails 0.05 to 0.09, so they overlap and no gap shows.
        for (float z : {-0.4f, 0.4f}) k.part.Box({side * 0.45f, 0.03f, z}, {0.05f, 0.06f, 0.06f}, CarPalette::trim);
    }
    for (float z : {-0.3f, 0.0f, 0.3f}) k.part.Box({0, 0.09f, z}, {0.94f, 0.03f, 0.04f}, CarPalette::trim);
    for (float side : {-1.0f, 1.0f}) {
        k.part.Box({side * 0.25f, 0.14f, 0.42f}, {0.16f, 0.12f, 0.08f}, CarPalette::trim);
        k.light.Disc({side * 0.25f, 0.14f, 0.465f}, 0.05f, 0.012f, k.glow);
    }
}

void Snorkels(Kits& k) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.4f;
        k.part.Tube({x, 0, 0.2f}, {x, 0.26f, 0.22f}, 0.05f, paint, 12);
        // Starts exactly where the upright tube ends; move both points together or the bend comes
        // apart.
        k.part.Tube({x, 0.26f, 0.22f}, {x, 0.3f, 0.38f}, 0.05f, paint, 12);
        k.light.Disc({x, 0.3f, 0.4f}, 0.04f, 0.01f, k.glow);
    }
}

void Fins(Kits& k) {
    // Five fins, from x -0.32 to 0.32. Their corners are written out here because Slab can only
    // build round x 0.
    for (int i = -2; i <= 2; ++i) {
        const float x = i * 0.16f;
        const glm::vec3 bottom[4] = {{x - 0.012f, 0, -0.45f}, {x + 0.012f, 0, -0.45f}, {x + 0.012f, 0, -0.2f}, {x - 0.012f, 0, -0.2f}};
        const glm::vec3 top[4] = {{x - 0.008f, 0.08f, -0.45f}, {x + 0.008f, 0.08f, -0.45f}, {x + 0.008f, 0.08f, -0.38f}, {x - 0.008f, 0.08f, -0.38f}};
        k.part.Hexahedron(bottom, top, paint);
    }
    k.light.Box({0, 0.01f, -0.47f}, {0.8f, 0.02f, 0.02f}, k.glow);
}

void Beacon(Kits& k) {
    k.part.Box({0, 0.04f, 0.05f}, {0.8f, 0.06f, 0.22f}, CarPalette::trim);
    // The beacon's lamps keep their own red and blue; the requested glow has no effect on this
    // style.
    k.light.Box({-0.2f, 0.1f, 0.05f}, {0.36f, 0.07f, 0.18f}, CarPalette::lampRed);
    k.light.Box({0.2f, 0.1f, 0.05f}, {0.36f, 0.07f, 0.18f}, CarPalette::lampBlue);
}

void BigScoop(Kits& k) {
    Slab(k.part, 0.28f, 0, -0.3f, 0.4f, 0.24f, 0.2f, -0.25f, 0.2f, paint);
    k.part.Box({0, 0.12f, 0.25f}, {0.44f, 0.13f, 0.1f}, CarPalette::grille);
    k.light.Box({0, 0.07f, 0.29f}, {0.4f, 0.02f, 0.03f}, k.glow);
}

void Pod(Kits& k) {
    k.part.Box({0, 0.15f, -0.05f}, {0.7f, 0.2f, 0.95f}, CarPalette::metalDark);
    k.part.Box({0, 0.255f, -0.05f}, {0.6f, 0.02f, 0.85f}, CarPalette::metalDark);
    for (float side : {-1.0f, 1.0f}) k.part.Box({side * 0.3f, 0.03f, -0.05f}, {0.05f, 0.06f, 0.8f}, CarPalette::trim);
    // The strips straddle the pod's side at 0.35, reaching from 0.347 to 0.357, so a thin edge
    // stands proud of it.
    for (float side : {-1.0f, 1.0f}) k.light.Box({side * 0.352f, 0.15f, -0.05f}, {0.01f, 0.02f, 0.8f}, k.glow);
}

// Spoilers.
void Lip(Kits& k) {
    Slab(k.part, 0.8f, 0, -0.22f, 0.05f, 0.78f, 0.06f, -0.24f, -0.12f, paint);
    k.light.Box({0, 0.05f, -0.245f}, {0.5f, 0.02f, 0.012f}, k.glow);
}

void LowWing(Kits& k) {
    Struts(k.part, 0.45f, 0.16f, -0.1f, CarPalette::trim);
    Wing(k.part, 1.5f, 0.3f, 0.17f, 0.02f, 0.04f, paint);
    // Centred just outside the wing's half span of 0.75, the plates cover x 0.7475 to 0.7725 and
    // so overlap the tips.
    Endplates(k.part, 0.76f, 0.17f, 0.02f, 0.3f, 0.12f, paint);
    k.light.Box({0, 0.18f, -0.3f}, {0.5f, 0.025f, 0.02f}, k.glow);
}

void GtWing(Kits& k) {
    Struts(k.part, 0.35f, 0.38f, -0.14f, CarPalette::trim);
    Wing(k.part, 1.75f, 0.34f, 0.4f, 0.02f, 0.045f, CarPalette::carbon, 10);
    Endplates(k.part, 0.885f, 0.38f, 0.04f, 0.36f, 0.24f, paint);
    for (float side : {-1.0f, 1.0f}) k.light.Box({side * 0.9f, 0.36f, -0.36f}, {0.012f, 0.16f, 0.02f}, k.glow);
}

void SwanNeck(Kits& k) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.3f;
        // The neck climbs to 0.5, above the wing at 0.38, and the second beam comes back down to
        // hold it from the top. The two beams share their elbow point.
        k.part.Beam({x, 0, -0.05f}, {x, 0.5f, -0.15f}, {0.03f, 0.08f}, CarPalette::trim);
        k.part.Beam({x, 0.5f, -0.15f}, {x, 0.42f, -0.26f}, {0.03f, 0.06f}, CarPalette::trim);
    }
    Wing(k.part, 1.7f, 0.34f, 0.38f, 0.0f, 0.04f, paint, 12);
    Endplates(k.part, 0.86f, 0.36f, 0.0f, 0.34f, 0.2f, CarPalette::carbon);
    k.light.Box({0, 0.42f, -0.33f}, {0.6f, 0.02f, 0.02f}, k.glow);
}

void DoubleDeck(Kits& k) {
    Struts(k.part, 0.4f, 0.34f, -0.12f, CarPalette::trim);
    Wing(k.part, 1.6f, 0.28f, 0.18f, 0.02f, 0.035f, paint);
    Wing(k.part, 1.6f, 0.24f, 0.36f, -0.06f, 0.035f, paint, 14);
    // Plates reach from y 0.13 to 0.43, enough to join both decks, at 0.18 and 0.36.
    Endplates(k.part, 0.81f, 0.28f, 0.0f, 0.34f, 0.3f, CarPalette::carbon);
    k.light.Box({0, 0.19f, -0.27f}, {0.5f, 0.02f, 0.02f}, k.glow);
    k.light.Box({0, 0.37f, -0.31f}, {0.5f, 0.02f, 0.02f}, k.glow);
}

void WhaleTail(Kits& k) {
    Slab(k.part, 0.8f, 0, -0.45f, 0.1f, 0.76f, 0.12f, -0.5f, -0.05f, paint);
    k.part.Box({0, 0.125f, -0.5f}, {1.56f, 0.04f, 0.04f}, CarPalette::trim);
    for (int i = -3; i <= 3; ++i) k.part.Box({i * 0.1f, 0.123f, -0.25f}, {0.05f, 0.01f, 0.35f}, CarPalette::grille);
    k.light.Box({0, 0.09f, -0.515f}, {1.3f, 0.03f, 0.012f}, k.glow);
}

void Ducktail(Kits& k) {
    Slab(k.part, 0.82f, 0, -0.3f, 0.2f, 0.8f, 0.03f, -0.3f, 0.1f, paint);
    // The bottom of this slab repeats the top of the one before (half width 0.8, z -0.3 to 0.1),
    // so the sides run on without a step.
    Slab(k.part, 0.8f, 0.03f, -0.3f, 0.1f, 0.78f, 0.14f, -0.36f, -0.24f, paint);
    k.light.Box({0, 0.12f, -0.365f}, {0.9f, 0.018f, 0.012f}, k.glow);
}

void DragWing(Kits& k) {
    Struts(k.part, 0.18f, 0.58f, -0.2f, CarPalette::metalDark);
    Wing(k.part, 1.85f, 0.26f, 0.6f, -0.06f, 0.03f, paint, 6);
    k.part.Box({0, 0.58f, -0.2f}, {0.44f, 0.05f, 0.06f}, CarPalette::metalDark);
    k.light.Box({0, 0.62f, -0.32f}, {0.3f, 0.03f, 0.02f}, k.glow);
}

void SplitWing(Kits& k) {
    k.part.Box({0, 0.15f, -0.12f}, {0.08f, 0.3f, 0.16f}, CarPalette::carbon);
    for (float side : {-1.0f, 1.0f}) {
        // Yaw changes sign with the side, so the halves mirror each other. Their inner ends, at
        // 0.42 - 0.38 = 0.04, meet the sides of the central post.
        k.part.Box({side * 0.42f, 0.3f, -0.14f}, {0.76f, 0.04f, 0.26f}, paint, {8, side * 6.0f, 0});
        k.part.Box({side * 0.82f, 0.3f, -0.14f}, {0.025f, 0.16f, 0.3f}, paint);
        k.light.Box({side * 0.42f, 0.31f, -0.27f}, {0.4f, 0.02f, 0.02f}, k.glow);
    }
}

void RallyWing(Kits& k) {
    Struts(k.part, 0.5f, 0.12f, -0.05f, CarPalette::trim);
    Wing(k.part, 1.45f, 0.4f, 0.14f, 0.05f, 0.06f, paint, 4);
    k.part.Box({0, 0.2f, -0.34f}, {1.45f, 0.06f, 0.02f}, CarPalette::trim);
    Endplates(k.part, 0.74f, 0.14f, 0.05f, 0.42f, 0.26f, paint);
    for (float side : {-1.0f, 1.0f}) k.light.Box({side * 0.755f, 0.18f, -0.36f}, {0.012f, 0.06f, 0.06f}, k.glow);
}

using Style = void (*)(Kits&);

// The keys are the public style names and also go into the mesh names. std::less<> lets Build
// search with a string_view without making a string first.
const std::map<std::string, Style, std::less<>>& RoofventMap() {
    static const std::map<std::string, Style, std::less<>> styles = {
        {"sharkFin", SharkFin}, {"ducts", Ducts},       {"lightBar", LightBar}, {"airbox", Airbox}, {"roofRack", RoofRack},
        {"snorkels", Snorkels}, {"fins", Fins},         {"beacon", Beacon},     {"scoop", BigScoop}, {"pod", Pod},
    };
    return styles;
}

const std::map<std::string, Style, std::less<>>& SpoilerMap() {
    static const std::map<std::string, Style, std::less<>> styles = {
        {"lip", Lip},           {"lowWing", LowWing},   {"gtWing", GtWing},     {"swanNeck", SwanNeck},
        {"doubleDeck", DoubleDeck}, {"whaleTail", WhaleTail}, {"ducktail", Ducktail}, {"dragWing", DragWing},
        {"splitWing", SplitWing}, {"rallyWing", RallyWing},
    };
    return styles;
}

LitPart Build(const std::map<std::string, Style, std::less<>>& styles, std::string_view style, glm::vec4 glow,
              const char* kind) {
    const auto it = styles.find(style);
    // An unknown style gives a LitPart with two null pointers, so callers must check before they
    // use either mesh.
    if (it == styles.end()) return {};
    // Style "ducts" of kind "Roofvent" names its meshes Roofvent_ducts and RoofventLight_ducts.
    Kits k{MeshKit(std::string(kind) + "_" + std::string(style)), MeshKit(std::string(kind) + "Light_" + std::string(style)), glow};
    it->second(k);
    return {k.part.Build(), k.light.Build()};
}

std::vector<std::string> Names(const std::map<std::string, Style, std::less<>>& styles) {
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not the order of the table: airbox is the first
    // roof vent.
    for (const auto& entry : styles) out.push_back(entry.first);
    return out;
}

}  // namespace

const std::vector<std::string>& AeroMeshes::RoofventStyles() {
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    static const std::vector<std::string> names = Names(RoofventMap());
    return names;
}

const std::vector<std::string>& AeroMeshes::SpoilerStyles() {
    static const std::vector<std::string> names = Names(SpoilerMap());
    return names;
}

LitPart AeroMeshes::Roofvent(std::string_view style, glm::vec4 lightColor) {
    // Nothing is cached here: asking twice for a style runs its function twice.
    return Build(RoofventMap(), style, lightColor, "Roofvent");
}

LitPart AeroMeshes::Spoiler(std::string_view style, glm::vec4 lightColor) {
    return Build(SpoilerMap(), style, lightColor, "Spoiler");
}

}  // namespace qv
