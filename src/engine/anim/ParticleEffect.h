#pragma once

#include <memory>

#include "engine/anim/ParticleSettings.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/core/Behaviour.h"
#include "engine/render/BillboardSource.h"

namespace qv {

class Texture;

// A particle effect on an object: smoke, sparks, flames, explosions, speed lines. It steps on
// the frame's game time (or real time if the settings say so) after Update, headless too,
// and the render system draws its particles as one batch of billboards.
class ParticleEffect : public Behaviour, public BillboardSource {
public:
    ParticleSettings settings;
    std::shared_ptr<Texture> texture;  // none: a soft round spot

    explicit ParticleEffect(ParticleSettings s = {});
    ~ParticleEffect() override;

    // Starts emitting; does nothing while already playing.
    void Play();
    // Stops emitting; the particles in the air fade out on their own unless cleared.
    void Stop(bool clear = false);
    void Clear() { simulation_.Clear(); }
    void Emit(int count);
    // Steps the effect by that many seconds (LateUpdate does it with the frame's time).
    void Simulate(float seconds);

    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isEmitting() const { return simulation_.isEmitting(); }
    bool isAlive() const { return simulation_.isEmitting() || simulation_.particleCount() > 0; }
    int particleCount() const { return static_cast<int>(simulation_.particleCount()); }
    const std::vector<Particle>& particles() const { return simulation_.particles(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    const BillboardBatch* Billboards() override;

    // Whether effects step and emit on their own. A run that can make no picture (headless, not
    // drawing) turns it off, since nobody can ever see a particle there; Simulate still steps
    // when asked to.
    static void SetStepping(bool on) { stepping_ = on; }
    static bool stepping() { return stepping_; }

private:
    static inline bool stepping_ = true;

    static uint32_t NextSeed();

    ParticleSimulation simulation_;
    BillboardBatch batch_;
};

}  // namespace qv
