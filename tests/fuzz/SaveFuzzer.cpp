// Fuzzes what a load does with a stored record: decipher, read, migrate. Inputs that begin
// with '<' are taken as documents, the rest as stored text.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "state/AnalyticsSaveState.h"
#include "state/SaveHelper.h"
#include "state/SaveMigration.h"
#include "state/SaveState.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "save fuzzer: %s\n", what);
    std::abort();
}

// The load the game does, then the invariants it relies on.
void LoadDocument(std::string_view document) {
    std::optional<qv::SaveState> record = qv::SaveHelper::Deserialize<qv::SaveState>(document);
    if (!record) return;
    qv::SaveState fresh;
    qv::SaveMigration::Apply(*record, fresh);
    if (record->carUnlocked.size() != 42 || record->carSpoilerSelected.size() != 42 ||
        record->careerLevelsCompleted.size() != 6) {
        Broken("migration left an array at the wrong length");
    }
    // What is written reads back as the same record.
    const std::string written = qv::SaveHelper::Serialize(*record);
    const std::optional<qv::SaveState> again = qv::SaveHelper::Deserialize<qv::SaveState>(written);
    if (!again) Broken("a written record does not read back");
    if (qv::SaveHelper::Serialize(*again) != written) Broken("a written record reads back different");
}

void LoadAnalyticsDocument(std::string_view document) {
    std::optional<qv::analytics::SaveState> record = qv::SaveHelper::Deserialize<qv::analytics::SaveState>(document);
    if (record) (void)qv::SaveHelper::Serialize(*record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream in(QV_SAVE_VECTORS_DIR "/passphrase.txt", std::ios::binary);
    std::ostringstream passphrase;
    passphrase << in.rdbuf();
    qv::SaveHelper::hash = in ? passphrase.str() : std::string(125, 'f');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input.front() == '<') {
        LoadDocument(input);
        LoadAnalyticsDocument(input);
        return 0;
    }
    if (const std::optional<std::string> document = qv::SaveHelper::Decrypt(input)) LoadDocument(*document);
    return 0;
}
