/*
 * Simulates and draws a pool of short-lived quads. A timer set up at init calls update, which
 * first emits, then moves and culls the pool, then checks whether the node can leave its parent,
 * so a particle born in a step is also advanced by that step. Emission, movement and drawing share
 * particles_, whose order is not stable because a dead entry is overwritten by the last one.
 * Stopping ends emission only: live particles carry on until their time runs out.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// Names the timer for both schedule and unschedule, so the two calls have to use the same key.
const char* const kUpdateKey = "ParticleSystem::update";

// Uniform in [-1, 1).
float randomMinus1To1() {
    return Random::getInstance()->randomReal() * 2.0f - 1.0f;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel gets its own random draw, so hue varies as well as brightness. Clamping keeps both
// ends of the fade displayable: red 0.7 with variance 0.5 spans 0.2 to 1.2 and is cut at 1.
Color4F varied(Color4F base, Color4F variance) {
    return {clamp01(base.r + variance.r * randomMinus1To1()),
            clamp01(base.g + variance.g * randomMinus1To1()),
            clamp01(base.b + variance.b * randomMinus1To1()),
            clamp01(base.a + variance.a * randomMinus1To1())};
}

// Clamps before converting, because a fading channel can step slightly past 0 or 1 and would wrap
// in a byte. 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float channel) {
    return uint8_t(std::lround(clamp01(channel) * 255.0f));
}

}  // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
    return eng::initAndAutorelease(new ParticleSystem(), &ParticleSystem::initWithTotalParticles,
                                   totalParticles);
}

ParticleSystem* ParticleSystem::createExplosion() {
    constexpr int kParticles = 700;
    ParticleSystem* system = create(kParticles);
    system->duration_ = 0.1f;
    system->gravity_ = Vec2(0.0f, 0.0f);
    system->speed_ = 70.0f;
    system->speedVar_ = 40.0f;
    system->angle_ = 90.0f;
    system->angleVar_ = 360.0f;
    system->life_ = 5.0f;
    system->lifeVar_ = 2.0f;
    system->startSize_ = 15.0f;
    system->startSizeVar_ = 10.0f;
    system->endSize_ = kStartSizeEqualToEndSize;
    system->startColour_ = Color4F(0.7f, 0.1f, 0.2f, 1.0f);
    system->startColourVar_ = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    system->endColour_ = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    system->endColourVar_ = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    // 700 / 5 gives 140 particles a second. This is computed once, so a later setLife leaves the
    // rate as it is.
    system->emissionRate_ = float(kParticles) / system->life_;
    return system;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(int total) {
    if (!Node::init()) return false;
    setTotalParticles(total);
    schedule([this](float dt) { update(dt); }, kUpdateKey);
    return true;
}

// A negative total counts as 0. Reserving up front lets emission fill the pool without
// reallocating; lowering the total drops the live particles at the tail at once.
void ParticleSystem::setTotalParticles(int total) {
    totalParticles_ = std::max(0, total);
    particles_.reserve(size_t(totalParticles_));
    if (int(particles_.size()) > totalParticles_) particles_.resize(size_t(totalParticles_));
}

void ParticleSystem::setTexture(const std::string& file) {
    texture_ = TextureCache::getInstance()->addImage(file);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::update(float dt) {
    emit(dt);
    advanceParticles(dt);
    finishIfDone();
}

void ParticleSystem::emit(float dt) {
    if (!active_) return;
    // Only the part of the step inside the emission time counts.
    const float emitTime =
        duration_ == kDurationInfinity ? dt : std::clamp(duration_ - elapsed_, 0.0f, dt);
    if (emissionRate_ > 0.0f) {
        const float interval = 1.0f / emissionRate_;
        // No time is banked in a step that starts with a full pool; otherwise the first freed
        // slots would be refilled in a burst.
        if (int(particles_.size()) < totalParticles_) emitCounter_ += emitTime;
        // The remainder stays in emitCounter_ for the next step, which keeps the average rate
        // independent of the frame rate.
        while (int(particles_.size()) < totalParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // The small tolerance absorbs rounding in the summed steps, which could otherwise cost one
    // more frame of emission.
    if (duration_ != kDurationInfinity && duration_ <= elapsed_ + 1e-6f) stopSystem();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.position = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    p.colour = varied(startColour_, startColourVar_);
    const Color4F end = varied(endColour_, endColourVar_);
    // Guards the divisions below against a life of 0. Such a particle keeps timeToLive 0 and is
    // removed by advanceParticles in the same step.
    const float life = std::max(p.timeToLive, 1e-6f);
    // Rates are per second: alpha going from 1 to 0 over 5 s gives -0.2.
    p.deltaColour = Color4F((end.r - p.colour.r) / life, (end.g - p.colour.g) / life,
                            (end.b - p.colour.b) / life, (end.a - p.colour.a) / life);
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    // The marker is compared exactly; when it is set, deltaSize stays 0 and the size never
    // changes.
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    const float radians = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.0f;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.direction = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // Overwrites the dead particle with the last one, which avoids shifting the rest. The
            // index is not advanced, so the particle moved here still gets its own step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Positions are relative to the emitter, so this points away from its origin. The tangent
        // is the same vector turned a quarter: (1, 0) becomes (0, 1).
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        // Velocity is updated before position, so the move below already uses the new velocity.
        p.direction += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
        p.position += p.direction * dt;
        p.colour = Color4F(p.colour.r + p.deltaColour.r * dt, p.colour.g + p.deltaColour.g * dt,
                           p.colour.b + p.deltaColour.b * dt, p.colour.a + p.deltaColour.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }
}

void ParticleSystem::finishIfDone() {
    if (active_ || !particles_.empty() || !autoRemoveOnFinish_) return;
    unschedule(kUpdateKey);
    // Has to stay the last action here and in update, since the parent may hold the last reference
    // to this node.
    if (getParent() != nullptr) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& worldTransform) {
    if (particles_.empty()) return;
    renderer.setBlendMode(additive_ ? BlendMode::Additive : BlendMode::Normal);
    const Rect source = texture_ ? Rect(Vec2(), texture_->getContentSize()) : Rect();
    for (const Particle& p : particles_) {
        // Size is the full edge length, so half of it centres the quad on the particle.
        const float half = p.size * 0.5f;
        const Rect dest(p.position.x - half, p.position.y - half, p.size, p.size);
        // Multiplies in the node's displayed colour and opacity, where 255 changes nothing; 200
        // with 128 gives 200 * 128 / 255 = 100.
        const Color4B colour(uint8_t(toByte(p.colour.r) * displayedColor_.r / 255),
                             uint8_t(toByte(p.colour.g) * displayedColor_.g / 255),
                             uint8_t(toByte(p.colour.b) * displayedColor_.b / 255),
                             uint8_t(toByte(p.colour.a) * displayedOpacity_ / 255));
        if (texture_) {
            renderer.drawTexture(*texture_, source, dest, worldTransform, colour);
        } else {
            renderer.fillRect(dest, worldTransform, colour);
        }
    }
    // The blend mode is renderer state, so it is put back for whatever draws next.
    renderer.setBlendMode(BlendMode::Normal);
}

}  // namespace eng
