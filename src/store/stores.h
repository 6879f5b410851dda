#pragma once
// The zoo and the seed catalog as stores over a data directory. Every reader and
// writer of their files goes through them. Opening one finishes or undoes a change
// that a crash cut short, then reads. A read takes the directory's lock shared and
// reads the files as one snapshot; a change takes it exclusively, reads the files
// again and applies itself to what is there now, so that two programs on one
// directory lose nothing: an entry lands after those another program stored
// meanwhile, and an entry renamed or deleted is found again by its name and record.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections_state.h"
#include "core/lifeform.h"
#include "core/lifeform_checks.h"
#include "store/collection_files.h"
#include "system/errors.h"

namespace store {

// One zoo entry as its files hold it: its 8-character name and its 56-byte record.
struct ZooLine {
  std::string name;
  std::vector<uint8_t> record;
  bool operator==(const ZooLine&) const = default;
};

// A change that what another program did meanwhile makes impossible. The store
// has read the files again: its state shows them as they are now.
class StoreConflict : public std::runtime_error {
 public:
  enum class Kind { kNameTaken, kZooFull, kSectionFull, kEntryGone, kSeedGone };
  explicit StoreConflict(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// A change that is made, though not all of its files are in place yet: its journal
// is, and the files could not be finished at once (the error says why). The next
// opening of the stores finishes it; the store's state shows it made.
class ChangeUnfinished : public std::runtime_error {
 public:
  explicit ChangeUnfinished(const platform::FileError& cause);
  const platform::FileError& cause() const { return cause_; }

 private:
  platform::FileError cause_;
};

class Zoo {
 public:
  // The zoo of a directory in a state of its own, or in the one it is given (a
  // program's, whose screens read ZooNames and ZooCount). Nothing is read yet.
  explicit Zoo(std::filesystem::path directory);
  Zoo(std::filesystem::path directory, core::ZooState& state);
  Zoo(const Zoo&) = delete;
  Zoo& operator=(const Zoo&) = delete;

  // Finishes or undoes a change cut short, then reads.
  void Open();
  // Reads the name list and the record file as one snapshot. A damaged file is a
  // FileError; a damaged record is not (see Fault).
  void Read();

  int Count() const { return state_->ZooCount; }
  const std::string& Name(int entry) const { return state_->ZooNames.at(entry - 1); }
  const std::vector<uint8_t>& Record(int entry) const { return state_->Records.at(entry - 1); }
  ZooLine Line(int entry) const { return {Name(entry), Record(entry)}; }
  // The values of an entry as stored, damaged or not.
  core::LifeForm Values(int entry) const { return ZooRecordValues(Record(entry)); }
  // What makes an entry unfit to grow, or nothing.
  std::optional<core::LifeFormFault> Fault(int entry) const {
    return core::FindLifeFormFault(Values(entry));
  }

  // The changes. Each is one platform::FileChange of both files; a write error is
  // a FileError and leaves the files as they were (or ChangeUnfinished, above).
  // A new last entry; its number. StoreConflict kNameTaken or kZooFull.
  int Append(const std::string& name, const std::vector<uint8_t>& record);
  // Entry `entry`, as `was` shows it, becomes `now`; its number now. StoreConflict
  // kEntryGone when no entry is `was` any more, kNameTaken when another has the name.
  int Replace(int entry, const ZooLine& was, const ZooLine& now);
  // Entry `entry`, as `was` shows it, leaves the zoo; the entries after it move up.
  void Delete(int entry, const ZooLine& was);
  // The zoo made anew of these entries (the tools that make a starter zoo).
  void WriteAll(const std::vector<ZooLine>& lines);

 private:
  std::filesystem::path directory_;
  core::ZooState own_;
  core::ZooState* state_;
};

class Catalog {
 public:
  explicit Catalog(std::filesystem::path directory);
  Catalog(std::filesystem::path directory, core::CatalogState& state);
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  void Open();
  // Reads the counts and the record file as one snapshot.
  void Read();

  int Count(int complexity, int variant) const {
    return state_->SeedCounts.at(complexity - 1).at(variant - 1);
  }
  // Record r of the record file; past its end, zeros.
  std::vector<uint8_t> Record(long record) const;
  SeedRowTable Seed(int complexity, int variant, int k) const;

  // A new last seed of its section; its place k. StoreConflict kSectionFull.
  int Add(int complexity, int variant, const SeedRowTable& rows);
  // Seed k of the section, holding `was`, leaves it; the later ones move up one place,
  // and the record after them keeps a copy of the last. Its place k when found again
  // elsewhere; StoreConflict kSeedGone when the section holds it no more.
  int Delete(int complexity, int variant, int k, const SeedRowTable& was);
  // The counts as in the state, with the records as the file holds them.
  void WriteCounts();
  // The catalog made anew (the tools).
  void WriteAll(const SeedCountTable& counts, const std::vector<uint8_t>& records);

 private:
  std::filesystem::path directory_;
  core::CatalogState own_;
  core::CatalogState* state_;
};

// Reads a program's stores as its start does, in one snapshot under the lock: the
// name list, the seed counts (when there is a catalog), the zoo's records, the seed
// records, creating a missing record file empty when asked. The start has run the
// recovery before.
void ReadStores(const std::filesystem::path& directory, core::ZooState& zoo,
                core::CatalogState* catalog, bool create_records);

// The zoo and the catalog in one file, to keep or to move: a tar archive (ustar)
// holding their four files as they are, read as one snapshot under the lock.
std::string BackupOf(const std::filesystem::path& directory, long long mtime);

// A file that is no backup of a zoo; the message says why.
class BackupRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The files of a backup in place of the directory's zoo and catalog, as one change
// (platform::FileChange, under the lock): after it the directory holds all of them
// or none. A backup is refused (BackupRefused) unless it is a tar archive holding the
// four files and no other, each no longer than its format holds and sound as a
// store reads it; a write error is a FileError or ChangeUnfinished, as for a change.
void RestoreBackup(const std::filesystem::path& directory, const std::vector<uint8_t>& backup);
// The longest backup there is: four files as long as they can be, and the headers.
inline constexpr std::size_t kLargestBackup = 1 << 20;

}  // namespace store
