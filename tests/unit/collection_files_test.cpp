// The zoo and seed catalog files byte for byte, their damaged forms, and a
// store cut short between its two writes.
#include "store/collection_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "collections/collections.h"
#include "scenario.h"
#include "system/errors.h"
#include "zoo_fixtures.h"

using namespace testing_support;

namespace {

// A life form whose every record field holds a different, recognisable value.
core::LifeForm DistinctLifeForm() {
  // CycleLimit keeps its default here, because a store writes the cycles of the program's run into
  // the record and not the limit of the life form.
  core::LifeForm life;
  life.NewCellColour = 14;
  life.AgeTable[14] = 5;
  life.AgeTable[5] = 1;
  life.SeedRows[1] = 16384;
  life.SeedRows[8] = 0x1234;
  life.SeedRows[15] = 1;
  life.Complexity = 3;
  life.RuleVariant = 2;
  life.HabitatSize = 27;
  life.GrowthDelay = 3000;
  return life;
}

// The 56 bytes that DistinctLifeForm must become when the run has counted 1234 cycles. Numbers of
// two bytes have their low byte first, so 3000 = 0x0BB8 is B8 0B. Seed row k lies at offset 14 +
// 2k, which puts row 8 at 30 and row 15 at 44. Byte 0, where age table entry 0 would lie, holds
// the new-cell colour instead.
std::string DistinctRecordBytes() {
  std::string r(56, '\0');
  r[0] = 14;                         // new-cell colour
  r[5] = 1, r[14] = 5;               // age table entries 5 and 14 (entry k at offset k)
  r[16] = 0x00, r[17] = 0x40;        // seed row 1 = 16384
  r[30] = 0x34, r[31] = 0x12;        // seed row 8
  r[44] = 0x01, r[45] = 0x00;        // seed row 15
  r[46] = 3, r[48] = 2, r[50] = 27;  // complexity, rule variant, habitat size
  r[52] = '\xB8', r[53] = 0x0B;      // growth delay 3000
  r[54] = '\xD2', r[55] = 0x04;      // growth cycles 1234
  return r;
}

TEST(ZooFiles, StoreWritesTenByteNameLinesAndTheRecordFieldByField) {
  Scenario s;
  StartAtMenu(s);
  s.program.life = DistinctLifeForm();
  s.program.run.CycleCount = 1234;
  // Both names are queued at once. The first store reads up to the first Return and the second
  // store takes the rest, so the two calls must stay in this order.
  s.keys.Type("ab\rabcdefgh\r");
  ASSERT_TRUE(collections::StoreInZoo(s.program));
  EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), "AB      \r\n\x1a");
  EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")), DistinctRecordBytes());
  ASSERT_TRUE(collections::StoreInZoo(s.program));
  // The new line begins at offset 10, where the end mark stood after the first store, and the mark
  // is written again behind it. Two marks or one left in the middle would hide the second name.
  EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), "AB      \r\nABCDEFGH\r\n\x1a");
  EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")), DistinctRecordBytes() + DistinctRecordBytes());
  EXPECT_EQ(s.program.zoo.ZooCount, 2);
  EXPECT_EQ(s.program.zoo.ZooEntry, 2);

  // Loading takes byte 0 as the new-cell colour and leaves age table entry 0 at 0.
  s.program.life = core::LifeForm{};
  // Both records hold the same bytes, and the life form was reset just before, so the values
  // checked below can only have come from the file.
  s.program.zoo.ZooEntry = 1;
  collections::LoadZooEntry(s.program);
  const auto& life = s.program.life;
  auto expected = DistinctLifeForm();
  EXPECT_EQ(life.NewCellColour, 14);
  EXPECT_EQ(life.AgeTable, expected.AgeTable);
  EXPECT_EQ(life.SeedRows, expected.SeedRows);
  EXPECT_EQ(life.Complexity, 3);
  EXPECT_EQ(life.RuleVariant, 2);
  EXPECT_EQ(life.HabitatSize, 27);
  EXPECT_EQ(life.GrowthDelay, 3000);
  EXPECT_EQ(life.CycleLimit, 1234);
  // The screen is blanked for growth: black full blocks, cyan text on black.
  for (int row : {1, 13, 25}) {
    EXPECT_EQ(s.Character(row, 40), 219);
    EXPECT_EQ(s.Attribute(row, 1), 0);
  }
  EXPECT_EQ(s.program.screen.foreground(), 3);
  EXPECT_EQ(s.machine.display.border, 0);
}

// Quotes and commas are plain characters of a name, a lone line feed ends a line too, and a last
// line without an end still counts. Names are cut or padded to eight characters: TOOLONGNAME
// becomes TOOLONGN. An empty line is a name of eight blanks and keeps its place, since line k
// names record k.
TEST(ZooFiles, NameListLinesAreTakenAsTheyAreAndFittedToEightCharacters) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"\x1a", {}},
      {"\"A,B\" ,C\r\n'Q', \"\"\r\n\x1a", {"\"A,B\" ,C", "'Q', \"\" "}},
      {"SHORT\r\nTOOLONGNAME\nLASTLINE", {"SHORT   ", "TOOLONGN", "LASTLINE"}},
      {"ONE     \r\n\x1a\x1a\x1a", {"ONE     "}},
      {"        \r\n\r\n", {"        ", "        "}},
  };
  for (const auto& [bytes, names] : cases) {
    Scenario s;
    s.WriteBytes("ZOONAMES.SEQ", bytes);
    std::string records;
    // One record for each expected name, because a list with more names than records ends the
    // start-up with an error.
    for (std::size_t k = 1; k <= names.size(); ++k) {
      auto record = store::EncodeZooRecord(FixtureLifeForm(static_cast<int>(k)), 5);
      records.append(record.begin(), record.end());
    }
    s.WriteBytes("ZOOLIFES.RND", records);
    StartAtMenu(s);
    EXPECT_EQ(s.program.zoo.ZooNames, names) << bytes;
    EXPECT_EQ(s.program.zoo.ZooCount, static_cast<int16_t>(names.size())) << bytes;
  }
}

// A hand-made name list whose end is not as the program writes it keeps every byte: the
// new line goes where its end was, after a line end where its last line lacks one, so
// that the new entry is not lost at the next start.
TEST(ZooFiles, StoreAfterAHandMadeNameListKeepsNamesAndRecordsInStep) {
  // Only what is missing from the last line end is added: TWO gets both bytes, TWO with a carriage
  // return gets just the line feed, and TWO with a line feed gets nothing. Two end marks in a row
  // become one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ONE     \r\nTWO", "ONE     \r\nTWO\r\nNEW     \r\n\x1a"},
      {"ONE\r\nTWO     \r\n\x1a\x1a", "ONE\r\nTWO     \r\nNEW     \r\n\x1a"},
      {"ONE\nTWO\n", "ONE\nTWO\nNEW     \r\n\x1a"},
      {"ONE\r\nTWO\r", "ONE\r\nTWO\r\nNEW     \r\n\x1a"},
  };
  for (const auto& [before, after] : cases) {
    Scenario s;
    // The fixture supplies the two records. Its name list is replaced on the next line, so the two
    // calls cannot change places.
    WriteFixtureZoo(s, 2);
    s.WriteBytes("ZOONAMES.SEQ", before);
    StartAtMenu(s);
    s.program.life = FixtureLifeForm(3);
    s.keys.Type("new\r");
    ASSERT_TRUE(collections::StoreInZoo(s.program));
    EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), after);
    // A new Program reads the files afresh, so the count of 3 proves what is on the disk and not
    // what the storing program remembers.
    auto again = Restart(s);
    EXPECT_EQ(again->zoo.ZooCount, 3) << before;
    EXPECT_EQ(again->zoo.ZooNames.back(), "NEW     ");
  }
  // A name list that went missing while the program ran is written anew too.
  Scenario s;
  // The list must be there for the start, which fails without it, and is removed only afterwards.
  // The two old names in the result therefore come from the program's memory.
  WriteFixtureZoo(s, 2);
  StartAtMenu(s);
  std::filesystem::remove(s.File("ZOONAMES.SEQ"));
  s.program.life = FixtureLifeForm(3);
  s.keys.Type("new\r");
  ASSERT_TRUE(collections::StoreInZoo(s.program));
  EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), "LIFE0001\r\nLIFE0002\r\nNEW     \r\n\x1a");
}

// The fixture zoo has no names, so an empty record file agrees with it and the start can go on to
// the menu.
TEST(ZooFiles, MissingRecordFileIsCreatedEmpty) {
  Scenario s;
  std::filesystem::remove(s.File("ZOOLIFES.RND"));
  StartAtMenu(s);
  EXPECT_TRUE(std::filesystem::exists(s.File("ZOOLIFES.RND")));
  EXPECT_EQ(std::filesystem::file_size(s.File("ZOOLIFES.RND")), 0u);
  EXPECT_TRUE(std::filesystem::exists(s.File("SEEDS.RND")));
}

TEST(SeedFiles, FirstSeedOfSection32IsRecord351AndCountLinesAreFiveOrSixBytes) {
  Scenario s;
  StartAtMenu(s);
  auto& program = s.program;
  program.life.Complexity = 3;
  program.life.RuleVariant = 2;
  // Each of the nine sections has room for 50 records, ordered by complexity and then by rule
  // variant. Section (3, 2) has seven sections before it, so its base is 7 * 50 = 350. The base is
  // set by hand here and must agree with the two fields above.
  program.design.CatalogSectionBase = 350;
  program.design.SeedIsNew = 1;
  program.life.SeedRows = {};
  program.life.SeedRows[1] = 0x4001;
  program.life.SeedRows[15] = 0x7FFF;
  collections::AddSeed(program);
  collections::SaveSeedCounts(program);
  EXPECT_EQ(program.design.SeedIsNew, 0);
  EXPECT_EQ(program.catalog.SeedIndex, 1);
  auto seeds = s.ReadBytes("SEEDS.RND");
  // A record is 15 seed rows of two bytes, 30 in all. Record 351 starts at 350 * 30 = 10500 and is
  // the last one in the file, which makes 10530 bytes.
  ASSERT_EQ(seeds.size(), 10530u);
  std::string record(seeds.begin() + 10500, seeds.end());
  std::string expected(30, '\0');
  expected[0] = 0x01, expected[1] = 0x40, expected[28] = '\xFF', expected[29] = 0x7F;
  EXPECT_EQ(record, expected);
  std::string zero = " 0 \r\n";
  EXPECT_EQ(Text(s.ReadBytes("SEEDNUMS.SEQ")),
            zero + zero + zero + zero + zero + zero + zero + " 1 \r\n" + zero + "\x1a");
  EXPECT_FALSE(std::filesystem::exists(s.File("SEEDNUMS.SEQ.new")));

  // Section (3, 3) of an empty file starts at record 401; a count of 12 is a 6-byte line.
  Scenario t;
  StartAtMenu(t);
  std::filesystem::remove(t.File("SEEDS.RND"));
  collections::ReadProgramStores(t.program, true);
  t.program.life.Complexity = 3;
  t.program.life.RuleVariant = 3;
  t.program.design.CatalogSectionBase = 400;
  t.program.catalog.SeedCounts[0][0] = 11;
  collections::SaveSeedCounts(t.program);
  collections::AddSeed(t.program);
  collections::SaveSeedCounts(t.program);
  // The first record of section (3, 3) ends at 401 * 30 = 12030, although nothing was written to
  // the sections before it.
  EXPECT_EQ(t.ReadBytes("SEEDS.RND").size(), 12030u);
  t.program.life.Complexity = 1;
  t.program.life.RuleVariant = 1;
  t.program.design.CatalogSectionBase = 0;
  collections::AddSeed(t.program);
  collections::SaveSeedCounts(t.program);
  EXPECT_EQ(Text(t.ReadBytes("SEEDNUMS.SEQ")),
            " 12 \r\n" + zero + zero + zero + zero + zero + zero + zero + " 1 \r\n\x1a");
  // Counts the program writes read back unchanged.
  auto counts = t.program.catalog.SeedCounts;
  // Reading replaces the table in memory, so the comparison needs the copy taken before this call.
  collections::ReadProgramStores(t.program, true);
  EXPECT_EQ(t.program.catalog.SeedCounts, counts);
}

// The nine numbers fill the table complexity by complexity, whatever mixture of commas, blanks and
// line ends parts them, and with or without the end mark. The 50 is the highest count that is
// accepted.
TEST(SeedFiles, CountsReadFromLinesOrOneLineWithCommasAndBlanks) {
  store::SeedCountTable expected = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 50}}};
  for (std::string text : {"1,2,3,4,5,6,7,8,50", "1 2 3 4 5 6 7 8 50\r\n\x1a",
                           " 1 \r\n 2 \r\n 3 \r\n"
                           " 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 50 \r\n\x1a",
                           "  1, 2,3\n4 5 6\n7,8\n50"}) {
    Scenario s;
    s.WriteBytes("SEEDNUMS.SEQ", text);
    StartAtMenu(s);
    EXPECT_EQ(s.program.catalog.SeedCounts, expected) << text;
  }
}

// Deleting moves each later seed of the section down by one and lowers the count; the file does
// not shrink. With seeds 101 to 104 and the second deleted, the records read 101, 103, 104, 104,
// and the count of 3 leaves the last one out of use. Deleting the last seed moves nothing.
TEST(SeedFiles, DeleteClosesTheGapAndLeavesTheOldLastRecord) {
  struct Case {
    int count, deleted;
    std::vector<int16_t> records_after;  // row 1 of records 1..4 of the section
  };
  const std::vector<Case> cases = {
      {4, 2, {101, 103, 104, 104}}, {4, 4, {101, 102, 103, 104}}, {1, 1, {101, 0, 0, 0}}};
  for (const auto& c : cases) {
    Scenario s;
    StartAtMenu(s);
    auto& program = s.program;
    program.life.Complexity = 2;
    program.life.RuleVariant = 1;
    program.design.CatalogSectionBase = 150;
    for (int k = 1; k <= c.count; ++k) {
      program.life.SeedRows = {};
      // Row 1 carries the seed's number plus 100, so that the order of the records can be read
      // back from the file.
      program.life.SeedRows[1] = static_cast<int16_t>(100 + k);
      collections::AddSeed(program);
    }
    collections::SaveSeedCounts(program);
    program.catalog.SeedIndex = static_cast<int16_t>(c.deleted);
    collections::DeleteSeed(program);
    EXPECT_EQ(program.catalog.SeedCounts[1][0], c.count - 1);
    auto file = s.ReadBytes("SEEDS.RND");
    for (int k = 1; k <= 4; ++k) {
      // Records count from 1: record 151, the first of this section, starts at 30 * 150 = 4500. A
      // record that lies past the end of the file reads as 0, as records 2 to 4 do after a single
      // seed was added.
      std::size_t offset = 30 * (150 + k - 1);
      int16_t row1 = offset + 1 < file.size()
                         ? static_cast<int16_t>(file[offset] | (file[offset + 1] << 8))
                         : 0;
      EXPECT_EQ(row1, c.records_after[k - 1])
          << c.count << " delete " << c.deleted << " record " << k;
    }
    // No SaveSeedCounts follows the delete in this test, so the lowered count in the file was
    // written by DeleteSeed itself.
    auto counts = store::ParseSeedCounts(s.ReadBytes("SEEDNUMS.SEQ"));
    EXPECT_EQ(counts[1][0], c.count - 1);
  }
}

// Each damaged file ends the start-up with an error naming the file and what is wrong.
TEST(DamagedFiles, EndTheProgramWithAnErrorNamingFileRecordAndField) {
  struct Case {
    std::string label;
    std::function<void(Scenario&)> damage;
    std::string kind, file, detail;
  };
  auto counts = [](const std::string& text) {
    // The text is captured by value because the returned function runs long after the call that
    // made it has ended.
    return [text](Scenario& s) { s.WriteBytes("SEEDNUMS.SEQ", text); };
  };
  const std::vector<Case> cases = {
      {"more names than records",
       [](Scenario& s) {
         auto bytes = s.ReadBytes("ZOOLIFES.RND");
         // 167 bytes are two whole records and a third that lacks its last byte. The incomplete
         // one does not count, which leaves the third name without a record.
         s.WriteBytes("ZOOLIFES.RND", Text(bytes).substr(0, 2 * 56 + 55));
       },
       "Bad file format", "ZOONAMES.SEQ", "line 3 names record 3, but ZOOLIFES.RND holds 2"},
      {"257 names", [](Scenario& s) { WriteFixtureZoo(s, 257); }, "Bad file format", "ZOONAMES.SEQ",
       "line 257: more than 256 names"},
      // A byte 26 that hides the names after it: a store would lose them.
      {"stray byte 26",
       [](Scenario& s) {
         s.WriteBytes("ZOONAMES.SEQ", "LIFE0001\r\n\x1aLIFE0002\r\nLIFE0003\r\n\x1a");
       },
       "Bad file format", "ZOONAMES.SEQ", "byte 26 at offset 10 is not at the end"},
      {"stray byte 26 at the start",
       [](Scenario& s) { s.WriteBytes("ZOONAMES.SEQ", "\x1a\x1a\r\n"); }, "Bad file format",
       "ZOONAMES.SEQ", "byte 26 at offset 0 is not at the end"},
      {"count 51", counts("0 0 0 0 0 0 0 51 0"), "Bad file format", "SEEDNUMS.SEQ",
       "number 8 (section 3, 2): count 51 is not 0 to 50"},
      {"count -1", counts("-1 0 0 0 0 0 0 0 0"), "Bad file format", "SEEDNUMS.SEQ",
       "number 1 (section 1, 1): count -1"},
      {"eight counts",
       counts(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\x1a 0 \r\n"),
       "Input past end", "SEEDNUMS.SEQ", ""},
      {"no counts file", [](Scenario& s) { std::filesystem::remove(s.File("SEEDNUMS.SEQ")); },
       "File not found", "SEEDNUMS.SEQ", ""},
      {"no name list", [](Scenario& s) { std::filesystem::remove(s.File("ZOONAMES.SEQ")); },
       "File not found", "ZOONAMES.SEQ", ""},
  };
  for (const auto& c : cases) {
    Scenario s;
    // Every case starts from a sound zoo of three entries, so that the damage done next is the
    // only thing wrong. It has to be done before Run, which reads the files during the start.
    WriteFixtureZoo(s, 3);
    c.damage(s);
    s.WriteBytes("LINK", kReturnLink);
    try {
      s.Run();
      ADD_FAILURE() << c.label << ": no error";
    } catch (const platform::FileError& error) {
      EXPECT_EQ(platform::KindText(error.kind()), c.kind) << c.label;
      EXPECT_EQ(error.file(), c.file) << c.label;
      // The detail need only occur somewhere in the message, so the words around it may change
      // without breaking the test.
      EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos)
          << c.label << ": " << error.what();
    }
  }
}

// 256 names are the most a list may hold; the damaged files above show that one more is refused.
TEST(DamagedFiles, FullNameListAndUnnamedRecordsAreAccepted) {
  Scenario s;
  WriteFixtureZoo(s, 256);
  StartAtMenu(s);
  EXPECT_EQ(s.program.zoo.ZooCount, 256);
  // Records past the last name are never read, whatever they hold.
  Scenario t;
  WriteFixtureZoo(t, 2);
  t.WriteBytes("ZOOLIFES.RND", Text(t.ReadBytes("ZOOLIFES.RND")) + std::string(56, '\x7F'));
  StartAtMenu(t);
  EXPECT_EQ(t.program.zoo.ZooCount, 2);
}

// A store that fails writes neither file: the record and the name line are one change.
TEST(InterruptedStore, FailedStoreLeavesBothFilesAsTheyWere) {
  Scenario s;
  WriteFixtureZoo(s, 2);
  std::string names = Text(s.ReadBytes("ZOONAMES.SEQ"));
  std::string records = Text(s.ReadBytes("ZOOLIFES.RND"));
  StartAtMenu(s);
  // The name list cannot be written: a directory stands in its place.
  std::filesystem::remove(s.File("ZOONAMES.SEQ"));
  // The folder is put there after the start, since the start itself has to read the list. The file
  // must be removed first, or the folder could not take its name.
  std::filesystem::create_directory(s.File("ZOONAMES.SEQ"));
  s.program.life = DistinctLifeForm();
  s.program.run.CycleCount = 1234;
  // The screen says what failed and asks whether to try again; N leaves it.
  s.keys.Type("lost\rN");
  EXPECT_FALSE(collections::StoreInZoo(s.program));
  EXPECT_TRUE(s.ScreenShows("Sorry! The zoo was not written:"));
  EXPECT_TRUE(s.ScreenShows("ZOONAMES.SEQ is a folder"));
  EXPECT_EQ(s.program.life.CycleLimit, DistinctLifeForm().CycleLimit) << "the life form stays";
  // The record file must not have grown either. A third record without a name would put the next
  // stored name out of step with its record.
  EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")), records);
  EXPECT_FALSE(std::filesystem::exists(s.File("ZOOLIFES.RND.new")));
  std::filesystem::remove(s.File("ZOONAMES.SEQ"));
  // The saved list goes back in place of the folder, so that the restart finds the zoo as it was
  // before the failed store.
  s.WriteBytes("ZOONAMES.SEQ", names);

  auto again = Restart(s);
  EXPECT_EQ(again->zoo.ZooCount, 2);
  EXPECT_EQ(again->zoo.ZooNames, (std::vector<std::string>{FixtureName(1), FixtureName(2)}));
  again->life = FixtureLifeForm(7);
  again->run.CycleCount = 9;
  // The restarted program runs on the same machine as the first, so keys typed into the scenario
  // answer its questions too.
  s.keys.Type("kept\r");
  ASSERT_TRUE(collections::StoreInZoo(*again));
  // The first 20 bytes are the two old lines of ten bytes each, without the end mark that followed
  // them.
  EXPECT_EQ(Text(s.ReadBytes("ZOONAMES.SEQ")), names.substr(0, 20) + "KEPT    \r\n\x1a");
  // The record takes the 9 cycles of the run, not the limit of 3 that the fixture life form brings
  // along.
  auto record = store::EncodeZooRecord(FixtureLifeForm(7), 9);
  EXPECT_EQ(Text(s.ReadBytes("ZOOLIFES.RND")), records + Text(record));
}

}  // namespace
