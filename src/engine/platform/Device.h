#pragma once

namespace qv {

enum class DeviceKind { Phone, Desktop };

// What kind of device the game runs on. The default is the machine's own; the command line can
// set the other one, so that the phone layout can be seen and tested on a desktop.
class Device {
public:
    static DeviceKind kind() { return kind_; }
    static bool isPhone() { return kind_ == DeviceKind::Phone; }
    static void SetKind(DeviceKind kind) { kind_ = kind; }
    static DeviceKind Native();

private:
    static inline DeviceKind kind_ = Native();
};

}  // namespace qv
