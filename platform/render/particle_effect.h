#pragma once
// Small billboard effects (exhaust smoke, wash foam, hose spray, basin bubbles), moved on the CPU every
// frame in game time and drawn as soft camera-facing quads. Particles live in world space, so an
// effect that moves leaves its trail behind (a frame's births spread along the way it moved that frame).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace fw {

enum class ParticleKind {
    Smoke,    // rises, spreads and fades
    Foam,     // a heap of white puffs that slowly slump
    Spray,    // thrown along the object's forward and pulled down
    Bubbles,  // rings that rise, wobble and pop
};

class ParticleEffect final : public Component {
public:
    ParticleKind kind = ParticleKind::Smoke;
    Color color{0.85f, 0.85f, 0.85f, 0.7f};
    float rate = 20;        // new particles a second while playing
    float lifetime = 1.5f;  // seconds
    float size = 0.25f;     // metres across when born
    float speed = 1;        // metres a second: up for smoke and bubbles, forward for spray
    float spread = 0.25f;   // how far births and directions scatter
    int maxParticles = 400;
    bool playing = true;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
        float seed = 0;  // 0..1, varies the wobble and growth
    };

    void Play() { playing = true; }
    // Stops making particles; the live ones finish unless cleared.
    void Stop(bool clear = false);
    // Makes `count` particles at once (a puff), playing or not.
    void Emit(int count);

    const std::vector<Particle>& Particles() const { return particles_; }
    // How a particle looks at its age: its colour (alpha fades) and its size in metres.
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    // Every effect that is enabled on an active object.
    static const std::vector<ParticleEffect*>& AllLive();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float NextRandom();  // 0..1, the effect's own sequence: effects never disturb the game's random draws
    void Spawn(Vec3 origin);
    void Simulate(float dt);

    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    Vec3 lastOrigin_{};
    bool haveLastOrigin_ = false;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace fw
