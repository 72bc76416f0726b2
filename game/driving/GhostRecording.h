#pragma once
// A recorded lap of the player's car: its pose at a steady rate from the moment the lap started,
// and the time it passed each gate. Kept in memory while it is the best lap and written to a small
// binary file so the ghost survives a restart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace revline {

struct GhostPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float steer = 0;  // front wheels' steering angle, radians, positive to the right
};

class GhostRecording {
public:
    // The file format's own version; a file of any other is treated as damaged.
    static constexpr std::uint32_t kFormatVersion = 1;
    // More than ten minutes at fifty samples a second is no lap: refused when read or recorded.
    static constexpr std::uint32_t kMaxSamples = 30000;
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr std::size_t kMaxGates = 64;
    // No map reaches this far from its middle, in metres: a pose beyond it is as bad as no number.
    static constexpr float kFarthest = 1e6f;

    std::string scene;
    std::string car;
    float lapTime = 0;
    float sampleRate = 50;  // samples per second of lap time; sample k is the pose at k / sampleRate
    std::vector<GhostPose> samples;
    std::vector<float> splits;  // lap time at gates 1..N, in driving order

    // The pose at lap time t, between the two samples around it; clamped to the ends.
    GhostPose poseAt(float t) const;
    // Lap time of the last sample.
    float duration() const;
    // Whether every pose lies in the box from `min` to `max`.
    bool within(const Vec3& min, const Vec3& max) const;

    std::vector<std::uint8_t> encode() const;
    // Nothing when the bytes are not a whole, undamaged recording; `problem` says what is wrong.
    static std::optional<GhostRecording> decode(const std::vector<std::uint8_t>& bytes, std::string& problem);
};

}  // namespace revline
