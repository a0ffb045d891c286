// quorvane-save: reads and writes the stored form of the game's records.
//   decode  stored text on stdin -> record document on stdout
//   encode  record document on stdin -> stored text on stdout
//   load    stored text on stdin -> the record as the game loads it (migrated), as a document
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <type_traits>
#include <string>

#include "state/AnalyticsSaveState.h"
#include "state/GameConfig.h"
#include "state/SaveHelper.h"
#include "state/SaveMigration.h"
#include "state/SaveState.h"

namespace {

constexpr int unreadableInput = 1;
constexpr int badUsage = 2;

struct Options {
    std::string command;
    std::string record = "player";
    std::optional<std::string> passphraseFile;
    std::string configFile = QV_DEFAULT_CONFIG_FILE;
};

int Usage(const std::string& problem) {
    std::cerr << "quorvane-save: " << problem << "\n"
              << "usage: quorvane-save decode|encode|load [--record player|analytics]\n"
              << "                     [--passphrase-file FILE] [--config FILE]   (input on stdin)\n";
    return badUsage;
}

int Fail(const std::string& problem) {
    std::cerr << "quorvane-save: " << problem << "\n";
    return unreadableInput;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--record" && hasValue) {
            options.record = argv[++i];
        } else if (arg == "--passphrase-file" && hasValue) {
            options.passphraseFile = argv[++i];
        } else if (arg == "--config" && hasValue) {
            options.configFile = argv[++i];
        } else if (options.command.empty() && (arg == "decode" || arg == "encode" || arg == "load")) {
            options.command = arg;
        } else {
            problem = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.command.empty()) problem = "no command given";
    if (options.record != "player" && options.record != "analytics") problem = "unknown record '" + options.record + "'";
    if (!problem.empty()) return std::nullopt;
    return options;
}

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

// The whole file, less one final line break.
std::optional<std::string> ReadPassphraseFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text = ReadAll(in);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

bool SetPassphrase(const Options& options, std::string& problem) {
    if (options.passphraseFile) {
        const std::optional<std::string> passphrase = ReadPassphraseFile(*options.passphraseFile);
        if (!passphrase) problem = "cannot read the passphrase file " + *options.passphraseFile;
        if (passphrase) qv::SaveHelper::hash = *passphrase;
        return passphrase.has_value();
    }
    const std::optional<qv::GameConfig> config = qv::GameConfig::Load(options.configFile, &problem);
    if (config) qv::GameConfig::Apply(*config);
    return config.has_value();
}

// Reads a document as the record type and writes it back, migrated when the game would.
template <class Record>
std::optional<std::string> Rewrite(const std::string& document, bool migrate, std::string& problem) {
    std::optional<Record> record = qv::SaveHelper::Deserialize<Record>(document, &problem);
    if (!record) return std::nullopt;
    if constexpr (std::is_same_v<Record, qv::SaveState>) {
        if (migrate) {
            qv::SaveState fresh;
            qv::SaveMigration::Apply(*record, fresh);
        }
    }
    return qv::SaveHelper::Serialize(*record);
}

int Run(const Options& options, const std::string& input) {
    const bool analytics = options.record == "analytics";
    std::string problem;
    std::string output;
    if (options.command == "encode") {
        const auto checked = analytics ? Rewrite<qv::analytics::SaveState>(input, false, problem)
                                       : Rewrite<qv::SaveState>(input, false, problem);
        if (!checked) return Fail("the input is not a " + options.record + " record document: " + problem);
        output = qv::SaveHelper::Encrypt(input);
    } else {
        const std::optional<std::string> document = qv::SaveHelper::Decrypt(input, &problem);
        if (!document) return Fail("the input is not stored text under this passphrase: " + problem);
        output = *document;
        if (options.command == "load") {
            const auto loaded = analytics ? Rewrite<qv::analytics::SaveState>(*document, false, problem)
                                          : Rewrite<qv::SaveState>(*document, true, problem);
            if (!loaded) return Fail("the stored text does not hold a " + options.record + " record: " + problem);
            output = *loaded;
        }
    }
    std::cout << output;
    return std::cout.flush() ? 0 : Fail("cannot write the output");
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::string problem;
    const std::optional<Options> options = ParseOptions(argc, argv, problem);
    if (!options) return Usage(problem);
    if (!SetPassphrase(*options, problem)) {
        std::cerr << "quorvane-save: " << problem << "\n";
        return qv::GameConfig::exitStatus;
    }
    return Run(*options, ReadAll(std::cin));
}
