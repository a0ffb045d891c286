#pragma once

#include <array>
#include <cstring>
#include <typeindex>
#include <vector>

namespace qv {

// A multicast list of handlers, each an object and one of its member operations.
// Raising calls them in the order they were added. A handler removed while the event is
// being raised is not called afterwards; one added during a raise waits for the next raise.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        entries_.push_back(MakeEntry(object, method));
    }

    // Removes the object's latest entry for that operation, if it has one.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Entry key = MakeEntry(object, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->removed && it->Same(key)) {
                it->removed = true;
                ++removedCount_;
                break;
            }
        }
        Compact();
    }

    // Drops every handler of the object, whatever its operation.
    void RemoveAll(const void* object) {
        for (Entry& e : entries_) {
            if (!e.removed && e.object == object) {
                e.removed = true;
                ++removedCount_;
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        removedCount_ = entries_.size();
        Compact();
    }

    bool Empty() const { return Count() == 0; }
    size_t Count() const { return entries_.size() - removedCount_; }

    void Raise(Args... args) {
        if (Empty()) return;
        ++raising_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            const Entry e = entries_[i];  // a handler may add entries and move the vector
            e.thunk(e.object, e.method, args...);
        }
        --raising_;
        Compact();
    }

private:
    using MethodBytes = std::array<unsigned char, 16>;
    struct Entry {
        void* object;
        MethodBytes method;
        std::type_index type;
        void (*thunk)(void*, const MethodBytes&, Args...);
        bool removed;
        bool Same(const Entry& o) const { return object == o.object && type == o.type && method == o.method; }
    };

    template <class T>
    static Entry MakeEntry(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return Entry{object, bytes, std::type_index(typeid(T)), &Call<T>, false};
    }

    template <class T>
    static void Call(void* object, const MethodBytes& bytes, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, bytes.data(), sizeof(method));
        (static_cast<T*>(object)->*method)(args...);
    }

    void Compact() {
        if (raising_ > 0 || removedCount_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        removedCount_ = 0;
    }

    std::vector<Entry> entries_;
    size_t removedCount_ = 0;
    int raising_ = 0;
};

}  // namespace qv
