// The autoplayer's lists of what it watches give what a find of the whole scene gives, frame after frame, while
// objects come, go, turn off and on, and the scene is built anew.
#include <gtest/gtest.h>

#include <random>

#include "TestWorld.h"
#include "app/SceneList.h"

namespace lv {
namespace {

struct Marker : ComponentOf<Marker> {};
struct Other : ComponentOf<Other> {};

// A scene of objects, some marked (a few twice, some on children), under a parent that can be turned off.
struct MarkedWorld : test::TestWorld {
    GameObject* parent = nullptr;
    std::vector<GameObject*> objects;

    void build() {
        load([this](Scene& s) {
            objects.clear();
            parent = &s.create("parent");
            parent->add<Marker>();
            for (int i = 0; i < 6; ++i) add(s, i % 2 ? parent : nullptr, i);
        });
    }
    void add(Scene& s, GameObject* under, int i) {
        GameObject& o = s.create("o", under);
        o.add<Other>();
        if (i % 3 != 2) o.add<Marker>();
        if (i % 4 == 0) o.add<Marker>();
        objects.push_back(&o);
    }
};

TEST(SceneList, GivesWhatAFindOfTheWholeSceneGivesWhileObjectsComeGoAndTurnOffAndOn) {
    MarkedWorld w;
    w.build();
    SceneList<Marker> list;
    std::mt19937 rng(5);
    int changes = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const int what = static_cast<int>(rng() % 6);
        Scene& s = w.s();
        if (what == 0) {
            w.add(s, rng() % 2 ? w.parent : nullptr, static_cast<int>(rng() % 12));
        } else if (what == 1 && !w.objects.empty()) {
            const std::size_t i = rng() % w.objects.size();
            s.destroy(*w.objects[i]);
            w.objects.erase(w.objects.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (what == 2) {
            w.parent->setActive(!w.parent->activeSelf());
        } else if (what == 3 && !w.objects.empty()) {
            GameObject& o = *w.objects[rng() % w.objects.size()];
            o.setActive(!o.activeSelf());
        } else if (what == 4 && frame % 50 == 0) {
            w.build();
        }
        changes += what < 5;
        // Looked at before and after the frame, as the autoplayer and the run watch look.
        ASSERT_EQ(list.active(s), s.findAll<Marker>()) << "frame " << frame;
        w.frames(1);
        ASSERT_EQ(list.active(s), s.findAll<Marker>()) << "frame " << frame;
        ASSERT_EQ(list.first(s), s.find<Marker>()) << "frame " << frame;
    }
    EXPECT_GT(changes, 200);
    EXPECT_FALSE(w.s().findAll<Marker>().empty());
}

}  // namespace
}  // namespace lv
