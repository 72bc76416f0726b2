/*
 * Script commands that put objects at a pose and check where they are. The expect commands look
 * once, at the moment they run. The keep commands register a check with the runner under a key
 * made of command and path, and it goes on testing the object against a fixed box until the script
 * turns it off. Both keep commands share the same box test, so their failures read alike and carry
 * the game time.
 */
#include "app/PoseCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/Runner.h"
#include "app/ScriptArgs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace revline {

namespace {

using Args = const std::vector<std::string>&;

// Reads N arguments from index first on. The caller must make sure that many exist, as the size is
// not tested here. On false, out may already be partly filled.
template <size_t N>
bool numbers(Args a, size_t first, std::array<float, N>& out) {
    for (size_t i = 0; i < N; ++i) {
        const Json j = parseArgValue(a[first + i]);
        if (!j.is_number()) return false;
        out[i] = j.get<float>();
    }
    return true;
}

// The faces belong to the box. Each min must not exceed its max, or the box holds nothing. A NaN
// coordinate fails the comparisons and so counts as outside.
struct Box {
    Vec3 min, max;
    bool holds(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    std::string text() const { return vectorText(min) + " to " + vectorText(max); }
};

// Empty means the object is inside. A missing object is a failure too, so an object that
// disappears during a keep check is reported.
std::optional<std::string> outside(Engine& engine, const std::string& path, const Box& box) {
    GameObject* o = engine.findPath(path);
    if (!o)
        return "expected " + path + " inside " + box.text() + ", found nothing at game time " +
               numberText(engine.time().time) + " s";
    const Vec3 p = o->transform().position();
    if (box.holds(p)) return std::nullopt;
    return "expected " + path + " inside " + box.text() + ", found it at " + vectorText(p) + " at game time " +
           numberText(engine.time().time) + " s";
}

}  // namespace

void installPoseCommands(Runner& runner) {
    using R = CommandResult;
    runner.addCommand("move", 4, 4, [&runner](Args a) -> R {
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::error("no object at \"" + a[0] + "\"");
        double x, y, z;
        if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z)) return R::error("move PATH X Y Z");
        runner.engine().teleport(*o, Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
        return R::ok();
    });
    runner.addCommand("expect-position", 4, 5, [&runner](Args a) -> R {
        double x, y, z, tol = 0.01;
        // The fifth argument is read only when it is there, otherwise tol keeps 0.01.
        if (!parseNumber(a[1], x) || !parseNumber(a[2], y) || !parseNumber(a[3], z) ||
            (a.size() == 5 && !parseNumber(a[4], tol)))
            return R::error("expect-position PATH X Y Z [TOL]");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const Vec3 p = o->transform().position();
        const Vec3 want(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        // This is straight-line distance, stricter than the per-axis box of keep-still. An object
        // off by 0.008 in both x and y is about 0.0113 away and fails at 0.01, though it would be
        // inside that box.
        if (glm::length(p - want) > tol)
            return R::fail("expected " + a[0] + " at " + vectorText(want) + ", found " + vectorText(p));
        return R::passed();
    });
    // place PATH X Y Z RX RY RZ: puts an object (and its body, stopped) at a world pose.
    runner.addCommand("place", 7, 7, [&runner](Args a) -> R {
        std::array<float, 6> v{};
        if (!numbers(a, 1, v)) return R::error("place PATH X Y Z RX RY RZ");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::error("no object at \"" + a[0] + "\"");
        runner.engine().teleport(*o, Vec3(v[0], v[1], v[2]), quatFromEuler(Vec3(v[3], v[4], v[5])));
        return R::ok();
    });
    // keep-inside PATH X0 Y0 Z0 X1 Y1 Z1: the object is in that box now and after every later
    // frame (a car that leaves the map and is put back still fails); keep-inside PATH off stops.
    runner.addCommand("keep-inside", 2, 7, [&runner](Args a) -> R {
        const std::string key = "keep-inside " + a[0];
        // Handled before any lookup, so a check can be turned off after its object is gone.
        if (a.size() == 2 && a[1] == "off") {
            runner.clearFrameCheck(key);
            return R::ok();
        }
        std::array<float, 6> v{};
        // The size test has to come first, because numbers reads a[1] to a[6]. The registered
        // range of 2 to 7 also lets through counts that fit neither form.
        if (a.size() != 7 || !numbers(a, 1, v))
            return R::error("keep-inside PATH X0 Y0 Z0 X1 Y1 Z1 | keep-inside PATH off");
        // Sorting each axis lets the script give any two opposite corners: x values of 5 and -5
        // become -5 to 5.
        const Box box{Vec3(std::min(v[0], v[3]), std::min(v[1], v[4]), std::min(v[2], v[5])),
                      Vec3(std::max(v[0], v[3]), std::max(v[1], v[4]), std::max(v[2], v[5]))};
        // Tested at once, so an object that starts outside fails here and this box is not
        // registered.
        if (auto failure = outside(runner.engine(), a[0], box)) return R::fail(*failure);
        const std::string path = a[0];
        // Path and box are copied because the check outlives this call. Engine and object are
        // looked up again each time, so no pointer is kept that a restart or a destroyed object
        // would leave dangling.
        runner.setFrameCheck(key, [&runner, path, box] { return outside(runner.engine(), path, box); });
        return R::passed();
    });
    // keep-still PATH [TOL]: the object stays within TOL metres (default 0.01) along each axis of
    // where it is now, after every later frame; keep-still PATH off stops.
    runner.addCommand("keep-still", 1, 2, [&runner](Args a) -> R {
        const std::string key = "keep-still " + a[0];
        if (a.size() == 2 && a[1] == "off") {
            runner.clearFrameCheck(key);
            return R::ok();
        }
        std::array<float, 1> tol{0.01f};
        if (a.size() == 2 && !numbers(a, 1, tol)) return R::error("keep-still PATH [TOL] | keep-still PATH off");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const Vec3 at = o->transform().position();
        // The box stays around the position read now and does not follow the object, so slow drift
        // adds up and is caught. At (1, 2, 3) with TOL 0.5 it spans (0.5, 1.5, 2.5) to (1.5, 2.5,
        // 3.5).
        const Box box{at - Vec3(tol[0]), at + Vec3(tol[0])};
        const std::string path = a[0];
        runner.setFrameCheck(key, [&runner, path, box] { return outside(runner.engine(), path, box); });
        return R::passed();
    });
    // expect-rotation PATH X Y Z [TOL]: the world rotation is within TOL degrees (default 2) of the
    // rotation from those Euler angles.
    runner.addCommand("expect-rotation", 4, 5, [&runner](Args a) -> R {
        std::array<float, 3> e{};
        std::array<float, 1> tol{2.0f};
        if (!numbers(a, 1, e) || (a.size() == 5 && !numbers(a, 4, tol)))
            return R::error("expect-rotation PATH X Y Z [TOL]");
        GameObject* o = runner.engine().findPath(a[0]);
        if (!o) return R::fail("expected " + a[0] + " to exist, found nothing");
        const Quat want = quatFromEuler(Vec3(e[0], e[1], e[2]));
        const Quat got = o->transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. Rounding
        // can push the dot product just over 1, where acos gives NaN, and NaN would pass the
        // tolerance test below.
        const float cosHalf = std::min(1.0f, std::fabs(glm::dot(want, got)));
        // The dot product is the cosine of half the angle between the rotations. For a quarter
        // turn it is about 0.7071, acos gives 45 degrees, and doubling gives 90.
        const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
        if (degrees > tol[0]) {
            char off[32];
            std::snprintf(off, sizeof off, "%.1f", degrees);
            // Different Euler angles can describe the same rotation, so the message adds the angle
            // actually compared.
            return R::fail("expected " + a[0] + " turned " + vectorText(Vec3(e[0], e[1], e[2])) + ", found " +
                           vectorText(eulerFromQuat(got)) + " (" + off + " degrees off)");
        }
        return R::passed();
    });
}

}  // namespace revline
