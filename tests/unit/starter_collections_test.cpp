/*
 * Checks the starter data files against the text sources they are built from, then the parser that
 * reads those sources. One test rebuilds the files in memory and compares them with the ones on
 * disk; another parses zoo.txt and measures its variety. A third plays the zoo through the menu in
 * a scripted scenario, and the last feeds the parser altered specimens and looks at the error
 * text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../tools/collection_sources.h"
#include "scenario.h"
#include "system/file_reading.h"
#include "zoo_fixtures.h"

namespace {

const std::filesystem::path kSourceDir = LIFEFORMS_SOURCE_DIR;

TEST(StarterCollections, CommittedDataFilesAreWhatTheSourcesMake) {
  for (const auto& [name, made] :
       collection_sources::MakeCollectionFiles(kSourceDir / "data-src")) {
    auto committed = platform::ReadFileBytes(kSourceDir / "data" / name);
    EXPECT_EQ(std::string(committed.begin(), committed.end()), made)
        << name << " differs from its source; run build/make_collections data-src data";
  }
}

TEST(StarterCollections, ZooCoversEveryRuleWithSeveralSizesAndChains) {
  auto zoo = collection_sources::ParseZoo(
      collection_sources::ReadSource(kSourceDir / "data-src" / "zoo.txt"));
  EXPECT_GE(zoo.size(), 12u);
  std::set<std::pair<int, int>> rules;
  std::set<int> sizes;
  std::set<std::array<int16_t, 16>> chains;
  for (const auto& entry : zoo) {
    rules.insert({entry.life.Complexity, entry.life.RuleVariant});
    sizes.insert(entry.life.HabitatSize);
    auto chain = entry.life.AgeTable;
    // Slot 0 takes the new cell colour, so two specimens with the same age table but different
    // starting colours count as two chains.
    chain[0] = entry.life.NewCellColour;
    chains.insert(chain);
  }
  EXPECT_EQ(rules.size(), 9u);
  EXPECT_GE(sizes.size(), 4u);
  EXPECT_GE(chains.size(), 6u);
}

// A newcomer's first choice 1 grows every specimen once and comes back to the menu.
TEST(StarterCollections, RandomVarietyOfTheStarterZooRunsThrough) {
  testing_support::Scenario s(true);
  testing_support::StartAtMenu(s);
  ASSERT_GE(s.program.zoo.ZooCount, 12);
  s.keys.Type("1");
  EXPECT_EQ(s.Run(Activity::MainMenu), Activity::MainMenu);
  EXPECT_EQ(s.program.session.RunCount, s.program.zoo.ZooCount);
  EXPECT_EQ(s.program.zoo.ShownMarks, std::string(s.program.zoo.ZooCount, 'X'));
}

TEST(StarterCollections, SourceMistakesAreReportedWithTheirLine) {
  const std::string good_seed = std::string(7, '.') + "#" + std::string(7, '.');
  auto block = [&](const std::string& name, const std::string& habitat,
                   const std::string& colours) {
    std::string text = "[" + name + "]\nrule 3 2\nhabitat " + habitat + "\ncolours " + colours +
                       "\ndelay 0\ncycles 10\n";
    for (int i = 0; i < 15; ++i) text += (i == 7 ? good_seed : std::string(15, '.')) + "\n";
    return text;
  };
  // The unaltered template parses, so a failure below comes from the one field changed; the name
  // comes back padded with blanks to eight characters.
  EXPECT_EQ(collection_sources::ParseZoo(block("A B", "25", "yellow red")).at(0).name, "A B     ");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {block("toolongname", "25", "yellow"), "zoo.txt:1"},
      {block("lower", "25", "yellow"), "zoo.txt:1"},
      {block("EVEN", "24", "yellow"), "zoo.txt:3"},
      {block("BIG", "41", "yellow"), "zoo.txt:3"},
      {block("PINK", "25", "pink"), "zoo.txt:4"},
      {block("TWICE", "25", "yellow red yellow"), "zoo.txt:4"},
      {block("SAME", "25", "yellow") + block("SAME", "25", "red"), "zoo.txt:22"},
      {block("SHORT", "25", "yellow").substr(0, 60), "zoo.txt"},
  };
  for (const auto& [text, where] : cases) {
    try {
      collection_sources::ParseZoo(text);
      ADD_FAILURE() << "no error for\n" << text;
    } catch (const collection_sources::SourceError& error) {
      // rfind from position 0 matches only at the start, so the message must begin with the place.
      EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
    }
  }
}

}  // namespace
