/*
 * Turns life-cycle calls into lines of text, so that a test can give several objects one log and
 * compare the order of calls between them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv::test {

// Writes every life-cycle call as "name.Call" into a shared log.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { log_->push_back(label_ + "." + what); }

private:
    // Borrowed, not owned: it must outlive the component, whose OnDisable still writes during
    // teardown.
    std::vector<std::string>* log_;
    std::string label_;
};

}  // namespace qv::test
