#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace qv {

// The listener list of a widget (a button's onClick, a slider's onValueChanged):
//   button->onClick.AddListener([this] { OnClickPlay(); });
// Listeners run in the order they were added. One removed while the list is being invoked is not
// called afterwards; one added meanwhile waits for the next invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (Has(e.id)) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    bool Has(int id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace qv
