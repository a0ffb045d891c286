#pragma once

namespace qv {

// Where the audio system sends its sound.
enum class AudioOutput {
    None,           // no device at all: state only (tests, headless runs)
    NullDevice,     // OpenAL Soft's "No Output" device: the whole backend path, nothing heard
    DefaultDevice,  // the system's default device; falls back to no device when there is none
    Loopback,       // OpenAL Soft's loopback device: the final mix is rendered on request, frame by
                    // frame (tools that listen to or measure a whole run)
};

}  // namespace qv
