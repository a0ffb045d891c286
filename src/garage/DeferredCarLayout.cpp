/*
 * Runs the stored maker on the first get() and keeps its result in state that all copies share.
 */
#include "garage/DeferredCarLayout.h"

namespace qv {

DeferredCarLayout::DeferredCarLayout(std::function<CarLayout()> make)
    : made_(std::make_shared<Made>(Made{std::move(make), std::nullopt})) {}

const CarLayout& DeferredCarLayout::get() const {
    static const CarLayout none;
    if (!made_) return none;
    if (!made_->layout) made_->layout = made_->make();
    return *made_->layout;
}

}  // namespace qv
