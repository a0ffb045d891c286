#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/RuntimeLibrary.h"

namespace qv::test {
namespace {

// Two calls of the C maths library, which every process has.
struct MathCalls {
    double (*cos)(double) = nullptr;
    double (*sqrt)(double) = nullptr;
};

bool TakeMath(void* library, MathCalls& calls) {
    return TakeCall(library, "cos", calls.cos) && TakeCall(library, "sqrt", calls.sqrt);
}

bool TakeMissing(void* library, MathCalls& calls) {
    return TakeCall(library, "cos", calls.cos) && TakeCall(library, "qv_no_such_call", calls.sqrt);
}

TEST(RuntimeLibrary, OpensOnFirstUseAndFillsTheTable) {
    RuntimeLibrary<MathCalls> maths("libm.so.6", TakeMath);
    EXPECT_EQ(maths.IfLoaded(), nullptr);
    std::string error;
    const MathCalls* calls = maths.Load(&error);
    ASSERT_NE(calls, nullptr) << error;
    EXPECT_EQ(calls->sqrt(16.0), 4.0);
    EXPECT_EQ(calls->cos(0.0), 1.0);
    EXPECT_EQ(maths.IfLoaded(), calls);
    EXPECT_EQ(maths.Load(), calls);
}

// What the game reports when a library cannot be had: the loader's own words, or the library
// named with what it lacks; asked again, the same answer without a second try.
TEST(RuntimeLibrary, AMissingLibraryOrCallIsRefusedWithAReason) {
    const struct {
        const char* what;
        const char* name;
        RuntimeLibrary<MathCalls>::TakeCalls take;
        const char* reasonHas;
    } cases[] = {
        {"no such library", "libqv-no-such-library.so.1", TakeMath, "libqv-no-such-library.so.1"},
        {"a call missing", "libm.so.6", TakeMissing, "lacks a call"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeLibrary<MathCalls> library(c.name, c.take);
        std::string error;
        EXPECT_EQ(library.Load(&error), nullptr);
        EXPECT_NE(error.find(c.reasonHas), std::string::npos) << error;
        std::string again;
        EXPECT_EQ(library.Load(&again), nullptr);
        EXPECT_EQ(again, error);
        EXPECT_EQ(library.IfLoaded(), nullptr);
    }
}

}  // namespace
}  // namespace qv::test
