#pragma once
// Every rigid body's pose after every physics step, read from the world (not the transforms, so
// reading changes nothing). Keeps the poses for comparisons and folds them into one hash per
// second of game time for the recorded traces.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace revline::test {

struct BodyPose {
    std::string name;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool asleep = false;
};

class PoseTrace : public EngineSystem {
public:
    static constexpr int kStepsPerLine = 50;  // one line per second of game time

    explicit PoseTrace(Engine& engine, bool keepPoses = false) : engine_(engine), keepPoses_(keepPoses) {}

    void fixedStep(float) override {
        std::vector<BodyPose> now;
        engine_.registry().each<Rigidbody>([&](Rigidbody& rb) {
            const Vec3 p = rb.position();
            const Quat q = rb.rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(std::bit_cast<std::uint32_t>(f));
            if (keepPoses_)
                now.push_back(
                    {rb.gameObject().name, p, q, engine_.system<PhysicsSystem>()->world().asleep(rb.handle())});
        });
        if (keepPoses_) steps_.push_back(std::move(now));
        if (++count_ % kStepsPerLine == 0) flush();
    }

    // "STEP HASH" lines, the last one for a part second if the run ended inside one.
    std::string text() {
        std::string out = lines_;
        if (count_ % kStepsPerLine != 0) out += line();
        return out;
    }
    const std::vector<std::vector<BodyPose>>& steps() const { return steps_; }

private:
    void mix(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::string line() const {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%d %016llx\n", count_, static_cast<unsigned long long>(hash_));
        return buf;
    }
    void flush() { lines_ += line(); }

    Engine& engine_;
    bool keepPoses_;
    std::uint64_t hash_ = 0xcbf29ce484222325ull;  // chained over the whole run
    int count_ = 0;
    std::string lines_;
    std::vector<std::vector<BodyPose>> steps_;
};

}  // namespace revline::test
