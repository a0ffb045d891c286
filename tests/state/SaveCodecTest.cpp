/*
 * Checks the path between a record and its stored text: Serialize writes an XML document, Encrypt
 * turns it into Base64 cipher text, and Decrypt and Deserialize go back. The first tests compare
 * against prepared vectors byte for byte, while later ones build their own inputs to probe the
 * cipher, the document reader and writer, and the text form of floats. The cipher's key comes from
 * SaveHelper::hash, a process-wide static, so a test has to set it before it enciphers or
 * deciphers. Tests of documents and floats alone do not need it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Vectors.h"
#include "state/AnalyticsSaveState.h"
#include "state/SaveHelper.h"
#include "state/SaveMigration.h"
#include "state/SaveState.h"
#include "state/XmlScalar.h"

namespace qv::test {
namespace {

class SaveCodec : public ::testing::Test {
protected:
    void SetUp() override {
        QV_REQUIRE_VECTORS();
        // Set again for each test, because other tests leave their own passphrase in this static
        // and the vectors only decipher under theirs.
        SaveHelper::hash = Vectors::Passphrase();
    }
};

// What the game does on a load: decipher, read, and (for the player record) migrate.
template <class T>
std::string LoadAndWrite(const std::string& blob) {
    const std::optional<std::string> document = SaveHelper::Decrypt(blob);
    // Failures come back as text in angle brackets, so a failed comparison shows which step went
    // wrong.
    if (!document) return "<does not decipher>";
    std::string error;
    std::optional<T> record = SaveHelper::Deserialize<T>(*document, &error);
    if (!record) return "<does not read: " + error + ">";
    // Only the player record is migrated. The branch is discarded at compile time for other types,
    // so Apply need not accept them.
    if constexpr (std::is_same_v<T, SaveState>) {
        SaveState fresh;
        SaveMigration::Apply(*record, fresh);
    }
    return SaveHelper::Serialize(*record);
}

TEST_F(SaveCodec, EveryVectorLoadsToItsExpectedDocumentByteForByte) {
    for (const char* name : {"default", "edited", "cars30"}) {
        EXPECT_EQ(LoadAndWrite<SaveState>(Vectors::Blob(name)), Vectors::Expected(name)) << name;
    }
    EXPECT_EQ(LoadAndWrite<analytics::SaveState>(Vectors::Blob("analytics")), Vectors::Expected("analytics"));
}

TEST_F(SaveCodec, StoringTheSameRecordGivesTheStoredTextExactly) {
    // Works only because Encrypt gives the same output for the same text and passphrase. Anything
    // random added per call would break this comparison.
    EXPECT_EQ(SaveHelper::Encrypt(SaveHelper::Serialize(SaveState())), Vectors::Blob("default"));
    for (const char* name : {"default", "edited", "analytics"}) {
        // No migration runs here, so the record is written back just as it was read. A field lost
        // or formatted differently between reader and writer would change the document and so the
        // stored text.
        const std::string document = *SaveHelper::Decrypt(Vectors::Blob(name));
        std::string rewritten;
        if (std::string(name) == "analytics") {
            rewritten = SaveHelper::Serialize(*SaveHelper::Deserialize<analytics::SaveState>(document));
        } else {
            rewritten = SaveHelper::Serialize(*SaveHelper::Deserialize<SaveState>(document));
        }
        EXPECT_EQ(SaveHelper::Encrypt(rewritten), Vectors::Blob(name)) << name;
    }
}

TEST_F(SaveCodec, EditedVectorCarriesEscapesNonAsciiAndLargeNumbers) {
    const auto record = SaveHelper::Deserialize<SaveState>(*SaveHelper::Decrypt(Vectors::Blob("edited")));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->userName, "Pilote Zoé <東京> \"quoted\" 'single'");
    // Too large for 32 bits and not exactly representable as a double, so a reader that went
    // through either type would give another number.
    EXPECT_EQ(record->carHuntStartTime, 638712345678901234);
    EXPECT_EQ(record->flagIndex, -7);
    EXPECT_FLOAT_EQ(record->volume, -12.5f);
}

TEST(SaveCipherRoundTrip, EmptyAndNonAsciiTextComeBackUnchanged) {
    SaveHelper::hash = std::string(125, 'k');
    // The last text starts with a zero byte and needs its explicit length of 8, without which the
    // string would be empty. The 1000 characters are long enough to show any line wrapping in the
    // Base64.
    for (const std::string& text : {std::string(), std::string("Zoé 東京 🚗 \"<&>\""), std::string(1000, 'x'),
                                   std::string("\0 inside", 8)}) {
        const std::string stored = SaveHelper::Encrypt(text);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(SaveHelper::Decrypt(stored), text);
    }
    // Bytes that are not UTF-8 come back as replacement characters, as a UTF-8 reader gives them.
    EXPECT_EQ(SaveHelper::Decrypt(SaveHelper::Encrypt("a\xFF b\xC3 \xED\xA0\x80!")),
              "a\xEF\xBF\xBD b\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!");
}

TEST(SaveCipherRoundTrip, AnotherPassphraseMakesAnotherKey) {
    SaveHelper::hash = std::string(125, 'a');
    const std::string stored = SaveHelper::Encrypt("secret record");
    SaveHelper::hash = std::string(125, 'b');
    EXPECT_NE(SaveHelper::Encrypt("secret record"), stored);
    // The passphrase is looked at on each call, so putting the first one back is enough to read
    // the text again.
    SaveHelper::hash = std::string(125, 'a');
    EXPECT_EQ(SaveHelper::Decrypt(stored), "secret record");
}

// The codec keeps the last text it enciphered, so that reading a record back costs no second
// decipher; that shortcut must not outlive the passphrase it was made under.
TEST(SaveCipherRoundTrip, TheTextJustStoredReadsBackOnlyUnderItsOwnPassphrase) {
    SaveHelper::hash = std::string(125, 'a');
    const std::string stored = SaveHelper::Encrypt("a record document");
    SaveHelper::hash = std::string(125, 'b');
    // Compares with the text instead of expecting no value: what matters is that the kept text is
    // not handed out under the wrong passphrase.
    EXPECT_NE(SaveHelper::Decrypt(stored), "a record document");
    SaveHelper::hash = std::string(125, 'a');
    EXPECT_EQ(SaveHelper::Decrypt(stored), "a record document");
    // Read twice on purpose, as the second read may be answered from what the first one kept and
    // has to agree with it.
    EXPECT_EQ(SaveHelper::Decrypt(stored), "a record document");
}

// Storing again the text just read takes its cipher bytes instead of enciphering: the stored
// text must be the one a cipher run gives (no line breaks kept from what was read) and only
// under the passphrase it was read with.
TEST(SaveCipherRoundTrip, StoringTheTextJustReadGivesWhatTheCipherGives) {
    SaveHelper::hash = std::string(125, 'a');
    const std::string stored = SaveHelper::Encrypt("a record document");
    SaveHelper::hash = std::string(125, 'b');
    const std::string otherKey = SaveHelper::Encrypt("a record document");
    SaveHelper::hash = std::string(125, 'a');
    // Line breaks and spaces inside the Base64 are skipped on reading. The next line checks that
    // they do not come back when the same text is stored.
    EXPECT_EQ(SaveHelper::Decrypt(stored.substr(0, 8) + "\r\n " + stored.substr(8)), "a record document");
    EXPECT_EQ(SaveHelper::Encrypt("a record document"), stored);
    SaveHelper::hash = std::string(125, 'b');
    // The text is equal but the passphrase has changed, so bytes kept from the read above would be
    // wrong here.
    EXPECT_EQ(SaveHelper::Encrypt("a record document"), otherKey);
}

TEST(SaveCipherRoundTrip, TextThatDoesNotDecipherIsRefusedWithAReason) {
    SaveHelper::hash = std::string(125, 'a');
    const std::string good = SaveHelper::Encrypt("a record document");
    SaveHelper::hash = std::string(125, 'b');
    const std::string otherKey = SaveHelper::Encrypt("a record document that is longer");
    SaveHelper::hash = std::string(125, 'a');
    // Each row fails in its own way. Dropping the last character leaves a length that is not a
    // multiple of four; QQ==QUFB goes on after its padding; QUJDRA== is valid Base64 but decodes
    // to the four bytes ABCD, too few for a cipher block.
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        {"not Base64", "this is not base64!"},
        {"bad Base64 padding", good.substr(0, good.size() - 1)},
        {"padding in the middle", "QQ==QUFB"},
        {"empty", ""},
        {"not whole blocks", "QUJDRA=="},
        {"another key", otherKey},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveHelper::Decrypt(c.input, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_EQ(SaveHelper::Decrypt(good.substr(0, 8) + "\r\n " + good.substr(8)), "a record document");
}

TEST(SaveDocument, DefaultRecordListsFortyTwoDefaultColoursAndFlagIndexMinusOne) {
    const std::string document = SaveHelper::Serialize(SaveState());
    size_t count = 0;
    for (size_t at = document.find("<string>default</string>"); at != std::string::npos;
         at = document.find("<string>default</string>", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 42u);
    // Pins the layout as well as the value: two spaces of indent and bare line feeds. The next
    // check shows that no line break follows the closing tag.
    EXPECT_NE(document.find("\n  <flagIndex>-1</flagIndex>\n"), std::string::npos);
    EXPECT_EQ(document.back(), '>');
}

TEST(SaveDocument, ReaderTakesAnyOrderSkipsUnknownElementsAndKeepsDefaultsForTheRest) {
    // The declaration names utf-16 although the bytes are not, and the reader takes the text
    // regardless. Spaces around a number are dropped, and CDATA is joined to the text before it.
    const auto record = SaveHelper::Deserialize<SaveState>(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState>"
        "<thanksPanelShowed>true</thanksPanelShowed><notAField><int>3</int></notAField>"
        "<coins> 250 </coins><userName>A &amp; B<![CDATA[ <c>]]></userName>"
        "<carUnlocked><boolean>false</boolean><int>7</int><boolean>1</boolean></carUnlocked>"
        "<careerLevelsCompleted/></SaveState>");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->thanksPanelShowed);
    EXPECT_EQ(record->coins, 250);
    EXPECT_EQ(record->userName, "A & B <c>");
    // The int inside the list of booleans is skipped like any unknown element, leaving two
    // entries, and 1 reads as true.
    EXPECT_EQ(record->carUnlocked, (std::vector<bool>{false, true}));
    // An element that is present but empty gives an empty list. Defaults are kept only for absent
    // elements, as the 42 colours below show.
    EXPECT_TRUE(record->careerLevelsCompleted.empty());
    EXPECT_EQ(record->buildNumber, 21);
    EXPECT_FLOAT_EQ(record->accSensitivity, 4.0f);
    EXPECT_EQ(record->carColorSelected.size(), 42u);
}

TEST(SaveDocument, TextThatIsNotARecordDocumentIsRefusedWithAReason) {
    // A single bad value refuses the whole record, even one item inside a list. 99999999999 is
    // refused because it exceeds the 32-bit maximum of 2147483647; it is neither clamped nor
    // wrapped.
    const char* cases[] = {
        "",
        "plain text",
        "<SaveState><coins>1</coins>",
        "<Other><coins>1</coins></Other>",
        "<SaveState><coins>many</coins></SaveState>",
        "<SaveState><coins>99999999999</coins></SaveState>",
        "<SaveState><volume>0x10</volume></SaveState>",
        "<SaveState><actionCam>yes</actionCam></SaveState>",
        "<SaveState><carMaterialSelected><int>1</int><int>one</int></carMaterialSelected></SaveState>",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(SaveHelper::Deserialize<SaveState>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SaveDocument, TextFieldsEscapeOnWriteAndReadBackUnchanged) {
    SaveState record;
    record.userName = "<&> \"q\" 'a' \t tab \x01 \x1f \r\n";
    // Text of spaces alone has to survive, unlike the spaces around a number.
    record.playerID = "   ";
    record.carColorSelected[3] = "";
    const std::string document = SaveHelper::Serialize(record);
    // The carriage return is written as a reference because XML readers turn a raw one into a line
    // feed, which would change the name on reading. Tab, line feed and quotes can stand as they
    // are in element text.
    EXPECT_NE(document.find("<userName>&lt;&amp;&gt; \"q\" 'a' \t tab &#x1; &#x1F; &#xD;\n</userName>"), std::string::npos);
    EXPECT_NE(document.find("\n    <string />\n"), std::string::npos);
    const auto back = SaveHelper::Deserialize<SaveState>(document);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userName, record.userName);
    EXPECT_EQ(back->playerID, record.playerID);
    EXPECT_EQ(back->carColorSelected[3], "");
}

TEST(XmlFloat, WritesTheSerialisersShortestForm) {
    const float denormalMin = std::numeric_limits<float>::denorm_min();
    // The rows fit seven significant digits, or nine where seven do not read back as the same
    // float. The exponent form starts below 0.0001 or when the whole part outgrows those digits:
    // 1e7 needs eight places and becomes 1E+07, while 12345678 needs nine-digit precision and
    // stays plain.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {4.0f, "4"},
        {-12.5f, "-12.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.00000012f, "1.00000012"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {1e20f, "1E+20"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {16777216.0f, "16777216"},
        {123456792.0f, "123456792"},
        {std::numeric_limits<float>::max(), "3.40282347E+38"},
        {denormalMin, "1.401298E-45"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases) {
        std::string text;
        XmlScalar::AppendFloat(text, c.value);
        EXPECT_EQ(text, c.text);
        float back = 0;
        ASSERT_TRUE(XmlScalar::ParseFloat(text, back)) << text;
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, c.value) << text;
            // -0 and 0 compare equal, so the sign has to be checked apart.
            EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
        }
    }
}

TEST(XmlFloat, ReadsEveryFormAndRefusesTheRest) {
    // Values out of range are accepted, not refused: 1E+50 becomes infinity and 1e-60 becomes
    // zero.
    const struct {
        const char* text;
        float value;
    } accepted[] = {
        {"1E-05", 1e-5f}, {"1e-05", 1e-5f}, {"1e+20", 1e20f}, {"  4 \n", 4.0f}, {"+4", 4.0f},
        {".5", 0.5f},     {"5.", 5.0f},     {"-0.25", -0.25f}, {"1E+50", INFINITY}, {"-1e50", -INFINITY},
        {"1e-60", 0.0f},  {"INF", INFINITY}, {"-INF", -INFINITY}, {"Infinity", INFINITY},
    };
    for (const auto& c : accepted) {
        float value = 0;
        EXPECT_TRUE(XmlScalar::ParseFloat(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float nan = 0;
    EXPECT_TRUE(XmlScalar::ParseFloat("NaN", nan) && std::isnan(nan));
    // The special names are case-sensitive, so inf and nan fail where INF and NaN pass. A bare
    // strtof would take those, and 0x10 as well.
    for (const char* text : {"", " ", "abc", "0x10", "1,5", "1e", "--1", "+-1", "1.2.3", "inf", "nan", "4f"}) {
        float value = 0;
        EXPECT_FALSE(XmlScalar::ParseFloat(text, value)) << text;
    }
}

}  // namespace
}  // namespace qv::test
