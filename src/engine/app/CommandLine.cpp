/*
 * Turns argument strings into a CommandLine, or into one sentence saying what was wrong.
 * ParseCommandLine looks each argument up in two tables, one of plain switches and one of options
 * that consume the next argument, and stops at the first mistake. The number helpers accept a
 * value only when its whole text was used. Usage and the parser read the same time limits, so the
 * help text cannot drift from what is enforced.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace qv {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars skips no leading space, takes no plus sign and reports overflow. The end check
    // refuses leftovers, so "12" passes while "12x" and an empty text do not.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A run must be able to end: a length of time that is finite and not absurd, and a step that
// moves the clock forward at a pace a run can get anywhere with.
constexpr double kMaxRunSeconds = 1e6;     // game seconds; about eleven and a half days
constexpr double kMinFixedStep = 1e-4;     // seconds; ten thousand frames a game second
constexpr double kMaxFixedStep = 1.0;
// Pixels a side of the window or picture: a larger one only fails deep in the driver.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

bool ParseSeconds(const std::string& text, double& out, double min, double max) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // Written as a negated test so that NaN, which stod accepts and which fails both
        // comparisons, is refused. A text with no number, or one too large for a double, makes
        // stod throw and ends in the catch.
        if (used != text.size() || !(value >= min && value <= max)) return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// Default stream formatting drops trailing zeros: 1e-4 gives 0.0001, where std::to_string would
// give 0.000100.
std::string Plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::string CommandLine::Usage(const std::string& program) {
    // Lines the later rows up under the first option: for a program called "game" that is 7 + 4 =
    // 11 spaces.
    const std::string indent(std::string("usage: ").size() + program.size(), ' ');
    return "usage: " + program + " [--headless] [--data-dir DIR] [--scene INDEX|NAME] [--autoplay] [--seed N]\n" +
           indent + " [--fixed-dt S] [--frames N | --seconds S] [--screenshot FILE] [--report FILE]\n" + indent +
           " [--list-scenes] [--windowed] [--size WxH] [--platform phone|desktop]\n" + indent +
           " [--play SCRIPT] [--ui-tree FILE]\n"
           "  --seconds takes 0.." + Plain(kMaxRunSeconds) + ", --fixed-dt " + Plain(kMinFixedStep) + ".." +
           Plain(kMaxFixedStep) + " (seconds)\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    const std::map<std::string, bool*> flags = {
        {"--headless", &cl.headless}, {"--autoplay", &cl.autoplay}, {"--list-scenes", &cl.listScenes},
        {"--help", &cl.help},         {"-h", &cl.help},             {"--windowed", &cl.windowed}};
    using Taker = std::function<bool(const std::string&)>;
    // Each taker returns whether the value was accepted. The comma expressions store a number only
    // after its checks pass; --size writes straight into cl, which does no harm because a refusal
    // discards cl.
    const std::map<std::string, Taker> withValue = {
        {"--data-dir", [&](const std::string& v) { cl.dataDir = v; return !v.empty(); }},
        {"--scene", [&](const std::string& v) { cl.scene = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { cl.screenshot = v; return !v.empty(); }},
        {"--report", [&](const std::string& v) { cl.report = v; return !v.empty(); }},
        {"--play", [&](const std::string& v) { cl.play = v; return !v.empty(); }},
        {"--ui-tree", [&](const std::string& v) { cl.uiTree = v; return !v.empty(); }},
        {"--platform", [&](const std::string& v) { cl.platform = Platform::FromName(v); return cl.platform.has_value(); }},
        {"--seed", [&](const std::string& v) { uint64_t s; return ParseNumber(v, s) && (cl.seed = s, true); }},
        {"--frames", [&](const std::string& v) { int64_t n; return ParseNumber(v, n) && n >= 0 && (cl.frames = n, true); }},
        {"--seconds", [&](const std::string& v) { double s = 0; return ParseSeconds(v, s, 0, kMaxRunSeconds) && (cl.seconds = s, true); }},
        {"--fixed-dt", [&](const std::string& v) { return ParseSeconds(v, cl.fixedDt, kMinFixedStep, kMaxFixedStep); }},
        {"--size", [&](const std::string& v) {
             // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
             // "720x2" for the height and is refused.
             const size_t x = v.find('x');
             return x != std::string::npos && ParseNumber(v.substr(0, x), cl.width) &&
                    ParseNumber(v.substr(x + 1), cl.height) && cl.width >= kMinSide && cl.height >= kMinSide &&
                    cl.width <= kMaxSide && cl.height <= kMaxSide;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto t = withValue.find(a);
        if (t == withValue.end()) {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--scene --help" asks
        // for a scene named "--help". After the increment, args[i] is the value and a still names
        // the option.
        if (!t->second(args[++i])) {
            error = "bad value '" + args[i] + "' for " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so the order of the two does not matter. Being optionals, they count
    // as given even when the value is 0.
    if (cl.frames && cl.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return cl;
}

}  // namespace qv
