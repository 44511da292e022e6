// The toolkit's stored key-value file: Base64, the exact format, round trips, the failure rules,
// atomic saves and the looker's life events.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "toolkit/other/Base64.h"
#include "toolkit/other/OtherHTools.h"
#include "toolkit/prefs/AtomicFile.h"
#include "toolkit/prefs/HPrefs.h"
#include "toolkit/prefs/HPrefsApplicationLooker.h"
#include "toolkit/prefs/HPrefsLoadError.h"
#include "toolkit/prefs/HPrefsSerialization.h"

using HomeTools::HPrefs::HPrefs;
using HomeTools::HPrefs::HPrefsLoadError;
using HomeTools::HPrefs::HPrefsSerialization;
using HomeTools::Other::Base64;
using toolkit_test::readFile;
using toolkit_test::TempDir;
using toolkit_test::writeFile;

namespace {

// ---------------------------------------------------------------- Base64

struct Vector {
  const char* bytes;
  const char* text;
};

TEST(Base64, Rfc4648Vectors) {
  // Lengths 0 to 6 cover each padding case twice or more: one byte over a group of three gives
  // "==", two give "=", none gives no padding.
  const Vector vectors[] = {{"", ""},
                            {"f", "Zg=="},
                            {"fo", "Zm8="},
                            {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="},
                            {"fooba", "Zm9vYmE="},
                            {"foobar", "Zm9vYmFy"}};
  for (const Vector& v : vectors) {
    EXPECT_EQ(Base64::encode(v.bytes), v.text) << v.bytes;
    // The decoder returns an optional, so a refused text also fails this comparison.
    EXPECT_EQ(Base64::decode(v.text), std::string(v.bytes)) << v.text;
  }
}

TEST(Base64, AllByteValuesRoundTripAndWhiteSpaceIsSkipped) {
  std::string bytes;
  // Appended one by one so that the zero byte is included, which a C string literal would cut off.
  // 256 bytes are one more than a multiple of three, so padding is covered too.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const std::string text = Base64::encode(bytes);
  EXPECT_EQ(Base64::decode(text), bytes);
  // White space may stand before, between and after the groups, including a Windows line end.
  EXPECT_EQ(Base64::decode(" Zm9v\r\nYmFy\n"), std::string("foobar"));
  EXPECT_EQ(HomeTools::Other::OtherHTools::DecodingFromBase64(
                HomeTools::Other::OtherHTools::CodingToBase64("h\xc3\xa9llo*")),
            "h\xc3\xa9llo*");
}

TEST(Base64, RejectsWhatIsNotBase64) {
  // The cases cover wrong lengths ("Zg=", "Zm9"), padding after a single digit or at the front,
  // data after the padding, two padded texts joined together, and characters outside the standard
  // alphabet, among them the "-" of the URL variant and a byte above 127.
  for (const char* bad :
       {"Zg=", "Zm9", "Z===", "=Zg=", "Zg=a", "Zg==Zg==", "Zm9v!", "Zm-v", "Zm9v\x80"}) {
    EXPECT_FALSE(Base64::decode(bad).has_value()) << bad;
  }
}

// ---------------------------------------------------------------- the file

struct PrefsTest : ::testing::Test {
  TempDir dir;
  PrefsTest() {
    // The maps and the path are static and shared by every test in the process, so each test
    // starts from empty maps and its own folder.
    clearMaps();
    HPrefsSerialization::SetPersistentDataPath(dir.path());
  }
  ~PrefsTest() override {
    clearMaps();
    // The body of the destructor runs before dir is destroyed, so the static path is cleared
    // before the folder it names goes away.
    HPrefsSerialization::SetPersistentDataPath({});
  }
  static void clearMaps() {
    HPrefsSerialization::stringData.clear();
    HPrefsSerialization::intData.clear();
    HPrefsSerialization::floatData.clear();
  }
  std::filesystem::path dataFile() const { return dir.path() / "Data" / "data"; }
  // The unreadable files moved aside next to the default file.
  std::vector<std::filesystem::path> asideFiles() const {
    std::vector<std::filesystem::path> found;
    // A missing folder counts as no files moved aside; the directory iterator would throw on it.
    if (!std::filesystem::is_directory(dataFile().parent_path())) return found;
    for (const auto& entry : std::filesystem::directory_iterator(dataFile().parent_path())) {
      if (entry.path().filename().string().starts_with("data.corrupt-"))
        found.push_back(entry.path());
    }
    return found;
  }
  // J as stored in the default file.
  std::string storedJson() const {
    std::string text = readFile(dataFile());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The first line break is also the last character, so the Base64 text is one unwrapped line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    // The fallback text equals no JSON a test expects, so a file that fails to decode shows up as
    // a plain mismatch.
    return Base64::decode(text).value_or("<not base64>");
  }
};

TEST_F(PrefsTest, ThreeEmptyMapsAreThreeEmptyObjects) {
  HPrefsSerialization::SaveDataToFile("default", "default");
  // The three pieces are strings, integers and floats, in that order, with "*" between them.
  EXPECT_EQ(storedJson(), "{}*{}*{}");
  // "{}*" is three bytes and encodes to "e30q" without padding, twice; the last "{}" is two bytes
  // and gives "e30=".
  EXPECT_EQ(readFile(dataFile()), "e30qe30qe30=\n");
}

TEST_F(PrefsTest, ExactTextAndRoundTripWithTenthAndWholeFloats) {
  HPrefs::SetString("name", "Ann");
  HPrefs::SetInt("level", 12);
  // The smallest int is written as a sum because 2147483648 does not fit an int literal.
  HPrefs::SetInt("low", -2147483647 - 1);
  HPrefs::SetFloat("tenth", 0.1f);
  HPrefs::SetFloat("two", 2.0f);
  HPrefs::SetFloat("quarter", 0.25f);
  HPrefsSerialization::SaveDataToFile("default", "default");
  // Keys come out sorted within each piece whatever the order of the Set calls, so the same data
  // gives the same text. The whole float 2 keeps its ".0".
  EXPECT_EQ(storedJson(),
            "{\"name\":\"Ann\"}*{\"level\":12,\"low\":-2147483648}*"
            "{\"quarter\":0.25,\"tenth\":0.1,\"two\":2.0}");

  clearMaps();
  HPrefs::SetInt("stale", 1);  // a load replaces, it does not merge
  HPrefsSerialization::LoadDataFromFile("default", "default");
  EXPECT_EQ(HPrefs::GetString("name"), "Ann");
  EXPECT_EQ(HPrefs::GetInt("level"), 12);
  EXPECT_EQ(HPrefs::GetInt("low"), -2147483647 - 1);
  // Compared as bits, so the short text "0.1" must read back as exactly the same float, not just a
  // close one.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(HPrefs::GetFloat("tenth")),
            std::bit_cast<std::uint32_t>(0.1f));
  EXPECT_EQ(HPrefs::GetFloat("two"), 2.0f);
  EXPECT_FALSE(HPrefs::HasKey("stale"));
}

TEST(HPrefsFloatText, ShortestRoundTripWithPointForWholeNumbers) {
  // Each text has the fewest digits that still read back as the same float. Whole numbers written
  // without an exponent get ".0", negative zero keeps its sign, and exponent forms stay as they
  // are. The list reaches from the smallest subnormal, 1e-45, to FLT_MAX.
  const std::pair<float, const char*> cases[] = {{1.0f, "1.0"},
                                                 {0.25f, "0.25"},
                                                 {0.1f, "0.1"},
                                                 {-3.0f, "-3.0"},
                                                 {-0.0f, "-0.0"},
                                                 {16777216.0f, "16777216.0"},
                                                 {1e20f, "1e+20"},
                                                 {1e-45f, "1e-45"},
                                                 {FLT_MAX, "3.4028235e+38"},
                                                 {123456.79f, "123456.79"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(HPrefsSerialization::FloatText(value), text);
}

TEST_F(PrefsTest, EveryFloatPatternReadsBackBitForBit) {
  // A spread of bit patterns: subnormals, powers of two, long fractions, the extremes.
  std::uint32_t bits = 1;
  for (int i = 0; i < 2000; ++i) {
    // Unsigned arithmetic wraps at 32 bits, so this gives the same sequence in each run and a
    // failure can be repeated.
    bits = bits * 1664525u + 1013904223u;
    const float f = std::bit_cast<float>(bits);
    // Infinities and NaNs are left out of the file, so storing them would break the size
    // comparison below.
    if (!std::isfinite(f)) continue;
    HPrefs::SetFloat("k" + std::to_string(i), f);
  }
  // A copy, because the load on the next line replaces the map itself.
  const auto before = HPrefsSerialization::floatData;
  HPrefsSerialization::LoadFromFileText(HPrefsSerialization::BuildFileText(), "memory");
  ASSERT_EQ(HPrefsSerialization::floatData.size(), before.size());
  // Bits are compared because == would accept 0.0 in place of -0.0.
  for (const auto& [key, value] : before)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(HPrefsSerialization::floatData.at(key)),
              std::bit_cast<std::uint32_t>(value))
        << key;
}

TEST_F(PrefsTest, SeparatorInKeysAndTextsSurvivesTheRoundTrip) {
  HPrefs::SetString("a*b", "x*y**");
  HPrefs::SetInt("*", 3);
  HPrefs::SetFloat("f*", 1.5f);
  const std::string json = HPrefsSerialization::BuildJson();
  // The keys and the text hold six stars between them, yet only the two separators may appear as
  // such. The others have to be written in an escaped form, or the load would split the text in
  // the wrong places.
  EXPECT_EQ(std::count(json.begin(), json.end(), '*'), 2);
  clearMaps();
  // The text has no line end here, unlike a saved file, and must load all the same.
  HPrefsSerialization::LoadFromFileText(Base64::encode(json), "memory");
  EXPECT_EQ(HPrefs::GetString("a*b"), "x*y**");
  EXPECT_EQ(HPrefs::GetInt("*"), 3);
  EXPECT_EQ(HPrefs::GetFloat("f*"), 1.5f);
}

// JSON has no notation for infinity or NaN. Such values are dropped one by one, and the finite
// value beside them is still written.
TEST_F(PrefsTest, NonFiniteFloatsAreLeftOutOfTheFile) {
  HPrefs::SetFloat("inf", INFINITY);
  HPrefs::SetFloat("nan", NAN);
  HPrefs::SetFloat("one", 1.0f);
  EXPECT_EQ(HPrefsSerialization::BuildJson(), "{}*{}*{\"one\":1.0}");
}

// The three maps are separate name spaces: one key can hold an integer, a text and a float at
// once. DeleteKey clears it from all three, after which the getters return an empty text or zero.
TEST_F(PrefsTest, OneKeyInEveryMap) {
  HPrefs::SetInt("k", 5);
  HPrefs::SetString("k", "five");
  HPrefs::SetFloat("k", 5.5f);
  EXPECT_TRUE(HPrefs::HasKey("k"));
  EXPECT_EQ(HPrefs::GetInt("k"), 5);
  EXPECT_EQ(HPrefs::GetString("k"), "five");
  EXPECT_EQ(HPrefs::GetFloat("k"), 5.5f);
  HPrefs::DeleteKey("k");
  EXPECT_FALSE(HPrefs::HasKey("k"));
  EXPECT_EQ(HPrefs::GetString("k"), "");
  EXPECT_EQ(HPrefs::GetInt("k"), 0);
  EXPECT_EQ(HPrefs::GetFloat("k"), 0.f);
}

TEST_F(PrefsTest, DeleteAllSavesAtOnceWithoutALooker) {
  HPrefs::SetInt("a", 1);
  // Puts an entry on disk first, so the empty file checked below can only come from DeleteAll.
  HPrefsSerialization::SaveDataToFile("default", "default");
  HPrefs::DeleteAll();
  EXPECT_EQ(storedJson(), "{}*{}*{}");
}

TEST_F(PrefsTest, DefaultPathIgnoresTheFolderArgument) {
  HPrefs::SetInt("a", 1);
  // With "default" as the path the second argument is not used, not even to create the folder it
  // names.
  HPrefsSerialization::SaveDataToFile("default", (dir.path() / "elsewhere").string());
  EXPECT_TRUE(std::filesystem::exists(dataFile()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));
  clearMaps();
  HPrefsSerialization::LoadDataFromFile("default", "/nonexistent/folder");
  EXPECT_EQ(HPrefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, OtherPathsCreateTheirFolder) {
  HPrefs::SetString("s", "v");
  const auto folder = dir.path() / "x" / "y";
  // The first argument is the full path of the file, the second the folder to create for it.
  // Neither x nor y exists yet, so both levels have to be made.
  HPrefsSerialization::SaveDataToFile((folder / "f").string(), folder.string());
  clearMaps();
  HPrefsSerialization::LoadDataFromFile((folder / "f").string(), folder.string());
  EXPECT_EQ(HPrefs::GetString("s"), "v");
}

TEST_F(PrefsTest, MissingFileLeavesTheMaps) {
  HPrefs::SetInt("kept", 4);
  // A missing file is not an error: the load returns and leaves the maps alone. It does create the
  // Data folder on the way.
  HPrefsSerialization::LoadDataFromFile("default", "default");
  EXPECT_EQ(HPrefs::GetInt("kept"), 4);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Data"));
}

// A bad file stops the load; the maps replaced before the bad piece keep their new content.
struct CorruptCase {
  const char* what;
  std::string fileText;
  // Each flag tells whether that map lost its old content before the load stopped.
  bool stringsReplaced, intsReplaced, floatsReplaced;
};

class CorruptFile : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFile, StopsWithAnErrorAndKeepsTheOrderOfReplacement) {
  const CorruptCase& c = GetParam();
  // The file is written directly, past the code that would otherwise create its folder.
  std::filesystem::create_directories(dataFile().parent_path());
  writeFile(dataFile(), c.fileText);
  HPrefs::SetString("old", "s");
  HPrefs::SetInt("old", 1);
  // None of the old values equals the getter's default, so the checks below can tell a kept map
  // from a replaced one.
  HPrefs::SetFloat("old", 1.f);
  try {
    HPrefsSerialization::LoadDataFromFile("default", "default");
    FAIL() << c.what << ": no error";
  } catch (const HPrefsLoadError& e) {
    // The message must name the file, so that a reader of the log can find it.
    EXPECT_NE(std::string(e.what()).find(dataFile().string()), std::string::npos) << e.what();
  }
  // A getter returns an empty text or zero for a missing key, so a default value here means the
  // map was replaced.
  EXPECT_EQ(HPrefs::GetString("old").empty(), c.stringsReplaced) << c.what;
  EXPECT_EQ(HPrefs::GetInt("old") == 0, c.intsReplaced) << c.what;
  EXPECT_EQ(HPrefs::GetFloat("old") == 0, c.floatsReplaced) << c.what;
  if (c.stringsReplaced) {
    EXPECT_EQ(HPrefs::GetString("new"), "n") << c.what;
  }
}

// Pieces are read from left to right, and a map is replaced only once its own piece has been read
// in full. An error in piece 1 thus leaves new strings with old integers and floats, and a missing
// piece acts like a bad one. 2147483648 is one above the largest int, and 1e39 is above the
// largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptFile,
    ::testing::Values(
        CorruptCase{"not Base64", "this is not base64!\n", false, false, false},
        CorruptCase{"bad JSON in piece 1", Base64::encode("{\"new\":\"n\"}*{\"a\":}*{}") + "\n",
                    true, false, false},
        CorruptCase{"two pieces", Base64::encode("{\"new\":\"n\"}*{\"new\":2}") + "\n", true, true,
                    false},
        CorruptCase{"one piece", Base64::encode("{\"new\":\"n\"}") + "\n", true, false, false},
        CorruptCase{"bad JSON in piece 0", Base64::encode("{*{}*{}") + "\n", false, false, false},
        CorruptCase{"text where an integer belongs",
                    Base64::encode("{\"new\":\"n\"}*{\"a\":\"1\"}*{}") + "\n", true, false, false},
        CorruptCase{"integer out of range",
                    Base64::encode("{\"new\":\"n\"}*{\"a\":2147483648}*{}") + "\n", true, false,
                    false},
        CorruptCase{"float out of range", Base64::encode("{\"new\":\"n\"}*{}*{\"f\":1e39}") + "\n",
                    true, true, false},
        CorruptCase{"nested value", Base64::encode("{\"new\":{\"x\":\"y\"}}*{}*{}") + "\n", false,
                    false, false},
        CorruptCase{"empty file", "", false, false, false}));

TEST_F(PrefsTest, NullPiecesAndExtraPiecesAreAccepted) {
  HPrefs::SetInt("old", 1);
  // "null" stands for an empty map, a whole number is accepted as a float, and whatever follows
  // the third piece is ignored, even when it is not JSON.
  HPrefsSerialization::LoadFromFileText(Base64::encode("null*null*{\"f\":3}*junk*"), "memory");
  EXPECT_TRUE(HPrefsSerialization::stringData.empty());
  // The old integer is gone, so a null piece empties its map rather than leaving it as it was.
  EXPECT_TRUE(HPrefsSerialization::intData.empty());
  EXPECT_EQ(HPrefs::GetFloat("f"), 3.f);
}

TEST_F(PrefsTest, SavesReplaceTheFileAtomically) {
  std::filesystem::create_directories(dataFile().parent_path());
  // What a crash in the middle of an earlier save would have left next to the file.
  writeFile(HomeTools::HPrefs::AtomicFile::temporaryFor(dataFile()), "half a fi");
  HPrefs::SetInt("a", 1);
  HPrefsSerialization::SaveDataToFile("default", "default");
  EXPECT_EQ(storedJson(), "{}*{\"a\":1}*{}");
  // The leftover must not block the save, and the temporary name is free again once the save is
  // done.
  EXPECT_FALSE(std::filesystem::exists(HomeTools::HPrefs::AtomicFile::temporaryFor(dataFile())));
}

TEST_F(PrefsTest, FileSystemErrorsReachTheCaller) {
  // A plain file takes the name of the folder, so the folder cannot be created. Both directions
  // must pass the error on instead of returning as if they had worked.
  writeFile(dir.path() / "Data", "a file where the folder belongs");
  EXPECT_THROW(HPrefsSerialization::SaveDataToFile("default", "default"), std::exception);
  EXPECT_THROW(HPrefsSerialization::LoadDataFromFile("default", "default"), std::exception);
}

TEST_F(PrefsTest, WithoutALookerTheDefaultFolderIsTheEnginesDataFolder) {
  // An empty path means no folder has been set, which makes the default path fall back to the
  // engine's data folder.
  HPrefsSerialization::SetPersistentDataPath({});  // no looker has run
  TempDir appData;
  platform::DataFolder::resolve(appData.path());  // the program choosing its engine's folder
  const std::filesystem::path file = appData.path() / "Data" / "data";
  EXPECT_EQ(HPrefsSerialization::_filePath(), file);

  HPrefs::SetInt("a", 1);
  // This save has to find the fallback folder by itself, as neither a looker nor an earlier save
  // has prepared it.
  HPrefs::DeleteAll();
  EXPECT_EQ(Base64::decode(readFile(file)), std::string("{}*{}*{}"));
  HPrefs::SetString("s", "v");
  HPrefsSerialization::SaveDataToFile("default", "default");
  clearMaps();
  HPrefsSerialization::LoadDataFromFile("default", "default");
  EXPECT_EQ(HPrefs::GetString("s"), "v");
  EXPECT_FALSE(std::filesystem::exists(dataFile()));  // the looker's folder was never used
}

// An unreadable file is kept beside the new one, whichever comes first: a load or a save.
TEST_F(PrefsTest, AnUnreadableFileIsMovedAsideBeforeItIsReplaced) {
  const std::string corrupt = "not a stored file at all\n";
  // In the first round the load meets the damaged file and moves it, so the save finds none. In
  // the second round the save meets it and has to move it itself. Both must end with one file
  // aside.
  for (const bool loadFirst : {true, false}) {
    // Also removes the file set aside in the first round, which would otherwise make the count
    // below two.
    std::filesystem::remove_all(dataFile().parent_path());
    std::filesystem::create_directories(dataFile().parent_path());
    writeFile(dataFile(), corrupt);
    if (loadFirst) {
      try {
        HPrefsSerialization::LoadDataFromFile("default", "default");
        ADD_FAILURE() << "no error";
      } catch (const HPrefsLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("moved it to '" + dataFile().string() + ".corrupt-"),
                  std::string::npos)
            << e.what();
      }
    }
    // The failed load replaced no map, since the text is refused as Base64 before any piece is
    // read. The saved file therefore holds this one entry in both rounds.
    HPrefs::SetInt("fresh", 1);
    HPrefsSerialization::SaveDataToFile("default", "default");
    EXPECT_EQ(storedJson(), "{}*{\"fresh\":1}*{}") << loadFirst;
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u) << loadFirst;
    // The file is kept byte for byte, so its content can still be examined or recovered.
    EXPECT_EQ(readFile(aside[0]), corrupt);
  }
}

TEST_F(PrefsTest, AReadableFileIsReplacedInPlaceAndAsideNamesNeverCollide) {
  HPrefs::SetInt("a", 1);
  HPrefsSerialization::SaveDataToFile("default", "default");
  HPrefs::SetInt("a", 2);
  // The existing file can be read, so this save replaces it and puts nothing aside.
  HPrefsSerialization::SaveDataToFile("default", "default");
  EXPECT_EQ(storedJson(), "{}*{\"a\":2}*{}");
  EXPECT_TRUE(asideFiles().empty());

  // Two damaged files within the same second keep both.
  for (const char* text : {"first damage", "second damage"}) {
    writeFile(dataFile(), text);
    // Used for its immediate save, which comes upon the damaged text and has to move it aside.
    HPrefs::DeleteAll();
  }
  std::vector<std::string> kept;
  for (const auto& f : asideFiles()) kept.push_back(readFile(f));
  // A directory is listed in no particular order, so the contents are sorted before comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

// ---------------------------------------------------------------- the looker

struct LookerTest : PrefsTest {
  // Destroyed before the PrefsTest destructor runs, so the engine is gone before the maps are
  // cleared and the folder is removed.
  std::unique_ptr<platform::Engine> engine;
  LookerTest() {
    // The engine gets the same folder as the fixture, so what the looker writes is found by
    // dataFile().
    engine = std::make_unique<platform::Engine>(toolkit_test::quietOptions(dir.path()));
    engine->createScene("Test");
  }
  platform::SceneObject& addLooker() {
    platform::SceneObject& o = engine->createObject("Looker");
    // Adding the component is enough to make it load and save; the tests check the results without
    // running a frame.
    o.addComponent<HomeTools::HPrefs::HPrefsApplicationLooker>();
    return o;
  }
};

TEST_F(LookerTest, CreationLoadsThenSaves) {
  std::filesystem::create_directories(dataFile().parent_path());
  writeFile(dataFile(), Base64::encode("{\"s\":\"from file\"}*{}*{}") + "\n");
  HPrefs::SetInt("before", 1);  // replaced by the file's (empty) integers
  addLooker();
  EXPECT_EQ(HPrefs::GetString("s"), "from file");
  EXPECT_FALSE(HPrefs::HasKey("before"));
  // Shows the order of the two steps: a save before the load would have overwritten the file with
  // the "before" entry.
  EXPECT_EQ(storedJson(), "{\"s\":\"from file\"}*{}*{}");
}

TEST_F(LookerTest, FreshDataFolderGetsThreeEmptyMaps) {
  // With no file to load the maps stay empty, and the save that follows creates both the folder
  // and the file.
  addLooker();
  EXPECT_EQ(storedJson(), "{}*{}*{}");
}

TEST_F(LookerTest, SavesWhenFocusIsLostOnPauseAndOnQuitOnly) {
  using platform::LifeEvent;
  addLooker();
  // The events that must not save come first, while the file still holds the empty maps from the
  // looker's creation.
  const std::pair<LifeEvent, bool> events[] = {{LifeEvent::FocusGained, false},
                                               {LifeEvent::Resumed, false},
                                               {LifeEvent::FocusLost, true},
                                               {LifeEvent::Paused, true},
                                               {LifeEvent::Quit, true}};
  int n = 0;
  for (const auto& [event, saves] : events) {
    // A new number for each event: the file can match it only if this very event saved. After
    // FocusGained n is 1 but the file is still empty; FocusLost then writes 3.
    HPrefs::SetInt("n", ++n);
    engine->postLifeEvent(event);
    EXPECT_EQ(storedJson() == "{}*{\"n\":" + std::to_string(n) + "}*{}", saves)
        << platform::lifeEventName(event);
  }
}

TEST_F(LookerTest, FailedLoadSkipsTheSaveUntilTheNextLifeEvent) {
  std::filesystem::create_directories(dataFile().parent_path());
  // Piece 0 is valid and piece 1 is not, so the load stops halfway, with the strings already
  // replaced.
  const std::string corrupt = Base64::encode("{\"s\":\"kept\"}*{oops}*{}") + "\n";
  writeFile(dataFile(), corrupt);
  // The load error must not leave this call; the looker catches it and writes it to the log
  // instead.
  addLooker();
  EXPECT_EQ(HPrefs::GetString("s"), "kept");          // replaced before the bad piece
  EXPECT_FALSE(std::filesystem::exists(dataFile()));  // not saved over: moved aside, kept
  // A hard stop, because the lines below index the first file set aside.
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(readFile(asideFiles()[0]), corrupt);
  bool logged = false;
  // The entry must be at error level, name the kind of value that failed and give the exact place
  // the file was moved to.
  for (const auto& line : engine->log().lines())
    logged |= line.level == platform::Log::Level::Error &&
              line.text.find("integer values") != std::string::npos &&
              line.text.find("moved it to '" + asideFiles()[0].string() + "'") != std::string::npos;
  EXPECT_TRUE(logged);
  // The next life event saves again, now from what is in memory: the string read before the error,
  // with empty integers and floats.
  engine->postLifeEvent(platform::LifeEvent::Paused);
  EXPECT_EQ(storedJson(), "{\"s\":\"kept\"}*{}*{}");
  // That save must not touch the file set aside, which still holds the unread pieces.
  EXPECT_EQ(readFile(asideFiles()[0]), corrupt);
}

TEST_F(LookerTest, WithoutADataFolderTheLookerStaysOffTheDisk) {
  // A second engine, created without a data folder. The fixture's own engine has one but gets no
  // looker in this test.
  platform::Engine memoryOnly(toolkit_test::quietOptions());
  memoryOnly.createScene("Test");
  // Clears the path set by the fixture, so the looker has no folder left to fall back on.
  HPrefsSerialization::SetPersistentDataPath({});
  memoryOnly.createObject("Looker").addComponent<HomeTools::HPrefs::HPrefsApplicationLooker>();
  // Quit is an event that normally saves, so it would reveal a looker that still writes.
  memoryOnly.postLifeEvent(platform::LifeEvent::Quit);
  // Having no folder is a normal state and not an error, so nothing may be logged.
  EXPECT_TRUE(memoryOnly.log().lines().empty());
  EXPECT_FALSE(std::filesystem::exists(dataFile()));
}

}  // namespace
