// Values that would hang or stall a frame: scene data outside the declared ranges is refused with
// the file, object and field named, and the code that plays sounds and particles stays bounded for
// any value that reaches it some other way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "tests/SceneLoading.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

using test::TempContent;

struct RangeCase {
    const char* component;  // JSON of the component, with VALUE where the number goes
    const char* field;  // Type.field as the error names it
    const char* lowest;
    const char* highest;
    const char* below;
    const char* above;
};

std::string sceneWith(const std::string& component, const std::string& value) {
    std::string c = component;
    c.replace(c.find("VALUE"), 5, value);
    return R"({"objects": [{"name": "Car", "children": [{"name": "Engine", "components": [)" + c + "]}]}]}";
}

TEST(ValueLimits, SceneDataOutsideTheRangeIsRefusedNamingTheField) {
    const RangeCase cases[] = {
        {R"({"type": "AudioSource", "pitch": VALUE})", "AudioSource.pitch", "0", "4", "-1", "1e10"},
        {R"({"type": "StandardCarEngineAudio", "pitchMultiplier": VALUE})", "StandardCarEngineAudio.pitchMultiplier",
         "0", "4", "-0.5", "1e12"},
        {R"({"type": "LoaderPerformanceTuning", "Pitch": [0, VALUE]})", "LoaderPerformanceTuning.Pitch: [1]", "-4", "4",
         "-5", "100"},
        {R"({"type": "ParticleSystem", "emissionRate": VALUE})", "ParticleSystem.emissionRate", "0", "10000", "-1",
         "1e11"},
        {R"({"type": "ParticleSystem", "burst": VALUE})", "ParticleSystem.burst", "0", "10000", "-3", "2000000000"},
        {R"({"type": "ParticleSystem", "maxParticles": VALUE})", "ParticleSystem.maxParticles", "0", "10000", "-1",
         "10001"},
    };
    TempContent content;
    content.write("scenes.json", R"({"scenes": ["Limits"]})");
    auto engine = test::makeEngine(content);
    engine->loadCatalogue();
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.field);
        for (const char* good : {c.lowest, c.highest}) {
            content.scene("Limits", sceneWith(c.component, good));
            std::string error;
            EXPECT_TRUE(engine->loadScene("Limits", error)) << good << ": " << error;
        }
        for (const char* bad : {c.below, c.above}) {
            content.scene("Limits", sceneWith(c.component, bad));
            std::string msg;
            if (engine->loadScene("Limits", msg)) {
                ADD_FAILURE() << bad << " was accepted";
            } else {
                EXPECT_NE(msg.find("Limits.json: Car/Engine: " + std::string(c.field)), std::string::npos) << msg;
                EXPECT_NE(msg.find(std::string(" to ") + c.highest), std::string::npos) << msg;
            }
        }
    }
}

// A looping clip at a pitch no scene may set (a computed one gone wild): one frame, a position
// inside the clip, and a pitch that is not a number starts it over.
TEST(ValueLimits, LoopingSoundWrapsAtAnyPitch) {
    Engine engine("", nullptr);
    auto* source = engine.createObject("Engine")->addComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(44100 / 4, 0);  // a quarter of a second
    source->loop = true;
    source->setClip(clip);
    source->Play();
    for (float pitch : {1e10f, 1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(pitch);
        source->pitch = pitch;
        source->advance(1.0f / 60.0f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GE(source->playTime(), 0.0f);
        EXPECT_LT(source->playTime(), clip->length());
    }
}

// A rate that scene data may not hold still makes at most the particles there is room for in one
// frame, and those are the same the frame would make at a sane rate with the same cap.
TEST(ValueLimits, ParticleEmissionStaysBoundedAtAnyRate) {
    Engine engine("", nullptr);
    auto* ps = engine.createObject("Smoke")->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->startLifetime = 2;
    ps->maxParticles = 50;
    ps->emissionRate = 1e14f;
    ps->Play();
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->startLifetime = 0;  // nothing can live: nothing is made, and no step per particle due
    for (int i = 0; i < 150; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace revline
