#pragma once
// Shared step of the sprite, music and sound registries: two parallel lists of objects and their
// loading ids, in order of loading.
#include <cstddef>
#include <vector>

// Deletes every object registered under `id` and removes it from both lists; the others keep
// their order.
template <class T>
void clearRegisteredWithID(std::vector<T*>& objects, std::vector<int>& ids, int id) {
    std::size_t i = 0;
    while (i < objects.size()) {
        if (ids[i] != id) {
            ++i;
            continue;
        }
        T* doomed = objects[i];
        objects.erase(objects.begin() + i);
        ids.erase(ids.begin() + i);
        delete doomed;
    }
}

// Deletes every registered object and empties both lists.
template <class T>
void clearAllRegistered(std::vector<T*>& objects, std::vector<int>& ids) {
    std::vector<T*> doomed;
    doomed.swap(objects);
    ids.clear();
    for (T* object : doomed) delete object;
}
