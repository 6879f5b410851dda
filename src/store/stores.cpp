#include "store/stores.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "core/data_files.h"
#include "store/tar_archive.h"
#include "system/directory_lock.h"
#include "system/file_change.h"
#include "system/file_reading.h"
#include "system/report_text.h"

namespace store {

namespace {

using platform::DirectoryLock;
using platform::ErrorKind;
using platform::FileError;

// Lines of a name list made by hand may be longer than the program's; none is this long.
constexpr std::size_t kLargestNameList = 65536;
constexpr long kSeedRecords = SeedRecordNumber(3, 3, kSectionCapacity);
// The counts file is nine short lines.
constexpr std::size_t kLargestSeedCounts = 4096;

const char* ConflictText(StoreConflict::Kind kind) {
  switch (kind) {
    case StoreConflict::Kind::kNameTaken:
      return "another life form has that name";
    case StoreConflict::Kind::kZooFull:
      return "the zoo is full";
    case StoreConflict::Kind::kSectionFull:
      return "the section of the catalog is full";
    case StoreConflict::Kind::kEntryGone:
      return "another program removed the life form from the zoo";
    case StoreConflict::Kind::kSeedGone:
      return "another program removed the seed from the catalog";
  }
  return "";
}

// Whether a change's journal is in place: a regular file of its name (anything else
// there is no journal, and the change refused itself).
bool JournalInPlace(const std::filesystem::path& directory) {
  struct stat status {};
  return ::lstat((directory / platform::kJournalFile).c_str(), &status) == 0 &&
         S_ISREG(status.st_mode);
}

// A record file's bytes. A program's start creates one that is missing, empty; a
// command only reads, and a missing one is "File not found".
std::vector<uint8_t> ReadRecordFile(const std::filesystem::path& path, std::size_t length,
                                    long max_records, bool create = true) {
  try {
    return platform::ReadFileBytes(path, length * static_cast<std::size_t>(max_records));
  } catch (const FileError& error) {
    if (error.kind() != ErrorKind::kFileNotFound || !create) throw;
  }
  return platform::ReadOrCreateFileBytes(path, length * static_cast<std::size_t>(max_records));
}

std::vector<uint8_t> ReadNameList(const std::filesystem::path& directory) {
  return platform::ReadFileBytes(directory / core::kZooNamesFile, kLargestNameList);
}

std::vector<uint8_t> ReadZooRecords(const std::filesystem::path& directory, bool create = true) {
  return ReadRecordFile(directory / core::kZooRecordsFile, kZooRecordLength, kMaxZooNames, create);
}

// The snapshot of the zoo from the two files' bytes: every name must have its record.
void TakeZoo(core::ZooState& state, std::vector<std::string> names,
             const std::vector<uint8_t>& records) {
  const long held = static_cast<long>(records.size() / kZooRecordLength);
  if (static_cast<long>(names.size()) > held) {
    throw FileError(ErrorKind::kBadFileFormat, core::kZooNamesFile,
                    "line " + std::to_string(held + 1) + " names record " +
                        std::to_string(held + 1) + ", but " + core::kZooRecordsFile + " holds " +
                        std::to_string(held) + " records");
  }
  state.Records.clear();
  for (std::size_t n = 0; n < names.size(); ++n) {
    auto first = records.begin() + static_cast<std::ptrdiff_t>(n * kZooRecordLength);
    state.Records.emplace_back(first, first + static_cast<std::ptrdiff_t>(kZooRecordLength));
  }
  state.ZooNames = std::move(names);
  state.ZooCount = static_cast<int16_t>(state.ZooNames.size());
}

std::vector<ZooLine> LinesOf(const core::ZooState& state) {
  std::vector<ZooLine> lines;
  for (int n = 0; n < state.ZooCount; ++n) lines.push_back({state.ZooNames[n], state.Records[n]});
  return lines;
}

// The zoo's files as they are now; the caller holds the lock.
std::vector<ZooLine> ReadZooNow(const std::filesystem::path& directory) {
  core::ZooState now;
  TakeZoo(now, ParseZooNames(ReadNameList(directory)), ReadZooRecords(directory));
  return LinesOf(now);
}

void ReadSeedCounts(const std::filesystem::path& directory, core::CatalogState& state) {
  state.SeedCounts = ParseSeedCounts(
      platform::ReadFileBytes(directory / core::kSeedCountsFile, kLargestSeedCounts));
}

std::vector<uint8_t> ReadSeedRecords(const std::filesystem::path& directory, bool create = true) {
  return ReadRecordFile(directory / core::kSeedRecordsFile, kSeedRecordLength, kSeedRecords,
                        create);
}

using NewFiles = std::vector<std::pair<std::string, std::string>>;

// Whether every file holds its new contents: the change went through to its end.
bool AllInPlace(const std::filesystem::path& directory, const NewFiles& files) {
  for (const auto& [name, contents] : files) {
    try {
      std::vector<uint8_t> bytes = platform::ReadFileBytes(directory / name);
      if (std::string(bytes.begin(), bytes.end()) != contents) return false;
    } catch (const FileError&) {
      return false;
    }
  }
  return true;
}

// Commits the new files as one change; the caller holds the lock. Once the journal is
// in place the change is made whatever fails after it, so the recovery finishes it at
// once; only when that fails too is it left to the next opening. A failure after the
// last rename is no failure at all.
void CommitChange(const std::filesystem::path& directory, const NewFiles& files) {
  platform::FileChange change(directory);
  for (const auto& [name, contents] : files) change.Replace(name, contents);
  try {
    change.Commit();
  } catch (const FileError& error) {
    if (!JournalInPlace(directory)) {
      if (AllInPlace(directory, files)) return;
      // Not made: what it left beside the files goes, as far as it can.
      try {
        core::RecoverDataFilesLocked(directory);
      } catch (const FileError&) {
      }
      throw;
    }
    try {
      core::RecoverDataFilesLocked(directory);
    } catch (const FileError&) {
      throw ChangeUnfinished(error);
    }
    // A recovery that could not rename a file leaves the journal for the next start.
    if (JournalInPlace(directory)) throw ChangeUnfinished(error);
  }
}

// The whole zoo written anew: the records one after another, the names with byte 26.
void CommitWholeZoo(const std::filesystem::path& directory, const std::vector<ZooLine>& lines) {
  std::string records, names;
  for (const ZooLine& line : lines) {
    records.append(line.record.begin(), line.record.end());
    names += NameLine(line.name);
  }
  names += static_cast<char>(platform::kEndOfFile);
  CommitChange(directory, {{core::kZooRecordsFile, records}, {core::kZooNamesFile, names}});
}

// Where `was` is now: at `entry` when it is still there, else the first entry that is it.
int FindAgain(const std::vector<ZooLine>& lines, int entry, const ZooLine& was) {
  if (entry >= 1 && entry <= static_cast<int>(lines.size()) && lines[entry - 1] == was)
    return entry;
  auto found = std::find(lines.begin(), lines.end(), was);
  if (found == lines.end()) throw StoreConflict(StoreConflict::Kind::kEntryGone);
  return static_cast<int>(found - lines.begin()) + 1;
}

void TakeLines(core::ZooState& state, const std::vector<ZooLine>& lines) {
  state.ZooNames.clear();
  state.Records.clear();
  for (const ZooLine& line : lines) {
    state.ZooNames.push_back(FitName(line.name));
    state.Records.push_back(line.record);
  }
  state.ZooCount = static_cast<int16_t>(lines.size());
}

// The whole zoo rewritten as these lines; the snapshot follows them, also when the change
// is left for the next start to finish.
void CommitLines(const std::filesystem::path& directory, core::ZooState& state,
                 const std::vector<ZooLine>& lines) {
  try {
    CommitWholeZoo(directory, lines);
  } catch (const ChangeUnfinished&) {
    TakeLines(state, lines);
    throw;
  }
  TakeLines(state, lines);
}

// Record r written into a record file's bytes, grown with zero bytes where it is shorter.
void PutRecord(std::vector<uint8_t>& bytes, long r, std::size_t length,
               const std::vector<uint8_t>& record) {
  std::size_t offset = static_cast<std::size_t>(r - 1) * length;
  if (bytes.size() < offset + length) bytes.resize(offset + length, 0);
  std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::vector<uint8_t> RecordIn(const std::vector<uint8_t>& bytes, long r, std::size_t length) {
  std::vector<uint8_t> record(length, 0);
  if (r < 1) return record;
  std::size_t offset = static_cast<std::size_t>(r - 1) * length;
  for (std::size_t i = 0; i < length && offset + i < bytes.size(); ++i)
    record[i] = bytes[offset + i];
  return record;
}

void CommitCatalog(const std::filesystem::path& directory, const SeedCountTable& counts,
                   const std::vector<uint8_t>& records) {
  CommitChange(directory, {{core::kSeedRecordsFile, std::string(records.begin(), records.end())},
                           {core::kSeedCountsFile, SeedCountsText(counts)}});
}

// A change of the stores: the lock held exclusively, and a change that a crash or a
// failure left in place finished first, so that this one builds on it.
struct ChangeLock {
  explicit ChangeLock(const std::filesystem::path& directory)
      : lock(directory, DirectoryLock::Mode::kExclusive) {
    core::RecoverDataFilesLocked(directory);
  }
  DirectoryLock lock;
};

// A change of the catalog, made on its files as they are now: `apply` changes the counts
// and records read under the lock and gives the change's result. The snapshot follows the
// files, also when the change is left for the next start to finish.
template <typename Apply>
int ChangeCatalog(const std::filesystem::path& directory, core::CatalogState& state, Apply apply) {
  ChangeLock lock(directory);
  core::CatalogState now;
  ReadSeedCounts(directory, now);
  now.SeedRecords = ReadSeedRecords(directory);
  state.SeedCounts = now.SeedCounts;
  state.SeedRecords = now.SeedRecords;
  const int result = apply(now);
  try {
    CommitCatalog(directory, now.SeedCounts, now.SeedRecords);
  } catch (const ChangeUnfinished&) {
    state.SeedCounts = now.SeedCounts;
    state.SeedRecords = now.SeedRecords;
    throw;
  }
  state.SeedCounts = now.SeedCounts;
  state.SeedRecords = std::move(now.SeedRecords);
  return result;
}

}  // namespace

StoreConflict::StoreConflict(Kind kind) : std::runtime_error(ConflictText(kind)), kind_(kind) {}

ChangeUnfinished::ChangeUnfinished(const platform::FileError& cause)
    : std::runtime_error(std::string("the next start finishes the change: ") + cause.what()),
      cause_(cause) {}

void ReadStores(const std::filesystem::path& directory, core::ZooState& zoo,
                core::CatalogState* catalog, bool create_records) {
  DirectoryLock lock(directory, DirectoryLock::Mode::kShared);
  std::vector<std::string> names = ParseZooNames(ReadNameList(directory));
  core::CatalogState seeds;
  if (catalog != nullptr) ReadSeedCounts(directory, seeds);
  std::vector<uint8_t> records = ReadZooRecords(directory, create_records);
  if (catalog != nullptr) seeds.SeedRecords = ReadSeedRecords(directory, create_records);
  TakeZoo(zoo, std::move(names), records);
  if (catalog != nullptr) {
    catalog->SeedCounts = seeds.SeedCounts;
    catalog->SeedRecords = std::move(seeds.SeedRecords);
  }
}

// The zoo.

Zoo::Zoo(std::filesystem::path directory) : directory_(std::move(directory)), state_(&own_) {}

Zoo::Zoo(std::filesystem::path directory, core::ZooState& state)
    : directory_(std::move(directory)), state_(&state) {}

void Zoo::Open() {
  core::RecoverDataFiles(directory_);
  Read();
}

void Zoo::Read() {
  ReadStores(directory_, *state_, nullptr, false);
}

int Zoo::Append(const std::string& name, const std::vector<uint8_t>& record) {
  ChangeLock lock(directory_);
  // A name list that went missing is written anew from the names last read.
  std::vector<uint8_t> list;
  if (platform::Exists(directory_ / core::kZooNamesFile)) {
    list = ReadNameList(directory_);
  } else {
    for (const std::string& other : state_->ZooNames) {
      std::string line = NameLine(other);
      list.insert(list.end(), line.begin(), line.end());
    }
  }
  std::vector<std::string> names = ParseZooNames(list);
  std::vector<uint8_t> records = ReadZooRecords(directory_);
  TakeZoo(*state_, names, records);
  const std::string fitted = FitName(name);
  if (std::find(names.begin(), names.end(), fitted) != names.end())
    throw StoreConflict(StoreConflict::Kind::kNameTaken);
  if (names.size() >= static_cast<std::size_t>(kZooCapacity))
    throw StoreConflict(StoreConflict::Kind::kZooFull);

  // The record goes in at the new entry's place, every byte around it kept, and the
  // name's line where the name list's end-of-file byte was.
  const int entry = static_cast<int>(names.size()) + 1;
  PutRecord(records, entry, kZooRecordLength, record);
  const NewFiles files = {{core::kZooRecordsFile, std::string(records.begin(), records.end())},
                          {core::kZooNamesFile, NameListWith(list, fitted)}};
  names.push_back(fitted);
  try {
    CommitChange(directory_, files);
  } catch (const ChangeUnfinished&) {
    TakeZoo(*state_, names, records);
    throw;
  }
  TakeZoo(*state_, names, records);
  return entry;
}

int Zoo::Replace(int entry, const ZooLine& was, const ZooLine& now) {
  ChangeLock lock(directory_);
  std::vector<ZooLine> lines = ReadZooNow(directory_);
  TakeLines(*state_, lines);
  const int at = FindAgain(lines, entry, {FitName(was.name), was.record});
  const std::string fitted = FitName(now.name);
  for (int n = 1; n <= static_cast<int>(lines.size()); ++n)
    if (n != at && lines[n - 1].name == fitted)
      throw StoreConflict(StoreConflict::Kind::kNameTaken);
  lines[at - 1] = {fitted, now.record};
  CommitLines(directory_, *state_, lines);
  return at;
}

void Zoo::Delete(int entry, const ZooLine& was) {
  ChangeLock lock(directory_);
  std::vector<ZooLine> lines = ReadZooNow(directory_);
  TakeLines(*state_, lines);
  const int at = FindAgain(lines, entry, {FitName(was.name), was.record});
  lines.erase(lines.begin() + (at - 1));
  CommitLines(directory_, *state_, lines);
}

void Zoo::WriteAll(const std::vector<ZooLine>& lines) {
  ChangeLock lock(directory_);
  CommitWholeZoo(directory_, lines);
  TakeLines(*state_, lines);
}

// The seed catalog.

Catalog::Catalog(std::filesystem::path directory)
    : directory_(std::move(directory)), state_(&own_) {}

Catalog::Catalog(std::filesystem::path directory, core::CatalogState& state)
    : directory_(std::move(directory)), state_(&state) {}

void Catalog::Open() {
  core::RecoverDataFiles(directory_);
  Read();
}

void Catalog::Read() {
  DirectoryLock lock(directory_, DirectoryLock::Mode::kShared);
  core::CatalogState now;
  ReadSeedCounts(directory_, now);
  // A catalog as first made has counts and no record file yet.
  try {
    now.SeedRecords = ReadSeedRecords(directory_, false);
  } catch (const FileError& error) {
    if (error.kind() != ErrorKind::kFileNotFound) throw;
  }
  state_->SeedCounts = now.SeedCounts;
  state_->SeedRecords = std::move(now.SeedRecords);
}

std::vector<uint8_t> Catalog::Record(long record) const {
  return RecordIn(state_->SeedRecords, record, kSeedRecordLength);
}

SeedRowTable Catalog::Seed(int complexity, int variant, int k) const {
  SeedRowTable rows{};
  DecodeSeedRecord(Record(SeedRecordNumber(complexity, variant, k)), rows);
  return rows;
}

int Catalog::Add(int complexity, int variant, const SeedRowTable& rows) {
  return ChangeCatalog(directory_, *state_, [&](core::CatalogState& now) {
    int16_t& count = now.SeedCounts.at(complexity - 1).at(variant - 1);
    if (count >= kSectionCapacity) throw StoreConflict(StoreConflict::Kind::kSectionFull);
    ++count;
    PutRecord(now.SeedRecords, SeedRecordNumber(complexity, variant, count), kSeedRecordLength,
              EncodeSeedRecord(rows));
    return static_cast<int>(count);
  });
}

int Catalog::Delete(int complexity, int variant, int k, const SeedRowTable& was) {
  return ChangeCatalog(directory_, *state_, [&](core::CatalogState& now) {
    int16_t& count = now.SeedCounts.at(complexity - 1).at(variant - 1);
    const std::vector<uint8_t> wanted = EncodeSeedRecord(was);
    auto record = [&](int place) {
      return RecordIn(now.SeedRecords, SeedRecordNumber(complexity, variant, place),
                      kSeedRecordLength);
    };
    int at = 0;
    if (k >= 1 && k <= count && record(k) == wanted) at = k;
    for (int place = 1; at == 0 && place <= count; ++place)
      if (record(place) == wanted) at = place;
    if (at == 0) throw StoreConflict(StoreConflict::Kind::kSeedGone);
    for (int m = at; m <= count - 1; ++m) {
      PutRecord(now.SeedRecords, SeedRecordNumber(complexity, variant, m), kSeedRecordLength,
                record(m + 1));
    }
    --count;
    return at;
  });
}

void Catalog::WriteCounts() {
  ChangeLock lock(directory_);
  std::vector<uint8_t> records = ReadSeedRecords(directory_);
  CommitCatalog(directory_, state_->SeedCounts, records);
  state_->SeedRecords = std::move(records);
}

void Catalog::WriteAll(const SeedCountTable& counts, const std::vector<uint8_t>& records) {
  ChangeLock lock(directory_);
  CommitCatalog(directory_, counts, records);
  state_->SeedCounts = counts;
  state_->SeedRecords = records;
}

// The backup.

namespace {

// The files of a backup, in the order it holds them, and the most bytes each may have.
struct BackupFile {
  const char* name;
  std::size_t longest;
};
const BackupFile kBackupFiles[] = {
    {core::kZooNamesFile, kLargestNameList},
    {core::kZooRecordsFile, kZooRecordLength* kMaxZooNames},
    {core::kSeedCountsFile, kLargestSeedCounts},
    {core::kSeedRecordsFile, kSeedRecordLength* kSeedRecords},
};

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Judges the files as the stores read them; the first fault found refuses them.
void CheckBackupFiles(const NewFiles& files) {
  auto bytes = [&](const char* name) {
    for (const auto& [file, contents] : files)
      if (file == name) return Bytes(contents);
    return std::vector<uint8_t>{};
  };
  const char* judged = core::kZooNamesFile;
  try {
    std::vector<std::string> names = ParseZooNames(bytes(core::kZooNamesFile));
    judged = core::kZooRecordsFile;
    core::ZooState zoo;
    TakeZoo(zoo, std::move(names), bytes(core::kZooRecordsFile));
    judged = core::kSeedCountsFile;
    ParseSeedCounts(bytes(core::kSeedCountsFile));
  } catch (const FileError& error) {
    throw BackupRefused(
        std::string("its ") + judged + " is damaged: " +
        (error.detail().empty() ? platform::KindText(error.kind()) : error.detail()));
  }
}

// The restored zoo's names in the zoo's alphabet: small letters become capitals, as the
// name prompt folds them (the name list is then written anew); a name with any other
// character, or two names alike once folded, refuses the backup. A backup that needs
// no folding is restored byte for byte.
void FoldBackupNames(NewFiles& files) {
  for (auto& [file, contents] : files) {
    if (file != core::kZooNamesFile) continue;
    const std::vector<std::string> names = ParseZooNames(Bytes(contents));
    std::vector<std::string> folded;
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (auto problem = ZooNameProblem(names[n]))
        throw BackupRefused(std::string("its ") + core::kZooNamesFile + " line " +
                            std::to_string(n + 1) + " is no zoo name: " + *problem);
      folded.push_back(ZooNameFrom(names[n]));
    }
    if (folded == names) continue;
    for (std::size_t n = 0; n < folded.size(); ++n)
      if (std::find(folded.begin(), folded.begin() + n, folded[n]) != folded.begin() + n)
        throw BackupRefused(std::string("its ") + core::kZooNamesFile + " has the name " +
                            platform::EscapedText(folded[n]) + " twice, in capitals");
    std::string list;
    for (const std::string& name : folded) list += NameLine(name);
    contents = list + "\x1a";
  }
}

}  // namespace

std::string BackupOf(const std::filesystem::path& directory, long long mtime) {
  std::vector<TarMember> members;
  DirectoryLock lock(directory, DirectoryLock::Mode::kShared);
  for (const BackupFile& file : kBackupFiles)
    members.push_back(
        {file.name, Text(platform::ReadFileBytes(directory / file.name, file.longest))});
  return TarOf(members, mtime);
}

void RestoreBackup(const std::filesystem::path& directory, const std::vector<uint8_t>& backup) {
  std::vector<TarMember> members;
  try {
    members = ReadTar(backup);
  } catch (const TarProblem& problem) {
    throw BackupRefused(problem.what());
  }
  NewFiles files;
  for (const BackupFile& file : kBackupFiles) {
    auto found = std::find_if(members.begin(), members.end(),
                              [&](const TarMember& member) { return member.name == file.name; });
    if (found == members.end()) throw BackupRefused(std::string("it holds no ") + file.name);
    if (std::find_if(std::next(found), members.end(), [&](const TarMember& member) {
          return member.name == file.name;
        }) != members.end())
      throw BackupRefused(std::string("it holds ") + file.name + " twice");
    if (found->bytes.size() > file.longest)
      throw BackupRefused(std::string("its ") + file.name + " has " +
                          std::to_string(found->bytes.size()) + " bytes, more than the " +
                          std::to_string(file.longest) + " a zoo's can have");
    files.push_back({file.name, found->bytes});
  }
  for (const TarMember& member : members) {
    if (std::none_of(std::begin(kBackupFiles), std::end(kBackupFiles),
                     [&](const BackupFile& file) { return member.name == file.name; }))
      throw BackupRefused("it holds " + platform::EscapedText(member.name, 60) +
                          ", which is no file of a zoo");
  }
  CheckBackupFiles(files);
  FoldBackupNames(files);
  ChangeLock lock(directory);
  CommitChange(directory, files);
}

}  // namespace store
