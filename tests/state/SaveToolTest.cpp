/*
 * Runs the built save tool as a separate process and compares its exit status, its output and the
 * stored data with the sample vectors. RunTool goes through a shell and waits for the end, while
 * Spawn starts the tool directly so that a test holds the process id it must kill. The store tests
 * also encipher in this process, which needs SaveHelper::hash set to the same passphrase the tool
 * is given. The tests expect status 0 for success, 1 for input or data the tool refuses, and 2 for
 * a wrong command line.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "Vectors.h"
#include "engine/platform/PreferenceStore.h"
#include "state/SaveHelper.h"

namespace qv::test {
namespace {

struct ToolRun {
    // No exit status is negative, so a run that could not start, or whose shell did not exit
    // normally, matches none of the expected values.
    int status = -1;
    std::string output;
};

// Runs the built tool with `input` on stdin; the arguments are fixed texts of this test.
ToolRun RunTool(const std::string& arguments, const std::string& input, const TempDir& dir) {
    const std::filesystem::path in = dir.path() / "in";
    // The temporary stream closes at the end of this statement, so the whole input is on disk
    // before the command starts. popen gives a pipe in one direction, which is used here for the
    // output.
    std::ofstream(in, std::ios::binary) << input;
    // The quotes keep paths with spaces in one piece. Error text is dropped, so output holds what
    // the tool writes to stdout and can be compared byte for byte.
    const std::string command = "'" + std::string(QV_SAVE_TOOL) + "' " + arguments + " < '" + in.string() + "' 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Appending by count keeps zero bytes and joins output longer than one buffer.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveTool : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so without the samples a test
    // fails here and not at a later comparison with empty text.
    void SetUp() override { QV_REQUIRE_VECTORS(); }
    std::string WithPassphrase(const std::string& command) {
        return command + " --passphrase-file '" + (Vectors::Dir() / "passphrase.txt").string() + "'";
    }
    TempDir dir_;
};

TEST_F(SaveTool, DecodeEncodeAndLoadAVector) {
    const ToolRun decoded = RunTool(WithPassphrase("decode"), Vectors::Blob("edited"), dir_);
    // Stops here on failure, since the decoded text is the input of the encode step.
    ASSERT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.output, Vectors::Expected("edited"));

    // Encoding must give back the sample blob exactly, so the same document and passphrase must
    // produce the same text each time. The store tests depend on this when they compare with
    // SaveHelper::Encrypt.
    const ToolRun encoded = RunTool(WithPassphrase("encode"), decoded.output, dir_);
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.output, Vectors::Blob("edited"));

    const ToolRun loaded = RunTool(WithPassphrase("load"), Vectors::Blob("cars30"), dir_);
    EXPECT_EQ(loaded.status, 0);
    EXPECT_EQ(loaded.output, Vectors::Expected("cars30"));

    const ToolRun analytics = RunTool(WithPassphrase("load --record analytics"), Vectors::Blob("analytics"), dir_);
    EXPECT_EQ(analytics.status, 0);
    EXPECT_EQ(analytics.output, Vectors::Expected("analytics"));
}

TEST_F(SaveTool, InputItCannotReadExitsWithStatusOne) {
    EXPECT_EQ(RunTool(WithPassphrase("decode"), "garbage ~~~", dir_).status, 1);
    EXPECT_EQ(RunTool(WithPassphrase("load"), "QUJDREVGR0g=", dir_).status, 1);
    EXPECT_EQ(RunTool(WithPassphrase("encode"), "<NotARecord/>", dir_).status, 1);
    // The game's configured passphrase is not the vectors': their text does not decipher.
    EXPECT_EQ(RunTool("decode --config '" + std::string(QV_CONFIG_FILE) + "'", Vectors::Blob("default"), dir_).status, 1);
    // An unknown command is an error of usage, told apart by status 2 from input that cannot be
    // read.
    EXPECT_EQ(RunTool("frobnicate", "", dir_).status, 2);
}

// get and put against a data folder, as the game keeps it.
class SaveToolStore : public SaveTool {
protected:
    void SetUp() override {
        SaveTool::SetUp();
        // Static, so it outlasts the test. It must be set before a test calls Encrypt, or the
        // expected text would not match what the tool stores.
        SaveHelper::hash = Vectors::Passphrase();
        // The folder is not created here: the first put makes it, and the refusal test checks that
        // get does not.
        data_ = dir_.path() / "data";
    }
    // The record name selects the entry: player is kept under "system" and analytics under
    // "analyticssystem".
    std::string Store(const std::string& command, const std::string& record = "player") {
        return WithPassphrase(command + " --record " + record + " --data-dir '" + data_.string() + "'");
    }
    // What the store holds under `key`, read as the game would.
    std::optional<std::string> Stored(const char* key) {
        std::string error;
        // Opened anew for each call and closed on return, so the answer comes from what the tool
        // left in the folder and not from an earlier reading.
        const std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(data_, &error);
        // ASSERT macros need a function returning void, so a failed open is recorded here and the
        // caller gets an empty result.
        if (!store) ADD_FAILURE() << error;
        return store ? store->GetString(key) : std::nullopt;
    }
    std::filesystem::path data_;
};

TEST_F(SaveToolStore, PutStoresTheDocumentEncipheredAndGetPrintsItBack) {
    const std::string edited = Vectors::Expected("edited");
    ASSERT_EQ(RunTool(Store("put"), edited, dir_).status, 0);
    EXPECT_EQ(Stored("system"), SaveHelper::Encrypt(edited));
    EXPECT_EQ(RunTool(Store("get"), "", dir_).output, edited);

    // The retention record has its own entry; a file names the document instead of stdin.
    const std::filesystem::path file = dir_.path() / "analytics.xml";
    std::ofstream(file, std::ios::binary) << Vectors::Expected("analytics");
    ASSERT_EQ(RunTool(Store("put", "analytics") + " '" + file.string() + "'", "", dir_).status, 0);
    EXPECT_EQ(Stored("analyticssystem"), Vectors::Blob("analytics"));
    // Storing the analytics record must leave the player's entry in the same store alone.
    EXPECT_EQ(Stored("system"), SaveHelper::Encrypt(edited));
    const ToolRun analytics = RunTool(Store("get", "analytics"), "", dir_);
    EXPECT_EQ(analytics.status, 0);
    EXPECT_EQ(analytics.output, Vectors::Expected("analytics"));
}

// Every refusal leaves the stored record as it was.
TEST_F(SaveToolStore, RefusesWhatItCannotDoAndKeepsTheOldRecord) {
    EXPECT_EQ(RunTool(Store("get"), "", dir_).status, 1);
    EXPECT_FALSE(std::filesystem::exists(data_)) << "get made a store where there was none";

    const std::string edited = Vectors::Expected("edited");
    ASSERT_EQ(RunTool(Store("put"), edited, dir_).status, 0);
    EXPECT_EQ(RunTool(Store("get", "analytics"), "", dir_).status, 1) << "no retention record is stored";
    EXPECT_EQ(RunTool(Store("put"), "<NotARecord/>", dir_).status, 1);
    // Half of a valid document stands for one cut off in transfer. It must be refused before the
    // old record is replaced.
    EXPECT_EQ(RunTool(Store("put"), edited.substr(0, edited.size() / 2), dir_).status, 1);
    EXPECT_EQ(RunTool(Store("put") + " '" + (dir_.path() / "missing.xml").string() + "'", "", dir_).status, 1);
    EXPECT_EQ(RunTool(Store("put") + " '" + dir_.path().string() + "'", "", dir_).status, 1);
    // The command line lacks a required option, hence status 2 where the refusals above give 1.
    EXPECT_EQ(RunTool(WithPassphrase("put"), edited, dir_).status, 2) << "put without --data-dir";
    EXPECT_EQ(Stored("system"), SaveHelper::Encrypt(edited));
}

// Starts a program without a shell, so the returned id is the tool's own and a kill hits it
// directly. The first argument must be a path, since posix_spawn does not search PATH. Returns -1
// on failure; otherwise the caller must wait for the child.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which live until the spawn has returned.
    // posix_spawn takes non-const pointers but does not write through them.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A put killed at any moment, from before it opens the store to after it commits, leaves the
// old record or the new one, whole. Each run writes the other of two records, so every
// interrupted run has an old record to lose.
TEST_F(SaveToolStore, APutKilledAtAnyMomentLeavesTheOldRecordOrTheNew) {
    constexpr int runs = 200;
    const std::filesystem::path files[2] = {dir_.path() / "a.xml", dir_.path() / "b.xml"};
    const std::string documents[2] = {Vectors::Expected("edited"), Vectors::Expected("cars30")};
    const std::string blobs[2] = {SaveHelper::Encrypt(documents[0]), SaveHelper::Encrypt(documents[1])};
    for (int i = 0; i < 2; ++i) std::ofstream(files[i], std::ios::binary) << documents[i];
    const auto Put = [&](int which) {
        return Spawn({QV_SAVE_TOOL, "put", "--data-dir", data_.string(), "--passphrase-file",
                      (Vectors::Dir() / "passphrase.txt").string(), files[which].string()});
    };

    // A whole put, timed, sets the range of the kill delays.
    const auto begin = std::chrono::steady_clock::now();
    int status = 0;
    // A failed spawn, a failed wait or an end by signal all give -1 and fail here. On success
    // document 0 is stored, which is what stored = 0 below relies on.
    ASSERT_EQ(waitpid(Put(0), &status, 0) > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    const auto whole = std::chrono::steady_clock::now() - begin;
    std::mt19937 random(20261225);
    // Delays reach a quarter past the measured time: a put of 20 ms gives 0 to 25 ms. About a
    // fifth of them fall after that time, so kills around and after the commit are tried too.
    std::uniform_int_distribution<long> delayNs(0, std::chrono::nanoseconds(whole).count() * 5 / 4);

    int stored = 0, interrupted = 0;
    for (int run = 0; run < runs; ++run) {
        const int next = 1 - stored;
        const pid_t pid = Put(next);
        // Must come before the kill: kill with -1 would signal every process this user may signal.
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::nanoseconds(delayNs(random)));
        // If the put has already ended, it stays a zombie until the wait below, so its id cannot
        // have passed to another process and the signal does nothing.
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const bool killed = WIFSIGNALED(status);
        interrupted += killed;
        const std::optional<std::string> held = Stored("system");
        ASSERT_TRUE(held == blobs[0] || held == blobs[1]) << "run " << run << ": neither record is stored";
        // A killed put may have committed already, so the stored text decides which record is
        // current. The next run then writes the other one.
        const int now = held == blobs[next] ? next : stored;
        if (!killed) {
            EXPECT_EQ(now, next) << "run " << run << ": a put that ended did not store its record";
        }
        stored = now;
    }
    // More than 50 of the 200 runs must have been cut short, or the test would mostly have watched
    // puts that finished.
    EXPECT_GT(interrupted, runs / 4) << "too few puts were killed before they ended";
}

}  // namespace
}  // namespace qv::test
