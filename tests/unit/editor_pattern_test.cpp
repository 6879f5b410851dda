// The editor's pattern files: Golly's rule names, the RLE text written for a life form,
// reading patterns back into a seed, and the file names a user may type.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/program.h"
#include "editor/file_names.h"
#include "editor/pattern_file.h"
#include "editor/pattern_import.h"
#include "frontends/headless/headless_front_end.h"
#include "store/collection_files.h"
#include "system/file_reading.h"

namespace {

struct RuleFixture : ::testing::Test {};

// The colour chain is 15, 2, 6, 4, 0: each AgeTable entry holds the colour that follows its index.
// AgeTable[4] is not set here, so the end of the chain rests on the table starting out as zeros.
core::LifeForm StandardLife(int complexity, int variant, int habitat) {
  core::LifeForm life;
  life.Complexity = static_cast<int16_t>(complexity);
  life.RuleVariant = static_cast<int16_t>(variant);
  life.HabitatSize = static_cast<int16_t>(habitat);
  life.NewCellColour = 15;
  life.AgeTable[15] = 2;
  life.AgeTable[2] = 6;
  life.AgeTable[6] = 4;
  life.GrowthDelay = 3000;
  life.CycleLimit = 120;
  return life;
}

// Whether the MAP rule makes the centre live for the neighbourhood of the given index
// (bit 8 NW ... bit 0 SE).
bool MapBit(const std::string& map, int index) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Each base64 digit carries six bits, the highest first. Index 256 (only NW live) falls in digit
  // 42, which starts at index 252, so it is at place 4 and is shifted right by 1. The map is given
  // without the letters MAP.
  int digit = static_cast<int>(kDigits.find(map[index / 6]));
  return (digit >> (5 - index % 6)) & 1;
}

TEST_F(RuleFixture, GollyRulesOfTheNinePairs) {
  struct Case {
    int complexity, variant;
    const char* rule;
  };
  // The birth count also stands among the survival counts, because a live cell with that sum lives
  // on too: birth on 3 and keeping on 2 is written B3/S23. The V marks the neighbourhood of the
  // four direct neighbours.
  for (const Case& c : {Case{1, 1, "B1/S1V"}, Case{1, 2, "B1/S13V"}, Case{1, 3, "B1/S14V"},
                        Case{3, 1, "B2/S02"}, Case{3, 2, "B3/S23"}, Case{3, 3, "B2/S23"}}) {
    EXPECT_EQ(editor::GollyRule(c.complexity, editor::RuleSumsOf(c.complexity, c.variant)), c.rule)
        << c.complexity << ", " << c.variant;
  }
  // Complexity 2 counts the diagonal neighbours only, which plain B and S counts cannot say, so
  // its rule lists the result for all 2^9 = 512 neighbourhoods.
  for (int variant = 1; variant <= 3; ++variant) {
    std::string rule = editor::GollyRule(2, editor::RuleSumsOf(2, variant));
    ASSERT_EQ(rule.substr(0, 3), "MAP");
    EXPECT_EQ(rule.size(), 3u + 86u) << "512 bits are 86 base64 digits without the padding";
  }
}

TEST(DiagonalMapRule, CountsOnlyTheCornersBornBeforeKept) {
  // Born on 1, kept on 2 (complexity 2, variant 3).
  std::string map = editor::DiagonalMapRule({1, 2});
  constexpr int NW = 256, N = 128, NE = 64, W = 32, C = 16, E = 8, SW = 4, S = 2, SE = 1;
  struct Case {
    int index;
    bool live;
  };
  // A corner sum of 1 gives a live cell whatever the centre was, so a live centre with one corner
  // stays alive. A sum of 2 keeps a live centre but brings no dead one to life. The cells N, W, E
  // and S change nothing.
  for (const Case& c :
       {Case{NW, true}, Case{SE, true}, Case{N, false}, Case{N | W | E | S, false}, Case{C, false},
        Case{C | NE | SW, true}, Case{NE | SW, false}, Case{C | NW | NE | SW, false},
        Case{C | N | SE, true}, Case{C | NW | NE | SW | SE, false}}) {
    EXPECT_EQ(MapBit(map, c.index), c.live) << c.index;
  }
}

TEST(PatternText, PlacesTheSeedWhereItGrows) {
  core::LifeForm life = StandardLife(3, 2, 17);
  // Seed cell c of a row is bit 15 - c, so 16384 (bit 14) is cell 1 and bit 0 is cell 15.
  life.SeedRows[1] = 16384;   // seed cell (1, 1)
  life.SeedRows[8] = 7 << 6;  // cells 7, 8, 9 of the middle row
  life.SeedRows[15] = 1;      // seed cell (15, 15)
  // A habitat of 17 leaves (17 - 15) / 2 = 1 empty cell on each side of the seed, so seed cell (1,
  // 1) appears as one skipped row, one dead cell and one live one: $bo. Then 7$ leads to the
  // middle row of the seed, and again to its last. The colour table line gives the new-cell colour
  // first and then the entries 1 to 15.
  EXPECT_EQ(editor::PatternText(life, "GLIDERS ", "B3/S23"),
            "#N GLIDERS\n"
            "#C A life form of complexity 3, rule variant 2.\n"
            "#C colour chain: 15 2 6 4 0\n"
            "#C colour table: 15 0 6 0 0 0 4 0 0 0 0 0 0 0 0 2\n"
            "#C growth delay: 3000\n"
            "#C growth cycles: 120\n"
            "x = 17, y = 17, rule = B3/S23:P17,17\n"
            "$bo7$7b3o7$15bo!\n");
}

TEST(PatternText, EmptySeedAndLongRowsStayValid) {
  core::LifeForm life = StandardLife(1, 1, 39);
  std::string text = editor::PatternText(life, "        ", "B1/S1V");
  EXPECT_NE(text.find("x = 39, y = 39, rule = B1/S1V:P39,39\n!\n"), std::string::npos) << text;
  // Alternating cells allow no live run longer than one, which makes the text long and forces the
  // body to wrap.
  for (int row = 1; row <= 15; ++row) life.SeedRows[row] = row % 2 ? 0x5555 : 0x2AAA;
  text = editor::PatternText(life, "CHECKERS", "B1/S1V");
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    EXPECT_LE(end - start, 70u) << text.substr(start, end - start);
    start = end + 1;
  }
}

TEST_F(RuleFixture, ExportedPatternsComeBackWhole) {
  std::mt19937 random(7);
  // Habitats are the odd sizes from 15 to 39. The two remainders spread the rules over them: 15
  // gives complexity 1 and variant 3, and the nine sizes up to 31 reach each of the nine pairs
  // once.
  for (int habitat = 15; habitat <= 39; habitat += 2) {
    int complexity = 1 + habitat % 3, variant = 1 + (habitat / 3) % 3;
    core::LifeForm life = StandardLife(complexity, variant, habitat);
    for (int row = 1; row <= 15; ++row)
      life.SeedRows[row] = static_cast<int16_t>(random() & 0x7FFF);
    std::string rule = editor::GollyRule(complexity, editor::RuleSumsOf(complexity, variant));

    editor::Pattern pattern;
    ASSERT_FALSE(editor::ParsePattern(editor::PatternText(life, "A,B \"C\"", rule), pattern));
    EXPECT_EQ(pattern.name, "A,B \"C\"");
    EXPECT_EQ(pattern.width, habitat);
    EXPECT_EQ(pattern.grid_width, habitat);
    EXPECT_EQ(pattern.grid_height, habitat);
    // The written rule ends with the grid, such as :P15,15, which NormalRule drops, so that both
    // sides can be compared.
    EXPECT_EQ(editor::NormalRule(pattern.rule), editor::NormalRule(rule));
    std::array<int16_t, 16> rows{};
    ASSERT_FALSE(editor::PlaceSeed(pattern, rows));
    EXPECT_EQ(rows, life.SeedRows) << "habitat " << habitat;
    editor::PatternValues values = editor::ReadPatternValues(pattern);
    ASSERT_TRUE(values.chain);
    EXPECT_EQ(values.chain->first, 15);
    EXPECT_EQ(values.chain->second, life.AgeTable);
    EXPECT_EQ(values.delay, 3000);
    EXPECT_EQ(values.cycles, 120);
  }
}

// A delay or cycle value outside the life form's limits is left out, the others kept.
TEST(ReadPatternValues, KeepsOnlyDelaysAndCyclesWithinTheLimits) {
  // Delays run from 0 to 9000 in steps of 1000, cycles from 1 to 32000, both ends included.
  // Another value is dropped, not moved to the nearest limit.
  const struct {
    const char* comment;
    std::optional<int16_t> delay, cycles;
  } cases[] = {
      {"#C growth delay: 0", 0, std::nullopt},
      {"#C growth delay: 9000", 9000, std::nullopt},
      {"#C growth delay: 10000", std::nullopt, std::nullopt},
      {"#C growth delay: 2500", std::nullopt, std::nullopt},
      {"#C growth cycles: 1", std::nullopt, 1},
      {"#C growth cycles: 32000", std::nullopt, 32000},
      {"#C growth cycles: 0", std::nullopt, std::nullopt},
      {"#C growth cycles: 32001", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    editor::Pattern pattern;
    ASSERT_FALSE(editor::ParsePattern(std::string(c.comment) + "\nx = 1, y = 1\no!", pattern));
    const editor::PatternValues values = editor::ReadPatternValues(pattern);
    EXPECT_EQ(values.delay, c.delay) << c.comment;
    EXPECT_EQ(values.cycles, c.cycles) << c.comment;
  }
}

TEST(ParsePattern, ReadsPatternsOfOtherPrograms) {
  // One Pattern serves all three parses, so each has to start afresh: cells left from the glider
  // would spoil the count of four below.
  editor::Pattern pattern;
  std::array<int16_t, 16> rows{};
  // A glider as Golly writes it: centred on the seed square.
  ASSERT_FALSE(
      editor::ParsePattern("#N Glider\r\n#O someone\r\nx = 3, y = 3, rule = B3/S23\r\n"
                           "bob$2bo$3o!\r\n",
                           pattern));
  EXPECT_EQ(pattern.name, "Glider");
  ASSERT_FALSE(editor::PlaceSeed(pattern, rows));
  std::array<int16_t, 16> glider{};
  glider[7] = 1 << 7;  // cell 8
  glider[8] = 1 << 6;  // cell 9
  glider[9] = (1 << 8) | (1 << 7) | (1 << 6);
  // "bob" is b, o, b: the middle cell.
  EXPECT_EQ(rows, glider);

  // A header without y, counts before row ends, blanks and line breaks inside the body.
  ASSERT_FALSE(editor::ParsePattern("\nX=2\n2o 2$\n2o!", pattern));
  ASSERT_FALSE(editor::PlaceSeed(pattern, rows));
  EXPECT_EQ(pattern.live.size(), 4u);
  // Two cells leave 13 columns free: seven go to the left and six to the right, so the pair lands
  // on cells 8 and 9. The 2$ leaves row 8 empty between rows 7 and 9.
  EXPECT_EQ(rows[7], (1 << 7) | (1 << 6));
  EXPECT_EQ(rows[9], (1 << 7) | (1 << 6));

  // A wide header whose cells sit off the centre: their bounding box is centred.
  ASSERT_FALSE(editor::ParsePattern("x = 60, y = 60\no!", pattern));
  ASSERT_FALSE(editor::PlaceSeed(pattern, rows));
  EXPECT_EQ(rows[8], 1 << 7);
}

TEST(ParsePattern, RefusesWhatIsNoSeed) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Size is measured over the live cells, not taken from the header, so a row of 16 and a column
  // of 16 are both refused. The limit of 225 is 15 x 15, and the run of 999999999 has to be
  // stopped by its count before that many cells are stored. Without a header that lack is what
  // gets reported; with one, the unreadable bytes are.
  for (const Case& c : {
           Case{"x = 3, y = 3\n3b$3b!", "It has no live cell."},
           Case{"x = 0, y = 0\n!", "It has no live cell."},
           Case{"x = 16, y = 1\n16o!", "It is 16 x 1 cells; a seed is 15 x 15."},
           Case{"x = 1\no15$o!", "It is 1 x 16 cells; a seed is 15 x 15."},
           Case{"x = 226\n226o!", "It has more than 225 live cells."},
           Case{"x = 9\n999999999o!", "It has more than 225 live cells."},
           Case{"x = 1\n\x1a\x02PK zip!", "That is not an RLE pattern file."},
           // What is no pattern file at all says what it lacks.
           Case{"", "It has no 'x =' header line."},
           Case{"hello world", "It has no 'x =' header line."},
           Case{"#C only a comment\n\no!", "It has no 'x =' header line."},
           Case{"xylophone = 3\no!", "It has no 'x =' header line."},
           Case{"\x1a\x02PK zip", "It has no 'x =' header line."},
           Case{"x = 3, y = 1\n3o", "It has no '!' at its end."},
           Case{"x = 3, y = 2\n3o$\n", "It has no '!' at its end."},
       }) {
    editor::Pattern pattern;
    std::array<int16_t, 16> rows{};
    std::optional<std::string> problem = editor::ParsePattern(c.text, pattern);
    if (!problem) problem = editor::PlaceSeed(pattern, rows);
    EXPECT_EQ(problem.value_or("accepted"), c.problem) << c.text;
  }
}

TEST(NormalRule, GollysSpellingsOfOneRule) {
  // The letters may be missing, and then the survival counts come first: 23/3 is B3/S23. Digits
  // are sorted, the B and S parts may come in either order, and the grid after the colon is
  // dropped.
  for (const char* rule : {"B3/S23", "b3/s23", "B3S23", "23/3", "S23/B3", "B3/S32:P25,25"})
    EXPECT_EQ(editor::NormalRule(rule), "B3/S23") << rule;
  EXPECT_EQ(editor::NormalRule("b1/s13v"), "B1/S13V");
  EXPECT_EQ(editor::NormalRule("MAPABCD=="), "MAPABCD");
  EXPECT_NE(editor::NormalRule("B36/S23"), "B3/S23");
  EXPECT_NE(editor::NormalRule("B3/S23H"), "B3/S23");
}

TEST(PatternValues, OnlyChainsTheDesignPagesAllow) {
  struct Case {
    const char* chain;
    bool kept;
  };
  // A chain starts at a colour from 1 to 15, ends in 0, repeats nothing and has at most nine
  // colours before the 0. So 16, a lone 0, a second 15 and a missing 0 are each refused.
  for (const Case& c :
       {Case{"15 2 6 4 0", true}, Case{"3 0", true}, Case{"1 2 3 4 5 6 7 8 9 0", true},
        Case{"1 2 3 4 5 6 7 8 9 10 0", false}, Case{"0", false}, Case{"15 2 15 0", false},
        Case{"16 0", false}, Case{"15 2 6", false}}) {
    editor::Pattern pattern;
    // The comments are set directly, without the #C mark, so the parser plays no part here.
    pattern.comments = {std::string("colour chain: ") + c.chain, "growth delay: 2500",
                        "growth cycles: 0"};
    editor::PatternValues values = editor::ReadPatternValues(pattern);
    EXPECT_EQ(values.chain.has_value(), c.kept) << c.chain;
    EXPECT_FALSE(values.delay) << "not a step of 1000";
    EXPECT_FALSE(values.cycles) << "below 1";
  }
}

// Export, then import: the life form's zoo record comes back byte for byte.
std::vector<uint8_t> RoundTrip(const core::LifeForm& life, const std::string& name) {
  const std::string rule =
      editor::GollyRule(life.Complexity, editor::RuleSumsOf(life.Complexity, life.RuleVariant));
  editor::Pattern pattern;
  editor::ImportedLife imported;
  auto problem = editor::ParsePattern(editor::PatternText(life, name, rule), pattern);
  if (!problem) problem = editor::LifeFormOf(pattern, 0, imported);
  // EXPECT is used because ASSERT works only in functions that return nothing. The streamed text
  // below is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_FALSE(problem) << problem.value_or("");
  EXPECT_TRUE(imported.notes.empty()) << imported.notes.front();
  return store::EncodeZooRecord(imported.life, imported.life.CycleLimit);
}

TEST(RoundTrip, EveryStarterLifeFormComesBackAsTheSameRecord) {
  const auto names = store::ParseZooNames(
      platform::ReadFileBytes(std::string(LIFEFORMS_SOURCE_DIR) + "/data/ZOONAMES.SEQ"));
  const auto records =
      platform::ReadFileBytes(std::string(LIFEFORMS_SOURCE_DIR) + "/data/ZOOLIFES.RND");
  // Each record is 56 bytes and belongs to one name. A mismatch ends the test here, before the
  // slices below could run past the end.
  ASSERT_EQ(records.size(), names.size() * 56);
  ASSERT_FALSE(names.empty());
  for (std::size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE(names[n]);
    const std::vector<uint8_t> record(records.begin() + 56 * n, records.begin() + 56 * (n + 1));
    EXPECT_EQ(RoundTrip(store::DecodeZooRecord(record, n + 1), names[n]), record);
  }
}

TEST(RoundTrip, ValuesTheEditorCannotTypeComeBackToo) {
  struct Case {
    const char* what;
    std::function<void(core::LifeForm&)> change;
  };
  // The chain line alone cannot carry the first three: colours 9 and 1 are not on 15, 2, 6, 4, a
  // step from 4 back to 15 never reaches 0, and a new-cell colour of 0 starts no chain. The full
  // colour table holds them.
  const Case cases[] = {
      {"colours off the chain", [](core::LifeForm& l) { l.AgeTable[9] = 3, l.AgeTable[1] = 1; }},
      {"a chain that loops", [](core::LifeForm& l) { l.AgeTable[4] = 15; }},
      {"no new-cell colour", [](core::LifeForm& l) { l.NewCellColour = 0; }},
      {"the slowest delay", [](core::LifeForm& l) { l.GrowthDelay = 9000; }},
      {"the longest run", [](core::LifeForm& l) { l.CycleLimit = 32000; }},
      {"an empty seed", [](core::LifeForm& l) { l.SeedRows.fill(0); }},
  };
  for (int complexity = 1; complexity <= 3; ++complexity) {
    for (int variant = 1; variant <= 3; ++variant) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(complexity) + "/" +
                     std::to_string(variant));
        core::LifeForm life = StandardLife(complexity, variant, 15 + 2 * (complexity + variant));
        life.SeedRows[8] = 0x1C0;
        c.change(life);
        if (life.SeedRows[8] == 0) continue;  // an empty seed is no pattern to import
        EXPECT_EQ(RoundTrip(life, "X"), store::EncodeZooRecord(life, life.CycleLimit));
      }
    }
  }
}

TEST(ParsePattern, SkipsAByteOrderMarkAndRefusesCellsOutsideItsSize) {
  struct Case {
    std::string text;
    const char* problem;  // nullptr: read, with three live cells
  };
  // Cell places in the messages count from 0. Live cells are checked against the header's size: in
  // b$3b2o the live cells of the second row start at x=3, one past a width of 3.
  const Case cases[] = {
      {"\xEF\xBB\xBFx = 3, y = 1\n3o!", nullptr},
      {"\xEF\xBB\xBF#N Line\nx = 3, y = 1\n3o!", nullptr},
      {"x = 3, y = 3\n3o$3o$3o$o!", "Cell x=0 y=3 is outside x=3 y=3."},
      {"x = 2, y = 2\n3o!", "Cell x=2 y=0 is outside x=2 y=2."},
      {"x = 3, y = 2\nb$3b2o!", "Cell x=3 y=1 is outside x=3 y=2."},
      {"x = 3, y = 1\n3o3b!", nullptr},  // dead cells past the edge harm nothing
      {"x = 0, y = 0\n3o!", nullptr},    // a size of 0 says nothing
  };
  for (const Case& c : cases) {
    editor::Pattern pattern;
    std::optional<std::string> problem = editor::ParsePattern(c.text, pattern);
    EXPECT_EQ(problem.value_or("read"), c.problem ? c.problem : "read") << c.text;
    if (!c.problem) {
      EXPECT_EQ(pattern.live.size(), 3u) << c.text;
    }
  }
}

TEST(LifeFormOf, SaysWhatOfTheFileItCannotKeep) {
  struct Case {
    const char* header;
    int habitat;
    std::vector<std::string> notes;
  };
  // A plain P grid of 21 x 21 gives the habitat. Torus and Klein bottle grids (T and K), unequal
  // sides and shifted edges are refused with a note; the habitat is then 25, or 17 where the
  // header itself says 17 x 17. The note on the rule comes before the one on the grid.
  const Case cases[] = {
      {"x = 3, y = 1, rule = B3/S23:P21,21", 21, {}},
      {"x = 3, y = 1, rule = B3/S23:T40,40", 25, {"Grid T40,40 not kept; habitat 25."}},
      {"x = 3, y = 1, rule = B3/S23:P40,40", 25, {"Grid P40,40 not kept; habitat 25."}},
      {"x = 3, y = 1, rule = B3/S23:P21,23", 25, {"Grid P21,23 not kept; habitat 25."}},
      {"x = 3, y = 1, rule = B3/S23:P21,21+1", 25, {"Grid P21,21+1 not kept; habitat 25."}},
      {"x = 17, y = 17, rule = B3/S23:K40,40", 17, {"Grid K40,40 not kept; habitat 17."}},
      {"x = 3, y = 1, rule = B36/S23:T9,9",
       25,
       {"Rule B36/S23 unknown; it gets B3/S23.", "Grid T9,9 not kept; habitat 25."}},
  };
  for (const Case& c : cases) {
    editor::Pattern pattern;
    editor::ImportedLife imported;
    ASSERT_FALSE(editor::ParsePattern(std::string(c.header) + "\n3o!", pattern)) << c.header;
    ASSERT_FALSE(editor::LifeFormOf(pattern, 1, imported)) << c.header;
    EXPECT_EQ(imported.life.HabitatSize, c.habitat) << c.header;
    EXPECT_EQ(imported.notes, c.notes) << c.header;
  }
}

TEST(FileNames, StayInTheCurrentDirectory) {
  struct Case {
    const char* name;
    bool for_export;
    const char* problem;
  };
  for (const Case& c : {
           // Importing only reads, so the program's own files are allowed there. For export they
           // are refused in either letter case, also with .new added. The slash is looked for
           // before the dot: ../GLIDER gets the slash message, a bare .. the dot one.
           Case{"GLIDER.RLE", true, nullptr},
           Case{"my glider", true, nullptr},
           Case{"LINK", false, nullptr},
           Case{"", true, "Type a file name first."},
           Case{"../GLIDER", true, "The name must not hold / or \\."},
           Case{"/tmp/x", false, "The name must not hold / or \\."},
           Case{"..\\x", true, "The name must not hold / or \\."},
           Case{".profile", true, "The name must not begin with a dot."},
           Case{"..", false, "The name must not begin with a dot."},
           Case{" X", true, "A name must not start or end blank."},
           Case{"LINK", true, "That is one of the program's files."},
           Case{"zoolifes.rnd", true, "That is one of the program's files."},
           Case{"lifeforms", true, "That is one of the program's files."},
           // The files the programs write on the way to their own files.
           Case{"LINK.new", true, "That is one of the program's files."},
           Case{"zoonames.seq.NEW", true, "That is one of the program's files."},
           Case{"CHANGES.JNL", true, "That is one of the program's files."},
           Case{"changes.jnl.new", true, "That is one of the program's files."},
           Case{"LINK.new", false, nullptr},
           Case{"LINK.old", true, nullptr},
       }) {
    std::optional<std::string> problem = editor::FileNameProblem(c.name, c.for_export);
    EXPECT_EQ(problem.value_or("none"), c.problem ? c.problem : "none") << c.name;
  }
  EXPECT_EQ(editor::WithExtension("GLIDER", ".RLE"), "GLIDER.RLE");
  EXPECT_EQ(editor::WithExtension("glider", ".RLE"), "glider.RLE");
  EXPECT_EQ(editor::WithExtension("t17", ".rle"), "t17.RLE");
  EXPECT_EQ(editor::WithExtension("glider.txt", ".RLE"), "glider.txt");
  EXPECT_EQ(editor::WithExtension("pic", ".GIF"), "pic.GIF");
  // A zoo name becomes a file name of the current directory, whatever characters it holds.
  EXPECT_EQ(editor::DefaultExportName("FRACTAL ", ".GIF"), "FRACTAL.GIF");
  // Dots, slashes and blanks inside become underscores one for one, so the two dots and the slash
  // give three. Blanks at the end are dropped, and a name of blanks alone falls back to LIFEFORM.
  EXPECT_EQ(editor::DefaultExportName("../A B/C", ".GIF"), "___A_B_C.GIF");
  EXPECT_EQ(editor::DefaultExportName("X-1", ".PNG"), "X-1.PNG");
  EXPECT_EQ(editor::DefaultExportName("        ", ".GIF"), "LIFEFORM.GIF");
}

}  // namespace
