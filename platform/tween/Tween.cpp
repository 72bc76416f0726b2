/*
 * Resolves a path name and an ease name into a concrete route and curve, then hands both to the
 * object's TweenMotion, which does the moving in its own Update. The route is copied when the move
 * starts, so later edits to the path don't affect a move in progress.
 */
#include "platform/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "platform/tween/TweenMotion.h"
#include "platform/tween/TweenPath.h"

namespace revline {

namespace {

TweenPath* findPath(Engine& engine, const std::string& name) {
    TweenPath* found = nullptr;
    engine.visit([&](GameObject& o) {
        // A namesake without a TweenPath leaves found null, so the search goes on to the next one.
        if (found || o.isDestroying() || o.name != name) return;
        found = o.getComponent<TweenPath>();
    });
    return found;
}

}  // namespace

void moveAlongPath(GameObject& object, const std::string& pathName, const std::string& easeType, float seconds) {
    Engine& engine = object.engine();
    const TweenPath* path = findPath(engine, pathName);
    if (!path) {
        engine.log().warning("tween path \"" + pathName + "\" not found; \"" + object.name + "\" not moved");
        return;
    }
    std::vector<Vec3> route = path->route();
    if (route.empty()) {
        engine.log().warning("tween path \"" + pathName + "\" has no points; \"" + object.name + "\" not moved");
        return;
    }
    auto ease = easeByName(easeType);
    if (!ease) {
        engine.log().warning("unknown ease type \"" + easeType + "\" for path \"" + pathName + "\"; moving linearly");
        ease = Ease::Linear;
    }
    // Must come after the empty check, which it would defeat. A one-point path becomes a straight
    // line from here.
    route.insert(route.begin(), object.transform().localPosition());

    auto* motion = object.getComponent<TweenMotion>();
    if (!motion) motion = object.addComponent<TweenMotion>();
    motion->path = pathName;
    motion->easeType = easeType;
    motion->begin(std::move(route), *ease, seconds, engine.time().time);
    if (seconds <= 0) motion->Update();
}

}  // namespace revline
