#pragma once
// A tiny type-keyed registry of the permanent singletons (controllers, the
// backend client). Objects put here live for the run; tests may reset().

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace dinevo {

class Get {
public:
    template <class T> static T *put(std::shared_ptr<T> object)
    {
        T *raw = object.get();
        store()[std::type_index(typeid(T))] = std::move(object);
        return raw;
    }
    template <class T> static T *put(T *object) { return put(std::shared_ptr<T>(object)); }
    template <class T> static T *find()
    {
        auto it = store().find(std::type_index(typeid(T)));
        return it == store().end() ? nullptr : static_cast<T *>(it->second.get());
    }
    template <class T> static bool isRegistered() { return find<T>() != nullptr; }
    template <class T> static void remove() { store().erase(std::type_index(typeid(T))); }
    static void reset() { store().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>> &store();
};

} // namespace dinevo
