// Makes the starter zoo and seed catalog from their readable sources. Run from the source
// directory:
//
//   build/make_collections data-src data    writes ZOONAMES.SEQ, ZOOLIFES.RND, SEEDNUMS.SEQ
//                                           and SEEDS.RND into data/
//
// The test starter_collections_test checks that the files in data/ are what the sources make,
// so after changing a source, run the command and commit both.
#include <exception>
#include <iostream>

#include "collection_sources.h"
#include "store/stores.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_collections SOURCE_DIR DATA_DIR\n";
    return 2;
  }
  try {
    auto files = collection_sources::MakeCollectionFiles(argv[1]);
    const collection_sources::Collections made = collection_sources::MakeCollections(argv[1]);
    // Written as the programs write them, each store as one change of its two files.
    store::Zoo(argv[2]).WriteAll(made.zoo);
    store::Catalog(argv[2]).WriteAll(made.counts, made.seed_records);
    for (const auto& [name, bytes] : files) std::cout << name << ": " << bytes.size() << " bytes\n";
  } catch (const std::exception& error) {
    std::cerr << "make_collections: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
