// Makes the picture files from their readable sources. Run from the source directory:
//
//   build/make_pictures art data         writes data/KZ-PAGES.PIC and data/KZ-TITLE.PIC
//   build/make_pictures --show art N     shows page N (0 = the title) in a 256-colour terminal
//
// The test picture_art_test checks that the files in data/ are what the sources make, so
// after changing a source, run the first command and commit both.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "picture_art.h"

namespace {

int Usage() {
  std::cerr << "usage: make_pictures ART_DIR DATA_DIR\n"
               "       make_pictures --show ART_DIR PAGE\n";
  return 2;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw picture_art::ArtError(path.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--show") {
      std::string page_text = argv[3];
      if (page_text.size() != 1 || page_text[0] < '0' || page_text[0] > '7') return Usage();
      std::size_t page = static_cast<std::size_t>(page_text[0] - '0');
      std::cout << picture_art::AnsiPreview(
          picture_art::LoadScreen(std::filesystem::path(argv[2]) / picture_art::kArtFiles[page]));
      return 0;
    }
    if (argc != 3) return Usage();
    auto files = picture_art::MakePictureFiles(picture_art::LoadScreens(argv[1]));
    for (const auto& [name, bytes] : files) {
      WriteFile(std::filesystem::path(argv[2]) / name, bytes);
      std::cout << name << ": " << bytes.size() << " bytes\n";
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_pictures: " << error.what() << "\n";
    return 1;
  }
}
