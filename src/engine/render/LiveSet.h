#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace qv {

// The live objects of one kind, in the order they became live. Engine components join when
// they become live and leave when they die, so the renderer walks only what it draws.
// A track builds hundreds of thousands of them, so joining and leaving cost the same however
// many there are: a leaver's slot is emptied at once and the list closes up the next time
// someone reads it.
template <class T>
class LiveSet {
public:
    static void Add(T* item) {
        if (!item || slots_.count(item)) return;
        slots_.emplace(item, items_.size());
        items_.push_back(item);
    }
    static void Remove(T* item) {
        auto it = slots_.find(item);
        if (it == slots_.end()) return;
        items_[it->second] = nullptr;
        slots_.erase(it);
        ++holes_;
    }
    static bool Contains(T* item) { return slots_.count(item) != 0; }
    static const std::vector<T*>& items() {
        if (holes_ > 0) CloseUp();
        return items_;
    }

private:
    static void CloseUp() {
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            slots_[item] = kept;
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    static inline std::vector<T*> items_;
    static inline std::unordered_map<T*, size_t> slots_;
    static inline size_t holes_ = 0;
};

}  // namespace qv
