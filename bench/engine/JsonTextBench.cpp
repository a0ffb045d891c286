// Reading the game's authored JSON: the one-pass reader against nlohmann's own parser, over the
// same texts already in memory (every track file, and the car catalogue). Both build the same
// documents; the figure to watch is the reader's time as a share of nlohmann's.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"

namespace qv::bench {
namespace {

std::vector<std::string> Texts(const std::filesystem::path& where) {
    std::vector<std::string> texts;
    const auto add = [&](const std::filesystem::path& file) {
        std::string error;
        if (std::optional<std::string> text = TextFile::Read(file, error)) texts.push_back(std::move(*text));
    };
    if (std::filesystem::is_directory(where)) {
        for (const auto& entry : std::filesystem::directory_iterator(where)) add(entry.path());
    } else {
        add(where);
    }
    return texts;
}

const std::vector<std::string>& Tracks() {
    static const std::vector<std::string> texts = Texts(std::filesystem::path(QV_DATA_DIR) / "tracks");
    return texts;
}

const std::vector<std::string>& Cars() {
    static const std::vector<std::string> texts = Texts(std::filesystem::path(QV_DATA_DIR) / "cars.json");
    return texts;
}

template <class Parse>
void Read(benchmark::State& state, const std::vector<std::string>& texts, Parse parse) {
    size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            nlohmann::json document = parse(text);
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

nlohmann::json ByReader(const std::string& text) { return JsonText::Parse(text); }
nlohmann::json ByNlohmann(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

void BM_TracksByReader(benchmark::State& state) { Read(state, Tracks(), ByReader); }
void BM_TracksByNlohmann(benchmark::State& state) { Read(state, Tracks(), ByNlohmann); }
void BM_CarsByReader(benchmark::State& state) { Read(state, Cars(), ByReader); }
void BM_CarsByNlohmann(benchmark::State& state) { Read(state, Cars(), ByNlohmann); }

BENCHMARK(BM_TracksByReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TracksByNlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarsByReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarsByNlohmann)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::bench
