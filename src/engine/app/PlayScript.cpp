/*
 * Turns the text of a play script into a list of checked PlayLine records, or into error messages
 * that carry line numbers. Load reads the file and hands its text to Parse, which cuts it into
 * lines and gives each one that is neither blank nor a comment to ReadLine. ReadLine looks up the
 * first word in kVerbs and calls that row's reader, which takes its arguments from a shared Words
 * cursor and fills the PlayLine. Readers return their complaint as a string, empty when all is
 * well, and it passes up to Parse.
 */
#include "engine/app/PlayScript.h"

#include <charconv>
#include <cmath>

#include "engine/core/TextFile.h"
#include "engine/input/KeyNames.h"

namespace qv {

namespace {

constexpr std::string_view kBlanks = " \t\r";

// The result is a view into `s`, so the text under it has to outlive it. A carriage return counts
// as a blank, which lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The words of one line: blanks part them, and a word in double quotes may hold blanks
// (write \" and \\ for a quote and a backslash inside it).
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    bool AtEnd() {
        SkipBlanks();
        return at_ >= line_.size();
    }

    // False at the end of the line, or with `error` set for a quote left open.
    bool Next(std::string& word, std::string& error) {
        word.clear();
        if (AtEnd()) return false;
        // Only a quote at the start of a word opens a quoted one, so a"b c" is read as the two
        // words a"b and c".
        if (line_[at_] != '"') {
            const size_t end = std::min(line_.find_first_of(kBlanks, at_), line_.size());
            word = line_.substr(at_, end - at_);
            at_ = end;
            return true;
        }
        for (++at_; at_ < line_.size(); ++at_) {
            const char c = line_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // The character after a backslash is taken as it stands, so \" does not close the word
            // and \n gives a plain n.
            if (c == '\\' && at_ + 1 < line_.size()) ++at_;
            word += line_[at_];
        }
        error = "a quote is left open";
        return false;
    }

    // What is left of the line, as written; one quoted word is read without its quotes, so that
    // "" is an empty text and " a " keeps its blanks. False when nothing is left.
    bool Rest(std::string& rest, std::string& error) {
        SkipBlanks();
        const std::string_view left = Trim(line_.substr(std::min(at_, line_.size())));
        if (left.empty()) return false;
        if (left.front() == '"') {
            if (!Next(rest, error)) return false;
            // More text after the closing quote means the quotes belong to the text: "a" gives a,
            // while "a" b falls through and gives "a" b, quotes included. `left` was cut before
            // Next moved the cursor, so it still holds all of it.
            if (AtEnd()) return true;
        }
        rest = left;
        at_ = line_.size();
        return true;
    }

private:
    void SkipBlanks() {
        while (at_ < line_.size() && kBlanks.find(line_[at_]) != std::string_view::npos) ++at_;
    }

    std::string_view line_;
    size_t at_ = 0;
};

bool ToNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so 5s is refused. from_chars reads inf and nan as numbers,
    // hence the isfinite check, and it takes no leading plus sign.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Each reader takes the words after the verb into the line; it returns what is wrong, or nothing.
using Reader = std::string (*)(Words&, PlayLine&);

std::string Word(Words& words, const char* name, std::string& out) {
    std::string error;
    if (words.Next(out, error)) return {};
    // Next returns false both at the end of the line and for an open quote; an empty `error` tells
    // the first from the second.
    return error.empty() ? std::string(name) + " is missing" : error;
}

std::string Number(Words& words, const char* name, double& out, double least) {
    std::string word;
    if (std::string e = Word(words, name, word); !e.empty()) return e;
    if (!ToNumber(word, out)) return std::string(name) + " must be a number, not '" + word + "'";
    if (out < least) return std::string(name) + " must be " + (least == 0 ? "0 or more" : "more than 0") + ", not " + word;
    return {};
}

std::string Point(Words& words, const char* x, const char* y, glm::vec2& out) {
    double px = 0, py = 0;
    if (std::string e = Number(words, x, px, 0); !e.empty()) return e;
    if (std::string e = Number(words, y, py, 0); !e.empty()) return e;
    out = {static_cast<float>(px), static_cast<float>(py)};
    return {};
}

// The whole reader for click and expect, and the first step of until and expect-text. The empty
// check is needed because Next accepts "" as a word.
std::string Path(Words& words, PlayLine& line) {
    if (std::string e = Word(words, "PATH", line.path); !e.empty()) return e;
    return line.path.empty() ? "PATH is empty" : std::string();
}

std::string Key(Words& words, PlayLine& line) {
    std::string name;
    if (std::string e = Word(words, "NAME", name); !e.empty()) return e;
    const std::optional<KeyCode> key = KeyFromName(name);
    if (!key) return "there is no key '" + name + "' (Escape, Back, Space, Return, A to Z, 0 to 9, LeftArrow, F1, ...)";
    line.key = *key;
    return {};
}

std::string ReadWait(Words& w, PlayLine& l) { return Number(w, "SECONDS", l.seconds, 0); }

std::string ReadFrames(Words& w, PlayLine& l) {
    std::string word;
    if (std::string e = Word(w, "N", word); !e.empty()) return e;
    // from_chars stops at the first character that does not fit, so 3.5 leaves ptr at the dot and
    // is refused; a number too large for int64_t sets ec.
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), l.frames);
    if (ec != std::errc() || ptr != word.data() + word.size() || l.frames < 0) {
        return "N must be a whole number of 0 or more, not '" + word + "'";
    }
    return {};
}

std::string ReadTap(Words& w, PlayLine& l) { return Point(w, "X", "Y", l.from); }

std::string ReadDrag(Words& w, PlayLine& l) {
    if (std::string e = Point(w, "X1", "Y1", l.from); !e.empty()) return e;
    if (std::string e = Point(w, "X2", "Y2", l.to); !e.empty()) return e;
    return Number(w, "SECONDS", l.seconds, 0);
}

std::string ReadHold(Words& w, PlayLine& l) {
    if (std::string e = Key(w, l); !e.empty()) return e;
    return Number(w, "SECONDS", l.seconds, 0);
}

std::string Timeout(Words& w, PlayLine& l, double byDefault) {
    // The default goes in first and stays when the line ends here. Number lets 0 through, so the
    // last line of this function turns it away: a timeout of 0 is an error, 0.5 is not.
    l.seconds = byDefault;
    if (w.AtEnd()) return {};
    if (std::string e = Number(w, "TIMEOUT", l.seconds, 0); !e.empty()) return e;
    return l.seconds > 0 ? std::string() : "TIMEOUT must be more than 0";
}

std::string ReadUntil(Words& w, PlayLine& l) {
    if (std::string e = Path(w, l); !e.empty()) return e;
    return Timeout(w, l, PlayScript::defaultUntilSeconds);
}

std::string ReadUntilFinish(Words& w, PlayLine& l) { return Timeout(w, l, PlayScript::defaultFinishSeconds); }

std::string ReadExpectText(Words& w, PlayLine& l) {
    if (std::string e = Path(w, l); !e.empty()) return e;
    std::string error;
    if (w.Rest(l.text, error)) return {};
    return error.empty() ? "TEXT is missing (\"\" is the empty text)" : error;
}

std::string ReadExpectScene(Words& w, PlayLine& l) {
    std::string error;
    // Rest lets a scene name hold blanks without quotes. The text stays in `path` in either case,
    // and sceneIndex is set only when all of it is a whole number: 2 sets index 2, while 2b is a
    // name alone.
    if (!w.Rest(l.path, error)) return error.empty() ? "NAME or INDEX is missing" : error;
    int index = 0;
    auto [ptr, ec] = std::from_chars(l.path.data(), l.path.data() + l.path.size(), index);
    if (ec == std::errc() && ptr == l.path.data() + l.path.size()) l.sceneIndex = index;
    return {};
}

std::string ReadShot(Words& w, PlayLine& l) { return Word(w, "FILE", l.path); }

std::string ReadClock(Words& w, PlayLine& l) {
    std::string word;
    if (std::string e = Word(w, "HOURS", word); !e.empty()) return e;
    // The sign is asked for so that the line reads as a move, never as a time of day.
    const bool forward = !word.empty() && word[0] == '+';
    const bool back = !word.empty() && word[0] == '-';
    // from_chars refuses a plus sign but reads a minus, so only the plus is cut off: +24 is read
    // from 24, -1.5 as it stands. The last test catches +-3, which would otherwise pass as a move
    // back.
    if (!(forward || back) || !ToNumber(word.substr(forward ? 1 : 0), l.hours) || (forward && l.hours < 0)) {
        return "HOURS must be a signed number of hours (+24, -1.5), not '" + word + "'";
    }
    if (std::abs(l.hours) > PlayScript::maxClockHours) return "the clock moves at most 100 years at a time";
    return {};
}

struct VerbForm {
    std::string_view name;
    PlayVerb verb;
    Reader read;
    std::string_view usage;
};

// ReadLine compares whole names, so the order of the rows does not matter and until-finish is not
// taken for until.
constexpr VerbForm kVerbs[] = {
    {"wait", PlayVerb::Wait, ReadWait, "wait SECONDS"},
    {"frames", PlayVerb::Frames, ReadFrames, "frames N"},
    {"click", PlayVerb::Click, Path, "click PATH"},
    {"tap", PlayVerb::Tap, ReadTap, "tap X Y"},
    {"drag", PlayVerb::Drag, ReadDrag, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", PlayVerb::Key, Key, "key NAME"},
    {"hold", PlayVerb::Hold, ReadHold, "hold NAME SECONDS"},
    {"until", PlayVerb::Until, ReadUntil, "until PATH [TIMEOUT]"},
    {"until-finish", PlayVerb::UntilFinish, ReadUntilFinish, "until-finish [TIMEOUT]"},
    {"expect", PlayVerb::Expect, Path, "expect PATH"},
    {"expect-text", PlayVerb::ExpectText, ReadExpectText, "expect-text PATH TEXT"},
    {"expect-scene", PlayVerb::ExpectScene, ReadExpectScene, "expect-scene NAME|INDEX"},
    {"shot", PlayVerb::Shot, ReadShot, "shot FILE"},
    {"clock", PlayVerb::Clock, ReadClock, "clock +HOURS"},
};

// What is wrong with one line that is neither blank nor a comment; nothing when it is good.
std::string ReadLine(std::string_view source, PlayLine& line) {
    Words words(source);
    std::string verb, error;
    words.Next(verb, error);
    for (const VerbForm& form : kVerbs) {
        if (form.name != verb) continue;
        line.verb = form.verb;
        error = form.read(words, line);
        // A reader may leave words behind: `tap 10 20 30` takes 10 and 20, and the 30 left over
        // makes the line an error.
        if (error.empty() && !words.AtEnd()) error = "more than it takes";
        return error.empty() ? error : error + " (" + std::string(form.usage) + ")";
    }
    return "'" + verb + "' is not something a script can do";
}

}  // namespace

bool PlayScript::takesPictures() const {
    for (const PlayLine& line : lines) {
        if (line.verb == PlayVerb::Shot) return true;
    }
    return false;
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::vector<std::string>& errors) {
    PlayScript script;
    // The caller's vector may already hold messages; only those added here decide whether there is
    // a script.
    const size_t errorsBefore = errors.size();
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view source = Trim(text.substr(0, end));
        // A last line without a newline is handled apart: npos + 1 would wrap to 0 and hand back
        // the same text without end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (source.empty() || source.front() == '#') continue;
        PlayLine line;
        line.number = number;
        line.source = source;
        if (std::string error = ReadLine(source, line); !error.empty()) {
            errors.push_back("line " + std::to_string(number) + ": " + error);
            continue;
        }
        script.lines.push_back(std::move(line));
    }
    if (errors.size() > errorsBefore) return std::nullopt;
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& file, std::vector<std::string>& errors) {
    std::string problem;
    const std::optional<std::string> text = TextFile::Read(file, problem);
    if (!text) {
        errors.push_back("cannot read the script " + problem);
        return std::nullopt;
    }
    return Parse(*text, errors);
}

}  // namespace qv
