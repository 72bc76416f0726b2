/*
 * Builds small scenes in code, runs them frame by frame and checks what the driving components do
 * to objects, sounds, saved balances and the HUD. Most tests make a World, add objects and
 * components, run a frame or more so that the components start, then press a key, call a trigger
 * or collision method by hand, or set a velocity. World has no physics of its own; Road adds
 * physics and a ground slab for the tests that need a moving car. Frame lengths are chosen by the
 * test, so expected times and angles can be worked out exactly. Pure formatting and gauge
 * functions are checked from tables without an engine.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/driving/AddCoins.h"
#include "game/driving/Coin.h"
#include "game/driving/CoinAndDiamondRotator.h"
#include "game/driving/ControlsSet.h"
#include "game/driving/DamageSound.h"
#include "game/driving/DestroyParticleSystem.h"
#include "game/driving/EscToMenu.h"
#include "game/driving/Exhaust.h"
#include "game/driving/LapHud.h"
#include "game/driving/MiniMapArrow.h"
#include "game/driving/MiniMapCamera.h"
#include "game/driving/PauseVehicle.h"
#include "game/driving/RestoreCar.h"
#include "game/driving/UIcarController.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/vehicles/MobileCarController.h"
#include "platform/vehicles/StandardCarController.h"
#include "platform/vehicles/VehiclePhysicsKit.h"

namespace revline {

// Sets its source's pitch: every frame (like an engine note) or once, at a chosen frame.
class TestPitchOwner : public Component {
public:
    // Must be set before the first frame that writes the pitch, because Update uses it without a
    // check.
    AudioSource* source = nullptr;
    float pitch = 1;
    long atFrame = -1;  // -1: every frame
    void Update() override {
        // A negative atFrame writes on every frame, so it competes with whatever else changes the
        // pitch; otherwise the write happens on one frame number and the value is then left alone.
        if (atFrame < 0 || time().frameCount == atFrame) source->pitch = pitch;
    }
};

}  // namespace revline

using revline::TestPitchOwner;
// The macro is used at global scope with the bare class name, which is why the using-declaration
// above is needed.
REVLINE_COMPONENT(TestPitchOwner)

namespace revline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An engine with its own in-memory preferences, so balances saved by one test never reach another.
// Objects made through it belong to the engine, and the raw pointers the tests hold are good only
// while the World lives.
struct World {
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    int count(const std::string& name) const {
        int n = 0;
        // Objects already marked for destruction are left out, so a count drops as soon as
        // something is destroyed and not only when the engine removes it.
        engine.visit([&](GameObject& o) { n += (o.name == name && !o.isDestroying()) ? 1 : 0; });
        return n;
    }
    // A template with nothing but a name and an empty material table. That is enough for a
    // component to spawn it and for count() or find() to see the copies by name.
    std::shared_ptr<Template> effect(const std::string& name) {
        auto t = std::make_shared<Template>();
        t->name = name;
        t->data = Json{{"name", name}};
        t->materials = std::make_shared<MaterialTable>();
        return t;
    }
    Engine engine{REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:")};
};

// ---- HUD ---------------------------------------------------------------------------------------

TEST(UIcarController, RevGaugeFillsBetweenItsLimitsAndTurnsRedNearTheTop) {
    // Between its limits the fill is 0.7 times the revs: 0.5 gives 0.35 and 0.85 gives 0.595. At
    // 0.2 the product 0.14 is raised to 0.2, and at 1.0 the product 0.7 is cut to 0.63. The red
    // flag is still off at 0.85 and on at 0.86.
    struct Case {
        float revs, fill;
        bool over;
    } cases[] = {{0.0f, 0.2f, false},   {0.2f, 0.2f, false}, {0.5f, 0.35f, false}, {0.85f, 0.595f, false},
                 {0.86f, 0.602f, true}, {0.9f, 0.63f, true}, {1.0f, 0.63f, true}};
    for (const Case& c : cases) {
        const auto g = UIcarController::gauge(c.revs);
        EXPECT_NEAR(g.fill, c.fill, 1e-5) << c.revs;
        EXPECT_EQ(g.over, c.over) << c.revs;
    }
}

TEST(UIcarController, SpeedRoundsToTheNearestWholeMileHalvesToEven) {
    // 2.5, 3.5 and 112.5 are exact in binary, so they are true ties: they go to 2, 4 and 112,
    // where rounding halves up would show 3, 4 and 113.
    struct Case {
        float mph;
        const char* shown;
    } cases[] = {{0, "0"}, {0.49f, "0"}, {2.5f, "2"}, {3.5f, "4"}, {47.6f, "48"}, {112.5f, "112"}};
    for (const Case& c : cases) EXPECT_EQ(UIcarController::speedText(c.mph), c.shown) << c.mph;
    // The gear index counts from zero, so 0 shows as "1" and 4 as "5", and -1 is neutral. The
    // reverse flag wins over the index, even over neutral.
    EXPECT_EQ(UIcarController::gearText(true, 2), "R");
    EXPECT_EQ(UIcarController::gearText(false, 0), "1");
    EXPECT_EQ(UIcarController::gearText(false, 4), "5");
    EXPECT_EQ(UIcarController::gearText(false, -1), "N");
    EXPECT_EQ(UIcarController::gearText(true, -1), "R");
}

// The followers find a car tagged "Player" whichever comes first: the car or the HUD.
TEST(Followers, FindThePlayerCarWhateverOrderTheyStartIn) {
    // Each order gets a fresh World, so nothing found in the first run can help the second.
    for (bool carFirst : {true, false}) {
        World w;
        GameObject* car = nullptr;
        auto makeCar = [&] {
            car = w.engine.createObject("Car");
            car->setTag("Player");
            // The height of 3 and the heading of 40 degrees are there to show up in the checks
            // below: the followers should ignore the first and copy the second.
            car->transform().setLocalPosition({12, 3, -7});
            car->transform().setLocalRotation(quatFromEuler({0, 40, 0}));
            car->addComponent<StandardCarController>();
        };
        if (carFirst) makeCar();
        GameObject* hud = w.engine.createObject("HUD");
        auto* ui = hud->addComponent<UIcarController>();
        auto* speed = w.engine.createObject("Speed")->addComponent<Text>();
        ui->Speed.reset(speed);
        auto* cam = w.engine.createObject("MiniMapCamera")->addComponent<MiniMapCamera>();
        auto* arrow = w.engine.createObject("MiniMapArrow")->addComponent<MiniMapArrow>();
        w.frames(3);  // the HUD has started by now
        if (!carFirst) makeCar();
        // Gives followers that started without a car time to look again and then move to it.
        w.frames(2);
        SCOPED_TRACE(carFirst ? "car first" : "HUD first");
        ASSERT_TRUE(ui->controller);
        EXPECT_EQ(&ui->controller->gameObject(), car);
        EXPECT_EQ(speed->text, "0");
        ASSERT_TRUE(cam->target);
        // Camera and arrow take the car's x and z but stand at fixed heights of 80 and 70, not at
        // 3 plus an offset. The arrow is also turned half round from the car: 40 + 180 = 220
        // degrees.
        EXPECT_NEAR(glm::length(cam->transform().position() - Vec3(12, 80, -7)), 0, 1e-4);
        EXPECT_NEAR(glm::length(arrow->transform().position() - Vec3(12, 70, -7)), 0, 1e-4);
        EXPECT_NEAR(cam->transform().eulerAngles().y, 40, 0.05);
        EXPECT_NEAR(arrow->transform().eulerAngles().y, 220, 0.05);
    }
}

// Each steering button shows only its own indicator and switches the phone controls' mode.
TEST(ControlsSet, EachButtonShowsItsIndicatorAndSetsItsSteeringMode) {
    World w;
    auto* set = w.engine.createObject("Controls")->addComponent<ControlsSet>();
    GameObject* arrows = w.engine.createObject("Arrows");
    GameObject* tilt = w.engine.createObject("Tilt");
    GameObject* wheel = w.engine.createObject("Wheel");
    set->ArrowControllerON.reset(arrows);
    set->AcceleratorControllerON.reset(tilt);
    set->SteeringControllerON.reset(wheel);
    // The wheel button is pressed twice in a row to show that a second press keeps its indicator
    // on instead of toggling it. The rows run in order on the same objects, so each one also
    // checks that the previous indicator goes off.
    struct Case {
        void (ControlsSet::*press)();
        bool arrows, tilt, wheel;
        SteeringMode mode;
    } cases[] = {{&ControlsSet::AcceleratomerControlsButtonPressed, false, true, false, SteeringMode::Tilt},
                 {&ControlsSet::SteeringControlsButtonPressed, false, false, true, SteeringMode::SteeringWheel},
                 {&ControlsSet::SteeringControlsButtonPressed, false, false, true, SteeringMode::SteeringWheel},
                 {&ControlsSet::ArrowControlsButtonPressed, true, false, false, SteeringMode::TouchButtons}};
    for (const Case& c : cases) {
        (set->*c.press)();
        EXPECT_EQ(arrows->activeSelf(), c.arrows);
        EXPECT_EQ(tilt->activeSelf(), c.tilt);
        EXPECT_EQ(wheel->activeSelf(), c.wheel);
        // The mode is read back through the phone controller and not from the ControlsSet, which
        // proves that the choice reaches the code that steers.
        EXPECT_EQ(MobileCarController::steeringMode(w.engine), c.mode);
    }
}

// ---- pick-ups ------------------------------------------------------------------------------------

TEST(Coin, CountsOnceWhenTwoCollidersOfTheCarEnterTogether) {
    World w;
    // A starting balance of 4 tells adding one (5) apart from writing a fixed amount.
    w.engine.prefs().setInt("Coins", 4);
    GameObject* car = w.engine.createObject("Car");
    car->setTag("Player");
    auto* body = car->addComponent<BoxCollider>();
    auto* bumper = car->addComponent<BoxCollider>();
    GameObject* stranger = w.engine.createObject("Crate");
    auto* crate = stranger->addComponent<BoxCollider>();
    auto* coin = w.engine.createObject("Coin")->addComponent<Coin>();
    w.frames(1);
    coin->OnTriggerEnter(*crate);
    EXPECT_EQ(w.engine.prefs().getInt("Coins"), 4) << "untagged objects pass through";
    // Both colliders belong to the same tagged car and arrive with no frame between them. The coin
    // still exists for the second call, so it has to remember that it has been taken; otherwise
    // the balance would be 6.
    coin->OnTriggerEnter(*body);
    coin->OnTriggerEnter(*bumper);
    EXPECT_EQ(w.engine.prefs().getInt("Coins"), 5);
    w.frames(1);
    EXPECT_EQ(w.count("Coin"), 0);
}

TEST(AddCoins, AddsToFloatBalancesAndKeepsIntegerOnesIntegers) {
    // Each amount is added once although the trigger fires twice. An integer balance stays an
    // integer and the sum is rounded: 7 + 2.6 = 9.6 gives 10, and 7 + 2.4 = 9.4 gives 9. A missing
    // balance starts from 0 and is stored as a float. Sums too large for their type stop at its
    // limit, so 3.4e38 doubled ends at the largest float.
    struct Case {
        const char* stored;  // "", "f:<v>", "i:<v>"
        float amount;
        bool integer;
        // A double holds both integer limits exactly; a float would turn 2147483647 into
        // 2147483648.
        double expected;
    } cases[] = {{"", 2.5f, false, 2.5f},
                 {"f:10.25", 1.5f, false, 11.75f},
                 {"i:7", 2.6f, true, 10},
                 {"i:7", 2.4f, true, 9},
                 // Balances at their limits stay there; one that is not a number counts as 0.
                 {"i:2147483647", 5, true, 2147483647.0},
                 {"i:-2147483648", -5, true, -2147483648.0},
                 {"i:0", 1e30f, true, 2147483647.0},
                 {"f:3.4e38", 3.4e38f, false, 3.40282347e38},
                 {"f:nan", 2.5f, false, 2.5f},
                 {"f:inf", 1, false, 1}};
    for (const Case& c : cases) {
        World w;
        const std::string s = c.stored;
        // The prefix decides the type under which the balance is stored. An empty string matches
        // neither prefix, so the key stays absent. std::stof also reads "nan" and "inf", which is
        // how those balances get in.
        if (s.rfind("f:", 0) == 0) w.engine.prefs().setFloat("Bank", std::stof(s.substr(2)));
        if (s.rfind("i:", 0) == 0) w.engine.prefs().setInt("Bank", std::stoi(s.substr(2)));
        GameObject* o = w.engine.createObject("Adder");
        auto* adder = o->addComponent<AddCoins>();
        adder->AddTo = "Bank";
        adder->amount = c.amount;
        adder->OnTrigger = true;
        // This collider has no tag, so the adder is expected to react to anything that enters.
        auto* other = w.engine.createObject("Any")->addComponent<BoxCollider>();
        w.frames(1);
        adder->OnTriggerEnter(*other);
        adder->OnTriggerEnter(*other);  // a second collider in the same step
        SCOPED_TRACE(s);
        EXPECT_EQ(w.engine.prefs().typeOf("Bank"), c.integer ? PrefsStore::Type::Int : PrefsStore::Type::Float);
        if (c.integer) EXPECT_EQ(w.engine.prefs().getInt("Bank"), static_cast<int>(c.expected));
        else EXPECT_FLOAT_EQ(w.engine.prefs().getFloat("Bank"), static_cast<float>(c.expected));
    }
}

// Fifty frames of 0.02 s make one second, so 90 degrees a second around y ends at 90. With the
// time scale at 0 the same fifty frames must add nothing.
TEST(CoinAndDiamondRotator, TurnsInGameTime) {
    World w;
    auto* rot = w.engine.createObject("Coin")->addComponent<CoinAndDiamondRotator>();
    rot->speed = 90;
    rot->y = 1;
    // A frame of zero length starts the component without turning it, so the later frames alone
    // make up the angle.
    w.frames(1, 0);  // started
    w.frames(50, 0.02f);
    EXPECT_NEAR(rot->transform().localEulerAngles().y, 90, 0.01);
    w.engine.time().timeScale = 0;
    w.frames(50, 0.02f);
    EXPECT_NEAR(rot->transform().localEulerAngles().y, 90, 0.01);
}

TEST(CoinAndDiamondRotator, AChangedFrameLengthOrSpeedTurnsByTheNewAmount) {
    World w;
    auto* rot = w.engine.createObject("Coin")->addComponent<CoinAndDiamondRotator>();
    Transform& same = w.engine.createObject("Reference")->transform();
    rot->speed = 90;
    rot->x = 1;
    rot->y = 2;
    w.frames(1, 0);
    const float steps[] = {0.02f, 0.02f, 0.05f, 0.05f, 0.02f};
    // The lengths repeat and then change, so a step kept from an earlier frame would show as soon
    // as 0.02 becomes 0.05 or goes back. The reference object makes the same turns in the same
    // order, as turns about two axes depend on their order.
    for (float dt : steps) {
        w.frames(1, dt);
        same.rotate(Vec3(90 * dt, 180 * dt, 0));
    }
    rot->speed = -30;
    w.frames(1, 0.02f);
    same.rotate(Vec3(-30 * 0.02f, -60 * 0.02f, 0));
    // Compared without a tolerance: the rotator must do the very same float arithmetic as the
    // reference, so even a harmless-looking reordering of its multiplications can fail here.
    const Quat a = rot->transform().localRotation(), b = same.localRotation();
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

TEST(LapHud, LapTimesReadMinutesSecondsAndHundredths) {
    EXPECT_EQ(LapHud::lapTimeText(0), "0:00.00");
    EXPECT_EQ(LapHud::lapTimeText(-3), "0:00.00");
    EXPECT_EQ(LapHud::lapTimeText(0.98f), "0:00.98");
    EXPECT_EQ(LapHud::lapTimeText(59.996f), "1:00.00");
    EXPECT_EQ(LapHud::lapTimeText(65.32f), "1:05.32");
    EXPECT_EQ(LapHud::lapTimeText(72), "1:12.00");
    EXPECT_EQ(LapHud::lapTimeText(3725.5f), "62:05.50");
}

// ---- effects ---------------------------------------------------------------------------------------

struct CrashRig {
    // Both sources have playOnAwake off, so a playing source can only mean that DamageSound
    // started it. The World must outlive the rig, which keeps plain pointers to its objects.
    explicit CrashRig(World& w) {
        car = w.engine.createObject("Car");
        rigid = car->addComponent<Rigidbody>();
        damage = car->addComponent<DamageSound>();
        crash = w.engine.createObject("Crash")->addComponent<AudioSource>();
        crash->playOnAwake = false;
        scrape = w.engine.createObject("Scrape")->addComponent<AudioSource>();
        scrape->playOnAwake = false;
        scrape->clip = w.engine.assets().clip("tone:300:0.1");
        damage->source.reset(crash);
        damage->ScrapeSource.reset(scrape);
        damage->clips = {w.engine.assets().clip("tone:200:0.3"), w.engine.assets().clip("tone:220:0.3")};
        damage->Smoke = w.effect("Smoke");
        damage->Sparks = w.effect("Sparks");
    }
    // Makes a collision without physics: the speed lies along x, and the contacts are one metre
    // apart with normals pointing back along x. The number of contacts matters because sparks can
    // be spawned for each one.
    Collision hit(float speed, int contacts) const {
        Collision c;
        c.relativeVelocity = {speed, 0, 0};
        for (int i = 0; i < contacts; ++i) c.contacts.push_back(ContactPoint{{float(i), 0, 0}, {-1, 0, 0}});
        return c;
    }
    GameObject* car;
    Rigidbody* rigid;
    DamageSound* damage;
    AudioSource* crash;
    AudioSource* scrape;
};

TEST(DamageSound, ReactsOnlyAboveOneMetrePerSecond) {
    // The limit itself does not count: 1.0 stays silent and 1.5 reacts. With three contacts the
    // expensive effect gives three sparks and the cheap one gives one, while smoke appears once
    // either way. Turning particles off leaves both sounds working.
    struct Case {
        float speed;
        bool particles, expensive;
        int contacts;
        bool crashes;
        int smoke, sparks;
        bool scrapes;
    } cases[] = {
        {0.8f, true, true, 3, false, 0, 0, false}, {1.0f, true, true, 3, false, 0, 0, false},
        {1.5f, true, true, 3, true, 1, 3, true},   {1.5f, true, false, 3, true, 1, 1, true},
        {1.5f, false, true, 3, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        World w;
        CrashRig rig(w);
        rig.damage->UseParticles = c.particles;
        rig.damage->UseExpensiveEffect = c.expensive;
        w.frames(1);
        const Collision hit = rig.hit(c.speed, c.contacts);
        // Enter and Stay are both called, as in a real touch that lasts, so the counts below are
        // the total of the two.
        rig.damage->OnCollisionEnter(hit);
        rig.damage->OnCollisionStay(hit);
        SCOPED_TRACE(testing::Message() << c.speed << " particles " << c.particles << " expensive " << c.expensive);
        EXPECT_EQ(rig.crash->isPlaying(), c.crashes);
        EXPECT_EQ(w.count("Smoke"), c.smoke);
        EXPECT_EQ(w.count("Sparks"), c.sparks);
        EXPECT_EQ(rig.scrape->isPlaying(), c.scrapes);
        // Ending the contact must stop the scrape even though this collision carries no contacts
        // or speed.
        rig.damage->OnCollisionExit(Collision{});
        EXPECT_FALSE(rig.scrape->isPlaying());
    }
}

TEST(DamageSound, SmokeStandsOnTheContactNormalAndSparksTrailTheCar) {
    World w;
    CrashRig rig(w);
    w.frames(1);
    // Set after the only frame, so the callbacks below see exactly this velocity. The car moves
    // along +z, hence sparks that face -z.
    rig.rigid->setVelocity({0, 0, 10});
    Collision c = rig.hit(5, 1);
    c.contacts[0] = ContactPoint{{3, 1, 2}, {-1, 0, 0}};
    rig.damage->OnCollisionEnter(c);
    rig.damage->OnCollisionStay(c);
    GameObject* smoke = w.engine.find("Smoke");
    GameObject* spark = w.engine.find("Sparks");
    ASSERT_TRUE(smoke && spark);
    EXPECT_NEAR(glm::length(smoke->transform().position() - Vec3(3, 1, 2)), 0, 1e-5);
    EXPECT_NEAR(glm::length(smoke->transform().up() - Vec3(-1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::length(spark->transform().forward() - Vec3(0, 0, -1)), 0, 1e-5);
}

TEST(DestroyParticleSystem, GoesAfterLifetimePlusDurationOfGameTime) {
    // The wait is counted in game time. 1 s of duration plus 0.5 s of lifetime takes 150 frames of
    // 0.01 s at full speed and 500 at a scale of 0.3.
    for (float scale : {1.0f, 0.3f}) {
        World w;
        w.engine.time().timeScale = scale;
        GameObject* o = w.engine.createObject("Puff");
        auto* ps = o->addComponent<ParticleSystem>();
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        o->addComponent<DestroyParticleSystem>();
        const int framesFor = static_cast<int>(std::lround(1.5f / scale / 0.01f));
        // Checks two frames before the due time and two frames after it, which leaves room for
        // float rounding and for the frame in which the component starts.
        w.frames(framesFor - 2, 0.01f);
        EXPECT_EQ(w.count("Puff"), 1) << scale;
        w.frames(4, 0.01f);
        EXPECT_EQ(w.count("Puff"), 0) << scale;
    }
}

TEST(Exhaust, EveryFlameAndThePopOnEachCall) {
    World w;
    GameObject* o = w.engine.createObject("Exhaust");
    auto* pop = o->addComponent<AudioSource>();
    pop->playOnAwake = false;
    pop->clip = w.engine.assets().clip("tone:90:0.05");
    auto* exhaust = o->addComponent<Exhaust>();
    for (const char* n : {"L", "R"}) {
        auto* ps = w.engine.createObject(n)->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        exhaust->Exhausts.emplace_back(ps);
    }
    w.frames(1);
    // The test never sets this field; the component finds the AudioSource on its own object when
    // it starts.
    EXPECT_EQ(exhaust->source.get(), pop);
    exhaust->EmitFlame();
    for (auto& f : exhaust->Exhausts) EXPECT_TRUE(f->isPlaying());
    EXPECT_TRUE(pop->isPlaying());
}

// ---- pause ----------------------------------------------------------------------------------------

TEST(EscToMenu, GivesEveryWoundDownSoundItsPitchBack) {
    World w;
    w.engine.createObject("Pause")->addComponent<EscToMenu>();
    auto source = [&](const char* name, float pitch) {
        auto* s = w.engine.createObject(name)->addComponent<AudioSource>();
        s->pitch = pitch;
        return s;
    };
    // Three kinds of sound: one that nobody else touches, one whose pitch is rewritten every
    // frame, and one that is given a new pitch once, in the middle of the pause.
    AudioSource* plain = source("Plain", 1.2f);
    AudioSource* engineNote = source("Engine", 2.0f);
    auto* revs = engineNote->gameObject().addComponent<TestPitchOwner>();
    revs->source = engineNote;
    revs->pitch = 2.0f;
    AudioSource* retuned = source("Retuned", 1.0f);
    auto* owner = retuned->gameObject().addComponent<TestPitchOwner>();
    owner->source = retuned;
    owner->pitch = 1.5f;
    w.frames(2);
    owner->atFrame = w.engine.time().frameCount + 3;  // sets 1.5 while paused
    w.engine.input().pressKeyOnce("escape");
    w.frames(1);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 0.3f);
    // The pitch is multiplied by the slow-time amount on every paused frame, 1.2 * 0.3 and then
    // 1.2 * 0.3 * 0.3, until it rests at kMinPitch.
    EXPECT_NEAR(plain->pitch, 1.2f * 0.3f, 1e-6);
    w.frames(1);
    EXPECT_NEAR(plain->pitch, 1.2f * 0.09f, 1e-6);
    w.frames(30);
    EXPECT_FLOAT_EQ(plain->pitch, EscToMenu::kMinPitch);
    // The 1.5 written during the pause has been wound down as well, so the menu has to notice a
    // changed pitch and go on from there.
    EXPECT_FLOAT_EQ(retuned->pitch, EscToMenu::kMinPitch);
    w.engine.input().pressKeyOnce("escape");
    w.frames(1);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(plain->pitch, 1.2f);
    EXPECT_FLOAT_EQ(engineNote->pitch, 2.0f);
    // The value set during the pause comes back, not the 1.0 the source had before it; restoring
    // the old one would undo the owner's change.
    EXPECT_FLOAT_EQ(retuned->pitch, 1.5f);
}

TEST(EscToMenu, LeavingWhilePausedGivesThePitchesBack) {
    World w;
    GameObject* pause = w.engine.createObject("Pause");
    auto* menu = pause->addComponent<EscToMenu>();
    menu->SlowTimeAmount = 0;  // a full stop: pitch 0 must never reach the audio
    auto* s = w.engine.createObject("Music")->addComponent<AudioSource>();
    w.frames(1);
    w.engine.input().pressKeyOnce("escape");
    w.frames(3);
    EXPECT_FLOAT_EQ(s->pitch, EscToMenu::kMinPitch);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 0.0f);
    // The pause object goes away without a second key press, as when the scene is left, so its
    // removal has to put the pitch back.
    w.engine.destroy(pause);
    w.frames(1);
    EXPECT_FLOAT_EQ(s->pitch, 1.0f);
}

// ---- car handling ---------------------------------------------------------------------------------

struct Road : World {
    // The engine is a member of the base and so already exists here. The ground is one metre thick
    // with its centre at -0.5, which puts its top at y = 0, and it is wide enough that no test car
    // reaches the edge.
    Road() {
        installPhysics(engine);
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setLocalPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({4000, 1, 4000});
    }
};

// A HUD bound to a car without a standard controller follows the car that replaces it.
TEST(UIcarController, FollowsTheNextPlayerCarAfterTheFirstIsRemoved) {
    Road road;
    auto* ui = road.engine.createObject("HUD")->addComponent<UIcarController>();
    auto* speed = road.engine.createObject("Speed")->addComponent<Text>();
    ui->Speed.reset(speed);
    auto makeCar = [&](float x) {
        GameObject* car = road.engine.createObject("Car");
        car->setTag("Player");
        car->transform().setLocalPosition({x, 0.3f, 0});
        return car->addComponent<VehiclePhysicsKit>();
    };
    // Reads the number off the HUD text itself, so the whole path from car to display is checked.
    auto shownMph = [&] { return std::stoi(speed->text); };
    VehiclePhysicsKit* first = makeCar(0);
    road.frames(30, 0.02f);
    // 20 m/s is about 44.7 mph and the 10 m/s used later about 22.4. The tolerance of 3 covers
    // what the car loses in the one frame before the reading.
    first->rigidbody()->setVelocity({0, 0, 20});
    road.frames(1, 0.02f);
    EXPECT_NEAR(shownMph(), 45, 3);
    road.engine.destroy(&first->gameObject());
    // A few frames with no player car at all: the HUD has to get through them and keep looking.
    road.frames(5, 0.02f);
    VehiclePhysicsKit* second = makeCar(50);
    road.frames(30, 0.02f);
    second->rigidbody()->setVelocity({0, 0, 10});
    road.frames(1, 0.02f);
    EXPECT_NEAR(shownMph(), 22, 3) << "the HUD still shows the removed car";
}

TEST(PauseVehicle, FreezesTheKitCarAndLetsItGoWithItsVelocities) {
    // Both orders of adding the components are tried, since PauseVehicle must find the kit
    // whichever comes first.
    for (bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst ? "PauseVehicle before the kit" : "kit before PauseVehicle");
        Road road;
        GameObject* car = road.engine.createObject("Car");
        car->transform().setLocalPosition({0, 0.3f, 0});
        PauseVehicle* pv = nullptr;
        if (pauseFirst) pv = car->addComponent<PauseVehicle>();
        auto* kit = car->addComponent<VehiclePhysicsKit>();
        if (!pauseFirst) pv = car->addComponent<PauseVehicle>();
        // Lets the car settle on its wheels, so that dropping onto the ground does not disturb the
        // velocities set next.
        road.frames(60, 0.02f);
        Rigidbody* body = kit->rigidbody();
        const Vec3 v{0, 0, 20}, w{0, 0.5f, 0};
        body->setVelocity(v);
        body->setAngularVelocity(w);
        road.engine.input().pressKeyOnce("p");
        road.frames(1, 0.02f);  // the key is read after this frame's physics step
        EXPECT_FALSE(pv->m_pausedState);
        road.frames(1, 0.02f);
        ASSERT_TRUE(pv->m_pausedState);
        // The stored velocity is the one at the physics step that froze the car, a frame after it
        // was set, so it may have dropped a little below 20.
        EXPECT_NEAR(glm::length(pv->m_velocity - v), 0, 0.6f);
        const Vec3 frozenV = pv->m_velocity, frozenW = pv->m_angularVelocity;
        // The first twenty frames let any leftover movement end; only the next twenty are
        // measured.
        road.frames(20, 0.02f);
        const Vec3 at = car->transform().position();
        road.frames(20, 0.02f);
        EXPECT_NEAR(glm::length(car->transform().position() - at), 0, 1e-3) << "held in place";
        road.engine.input().pressKeyOnce("p");
        // The key is again read after the step in its own frame, so the release needs at least one
        // frame more. Both the body and the kit must be let go, or the car would stay stuck.
        road.frames(3, 0.02f);
        EXPECT_FALSE(pv->m_pausedState);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FALSE(kit->paused);
        EXPECT_NEAR(glm::length(body->velocity() - frozenV), 0, 1.0f);
        EXPECT_NEAR(glm::length(body->angularVelocity() - frozenW), 0, 0.2f);
    }
}

TEST(PauseVehicle, TwoPressesBetweenPhysicsStepsChangeNothing) {
    Road road;
    GameObject* car = road.engine.createObject("Car");
    car->transform().setLocalPosition({0, 0.3f, 0});
    car->addComponent<VehiclePhysicsKit>();
    auto* pv = car->addComponent<PauseVehicle>();
    road.frames(30, 0.02f);
    road.engine.input().pressKeyOnce("p");
    // The three short frames add up to 0.015 s, so both presses are meant to fall before the next
    // physics step. The second then cancels the first, and the step finds nothing to change.
    road.frames(1, 0.005f);
    road.frames(1, 0.005f);
    road.engine.input().pressKeyOnce("p");
    road.frames(1, 0.005f);
    road.frames(3, 0.02f);
    EXPECT_FALSE(pv->pause);
    EXPECT_FALSE(pv->m_pausedState);
}

TEST(RestoreCar, ClearsTheRollAndKeepsPitchAndHeading) {
    // The angles are pitch, heading and roll in degrees; the roll alone goes to zero, so 20, 100,
    // 75 becomes 20, 100, 0.
    struct Case {
        Vec3 before, after;
    } cases[] = {
        {{0, 30, 180}, {0, 30, 0}},  // on its roof
        {{0, 300, 90}, {0, 300, 0}},  // on its side
        {{20, 100, 75}, {20, 100, 0}},  // nose down, rolled
        {{20, 100, 0}, {20, 100, 0}},  // nose down, upright: nothing to do
    };
    for (const Case& c : cases) {
        World w;
        GameObject* car = w.engine.createObject("Car");
        car->transform().setLocalPosition({4, 1, 2});
        car->transform().setLocalRotation(quatFromEuler(c.before));
        car->addComponent<RestoreCar>();
        w.frames(1);
        w.engine.input().pressKeyOnce("r");
        w.frames(1);
        const Quat want = quatFromEuler(c.after);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(car->transform().localRotation(), want)), 1, 1e-5)
            << c.before.x << " " << c.before.y << " " << c.before.z;
        EXPECT_NEAR(glm::length(car->transform().localPosition() - Vec3(4, 1, 2)), 0, 1e-6);
    }
}

}  // namespace
}  // namespace revline
