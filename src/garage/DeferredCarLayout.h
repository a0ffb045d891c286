#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "garage/CarLayout.h"

namespace qv {

// A car's layout, worked out from its body the first time it is asked for: the catalogue is
// read at the start and a run dresses only a few of its cars. Copies share one working-out.
// The default is the layout of a car without a body.
class DeferredCarLayout {
public:
    DeferredCarLayout() = default;
    explicit DeferredCarLayout(std::function<CarLayout()> make);

    const CarLayout& get() const;

private:
    struct Made {
        std::function<CarLayout()> make;
        std::optional<CarLayout> layout;
    };
    std::shared_ptr<Made> made_;
};

}  // namespace qv
