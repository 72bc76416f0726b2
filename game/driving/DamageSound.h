#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace revline {

class AudioSource;
class Rigidbody;

// Crash and scrape feedback of the car: a random crash clip and a smoke puff on a hit, a scrape
// sound and sparks while grinding along something, silence when the contact ends.
class DamageSound : public Component {
public:
    static constexpr float kMinSpeed = 1.0f;  // m/s of relative speed below which nothing reacts

    Ref<AudioSource> source;
    std::vector<std::shared_ptr<AudioClip>> clips;
    bool UseParticles = true;
    std::shared_ptr<Template> Smoke;
    std::shared_ptr<Template> Sparks;
    Ref<Rigidbody> rigid;
    Ref<AudioSource> ScrapeSource;
    bool UseExpensiveEffect = true;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    void spark(const Vec3& at, const Quat& rotation);
};

}  // namespace revline
