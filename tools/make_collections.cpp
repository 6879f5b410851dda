// Makes the starter zoo and seed catalog from their readable sources. Run from the source
// directory:
//
//   build/make_collections data-src data    writes ZOONAMES.SEQ, ZOOLIFES.RND, SEEDNUMS.SEQ
//                                           and SEEDS.RND into data/
//
// The test starter_collections_test checks that the files in data/ are what the sources make,
// so after changing a source, run the command and commit both.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "collection_sources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_collections SOURCE_DIR DATA_DIR\n";
    return 2;
  }
  try {
    for (const auto& [name, bytes] : collection_sources::MakeCollectionFiles(argv[1])) {
      std::filesystem::path path = std::filesystem::path(argv[2]) / name;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
      out.close();
      if (!out) throw collection_sources::SourceError(path.string() + ": cannot be written");
      std::cout << name << ": " << bytes.size() << " bytes\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "make_collections: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
