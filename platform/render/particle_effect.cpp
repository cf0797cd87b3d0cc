/*
 * Simulates particles in world space, each frame ageing and moving the existing ones before adding
 * new ones. Update turns the rate into whole births through emitDebt_ and places them with Spawn,
 * which Emit also calls directly for bursts. The kind selects the starting motion, the forces, the
 * fade and the growth. Colour and size are worked out from a particle's age on request, not
 * stored.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>

#include "platform/core/time.h"

namespace fw {

namespace {
std::vector<ParticleEffect*>& Live() {
    static std::vector<ParticleEffect*> live;
    return live;
}
constexpr float kGravity = 9.81f;
}  // namespace

const std::vector<ParticleEffect*>& ParticleEffect::AllLive() { return Live(); }

void ParticleEffect::Awake() {
    // Each effect gets its own, repeatable sequence.
    rng_ = 0x9E3779B9u ^ (Handle().index * 2654435761u);
    // Xorshift maps zero to zero, so a zero state would never leave it.
    if (rng_ == 0) rng_ = 1;
}
void ParticleEffect::OnEnable() {
    // Forget the old place, or re-enabling elsewhere would smear births across the gap.
    haveLastOrigin_ = false;
    Live().push_back(this);
}
void ParticleEffect::OnDisable() { std::erase(Live(), this); }

float ParticleEffect::NextRandom() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleEffect::Stop(bool clear) {
    playing = false;
    emitDebt_ = 0;
    if (clear) {
        particles_.clear();
        haveLastOrigin_ = false;
    }
}

void ParticleEffect::Emit(int count) {
    Vec3 here = transform().Position();
    for (int i = 0; i < count; ++i) Spawn(here);
}

void ParticleEffect::Spawn(Vec3 origin) {
    // At the cap a birth is dropped; older particles are not replaced.
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    auto jitter = [&] { return Vec3{NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f} * 2.0f; };
    Particle p;
    p.seed = NextRandom();
    // Life varies from 0.75 to 1.25 times lifetime; the floor keeps age / life from dividing by
    // zero.
    p.life = std::max(0.05f, lifetime * (0.75f + 0.5f * NextRandom()));
    Vec3 up = transform().Up(), forward = transform().Forward();
    switch (kind) {
        case ParticleKind::Smoke:
            p.position = origin + jitter() * (spread * 0.3f);
            p.velocity = up * speed + jitter() * (spread * speed);
            break;
        case ParticleKind::Foam: {
            // One draw serves both offset and velocity, so each puff drifts outward from the
            // centre.
            Vec3 j = jitter();
            p.position = origin + Vec3{j.x, 0, j.z} * spread;
            p.velocity = up * (speed * 0.2f) + Vec3{j.x, 0, j.z} * (0.1f * speed);
            break;
        }
        case ParticleKind::Spray:
            p.position = origin;
            p.velocity = (forward + jitter() * spread).Normalized() * speed * (0.8f + 0.4f * NextRandom());
            break;
        case ParticleKind::Bubbles: {
            Vec3 j = jitter();
            p.position = origin + Vec3{j.x, 0, j.z} * spread;
            p.velocity = up * speed * (0.7f + 0.6f * NextRandom());
            break;
        }
    }
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        switch (kind) {
            case ParticleKind::Smoke:
                // Air drag slows the puff while it climbs.
                p.velocity = p.velocity * std::max(0.0f, 1 - 0.8f * dt);
                break;
            case ParticleKind::Foam:
                // Clamping the drag factor at zero stops a long frame from reversing the motion.
                p.velocity = p.velocity * std::max(0.0f, 1 - 2.0f * dt) + Vec3{0, -0.15f, 0} * dt;
                break;
            case ParticleKind::Spray: p.velocity.y -= kGravity * dt; break;
            case ParticleKind::Bubbles: {
                float wobble = std::sin((p.age * 5 + p.seed * 6.28f)) * 0.4f;
                p.velocity.x += wobble * dt;
                p.velocity.z += std::cos(p.age * 4 + p.seed * 6.28f) * 0.4f * dt;
                break;
            }
        }
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::Update() {
    float dt = Time::DeltaTime();
    if (dt <= 0) return;
    Simulate(dt);
    Vec3 here = transform().Position();
    // An effect that moved since the last frame spreads this frame's births along the way it came, so a
    // fast one leaves an unbroken trail instead of a puff per frame.
    Vec3 from = haveLastOrigin_ ? lastOrigin_ : here;
    // Recorded even while not playing, so resuming doesn't trail from where births stopped.
    lastOrigin_ = here;
    haveLastOrigin_ = true;
    if (!playing || rate <= 0) return;
    emitDebt_ += rate * dt;
    // A long frame must not flood the effect.
    emitDebt_ = std::min(emitDebt_, float(std::max(1, maxParticles)));
    // The fraction carries over: a debt of 1.6 makes one birth and leaves 0.6 for the next frame.
    int births = int(emitDebt_);
    emitDebt_ -= float(births);
    for (int i = 0; i < births; ++i) {
        // Four births land at 0.25, 0.5, 0.75 and 1 of the way, so the previous frame's end point
        // isn't used twice.
        float t = float(i + 1) / float(births);
        Spawn(from + (here - from) * t);
    }
}

Color ParticleEffect::ParticleColor(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float fadeIn = std::min(1.0f, t * 8), fadeOut = 1 - t * t;
    float alpha = color.a * fadeIn * fadeOut;
    // Foam holds full alpha from a tenth to 0.7 of its life, then fades linearly: half is left at
    // 0.85.
    if (kind == ParticleKind::Foam) alpha = color.a * std::min(1.0f, t * 10) * (t > 0.7f ? (1 - t) / 0.3f : 1);
    return color.WithAlpha(alpha);
}

float ParticleEffect::ParticleSize(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    switch (kind) {
        // By the end of its life a puff is 3 to 4 times its birth size, depending on its seed.
        case ParticleKind::Smoke: return size * (1 + (2 + p.seed) * t);
        case ParticleKind::Foam: return size * (0.8f + 0.4f * p.seed) * (1 + 0.3f * t);
        case ParticleKind::Spray: return size * (0.7f + 0.6f * t);
        case ParticleKind::Bubbles: return size * (0.6f + 0.6f * p.seed);
    }
    return size;
}

}  // namespace fw
