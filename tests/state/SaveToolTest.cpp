#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "Vectors.h"

namespace qv::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string output;
};

// Runs the built tool with `input` on stdin; the arguments are fixed texts of this test.
ToolRun RunTool(const std::string& arguments, const std::string& input, const TempDir& dir) {
    const std::filesystem::path in = dir.path() / "in";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = "'" + std::string(QV_SAVE_TOOL) + "' " + arguments + " < '" + in.string() + "' 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override { QV_REQUIRE_VECTORS(); }
    std::string WithPassphrase(const std::string& command) {
        return command + " --passphrase-file '" + (Vectors::Dir() / "passphrase.txt").string() + "'";
    }
    TempDir dir_;
};

TEST_F(SaveTool, DecodeEncodeAndLoadAVector) {
    const ToolRun decoded = RunTool(WithPassphrase("decode"), Vectors::Blob("edited"), dir_);
    ASSERT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.output, Vectors::Expected("edited"));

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
    EXPECT_EQ(RunTool("frobnicate", "", dir_).status, 2);
}

}  // namespace
}  // namespace qv::test
