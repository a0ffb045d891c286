// quorvane-save: reads and writes the stored form of the game's records.
//   decode  stored text on stdin -> record document on stdout
//   encode  record document on stdin -> stored text on stdout
//   load    stored text on stdin -> the record as the game loads it (migrated), as a document
//   get     the record stored in a data folder -> its document on stdout
//   put     a record document (a file, or stdin) -> stored in a data folder, replacing the old one
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/platform/PreferenceStore.h"
#include "state/AnalyticsSaveState.h"
#include "state/GameConfig.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"
#include "state/SaveMigration.h"
#include "state/SaveState.h"

namespace {

// Fail returns this status, so a caller can print the problem and end with it in one return
// statement.
constexpr int unreadableInput = 1;  // also: the store cannot be read or written
constexpr int badUsage = 2;

// Goes to stderr after a usage problem and to stdout for --help, so a help request can be piped.
constexpr const char* usageText =
    "usage: quorvane-save decode|encode|load [--record player|analytics] [OPTIONS]   (input on stdin)\n"
    "       quorvane-save get --data-dir DIR [--record player|analytics] [OPTIONS]\n"
    "       quorvane-save put --data-dir DIR [--record player|analytics] [OPTIONS] [FILE|-]\n"
    "\n"
    "  decode   stored text on stdin -> the record document (XML) on stdout\n"
    "  encode   a record document on stdin -> its stored text on stdout\n"
    "  load     stored text on stdin -> the record as the game loads it (migrated), as a document\n"
    "  get      prints the record stored in DIR's preference store as a document\n"
    "  put      reads a record document from FILE (or stdin when FILE is - or missing), checks it,\n"
    "           enciphers it and stores it in DIR's preference store in one transaction: the old\n"
    "           record stays whole until the new one is committed\n"
    "\n"
    "  --record player|analytics   the player record (\"system\", the default) or the retention\n"
    "                              record (\"analyticssystem\")\n"
    "  --data-dir DIR              the game's data folder (quorvane --data-dir), which holds\n"
    "                              preferences.sqlite3\n"
    "  --passphrase-file FILE      the passphrase, instead of the configuration's\n"
    "  --config FILE               the configuration to take the passphrase from\n"
    "  --help                      this text\n"
    "\n"
    "Exit status: 0 done, 1 unreadable input or store, 2 bad usage or configuration.\n";

// The command line once parsed. An empty command means none was given, and CheckOptions refuses it
// unless help was asked for.
struct Options {
    std::string command;
    std::string record = "player";
    std::optional<std::string> passphraseFile;
    std::string configFile = QV_DEFAULT_CONFIG_FILE;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> inputFile;  // put: the document; stdin when absent or "-"
    bool help = false;
};

int Usage(const std::string& problem) {
    std::cerr << "quorvane-save: " << problem << "\n" << usageText;
    return badUsage;
}

int Fail(const std::string& problem) {
    std::cerr << "quorvane-save: " << problem << "\n";
    return unreadableInput;
}

bool IsCommand(const std::string& arg) {
    return arg == "decode" || arg == "encode" || arg == "load" || arg == "get" || arg == "put";
}

// Takes the argument at i, and its value too when it has one, leaving i on the last argument used.
// It returns false with i unmoved, so ParseOptions can name the culprit. A value option at the end
// of the line has no value, falls through each branch and is refused.
bool TakeArgument(Options& options, int argc, char** argv, int& i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
        options.help = true;
    } else if (arg == "--record" && hasValue) {
        options.record = argv[++i];
    } else if (arg == "--passphrase-file" && hasValue) {
        options.passphraseFile = argv[++i];
    } else if (arg == "--config" && hasValue) {
        options.configFile = argv[++i];
    } else if (arg == "--data-dir" && hasValue) {
        options.dataDir = argv[++i];
    } else if (options.command.empty() && IsCommand(arg)) {
        // Only the first command word lands here. In "put get" the second word becomes the input
        // file named get, while in "decode get" it is refused.
        options.command = arg;
    } else if (options.command == "put" && !options.inputFile && (arg == "-" || arg.rfind("--", 0) != 0)) {
        // FILE is recognised only after put has been seen, and only once. Names that begin with
        // two dashes are kept out so that a mistyped option is reported and not opened as a file;
        // such a file can still be given as ./--name.
        options.inputFile = arg;
    } else {
        return false;
    }
    return true;
}

// Checks what can be judged only once the whole line is read, since options may come before the
// command. Returns an empty string when all is well. UseStore and its helpers rely on this check
// when they dereference dataDir.
std::string CheckOptions(const Options& options) {
    if (options.command.empty()) return "no command given";
    if (options.record != "player" && options.record != "analytics") return "unknown record '" + options.record + "'";
    const bool usesStore = options.command == "get" || options.command == "put";
    if (usesStore && (!options.dataDir || options.dataDir->empty())) return options.command + " needs --data-dir DIR";
    if (!usesStore && options.dataDir) return "--data-dir is for get and put only";
    return {};
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (!TakeArgument(options, argc, argv, i)) {
            problem = "unexpected argument '" + std::string(argv[i]) + "'";
            return std::nullopt;
        }
    }
    // Help skips the checks, so --help works without a command. An argument that is not understood
    // still fails first, even beside --help.
    if (options.help) return options;
    problem = CheckOptions(options);
    if (!problem.empty()) return std::nullopt;
    return options;
}

// Stream buffer iterators copy raw bytes, white space included, which the >> operator would skip.
std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

// The whole file, less one final line break.
std::optional<std::string> ReadPassphraseFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text = ReadAll(in);
    // The order matters: taking the line feed first exposes the carriage return of a Windows line
    // ending. "abc\r\n" gives "abc", while "abc\n\n" keeps one "\n". Spaces stay and count as part
    // of the passphrase.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// Sets the program-wide passphrase, so it has to run before anything is enciphered or deciphered.
// With a passphrase file the configuration is not read, so it may even be missing.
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
    // The test is made at compile time because the migration works on the player's record type; an
    // ordinary if would also put the call into the analytics version of this template.
    if constexpr (std::is_same_v<Record, qv::SaveState>) {
        if (migrate) {
            qv::SaveState fresh;
            qv::SaveMigration::Apply(*record, fresh);
        }
    }
    // The result is written afresh from the record, so it need not match the input text character
    // for character.
    return qv::SaveHelper::Serialize(*record);
}

// Turns the record's name into its type. CheckOptions has let only two names through, so whatever
// is not analytics is the player record. Analytics records ignore migrate.
std::optional<std::string> Rewrite(const Options& options, const std::string& document, bool migrate,
                                   std::string& problem) {
    if (options.record == "analytics") return Rewrite<qv::analytics::SaveState>(document, false, problem);
    return Rewrite<qv::SaveState>(document, migrate, problem);
}

// Get and Put both find their key here, so they agree on where a record lives.
const char* StoreKey(const Options& options) {
    return options.record == "analytics" ? qv::analytics::SaveState::storeKey : qv::SaveManager::storeKey;
}

int Write(const std::string& output) {
    std::cout << output;
    // Output is buffered, so a full disk or closed pipe may show only at the flush; without it the
    // program could report success for text that was cut short. No line break is added, which
    // keeps piped text exact.
    return std::cout.flush() ? 0 : Fail("cannot write the output");
}

// Serves the commands that go from stdin to stdout and touch no store.
int Convert(const Options& options, const std::string& input) {
    std::string problem;
    if (options.command == "encode") {
        // Rewrite is only a check here: its result is dropped and the input itself is enciphered,
        // so the author's formatting survives.
        if (!Rewrite(options, input, false, problem))
            return Fail("the input is not a " + options.record + " record document: " + problem);
        return Write(qv::SaveHelper::Encrypt(input));
    }
    const std::optional<std::string> document = qv::SaveHelper::Decrypt(input, &problem);
    if (!document) return Fail("the input is not stored text under this passphrase: " + problem);
    // The deciphered text goes out without being parsed, so decode can still show a document that
    // load would refuse.
    if (options.command == "decode") return Write(*document);
    const std::optional<std::string> loaded = Rewrite(options, *document, true, problem);
    if (!loaded) return Fail("the stored text does not hold a " + options.record + " record: " + problem);
    return Write(*loaded);
}

// `get` reads an existing store only: a mistyped folder must not leave an empty store behind.
std::unique_ptr<qv::PreferenceStore> OpenStore(const Options& options, std::string& problem) {
    const std::filesystem::path& folder = *options.dataDir;
    // The error code overload reports trouble instead of throwing, so a folder that cannot be
    // examined counts as having no store.
    std::error_code ec;
    if (options.command == "get" && !std::filesystem::is_regular_file(folder / qv::PreferenceStore::fileName, ec)) {
        problem = "no preference store in " + folder.string();
        return nullptr;
    }
    return qv::PreferenceStore::Open(folder, &problem);
}

int Get(const Options& options, qv::PreferenceStore& store) {
    const std::optional<std::string> stored = store.GetString(StoreKey(options));
    if (!stored) {
        // An empty result means either a failed read or a missing record; only the store's last
        // error tells them apart.
        if (!store.LastError().empty()) return Fail(store.LastError());
        return Fail(std::string("no ") + options.record + " record (\"" + StoreKey(options) + "\") in " +
                    store.path().string());
    }
    std::string problem;
    const std::optional<std::string> document = qv::SaveHelper::Decrypt(*stored, &problem);
    if (!document) return Fail("the stored " + options.record + " record does not decipher: " + problem);
    return Write(*document);
}

std::optional<std::string> ReadDocument(const Options& options, std::string& problem) {
    if (!options.inputFile || *options.inputFile == "-") return ReadAll(std::cin);
    std::error_code ec;
    std::ifstream in(*options.inputFile, std::ios::binary);
    // On Linux a directory can be opened for reading and fail only at the first read, so it is
    // tested for separately.
    if (!in || std::filesystem::is_directory(*options.inputFile, ec)) {
        problem = "cannot read " + *options.inputFile;
        return std::nullopt;
    }
    std::string text = ReadAll(in);
    if (in.bad()) problem = "cannot read " + *options.inputFile;
    if (in.bad()) return std::nullopt;
    return text;
}

// The document is checked before the store is touched; the write is one statement, so SQLite
// commits it as one transaction and a kill at any moment leaves the old record or the new one.
int Put(const Options& options, qv::PreferenceStore& store, const std::string& document) {
    std::string problem;
    if (!Rewrite(options, document, false, problem))
        return Fail("the input is not a " + options.record + " record document: " + problem);
    // What is stored is the document as given, unmigrated, and not the text Rewrite produced.
    if (!store.SetString(StoreKey(options), qv::SaveHelper::Encrypt(document))) return Fail(store.LastError());
    return 0;
}

int UseStore(const Options& options) {
    std::string problem;
    std::optional<std::string> document;
    // The document is read before the store is opened, so an unreadable file ends the run before
    // put can create a store. For get the first test fails, nothing is read and document stays
    // empty.
    if (options.command == "put" && !(document = ReadDocument(options, problem))) return Fail(problem);
    const std::unique_ptr<qv::PreferenceStore> store = OpenStore(options, problem);
    if (!store) return Fail(problem);
    return options.command == "get" ? Get(options, *store) : Put(options, *store, *document);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the first input or output; afterwards C stdio and the C++ streams must
    // not be mixed on the same stream.
    std::ios::sync_with_stdio(false);
    std::string problem;
    const std::optional<Options> options = ParseOptions(argc, argv, problem);
    if (!options) return Usage(problem);
    if (options->help) {
        std::cout << usageText;
        return 0;
    }
    if (!SetPassphrase(*options, problem)) {
        std::cerr << "quorvane-save: " << problem << "\n";
        // A passphrase file that cannot be read also ends with the configuration's status, not
        // through Fail.
        return qv::GameConfig::exitStatus;
    }
    // The store commands branch off before stdin is read, so get does not wait for input at a
    // terminal.
    if (options->command == "get" || options->command == "put") return UseStore(*options);
    return Convert(*options, ReadAll(std::cin));
}
