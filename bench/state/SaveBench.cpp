// The cost of committing a change to the player record (UpdateState: serialise, encipher,
// store, read back, decipher, parse, migrate) and of each stage alone. The figure to watch is
// UpdateState as a multiple of enciphering plus deciphering the same document.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app/Harness.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"
#include "state/SaveMigration.h"

namespace qv::bench {
namespace {

// A preference folder and a codec passphrase for the run, removed at the end.
class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        // mkdtemp fills in the X's of the pattern in place, so the pattern holds the real name
        // afterwards. On failure it returns null and the folder is left empty.
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        PlayerPrefs::Open(folder_);
        // This is a static and the destructor leaves it set. Every fixture writes the same value,
        // so text enciphered under one can be deciphered under another.
        SaveHelper::hash = std::string(125, 'b');
    }
    ~Fixture() {
        // The store is closed before its folder is deleted. The error_code overload reports a
        // failed removal without throwing, which a destructor must not do.
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

// A default record, serialised once and kept, so the cipher and parse benchmarks work on the same
// text.
const std::string& Document() {
    static const std::string document = SaveHelper::Serialize(SaveState());
    return document;
}

// The first call enciphers, so a Fixture must already have set the passphrase.
const std::string& StoredText() {
    static const std::string stored = SaveHelper::Encrypt(Document());
    return stored;
}

// The fixture is declared before the harness so that it outlives it: the SaveManager goes while
// the preferences are still open.
void UpdateState(benchmark::State& run) {
    Fixture fixture;
    Harness harness;
    harness.world().RegisterScene(0, "Menu", [](Scene&) {
        GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    });
    harness.LoadNow(0);
    harness.Frames(1);
    for (auto _ : run) SaveManager::instance->UpdateState();
    benchmark::DoNotOptimize(SaveManager::instance->state);
}
BENCHMARK(UpdateState);

void EncryptPlusDecrypt(benchmark::State& run) {
    Fixture fixture;
    for (auto _ : run) benchmark::DoNotOptimize(SaveHelper::Decrypt(SaveHelper::Encrypt(Document())));
}
BENCHMARK(EncryptPlusDecrypt);

void Serialize(benchmark::State& run) {
    const SaveState record;
    for (auto _ : run) benchmark::DoNotOptimize(SaveHelper::Serialize(record));
}
BENCHMARK(Serialize);

void Encrypt(benchmark::State& run) {
    Fixture fixture;
    for (auto _ : run) benchmark::DoNotOptimize(SaveHelper::Encrypt(Document()));
}
BENCHMARK(Encrypt);

void Store(benchmark::State& run) {
    Fixture fixture;
    for (auto _ : run) benchmark::DoNotOptimize(PlayerPrefs::SetString(SaveManager::storeKey, StoredText()));
}
BENCHMARK(Store);

void ReadBack(benchmark::State& run) {
    Fixture fixture;
    // Written once ahead of the loop, so only reading is timed.
    PlayerPrefs::SetString(SaveManager::storeKey, StoredText());
    for (auto _ : run) benchmark::DoNotOptimize(PlayerPrefs::GetString(SaveManager::storeKey));
}
BENCHMARK(ReadBack);

void Decrypt(benchmark::State& run) {
    Fixture fixture;
    const std::string stored = SaveHelper::Encrypt(Document());
    for (auto _ : run) benchmark::DoNotOptimize(SaveHelper::Decrypt(stored));
}
BENCHMARK(Decrypt);

// Works on plain text, so it needs neither folder nor passphrase.
void Deserialize(benchmark::State& run) {
    for (auto _ : run) benchmark::DoNotOptimize(SaveHelper::Deserialize<SaveState>(Document()));
}
BENCHMARK(Deserialize);

void Migrate(benchmark::State& run) {
    const SaveState loaded;
    for (auto _ : run) {
        // Each pass starts from an unmigrated copy. The copy and the fresh record are part of the
        // measured time.
        SaveState record = loaded;
        SaveState fresh;
        SaveMigration::Apply(record, fresh);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(Migrate);

// Prints the usual table, then UpdateState as a multiple of enciphering plus deciphering.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Leaves out aggregate rows such as mean and median, and avoids dividing by zero. With
            // repetitions the last one wins.
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                perIteration_[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto update = perIteration_.find("UpdateState");
        const auto cipher = perIteration_.find("EncryptPlusDecrypt");
        // A filter may have left out either benchmark, and then there is no ratio to print.
        if (update == perIteration_.end() || cipher == perIteration_.end()) return;
        // For example, 0.6 ms against 0.5 ms prints 1.200.
        std::printf("UpdateState = %.3f x (Encrypt + Decrypt of the same document); goal < 1.3\n",
                    update->second / cipher->second);
    }

private:
    std::map<std::string, double> perIteration_;
};

}  // namespace
}  // namespace qv::bench

// A main of its own is needed to pass in the reporter. Initialize removes the flags it knows, so
// whatever is left is reported as unrecognised and ends the run with 1.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qv::Log::SetQuiet(true);
    qv::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
