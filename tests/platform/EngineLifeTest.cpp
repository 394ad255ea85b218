// The engine contract: creation before start, enabling, deferred destroy, templates, routines and reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Handle.h"
#include "platform/Physics.h"
#include "platform/Wiring.h"

namespace lv {
namespace {

using test::TestWorld;

// Records every engine call it receives into a shared journal.
struct Probe : ComponentOf<Probe> {
    // Stays null until a test sets it, usually right after add. Inside a scene load that is early
    // enough, because the creation steps run once the load function is done.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    GameObject* partner = nullptr;  // a reference inside the same template
    // The map takes the pointer by reference and rewrites it when it points into the copied
    // template, so a spawned Probe refers to the copy's own child.
    void remapRefs(const RefMap& m) override { m(partner); }
    void note(const std::string& what) {
        // A Probe added at run time wakes inside add, before its journal can be set, so awake must
        // cope with null here.
        if (journal) journal->push_back(name + ":" + what);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onTriggerEnter(Shape& o) override { note("enter " + o.object().name()); }
    void onTriggerStay(Shape& o) override { note("stay " + o.object().name()); }
    void onTriggerExit(Shape& o) override { note("exit " + o.object().name()); }
    void onCollisionEnter(const Collision& c) override { note("hit " + c.other->name()); }
};

// Counts exact matches of the whole entry, name included: each equal string adds 1, each other
// string 0.
int count(const std::vector<std::string>& j, const std::string& what) {
    int n = 0;
    for (auto& s : j) n += s == what;
    return n;
}
// A missing entry yields j.size(), which ranks it after every entry present. An EXPECT_LT
// therefore fails when its left entry is missing, while a missing right entry counts as later.
std::size_t indexOf(const std::vector<std::string>& j, const std::string& what) {
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i] == what) return i;
    return j.size();
}

TEST(EngineLife, EveryCreationStepOfASceneLoadRunsBeforeAnyStart) {
    TestWorld w;
    std::vector<std::string> j;
    w.load([&](Scene& s) {
        for (const char* n : {"a", "b", "c"}) {
            auto& p = s.create(n).add<Probe>();
            p.journal = &j;
            p.name = n;
        }
    });
    // Creation steps run at the load itself; starts come with the first frame.
    EXPECT_EQ(j, (std::vector<std::string>{"a:awake", "b:awake", "c:awake"}));
    w.frames(1);
    // The last object's awake comes before the first object's start, and the last start before the
    // first update: a frame finishes one kind of step for the whole scene before the next kind
    // begins.
    EXPECT_LT(indexOf(j, "c:awake"), indexOf(j, "a:start"));
    EXPECT_LT(indexOf(j, "c:start"), indexOf(j, "a:update"));
    EXPECT_EQ(count(j, "a:start"), 1);
    w.frames(3);
    EXPECT_EQ(count(j, "a:start"), 1);
    // One update in the first frame and three in the next three make 4.
    EXPECT_EQ(count(j, "a:update"), 4);
}

TEST(EngineLife, DisabledComponentAwakesStartsWhenEnabledAndStillHearsContacts) {
    TestWorld w;
    std::vector<std::string> j;
    Probe* probe = nullptr;
    w.load([&](Scene& s) {
        auto& zone = s.create("zone");
        zone.add<BoxShape>().isTrigger = true;
        probe = &zone.add<Probe>();
        probe->journal = &j;
        probe->name = "zone";
        // Disabled while the scene is still loading, so the component has had no chance to start;
        // awake must come all the same.
        probe->setEnabled(false);
        auto& ball = s.create("ball");
        ball.setPosition(Vec2{0, 3});
        // Without gravity the ball hangs 3 units up during the first five frames, so no contact
        // occurs until the test gives it a velocity.
        ball.add<Body>().gravityScale = 0;
        ball.add<CircleShape>().radius = 0.25f;
    });
    EXPECT_EQ(count(j, "zone:awake"), 1);
    w.frames(5);
    EXPECT_EQ(count(j, "zone:start"), 0);
    EXPECT_EQ(count(j, "zone:update"), 0);
    EXPECT_EQ(count(j, "zone:fixed"), 0);

    w.s().findByName("ball")->body()->setVelocity({0, -6});
    // At 6 units a second the ball covers the 3 units in half a second; the limit keeps a missed
    // contact from looping for good.
    ASSERT_TRUE(w.until([&] { return count(j, "zone:enter ball") == 1; }, 120));
    EXPECT_EQ(count(j, "zone:start"), 0) << "contacts reach a disabled component without starting it";

    probe->setEnabled(true);
    w.frames(2);
    EXPECT_EQ(count(j, "zone:start"), 1);
    EXPECT_GE(count(j, "zone:update"), 1);
    // Off and on again between two frames: the start has already been given and must not be
    // repeated, so the count stays at 1.
    probe->setEnabled(false);
    probe->setEnabled(true);
    w.frames(1);
    EXPECT_EQ(count(j, "zone:start"), 1);
}

TEST(EngineLife, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    TestWorld w;
    std::vector<std::string> j;
    struct Destroyer : ComponentOf<Destroyer> {
        void update() override {
            if (auto* t = scene().findWithTag("Doomed")) {
                scene().destroy(*t);
                // Two facts at once: the id no longer resolves, yet the object's memory and its
                // child can still be read through t. Reading t after destroy is valid because the
                // object is freed at the end of the frame.
                stillThere = scene().resolve(t->id()) == nullptr && t->children().size() == 1;
                foundAfter = scene().findWithTag("Doomed") != nullptr;
            }
        }
        // Both flags begin with the value that fails the test, so an update that did not run or
        // found nothing cannot pass for success.
        bool stillThere = false;
        bool foundAfter = true;
    };
    Destroyer* d = nullptr;
    w.load([&](Scene& s) {
        // Created before the doomed object, so its update has the earlier turn. The check that the
        // doomed Probe gets no update in this frame depends on that order.
        d = &s.create("killer").add<Destroyer>();
        auto& doomed = s.create("doomed");
        doomed.setTag("Doomed");
        auto& p = doomed.add<Probe>();
        p.journal = &j;
        p.name = "doomed";
        auto& kid = s.create("kid", &doomed);
        auto& pk = kid.add<Probe>();
        pk.journal = &j;
        pk.name = "kid";
    });
    const std::size_t before = w.s().objectCount();
    w.frames(1);
    EXPECT_TRUE(d->stillThere) << "marked at once, freed later";
    EXPECT_FALSE(d->foundAfter) << "finds ignore marked objects";
    EXPECT_EQ(count(j, "doomed:update"), 0) << "the doomed object, later in order, gets no tick once marked";
    // The doomed object and its kid make two; the child goes without a destroy call of its own.
    EXPECT_EQ(w.s().objectCount(), before - 2);
}

TEST(EngineLife, DelayedDestroyWaitsGameTime) {
    TestWorld w;
    GameObject* o = nullptr;
    w.load([&](Scene& s) { o = &s.create("o"); });
    // The id is copied while the object lives, since o dangles once the object is freed. Resolving
    // an id is the way to ask whether it still exists.
    const auto id = o->id();
    w.s().destroy(*o, 0.5f);
    // 0.45 s is short of the 0.5 s delay, and the further 0.1 s brings the clock to 0.55 s, so the
    // checks stand about 0.05 s on either side of the deadline.
    w.seconds(0.45f);
    EXPECT_NE(w.s().resolve(id), nullptr);
    w.seconds(0.1f);
    EXPECT_EQ(w.s().resolve(id), nullptr);
}

TEST(EngineLife, SpawnCopiesTheTemplateAsItIsNowWithReferencesIntoTheCopy) {
    TestWorld w;
    std::vector<std::string> j;
    GameObject* tmpl = nullptr;
    GameObject* tmplChild = nullptr;
    w.load([&](Scene& s) {
        tmpl = &s.createTemplate("thing");
        tmpl->setTag("Thing");
        tmplChild = &s.createTemplate("arm", tmpl);
        tmplChild->setLocalPosition({1, 0, 0});
        auto& p = tmpl->add<Probe>();
        p.journal = &j;
        p.name = "thing";
        // Points at the template's own child; the spawn has to turn it into the copy's child
        // through remapRefs.
        p.partner = tmplChild;
        tmpl->add<ParticleEffect>().playOnAwake = false;
    });
    EXPECT_TRUE(j.empty()) << "templates never wake";
    EXPECT_EQ(w.s().findWithTag("Thing"), nullptr) << "templates are not in the scene";
    // Changed after the load, so the red can reach the copy only if spawn reads the template's
    // present state.
    tmpl->get<ParticleEffect>()->setStartColour(Colour{1, 0, 0, 1});

    GameObject& a = w.s().spawn(*tmpl, {3, 4, 0}, 90.0f);
    // The copy already carries the journal and name of the template when it wakes, so its awake is
    // recorded, unlike that of a Probe added at run time.
    EXPECT_EQ(count(j, "thing:awake"), 1) << "a spawn wakes at once";
    EXPECT_EQ(a.get<ParticleEffect>()->startColourA, (Colour{1, 0, 0, 1}));
    ASSERT_EQ(a.childCount(), 1u);
    EXPECT_EQ(a.get<Probe>()->partner, a.child(0)) << "a reference into the template points into the copy";
    // The arm sits at local (1, 0). Turned by 90 degrees that becomes (0, 1), and added to the
    // spawn point (3, 4) it gives (3, 5).
    EXPECT_NEAR(a.child(0)->position().x, 3.0f, 1e-5);
    EXPECT_NEAR(a.child(0)->position().y, 5.0f, 1e-5) << "the child turns with its parent";

    tmpl->get<ParticleEffect>()->setStartColour(Colour{0, 1, 0, 1});
    GameObject& b = w.s().spawn(*tmpl, {0, 0, 0});
    EXPECT_EQ(b.get<ParticleEffect>()->startColourA, (Colour{0, 1, 0, 1}));
    // The first copy keeps its red after the template turned green: a spawned object has its own
    // values and does not follow later changes.
    EXPECT_EQ(a.get<ParticleEffect>()->startColourA, (Colour{1, 0, 0, 1}));
}

// A component whose references stand in one wiring struct, listed once in its visit.
struct Wired : ComponentOf<Wired> {
    // Holds each form a reference can take: a plain pointer, a pointer to const, a list, a handle
    // and one left unset. The mapping into a copy has to deal with all of them.
    struct Wiring {
        GameObject* arm = nullptr;
        const GameObject* elsewhere = nullptr;
        std::vector<Light2D*> lights;
        Handle<Animator> animator;
        AudioSource* sound = nullptr;

        template <class V>
        void visit(V& v) {
            // An unset need makes checkWired report a fault, while an unset may is accepted. The
            // text is the field's name in that report, as in "Wired.elsewhere is not set".
            v.need(arm, "arm");
            v.need(elsewhere, "elsewhere");
            v.may(lights, "lights");
            v.may(animator, "animator");
            v.may(sound, "sound");
        }
    };
    Wiring wiring;
};

TEST(EngineLife, ACopyMapsItsWiringIntoItselfAndTheCheckNamesWhatIsNeededAndUnset) {
    TestWorld w;
    GameObject* tmpl = nullptr;
    GameObject* outside = nullptr;
    w.load([&](Scene& s) {
        outside = &s.create("outside");
        tmpl = &s.createTemplate("thing");
        GameObject& arm = s.createTemplate("arm", tmpl);
        Wired& wired = tmpl->add<Wired>();
        wired.wiring.arm = &arm;
        wired.wiring.elsewhere = outside;
        // One light on the child and one on the root, in that order, so the test can see that the
        // list keeps its order and that each entry is mapped separately.
        wired.wiring.lights = {&arm.add<Light2D>(), &tmpl->add<Light2D>()};
        wired.wiring.animator = &arm.add<Animator>();
    });
    GameObject& copy = w.s().spawn(*tmpl, {0, 0, 0});
    ASSERT_EQ(copy.childCount(), 1u);
    const Wired::Wiring& wiring = copy.get<Wired>()->wiring;
    EXPECT_EQ(wiring.arm, copy.child(0));
    EXPECT_EQ(wiring.elsewhere, outside) << "what stands outside the template stays";
    ASSERT_EQ(wiring.lights.size(), 2u);
    EXPECT_EQ(wiring.lights[0], copy.child(0)->get<Light2D>());
    EXPECT_EQ(wiring.lights[1], copy.get<Light2D>());
    // A handle is read through the scene, so the copied handle has to identify the copy's animator
    // there.
    EXPECT_EQ(wiring.animator.get(w.s()), copy.child(0)->get<Animator>());

    Log log;
    Wired::Wiring set = wiring;
    EXPECT_TRUE(checkWired(set, "Wired", log)) << "the sound is optional";
    EXPECT_TRUE(log.lines().empty());
    Wired::Wiring unset = wiring;
    // The arm stays set, so the check has exactly one missing reference to name.
    unset.elsewhere = nullptr;
#ifdef NDEBUG
    EXPECT_FALSE(checkWired(unset, "Wired", log));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"scene fault: Wired.elsewhere is not set"});
#else
    // In a debug build the check ends the process. EXPECT_DEATH runs it in a child process, so the
    // test itself carries on.
    EXPECT_DEATH(checkWired(unset, "Wired", log), "wiring");
#endif
}

TEST(EngineLife, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstTick) {
    TestWorld w;
    std::vector<std::string> j;
    GameObject* o = nullptr;
    w.load([&](Scene& s) { o = &s.create("o"); });
    // One frame passes first, so the Probe joins a scene that is already running rather than one
    // about to give its first starts.
    w.frames(1);
    auto& p = o->add<Probe>();
    p.journal = &j;
    p.name = "late";
    // The creation step ran inside add, before the journal was set; the start comes next frame.
    EXPECT_TRUE(j.empty());
    w.frames(1);
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), "late:start");
    o->removeComponent(p);
    // The component is gone now and p must not be used again; any further entry would mean that it
    // was still being ticked.
    const auto ticks = j.size();
    w.frames(2);
    EXPECT_EQ(j.size(), ticks);
    EXPECT_EQ(o->get<Probe>(), nullptr);
}

TEST(EngineLife, DeactivatingStopsTicksAndFirstActivationWakes) {
    TestWorld w;
    std::vector<std::string> j;
    GameObject* parent = nullptr;
    w.load([&](Scene& s) {
        parent = &s.create("parent");
        auto& kid = s.create("kid", parent);
        // Switched off before the Probe is added and before the load ends, so its creation step
        // has to wait for the first activation.
        kid.setActive(false);
        auto& p = kid.add<Probe>();
        p.journal = &j;
        p.name = "kid";
    });
    w.frames(2);
    EXPECT_TRUE(j.empty()) << "a never-active object does not wake";
    parent->child(0)->setActive(true);
    // Checked before the next frame runs: setActive itself gives the awake, while the start and
    // update follow with the frame.
    EXPECT_EQ(count(j, "kid:awake"), 1);
    w.frames(1);
    EXPECT_EQ(count(j, "kid:update"), 1);
    parent->setActive(false);
    w.frames(2);
    EXPECT_EQ(count(j, "kid:update"), 1) << "a parent's deactivation stops its children";
    // The kid's own active flag was not touched, so switching the parent back on is enough for its
    // ticks to resume, from 1 to 2.
    parent->setActive(true);
    w.frames(1);
    EXPECT_EQ(count(j, "kid:awake"), 1) << "the creation step runs once";
    EXPECT_EQ(count(j, "kid:update"), 2);
}

// A component with routines, to check waits, stops and deaths.
struct Timer : ComponentOf<Timer> {
    std::vector<std::string> log;
    RoutineHandle handle;
    // The text is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to the caller's temporary would dangle after the first wait.
    Routine waitThenNote(float s, std::string what) {
        co_await waitSeconds(s);
        // Game time in hundredths of a second. Adding 0.5 before the cast rounds to the nearest,
        // so a sum slightly below 0.5 s still reads 50.
        log.push_back(what + "@" + std::to_string(static_cast<int>(scene().time().time * 100 + 0.5)));
    }
    // Has no end of its own; it runs until its object is deactivated or destroyed. The note comes
    // before the wait, so the first one is made inside startRoutine.
    Routine everyFrame() {
        for (;;) {
            log.push_back("frame");
            co_await nextFrame();
        }
    }
    Routine atEnd() {
        co_await endOfFrame();
        // Stores the frame in which the wait ended, which lets the test tell the end of this frame
        // from the beginning of the next.
        endSeenInFrame = scene().time().frameCount;
    }
    std::uint64_t endSeenInFrame = 0;
};

TEST(EngineLife, RoutinesWaitAreStoppedByHandleAndDieWithTheirObject) {
    TestWorld w;
    Timer* t = nullptr;
    GameObject* o = nullptr;
    w.load([&](Scene& s) {
        o = &s.create("timer");
        t = &o->add<Timer>();
    });
    w.dt = 0.05f;
    t->startRoutine(t->waitThenNote(0.5f, "half"));
    // Due after 6 frames of 0.05 s but stopped after 2. The 20 frames that follow pass both
    // deadlines, so its absence from the log shows that the stop worked.
    t->handle = t->startRoutine(t->waitThenNote(0.3f, "stopped"));
    EXPECT_TRUE(w.s().isRoutineRunning(t->handle));
    w.frames(2);
    t->stopRoutine(t->handle);
    // stopRoutine also clears the handle passed to it.
    EXPECT_FALSE(t->handle);
    w.frames(20);
    EXPECT_EQ(t->log, (std::vector<std::string>{"half@50"}));

    t->log.clear();
    t->startRoutine(t->everyFrame());
    EXPECT_EQ(t->log.size(), 1u) << "a routine runs to its first wait at once";
    w.frames(3);
    // One note at the start and one in each of three frames make 4.
    EXPECT_EQ(t->log.size(), 4u);
    t->startRoutine(t->atEnd());
    w.frames(1);
    EXPECT_EQ(t->endSeenInFrame, w.s().time().frameCount);

    const auto routines = w.s().routineCount();
    // The endless routine is still running. Without this check, the zero after deactivation could
    // simply mean that nothing had been running.
    EXPECT_GE(routines, 1u);
    o->setActive(false);
    EXPECT_EQ(w.s().routineCount(), 0u) << "deactivation stops the object's routines";
    o->setActive(true);
    // A new routine is started so that the destroy, too, has something to stop.
    t->startRoutine(t->everyFrame());
    w.s().destroy(*o);
    w.frames(1);
    EXPECT_EQ(w.s().routineCount(), 0u);
}

TEST(EngineLife, RoutinesKeepRunningWhileTheirComponentIsDisabled) {
    TestWorld w;
    Timer* t = nullptr;
    w.load([&](Scene& s) { t = &s.create("timer").add<Timer>(); });
    t->startRoutine(t->waitThenNote(0.2f, "done"));
    // Disabled with the wait still pending; the 0.3 s that follow exceed its 0.2 s, so the note
    // must appear.
    t->setEnabled(false);
    w.seconds(0.3f);
    EXPECT_EQ(t->log.size(), 1u);
}

// Class-wide state survives a reload; everything in the scene is built anew.
struct Counter : ComponentOf<Counter> {
    static inline int loads = 0;
    int own = 0;
    void start() override {
        ++loads;
        ++own;
    }
};

TEST(EngineLife, ReloadRebuildsTheSceneAndKeepsClassWideFieldsAndTheStore) {
    TestWorld w;
    // A static keeps its value between tests in one process, so it is set back before the count
    // begins.
    Counter::loads = 0;
    w.load([](Scene& s) {
        s.create("counter").add<Counter>();
        // The reload runs this function again. The missing key reads as 0, so the first load
        // stores 1 and the second 2.
        s.prefs().setInt("loads", s.prefs().getInt("loads") + 1);
    });
    w.frames(1);
    GameObject* first = w.s().findByName("counter");
    ASSERT_NE(first, nullptr);
    // Copied now because first dangles after the reload. Ids are compared later rather than
    // addresses, since a new object may be given the old one's memory.
    const auto firstId = first->id();
    w.s().requestReload();
    EXPECT_EQ(w.s().findByName("counter"), first) << "the reload waits for the end of the frame";
    // The reload happens at the end of the first of these frames; the second gives the new counter
    // its start.
    w.frames(2);
    GameObject* second = w.s().findByName("counter");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), firstId);
    // The new component has started once, while the class-wide count has seen both starts and
    // stands at 2.
    EXPECT_EQ(second->get<Counter>()->own, 1);
    EXPECT_EQ(Counter::loads, 2);
    EXPECT_EQ(w.store->getInt("loads"), 2);
    EXPECT_EQ(w.s().loadCount(), 2u);
}

TEST(EngineLife, AnimatorTriggerPlaysItsClipAndCallsTheEndOperation) {
    TestWorld w;
    Animator* a = nullptr;
    int ended = 0;
    w.load([&](Scene& s) {
        a = &s.create("menu").add<Animator>();
        AnimClip hide;
        // Moves the offset evenly from 0 to 100 within half a second.
        hide.tracks.push_back({AnimProperty::OffsetY, 0.0f, 100.0f, 0.0f, 0.5f, Ease::Linear});
        hide.onEnd = [&](Animator&) { ++ended; };
        a->clips["Hide"] = hide;
    });
    // A trigger without a clip is a fault in the scene: an assert in debug builds, a log line in release ones.
#ifdef NDEBUG
    a->setTrigger("Nothing");
    EXPECT_FALSE(a->isPlaying()) << "a trigger without a clip changes nothing";
    ASSERT_FALSE(w.s().log().lines().empty());
    EXPECT_NE(w.s().log().lines().back().find("no clip \"Nothing\""), std::string::npos);
#else
    EXPECT_DEATH(a->setTrigger("Nothing"), "");
#endif
    a->setTrigger("Hide");
    w.dt = 0.05f;
    w.frames(5);
    // Five frames of 0.05 s are 0.25 s, half of the clip, and a linear track is then at 50.
    EXPECT_NEAR(a->visualOffset.y, 50.0f, 1e-3);
    EXPECT_EQ(ended, 0);
    // Brings the time to 0.55 s, one frame past the end, so rounding in the summed frame times
    // cannot leave the clip unfinished.
    w.frames(6);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(a->visualOffset.y, 100.0f, 1e-3) << "the drawing keeps the clip's last values";
    w.frames(5);
    // Five more frames after the end do not call the end operation again.
    EXPECT_EQ(ended, 1);
#ifdef NDEBUG
    // A release build lists the trigger as received even though no clip answered it.
    EXPECT_EQ(a->triggersReceived(), (std::vector<std::string>{"Nothing", "Hide"}));
#else
    EXPECT_EQ(a->triggersReceived(), (std::vector<std::string>{"Hide"}));  // the faulty trigger died in its own process
#endif
}

// Switches other objects during its frame tick, on the frame it is told to.
struct Switcher : ComponentOf<Switcher> {
    std::uint64_t onFrame = 0;
    std::vector<GameObject*> switchOn, switchOff;
    std::vector<std::string>* journal = nullptr;
    void update() override {
        // Acts in a single frame. The early return also keeps the journal from being used before
        // the test has set it.
        if (scene().time().frameCount != onFrame) return;
        for (GameObject* o : switchOn) o->setActive(true);
        for (GameObject* o : switchOff) o->setActive(false);
        // A find during the pass sees what the pass has switched so far.
        journal->push_back(std::string("found ") + (scene().findWithTag("Later") ? "later" : "nothing"));
    }
};

TEST(EngineLife, APassMeetsEachObjectAsItIsAtItsTurn) {
    TestWorld w;
    std::vector<std::string> j;
    GameObject *early = nullptr, *later = nullptr, *off = nullptr;
    Switcher* sw = nullptr;
    w.load([&](Scene& s) {
        // Makes a named object with a Probe. The order of creation is the order of turns in a
        // pass, so early comes before the switcher, and later and off come after it.
        auto probe = [&](const char* name) {
            GameObject& o = s.create(name);
            auto& p = o.add<Probe>();
            p.journal = &j;
            p.name = name;
            return &o;
        };
        early = probe("early");
        sw = &s.create("switcher").add<Switcher>();
        later = probe("later");
        later->setTag("Later");
        off = probe("off");
        s.create("still");  // nothing to tick: later passes learn to skip it
    });
    sw->journal = &j;
    // The journal without the physics ticks.
    auto seen = [&j] {
        // Physics ticks are left out because this test compares the exact order of frame ticks.
        std::vector<std::string> out;
        for (const std::string& e : j)
            if (e.find(":fixed") == std::string::npos) out.push_back(e);
        return out;
    };
    // Gets the starts out of the way, so the lists compared below hold updates alone until a new
    // Probe is added.
    w.frames(2);
    early->setActive(false);
    later->setActive(false);
    EXPECT_EQ(w.s().findWithTag("Later"), nullptr) << "a find sees a switch at once";
    // The next frame: the count goes up by one before the updates run.
    sw->onFrame = w.s().time().frameCount + 1;
    sw->switchOn = {early, later};
    sw->switchOff = {off};
    j.clear();
    w.frames(1);
    // Switched on during the pass: the later object still gets this frame's tick, the earlier one's turn has
    // passed; the one switched off before its turn gets none.
    EXPECT_EQ(seen(), (std::vector<std::string>{"found later", "later:update"}));
    j.clear();
    w.frames(1);
    // The switcher's frame has passed, so it stays silent; early has its turn again, and off
    // remains switched off.
    EXPECT_EQ(seen(), (std::vector<std::string>{"early:update", "later:update"}));

    // A part added, an object destroyed or made: the finds and the next frame's ticks know at once.
    GameObject* still = w.s().findByName("still");
    ASSERT_NE(still, nullptr);
    auto& late = still->add<Probe>();
    late.journal = &j;
    late.name = "still";
    // Early, later and still are counted; off has a Probe too, but its object is inactive.
    EXPECT_EQ(w.s().findAll<Probe>().size(), 3u);
    w.s().destroy(*later);
    EXPECT_EQ(w.s().findWithTag("Later"), nullptr) << "marked objects are not found";
    j.clear();
    w.frames(1);
    // The new Probe's start comes first although its object is last in order, because starts
    // precede the updates of the whole scene.
    EXPECT_EQ(seen(), (std::vector<std::string>{"still:start", "early:update", "still:update"}));
    GameObject& made = w.s().create("made");
    made.setTag("Later");
    EXPECT_EQ(w.s().findWithTag("Later"), &made);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

TEST(EngineLife, WaitsEndOnTheFrameTheirTimeIsReachedDespiteFloatFrameTimes) {
    test::TestWorld w;
    Timer* t = nullptr;
    GameObject* doomed = nullptr;
    w.load([&](Scene& s) {
        t = &s.create("timer").add<Timer>();
        doomed = &s.create("doomed");
    });
    // 0.02 has no exact float form, so 150 added frame times may fall slightly short of 3. The
    // wait must still end on that frame, not one later.
    w.dt = 0.02f;
    t->startRoutine(t->waitThenNote(3.0f, "three"));
    // The delayed destroy has the same deadline as the routine, so both kinds of timer are held to
    // the same frame.
    w.s().destroy(*doomed, 3.0f);
    const auto id = doomed->id();
    // 149 frames of 0.02 s are 2.98 s, one frame short, so neither timer may have fired yet.
    w.frames(149);
    EXPECT_TRUE(t->log.empty());
    EXPECT_NE(w.s().resolve(id), nullptr);
    w.frames(1);
    EXPECT_EQ(t->log.size(), 1u) << "a 3 s wait ends on the 150th frame of 0.02 s";
    EXPECT_EQ(w.s().resolve(id), nullptr);
}

}  // namespace
}  // namespace lv
