/*
 * Checks the tool that turns text drawings into the game's picture files, and the program code
 * that loads those files. The sources in art are parsed into eight screens of character and
 * attribute bytes, which most tests share. They are compared with the committed files and with the
 * text memory after loading, then checked for blanks where the program prints and for shapes that
 * keep to their colour blocks. Small made-up sources and picture files try the parser and the
 * loader at their limits.
 */
#include "../../tools/picture_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/text_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "system/file_reading.h"

namespace {

const std::filesystem::path kSourceDir = LIFEFORMS_SOURCE_DIR;

// Parsed on the first call and kept, so the tests share one copy; a fault in the sources shows up
// in whichever test asks first.
const std::array<picture_art::Screen, 8>& Screens() {
  static const std::array<picture_art::Screen, 8> screens =
      picture_art::LoadScreens(kSourceDir / "art");
  return screens;
}

// Rows and columns count from 1. A cell is two bytes, the character and then its attribute, which
// is why Attribute reads one byte further on.
uint8_t Character(int page, int row, int column) {
  return Screens()[static_cast<std::size_t>(page)][picture_art::CellIndex(row, column)];
}
uint8_t Attribute(int page, int row, int column) {
  return Screens()[static_cast<std::size_t>(page)][picture_art::CellIndex(row, column) + 1];
}

// Where byte i of a picture file lands on the screen, for a failure message.
std::string PlaceOfByte(std::string_view file, std::size_t i) {
  // Seven header bytes come before the cells, and the pages file starts at page 1, 2048 bytes into
  // the memory. Its byte 169 is address 162 + 2048 = 2210: page 1, offset 162, so row 3, column 2.
  if (i < 7) return "the header";
  std::size_t address = i - 7 + (file == picture_art::kPagesFile ? 2048 : 0);
  std::size_t offset = address % 2048;
  return "page " + std::to_string(address / 2048) + ", row " + std::to_string(offset / 80 + 1) +
         ", column " + std::to_string(offset % 80 / 2 + 1);
}

TEST(PictureArt, CommittedPictureFilesAreWhatTheSourcesMake) {
  for (const auto& [name, made] : picture_art::MakePictureFiles(Screens())) {
    std::vector<uint8_t> committed = platform::ReadFileBytes(kSourceDir / "data" / name);
    // The sizes must agree before the loop, which indexes both by the length of the made one.
    ASSERT_EQ(committed.size(), made.size()) << name;
    for (std::size_t i = 0; i < made.size(); ++i)
      ASSERT_EQ(committed[i], made[i])
          << name << " differs in " << PlaceOfByte(name, i) << "; run build/make_pictures art data";
  }
}

TEST(PictureArt, ProgramLoadsEachScreenOntoItsPage) {
  platform::HeadlessFrontEnd front_end;
  platform::Machine machine(front_end, kSourceDir / "data");
  // The two files together fill pages 0 to 7, which lie 2048 bytes apart in the text memory.
  display::LoadPicture(machine, "KZ-PAGES.PIC");
  display::LoadPicture(machine, "KZ-TITLE.PIC");
  for (int page = 0; page <= 7; ++page) {
    const picture_art::Screen& screen = Screens()[static_cast<std::size_t>(page)];
    for (std::size_t i = 0; i < screen.size(); ++i)
      ASSERT_EQ(machine.memory()[2048 * static_cast<std::size_t>(page) + i], screen[i])
          << "page " << page << ", byte " << i;
  }
}

// A picture addressed partly outside the text memory keeps only the bytes that fall in it.
TEST(PictureArt, BytesOutsideTheTextMemoryAreDropped) {
  struct Case {
    int segment, offset, length;
    int first_kept, kept, from;  // where the kept bytes land, how many, from which on
  };
  // A segment counts 16 bytes, so 0xB800 - 1 with offset 10 starts 6 bytes before the memory: of
  // 20 bytes the first 6 are dropped and 14 land from address 0. From 16380 just 4 fit below
  // 16384, and 1024 segments further on is already past the end.
  const Case cases[] = {{0xB800, 0, 4, 0, 4, 0},
                        {0xB800 - 1, 10, 20, 0, 14, 6},  // starts 6 bytes before
                        {0xB800, 16380, 10, 16380, 4, 0},
                        {0xB800 + 1024, 0, 5, 0, 0, 0},
                        {0xB000, 0, 5, 0, 0, 0}};
  for (const Case& c : cases) {
    platform::HeadlessFrontEnd front_end;
    platform::Machine machine(front_end, kSourceDir / "data");
    // The header is a mark byte, then segment, offset and length, each with its low byte first.
    std::vector<uint8_t> file = {0xFD,
                                 static_cast<uint8_t>(c.segment),
                                 static_cast<uint8_t>(c.segment >> 8),
                                 static_cast<uint8_t>(c.offset),
                                 static_cast<uint8_t>(c.offset >> 8),
                                 static_cast<uint8_t>(c.length),
                                 static_cast<uint8_t>(c.length >> 8)};
    // The data counts up from 1, so a zero in the memory means a cell that was not written, and a
    // value tells which byte of the file it came from.
    for (int i = 0; i < c.length; ++i) file.push_back(static_cast<uint8_t>(1 + i));
    display::LoadPictureBytes(machine, file, "KZ-PAGES.PIC");
    int set = 0;
    for (int address = 0; address < platform::kTextMemorySize; ++address) {
      uint8_t value = machine.memory()[static_cast<std::size_t>(address)];
      if (value == 0) continue;
      ++set;
      // In the second case address 0 must hold 1 + 6 + 0 - 0 = 7, the seventh data byte.
      EXPECT_EQ(value, 1 + c.from + address - c.first_kept) << c.segment << ":" << c.offset;
    }
    // The loop checks only bytes that were written, so the count is what catches kept bytes that
    // are missing.
    EXPECT_EQ(set, c.kept) << c.segment << ":" << c.offset;
  }
}

// Where the program prints over a page, the picture leaves blanks, in colours that suit
// what is printed there.
TEST(PictureArt, PlacesTheProgramPrintsIntoAreBlank) {
  struct Place {
    int page, row, first, last;
    int attribute;  // the exact attribute wanted, or -1 for any
    int background;
  };
  std::vector<Place> places = {
      // The keep-current-values line takes the page's colours: anything readable.
      {1, 7, 3, 38, -1, -1},
      {2, 7, 3, 38, -1, -1},
      {3, 7, 3, 38, -1, -1},
      {4, 7, 3, 38, -1, -1},
      {5, 7, 3, 38, -1, -1},
      // Own colour chain: the ordinal word and the typed number, black on white.
      {6, 3, 32, 39, 0x70, 7},
      {6, 5, 27, 31, 0x70, 7},
      // Zoo: the typed slot number, yellow on blue.
      {7, 24, 36, 40, -1, 1},
      // Title: the credit line and the key prompt.
      {0, 24, 1, 40, -1, -1}};
  // The slots run down three columns of 20, each slot 8 cells wide and the columns 13 apart. Slot
  // 21 is back on row 3, at columns 19 to 26; slot 60 is on row 22, at columns 32 to 39.
  for (int j = 1; j <= 60; ++j)  // the zoo's name slots, black on brown
    places.push_back(
        {7, 3 + (j - 1) % 20, 6 + 13 * ((j - 1) / 20), 13 + 13 * ((j - 1) / 20), 0x60, 6});
  for (const Place& place : places) {
    for (int column = place.first; column <= place.last; ++column) {
      SCOPED_TRACE("page " + std::to_string(place.page) + ", row " + std::to_string(place.row) +
                   ", column " + std::to_string(column));
      EXPECT_EQ(Character(place.page, place.row, column), ' ');
      uint8_t attribute = Attribute(place.page, place.row, column);
      if (place.attribute >= 0) {
        EXPECT_EQ(attribute, place.attribute);
      }
      if (place.background >= 0) {
        // The background is bits 4 to 6; the mask leaves out the top bit, which is blinking.
        EXPECT_EQ((attribute >> 4) & 7, place.background);
      }
      // The same colour in front and behind would hide whatever is printed there, so this holds
      // even where any colours will do.
      EXPECT_NE(attribute & 0x0F, (attribute >> 4) & 7) << "text there would not show";
    }
  }
}

// The title's blocks recolour whole shapes: nothing drawn runs across a block's edge.
TEST(PictureArt, TitleShapesLieWithinTheirBlocks) {
  struct Band {
    int first_row, last_row;
    std::vector<int> edges;  // the first column of each block after the first
  };
  // For an edge of 7 the cells in columns 6 and 7 are compared, and one of them must be blank in
  // each row of the band. A shape filling both would change colour halfway.
  const std::vector<Band> bands = {{1, 10, {7, 15, 19, 27, 35}}, {12, 21, {8, 16, 24, 35}}};
  for (const Band& band : bands)
    for (int row = band.first_row; row <= band.last_row; ++row)
      for (int edge : band.edges)
        EXPECT_TRUE(Character(0, row, edge - 1) == ' ' || Character(0, row, edge) == ' ')
            << "row " << row << ", columns " << edge - 1 << " and " << edge;
}

TEST(PictureArt, ShippedLinkIsAFreshStart) {
  std::vector<uint8_t> link = platform::ReadFileBytes(kSourceDir / "data" / "LINK");
  // The whole file is compared, so the spacing, the line end and the closing 0x1A byte count as
  // much as the three zeros.
  EXPECT_EQ(std::string(link.begin(), link.end()), " 0             0             0 \r\n\x1a");
}

// A source of one colour and blank rows, with row `row` replaced.
std::string Source(const std::string& legend, int rows, const std::string& row = "", int at = 0) {
  std::string blank = "|" + std::string(40, ' ') + "|  |" + std::string(40, '.') + "|";
  std::string text = "# a test screen\ncolour .  white on black\n" + legend + "\n";
  for (int r = 1; r <= rows; ++r) text += (r == at ? row : blank) + "\n";
  return text;
}

TEST(PictureArt, SourceGivesCharactersAndAttributes) {
  // Three cells are set and 37 filled to make 40 on each side. What follows the last bar, here a
  // row number and a carriage return, must not disturb the reading.
  std::string row =
      "|\u2588\u2592A" + std::string(37, ' ') + "|  |xy." + std::string(37, '.') + "| 3\r";
  picture_art::Screen screen = picture_art::ParseScreen(
      Source("colour x  yellow on blue blinking\ncolour y  black on white", 25, row, 3), "t");
  // Yellow is 14, blue behind it adds 0x10 and blinking 0x80, which makes 0x9E. The two block
  // characters become 219 and 177, their codes in the PC's set, and the last cell shows that
  // untouched rows keep the blank and white on black.
  const std::vector<std::pair<std::size_t, uint8_t>> expected = {
      {picture_art::CellIndex(3, 1), 219},   {picture_art::CellIndex(3, 1) + 1, 0x9E},
      {picture_art::CellIndex(3, 2), 177},   {picture_art::CellIndex(3, 2) + 1, 0x70},
      {picture_art::CellIndex(3, 3), 'A'},   {picture_art::CellIndex(3, 3) + 1, 0x07},
      {picture_art::CellIndex(25, 40), ' '}, {picture_art::CellIndex(25, 40) + 1, 0x07}};
  for (const auto& [index, byte] : expected) EXPECT_EQ(screen[index], byte) << index;
}

TEST(PictureArt, FaultySourceIsRefusedNamingTheLine) {
  const std::string blank40(40, ' '), dots40(40, '.');
  // Rows are faulted in their count, their width and their contents, and the legend in its colours
  // and codes. The no-break space looks like a blank but is refused, so it can't slip into a
  // drawing unseen.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Source("", 24), "t: 24 rows, not 25"},
      {Source("", 26), "t: 26 rows, not 25"},
      {Source("", 25, "|" + std::string(39, ' ') + "|  |" + dots40 + "|", 2),
       "t:5: the characters"},
      {Source("", 25, "|" + blank40 + "|  |" + std::string(39, '.') + "|", 2), "t:5: the colours"},
      {Source("", 25, "|" + blank40 + "|", 2), "t:5: the colours"},
      {Source("", 25, "|" + blank40 + "|  |" + std::string(39, '.') + "q|", 1),
       "t:4: column 40: colour code 'q' is not defined"},
      {Source("", 25, "|\u2713" + std::string(39, ' ') + "|  |" + dots40 + "|", 1),
       "t:4: column 1: '\u2713' is not in the character set"},
      {Source("", 25, "|\u00A0" + std::string(39, ' ') + "|  |" + dots40 + "|", 1),
       "is not in the character set"},
      {Source("colour x  white on yellow", 25), "t:3: \"yellow\" cannot be a background"},
      {Source("colour x  pink on black", 25), "t:3: no colour named \"pink\""},
      {Source("colour .  red on black", 25), "t:3: colour code '.' defined twice"},
      {Source("colour xy red on black", 25), "t:3: expected \"colour X"},
      {Source("row", 25), "t:3: neither a row"},
  };
  for (const auto& [source, message] : cases) {
    try {
      picture_art::ParseScreen(source, "t");
      // Reached only when ParseScreen took the faulty source, which would otherwise pass without a
      // word.
      ADD_FAILURE() << "accepted, expected: " << message;
    } catch (const picture_art::ArtError& error) {
      // The wanted text need only be part of the message, so the wording around it can change
      // while the line, the column and the reason must stay.
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << error.what() << "\nexpected: " << message;
    }
  }
}

}  // namespace
