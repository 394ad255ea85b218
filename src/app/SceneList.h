// The components of one kind in a scene, as a find gives them, without searching every object of the scene on every
// frame: the objects that carry one are kept, and only objects new since the last look are searched.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

template <class T>
class SceneList {
public:
    // Every T on an active object, in the order Scene::findAll<T>() gives them.
    const std::vector<T*>& active(const Scene& scene) {
        refresh(scene);
        active_.clear();
        for (const Entry& e : carriers_)
            if (T* t = alive(e)) active_.push_back(t);
        return active_;
    }
    // The first of them, as Scene::find<T>() gives it.
    T* first(const Scene& scene) {
        refresh(scene);
        for (const Entry& e : carriers_)
            if (T* t = alive(e)) return t;
        return nullptr;
    }

private:
    struct Entry {
        std::uint64_t id;
        const GameObject* object;
        T* component;  // compared with what the object still carries before it is used
    };
    struct Key {
        const Scene* scene = nullptr;
        std::uint64_t load = ~0ull;
        std::size_t objects = 0;
        std::uint64_t newest = 0;
        bool operator==(const Key&) const = default;
    };

    // Objects are only ever added at the end of the scene's list, in the order of their ids, so its length and
    // its last object's id change whenever one comes or goes. Then the objects kept that are still in the list
    // stay, and only the objects new since the last look are searched.
    void refresh(const Scene& scene) {
        const std::vector<GameObject*>& objects = scene.allObjects();
        const Key key{&scene, scene.loadCount(), objects.size(), objects.empty() ? 0 : objects.back()->id()};
        if (key == key_) return;
        if (key.scene != key_.scene || key.load != key_.load) {
            carriers_.clear();
            searched_ = 0;
        }
        key_ = key;
        std::size_t kept = 0, at = 0;
        for (const Entry& e : carriers_) {
            while (at < objects.size() && objects[at]->id() < e.id) ++at;
            if (at < objects.size() && objects[at]->id() == e.id) carriers_[kept++] = e;
        }
        carriers_.resize(kept);
        std::size_t first = objects.size();
        while (first > 0 && objects[first - 1]->id() > searched_) --first;
        for (std::size_t i = first; i < objects.size(); ++i)
            for (T* t : objects[i]->getAll<T>()) carriers_.push_back({objects[i]->id(), objects[i], t});
        searched_ = key.newest;
    }
    // The component while its object is active and still carries it.
    static T* alive(const Entry& e) {
        const GameObject* o = e.object;
        if (!o->activeInHierarchy()) return nullptr;
        for (const auto& c : o->components())
            if (c.get() == e.component) return c->isRemoved() ? nullptr : e.component;
        return nullptr;
    }

    Key key_;
    std::uint64_t searched_ = 0;  // objects up to this id have been searched
    std::vector<Entry> carriers_;
    std::vector<T*> active_;
};

}  // namespace lv
