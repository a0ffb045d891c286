#pragma once

#include <algorithm>
#include <vector>

namespace qv {

// The live objects of one kind, in the order they became live. Engine components join when
// they become live and leave when they die, so the renderer walks only what it draws.
template <class T>
class LiveSet {
public:
    static void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    static void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }
    static const std::vector<T*>& items() { return items_; }

private:
    static inline std::vector<T*> items_;
};

}  // namespace qv
