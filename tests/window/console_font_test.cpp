/*
 * Reads console fonts in three file formats and checks the font the text mode puts together from
 * them. The reader tests build small fonts byte by byte, write them to a directory of their own
 * and look glyphs up by code point. The later tests load the fonts installed on the machine, so
 * they need those packages. They also check the glyphs that are drawn by rule, and the message
 * given when a font is not found.
 */
#include "frontends/window/console_font.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>

#include "machine/cp437.h"

namespace {

namespace fs = std::filesystem;

// The process number in the name keeps test programs that run at the same time apart. Each test
// gets a new fixture, so it starts with an empty directory, which is removed with all its files
// afterwards.
class FontFiles : public ::testing::Test {
 protected:
  FontFiles()
      : dir_(fs::temp_directory_path() / ("lifeforms-fonts-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~FontFiles() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes, bool compressed) {
    fs::path path = dir_ / name;
    if (compressed) {
      gzFile file = ::gzopen(path.c_str(), "wb");
      ::gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
      ::gzclose(file);
    } else {
      // The unnamed stream closes at the end of this statement, so the file is complete before its
      // path is returned.
      std::ofstream(path, std::ios::binary) << bytes;
    }
    return path;
  }

  fs::path dir_;
};

// A glyph of `height` rows, every row the byte `fill`.
std::string GlyphBytes(int height, uint8_t fill) {
  return std::string(static_cast<std::size_t>(height), static_cast<char>(fill));
}

TEST_F(FontFiles, ReadsPsf1WithItsUnicodeTablePassingOverSequences) {
  std::string bytes = {0x36, 0x04, 0x02, 8};  // 256 glyphs with a table, 8 rows
  // Each glyph's rows hold its own number, so one row read back tells which glyph a code point was
  // given.
  for (int glyph = 0; glyph < 256; ++glyph) bytes += GlyphBytes(8, static_cast<uint8_t>(glyph));
  // The table's values are two bytes, low byte first.
  auto put16 = [&](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
  };
  for (int glyph = 0; glyph < 256; ++glyph) {
    // The A in this sequence must not claim glyph 1, since glyph 2 lists A on its own. The check
    // below therefore expects rows of 2, and U+0301, which occurs only in the sequence, must have
    // no glyph.
    if (glyph == 1) {
      put16(0x263A);
      put16(0xFFFE);  // a sequence: its code points name no glyph of their own
      put16(0x0041);
      put16(0x0301);
    }
    if (glyph == 2) put16(0x0041);
    put16(0xFFFF);
  }
  platform::BitmapFont font = platform::ReadPsfFont(Write("one.psf.gz", bytes, true));
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 8);
  ASSERT_TRUE(font.glyphs.contains(U'\u263A'));
  EXPECT_EQ(font.glyphs[U'\u263A'].rows[7], 1);
  ASSERT_TRUE(font.glyphs.contains(U'A'));
  EXPECT_EQ(font.glyphs[U'A'].rows[0], 2);
  EXPECT_FALSE(font.glyphs.contains(U'\u0301'));
}

TEST_F(FontFiles, ReadsPsf2WithUtf8TableAndRefusesWideGlyphsAndOtherFiles) {
  auto header = [](uint32_t count, uint32_t height, uint32_t width) {
    std::string bytes;
    auto put32 = [&](uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Eight values of four bytes, low byte first, make up the 32-byte header. A row takes whole
    // bytes: a width of 12 needs (12 + 7) / 8 = 2, so 16 rows make 32 bytes.
    for (uint32_t value :
         {0x864AB572u, 0u, 32u, 1u, count, height * ((width + 7) / 8), height, width})
      put32(value);
    return bytes;
  };
  std::string bytes = header(2, 16, 8) + GlyphBytes(16, 0x18) + GlyphBytes(16, 0x81);
  // In this table the code points are UTF-8. 0xFF ends a glyph's entry and 0xFE starts a sequence,
  // so U+25BA belongs to the first glyph and U+00E9 to the second.
  bytes += "\xE2\x96\xBA\xFF";  // U+25BA
  // The literal is split before the e, which would otherwise be taken as a further hex digit of
  // \xFE.
  bytes +=
      "\xC3\xA9\xFE"
      "e\xCC\x81\xFF";  // U+00E9, and e + combining acute
  platform::BitmapFont font = platform::ReadPsfFont(Write("two.psfu", bytes, false));
  EXPECT_EQ(font.height, 16);
  ASSERT_TRUE(font.glyphs.contains(U'\u25BA'));
  EXPECT_EQ(font.glyphs[U'\u25BA'].rows[15], 0x18);
  ASSERT_TRUE(font.glyphs.contains(U'\u00E9'));
  EXPECT_EQ(font.glyphs[U'\u00E9'].rows[0], 0x81);
  EXPECT_FALSE(font.glyphs.contains(U'e'));

  EXPECT_THROW(
      platform::ReadPsfFont(Write("wide.psf", header(1, 16, 12) + std::string(32, 0), false)),
      std::runtime_error);
  EXPECT_THROW(platform::ReadPsfFont(Write("text.psf", "not a font", false)), std::runtime_error);
  // The header promises 200 glyphs of 16 bytes, but none follow.
  EXPECT_THROW(platform::ReadPsfFont(Write("short.psf", header(200, 16, 8), false)),
               std::runtime_error);
}

TEST_F(FontFiles, ReadsTheNarrowGlyphsOfAHexFont) {
  // The first glyph has 32 digits, one byte for each of 16 rows. The second has 64, two bytes a
  // row, so it is 16 pixels wide and is passed over.
  platform::BitmapFont font = platform::ReadHexFont(
      Write("f.hex",
            "25C4:00000000000000061E7E1E0600000000\n"
            "4E00:0000000000000000000000000000000000000000000000000000000000000000\n",
            false));
  ASSERT_TRUE(font.glyphs.contains(U'\u25C4'));
  EXPECT_EQ(font.glyphs[U'\u25C4'].rows[7], 0x06);
  EXPECT_FALSE(font.glyphs.contains(U'\u4E00'));
}

TEST(TextModeFont, EveryOneOfThe256CodesHasAGlyphFromThePackagedFonts) {
  platform::CodeFont font = platform::LoadTextModeFont();
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 16);
  for (int code = 0; code < 256; ++code) EXPECT_FALSE(font.origin[code].empty()) << code;
  // The blocks and shades are drawn to fill the cell; the two triangles no
  // console font has come from the second font.
  for (int code : {176, 177, 178, 219, 220, 221, 222, 223}) EXPECT_EQ(font.origin[code], "drawn");
  // Codes 16 and 17 are the two triangles; their origin must differ from that of an ordinary
  // letter.
  EXPECT_NE(font.origin[16], font.origin['A']);
  EXPECT_NE(font.origin[17], font.origin['A']);
  // A few glyphs that must not be blank.
  for (int code : {1, 3, 16, 17, 65, 130, 196, 205, 254}) {
    int lit = 0;
    for (uint8_t row : font.glyphs[code].rows) lit += row != 0;
    EXPECT_GT(lit, 0) << code;
  }
}

TEST(TextModeFont, BlockGlyphsFillExactlyTheirPartOfTheCell) {
  for (int height : {8, 14, 16}) {
    // DrawnGlyph gives no value for a code it does not draw, so only block and shade codes may be
    // passed here. The rows are returned as a copy because the glyph itself is a temporary.
    auto rows = [&](uint8_t code) { return platform::DrawnGlyph(code, height)->rows; };
    for (int row = 0; row < height; ++row) {
      EXPECT_EQ(rows(219)[row], 0xFF);
      // All three heights are even, so the half blocks meet without a gap or an overlap: at 14
      // rows the upper one has rows 0 to 6 and the lower one 7 to 13.
      EXPECT_EQ(rows(220)[row], row >= height / 2 ? 0xFF : 0x00);
      EXPECT_EQ(rows(223)[row], row < height / 2 ? 0xFF : 0x00);
      EXPECT_EQ(rows(221)[row], 0xF0);
      EXPECT_EQ(rows(222)[row], 0x0F);
    }
    // The shades cover a quarter, a half and three quarters.
    for (auto [code, quarters] : {std::pair{176, 1}, {177, 2}, {178, 3}}) {
      int lit = 0;
      for (int row = 0; row < height; ++row)
        lit += __builtin_popcount(rows(static_cast<uint8_t>(code))[row]);
      // A cell has 8 * height pixels, so a quarter is 2 * height. At height 14 the three shades
      // light 28, 56 and 84 of 112.
      EXPECT_EQ(lit, 2 * height * quarters) << code;
    }
  }
  EXPECT_FALSE(platform::DrawnGlyph('A', 16).has_value());
}

// The error of loading the text mode's font from these directories alone.
std::string LoadError(const fs::path& dir) {
  // An empty result means the font loaded, and the searches for a package name below then fail as
  // they should.
  try {
    platform::LoadTextModeFont({dir});
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST_F(FontFiles, MissingFontsNameThePackageToInstall) {
  // The directory is still empty, so the console font is the first thing found missing. Once it is
  // copied in, loading gets further and stops at the second font.
  EXPECT_NE(LoadError(dir_).find("install the Debian package console-setup-linux"),
            std::string::npos)
      << LoadError(dir_);
  // The console font alone lacks two glyphs: the second font's package is named.
  fs::copy_file("/usr/share/consolefonts/Uni2-VGA16.psf.gz", dir_ / "Uni2-VGA16.psf.gz");
  EXPECT_NE(LoadError(dir_).find("install the Debian package unifont"), std::string::npos)
      << LoadError(dir_);
}

}  // namespace
