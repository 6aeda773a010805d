#pragma once
// ParticleSystem: an emitter of small textured quads (bursts, sparks).
//
// Gravity mode: each particle leaves the emitter at an angle and speed
// (each with a variance), accelerates by gravity plus radial and tangential
// accelerations, and changes size and colour linearly over its life. The
// emitter emits emissionRate particles a second for `duration` seconds
// (-1 = forever), never holding more than totalParticles at once. It runs
// from a per-frame timer of its own, so a paused director freezes it, and
// draws its random numbers from the shared Random engine. With
// autoRemoveOnFinish it leaves its parent once it has stopped emitting and
// its last particle has died. Particles live in the emitter's space.
//
//   auto* burst = eng::ParticleSystem::createExplosion();
//   burst->setTexture("effect/particle.png");
//   burst->setAutoRemoveOnFinish(true);
//   parent->addChild(burst, 100);

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kStartSizeEqualToEndSize = -1.0f;

    // An emitter with room for `totalParticles` and no other settings.
    static ParticleSystem* create(int totalParticles);
    // The explosion-style preset: 700 particles, 0.1 s of emission, no
    // gravity, speed 70 +- 40, angle 90 +- 360, life 5 +- 2 s, size 15 +- 10
    // kept to the end, colour (0.7, 0.1, 0.2, 1) to (0.5, 0.5, 0.5, 0) with
    // variances (0.5, 0.5, 0.5, 0), rate = particles / life, normal blending.
    static ParticleSystem* createExplosion();
    ~ParticleSystem() override;

    // --- emission ---------------------------------------------------------
    void setTotalParticles(int total);
    int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- gravity mode -------------------------------------------------------
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    void setTangentialAccelVar(float variance) { tangentialAccelVar_ = variance; }

    // --- each particle --------------------------------------------------------
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    // kStartSizeEqualToEndSize (-1) keeps each particle's start size.
    void setEndSize(float size) { endSize_ = size; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    void setStartColor(Color4F colour) { startColour_ = colour; }
    void setStartColorVar(Color4F variance) { startColourVar_ = variance; }
    void setEndColor(Color4F colour) { endColour_ = colour; }
    void setEndColorVar(Color4F variance) { endColourVar_ = variance; }
    Color4F getStartColor() const { return startColour_; }
    Color4F getEndColor() const { return endColour_; }

    // --- look -------------------------------------------------------------------
    void setTexture(Texture* texture) { texture_ = texture; }
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    // --- state --------------------------------------------------------------------
    int getParticleCount() const { return int(particles_.size()); }
    // Emitting (not yet past its duration, not stopped).
    bool isActive() const { return active_; }
    void stopSystem();
    // Starts over: no particles, emission from the beginning.
    void resetSystem();
    // One step of dt seconds (the timer calls it every frame).
    void update(float dt) override;

    void draw(Renderer& renderer, const Transform& worldTransform) override;
    const char* getTypeName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;
    bool initWithTotalParticles(int total);

private:
    struct Particle {
        Vec2 position;
        Vec2 direction;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        Color4F colour;
        Color4F deltaColour;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float timeToLive = 0.0f;
    };

    void emit(float dt);
    void addParticle();
    void advanceParticles(float dt);
    void finishIfDone();

    std::vector<Particle> particles_;
    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.0f;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;

    Vec2 gravity_;
    float speed_ = 0.0f, speedVar_ = 0.0f;
    float radialAccel_ = 0.0f, radialAccelVar_ = 0.0f;
    float tangentialAccel_ = 0.0f, tangentialAccelVar_ = 0.0f;
    float angle_ = 0.0f, angleVar_ = 0.0f;
    Vec2 posVar_;
    float life_ = 0.0f, lifeVar_ = 0.0f;
    float startSize_ = 0.0f, startSizeVar_ = 0.0f;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0.0f;
    Color4F startColour_, startColourVar_{0, 0, 0, 0};
    Color4F endColour_, endColourVar_{0, 0, 0, 0};

    RefPtr<Texture> texture_;
    bool additive_ = false;
};

}  // namespace eng
