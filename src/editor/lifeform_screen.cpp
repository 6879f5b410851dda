// The picked life form: every value and the seed on one screen, the keys that change
// them, and saving, deleting and leaving.
#include <bit>
#include <optional>

#include "collections/collections.h"
#include "core/collections_state.h"
#include "core/program.h"
#include "design/design_steps.h"
#include "display/prompts.h"
#include "display/text_entry.h"
#include "display/text_screen.h"
#include "editor/editor_screens.h"
#include "editor/pattern_file.h"
#include "editor/zoo_rewrite.h"
#include "machine/cp437.h"
#include "machine/text_mode.h"
#include "store/collection_files.h"
#include "store/stores.h"
#include "system/errors.h"

namespace editor {

namespace {

using platform::kEsc;
constexpr uint8_t kFrameColour = display::kCyan, kLiveColour = display::kBrightWhite;
constexpr display::Colour kDamagedColour = display::kLightRed;
// The seed square, rows 3-17 and columns 25-39, inside a frame one cell wider.
constexpr int kSeedTop = 3, kSeedLeft = 25;

// No chain the design pages make has more than 16 colours.
constexpr std::size_t kLongestChain = 16;

using core::kSeedSide;

// Counts the live cells for the "Seed" line. A row with a negative value counts as empty, just as
// DrawSeedSquare draws it, so the number and the picture agree even for a damaged record. Rows are
// numbered from 1 to kSeedSide.
int SeedCells(const core::LifeForm& life) {
  int cells = 0;
  for (int row = 1; row <= kSeedSide; ++row)
    if (life.SeedRows[row] > 0) cells += std::popcount(static_cast<unsigned>(life.SeedRows[row]));
  return cells;
}

// Starts at column 1 of the row and leaves the cursor right behind the text. The colour blocks of
// row 10 and the waiting cursor on row 24 depend on that.
void PrintValue(display::TextScreen& screen, int row, const std::string& text) {
  screen.MoveCursor(row, 1);
  screen.PrintText(text, true);
}

// Walks rows 2-18 and columns 24-40, the seed square plus its frame, and writes straight into
// screen memory.
void DrawSeedSquare(Program& program, const core::LifeForm& life) {
  auto& machine = program.machine;
  for (int row = kSeedTop - 1; row <= kSeedTop + kSeedSide; ++row) {
    for (int column = kSeedLeft - 1; column <= kSeedLeft + kSeedSide; ++column) {
      // Seed coordinates run from 1 to 15, so 0 and 16 are the frame. The leftmost cell is the
      // highest bit: screen column 25 gives j = 1 and a shift of 14, column 39 gives j = 15 and a
      // shift of 0. The frame test must come first, because it keeps i and j inside the seed when
      // the row is read.
      int i = row - kSeedTop + 1, j = column - kSeedLeft + 1;
      bool frame = i < 1 || i > kSeedSide || j < 1 || j > kSeedSide;
      bool live = !frame && life.SeedRows[i] > 0 && ((life.SeedRows[i] >> (kSeedSide - j)) & 1);
      int p = platform::CellPosition(row, column);
      // The character goes to p - 1 and its colour to p. Every cell is a full block, so only the
      // colour tells frame, live and dead apart; a dead cell is a black block.
      machine.Poke(p - 1, platform::kFullBlock);
      machine.Poke(p, frame ? kFrameColour : live ? kLiveColour : 0);
    }
  }
}

void DrawLifeForm(Program& program, const EditorState& state, RuleSums sums) {
  auto& screen = program.screen;
  const core::LifeForm& life = state.Life;
  ClearEditorScreen(program);
  std::string title = state.Entry > 0 ? " LIFE FORM " + std::to_string(state.Entry) + " OF " +
                                            std::to_string(program.zoo.ZooCount)
                                      : " NEW LIFE FORM";
  screen.PrintText(title + (HasChanges(state) ? "  (not saved)" : ""), true);

  static constexpr const char* kNeighbours[] = {"(4 orthogonal)", "(4 diagonal)", "(all 8)"};
  auto number = [](int value) { return std::to_string(value); };
  // What a damaged record's values do not say is "?", never a value worked out from them.
  auto sum = [&](int value) { return value < 0 ? std::string("?") : number(value); };
  const bool known_neighbours = life.Complexity >= 1 && life.Complexity <= 3;
  PrintValue(screen, 3, " 1 Name       " + (state.Name.empty() ? "(none)" : state.Name));
  PrintValue(screen, 5, " 2 Complexity " + number(life.Complexity));
  PrintValue(screen, 6,
             std::string("   ") + (known_neighbours ? kNeighbours[life.Complexity - 1] : "(?)"));
  PrintValue(screen, 7, " 3 Variant    " + number(life.RuleVariant));
  PrintValue(screen, 8, "   (born " + sum(sums.birth) + ", kept " + sum(sums.keep) + ")");
  PrintValue(screen, 9,
             " 4 Habitat    " + number(life.HabitatSize) + " x " + number(life.HabitatSize));
  PrintValue(screen, 10, " 5 Colours    ");
  std::vector<int> chain = design::ColourChain(life, kLongestChain);
  for (std::size_t k = 0; k + 1 < chain.size() && k < 9; ++k) {
    // A colour the screen has not is a "?" in the text colours.
    const bool known = chain[k] >= 0 && chain[k] <= 15;
    screen.SetColours(known ? chain[k] : display::kCyan, display::kBlack);
    screen.PrintText(known ? std::string(1, static_cast<char>(platform::kFullBlock)) : "?", true);
  }
  screen.SetColours(display::kCyan, display::kBlack);
  PrintValue(screen, 11, " 6 Delay      " + number(life.GrowthDelay));
  PrintValue(screen, 12, " 7 Cycles     " + number(life.CycleLimit));
  int cells = SeedCells(life);
  PrintValue(screen, 13, " 8 Seed       " + number(cells) + (cells == 1 ? " cell" : " cells"));
  DrawSeedSquare(program, life);

  std::string numbers;
  for (int colour : chain) numbers += " " + number(colour);
  PrintValue(screen, 19, " Colour chain:" + numbers);
  PrintValue(screen, 20, " Press 1-8 to change a value,");
  PrintValue(screen, 21, " G to grow it, S to save it,");
  PrintValue(screen, 22, " E to export it to a pattern file,");
  PrintValue(screen, 23, " P to save a GIF picture of it,");
  PrintValue(screen, 24, state.Entry > 0 ? " D to delete it, Esc to leave: " : " Esc to leave: ");
  // A damaged life form says what is wrong until it is mended.
  std::optional<std::string> problem = store::ZooRecordProblem(life);
  if (!state.Message.empty() || problem) {
    int column = screen.column();
    screen.SetColours(state.Message.empty() ? kDamagedColour : display::kYellow, display::kBlack);
    PrintValue(screen, 25, state.Message.empty() ? " Damaged: " + *problem + "." : state.Message);
    screen.SetColours(display::kCyan, display::kBlack);
    screen.MoveCursor(24, column);
  }
}

// The screen a key of the life-form screen leads to; nothing for a key without
// a meaning there. D deletes only a life form that is in the zoo.
std::optional<Screen> ScreenOfKey(int16_t key, const EditorState& state) {
  struct KeyScreen {
    int16_t key;
    Screen screen;
  };
  static constexpr KeyScreen kKeys[] = {
      {'1', Screen::ChangeName},    {'2', Screen::ChangeComplexity}, {'3', Screen::ChangeVariant},
      {'4', Screen::ChangeHabitat}, {'5', Screen::ChangeColours},    {'6', Screen::ChangeDelay},
      {'7', Screen::ChangeCycles},  {'8', Screen::ChangeSeed},       {'G', Screen::Grow},
      {'S', Screen::Save},          {'E', Screen::Export},           {'P', Screen::ExportPicture},
      {kEsc, Screen::Leave}};
  // D stands outside the table because its meaning depends on the state: with Entry 0 there is
  // nothing in the zoo to delete.
  if (key == 'D') return state.Entry > 0 ? std::optional(Screen::Delete) : std::nullopt;
  for (const KeyScreen& entry : kKeys)
    if (entry.key == key) return entry.screen;
  return std::nullopt;
}

}  // namespace

std::string TrimmedName(const std::string& name) {
  std::string text = name;
  // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased. Blanks inside or before the name stay.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool HasChanges(const EditorState& state) {
  return state.Entry == 0 || state.Name != state.StoredName ||
         store::EncodeZooRecord(state.Life, state.Life.CycleLimit) !=
             store::EncodeZooRecord(state.StoredLife, state.StoredLife.CycleLimit);
}

// Only asks; storing the answer is left to the caller. Save takes an empty result as no name given
// and goes back without saving.
std::string AskForName(Program& program, const EditorState& state) {
  auto& screen = program.screen;
  ClearEditorScreen(program);
  screen.PrintText("");
  if (!state.Name.empty()) {
    screen.PrintText(" Its name is " + TrimmedName(state.Name) + ".");
    screen.PrintText(" (Esc keeps it.)");
  } else {
    screen.PrintText(" It has no name yet.");
    screen.PrintText(" (Esc goes back.)");
  }
  screen.PrintText("");
  return collections::AskForZooName(program, " ", state.Entry);
}

Screen LifeFormScreen(Program& program, EditorState& state) {
  RuleSums sums = RuleSumsOf(state.Life.Complexity, state.Life.RuleVariant);
  DrawLifeForm(program, state, sums);
  state.Message.clear();
  program.screen.ShowCursor(true);
  std::vector<platform::Key> keys =
      platform::KeysOf(state.Entry > 0 ? "12345678GSEPD" : "12345678GSEP");
  keys.push_back(platform::CharKey(kEsc));
  platform::Expecting expecting(program.machine, platform::ExpectKeys(keys));
  while (true) {
    std::optional<Screen> next = ScreenOfKey(display::WaitKey(program.screen), state);
    // A damaged life form can be mended, saved or deleted, but it grows (with its seed
    // too) or leaves as a pattern file only once mended.
    std::optional<std::string> problem = store::ZooRecordProblem(state.Life);
    if ((next == Screen::Grow || next == Screen::ChangeSeed || next == Screen::Export) && problem) {
      state.Message = " Fix it first: " + *problem + ".";
      program.screen.ShowCursor(false);
      return Screen::LifeForm;
    }
    if (next) {
      program.screen.ShowCursor(false);
      return *next;
    }
  }
}

namespace {

constexpr std::size_t kMessageWidth = 39;

// A failed change on the screen's message row: what was not done, the error's kind and file.
std::string FailureMessage(const char* what, const platform::FileError& error) {
  // The lead-in takes its share of the row: " Not saved: " is 12 characters, which leaves 27 for
  // the error. The subtraction is unsigned, so `what` must stay at 36 characters or fewer.
  std::string message = std::string(" ") + what + ": ";
  return message + collections::ErrorLine(error, kMessageWidth - message.size());
}

// The change of the zoo that Save makes: a new entry, or the stored one changed.
void SaveInZoo(Program& program, EditorState& state) {
  store::Zoo zoo = collections::ZooOf(program);
  const ZooLine now{state.Name, store::EncodeZooRecord(state.Life, state.Life.CycleLimit)};
  if (state.Entry == 0) {
    state.Entry = static_cast<int16_t>(zoo.Append(now.name, now.record));
    state.Message = " The life form is now in the zoo.";
  } else {
    const ZooLine was{state.StoredName,
                      store::EncodeZooRecord(state.StoredLife, state.StoredLife.CycleLimit)};
    state.Entry = static_cast<int16_t>(zoo.Replace(state.Entry, was, now));
    state.Message = " The changes are saved in the zoo.";
  }
}

// The entry that holds the stored life form under another name now, as the zoo reads
// again after a change found it gone: the one at its place, else the only one anywhere;
// 0 when there is none.
int RenamedEntry(const Program& program, const EditorState& state) {
  const auto& zoo = program.zoo;
  const std::vector<uint8_t> record =
      store::EncodeZooRecord(state.StoredLife, state.StoredLife.CycleLimit);
  if (state.Entry >= 1 && state.Entry <= zoo.ZooCount && zoo.Records[state.Entry - 1] == record)
    return state.Entry;
  int found = 0;
  for (int n = 1; n <= zoo.ZooCount; ++n) {
    if (zoo.Records[n - 1] != record) continue;
    if (found) return 0;
    found = n;
  }
  return found;
}

}  // namespace

Screen Save(Program& program, EditorState& state) {
  if (state.Name.empty()) {
    std::string name = AskForName(program, state);
    if (name.empty()) return Screen::LifeForm;
    state.Name = name;
  }
  if (state.Entry == 0 && program.zoo.ZooCount >= core::kZooCapacity) {
    state.Message = " Sorry! There's no room in the zoo.";
    return Screen::LifeForm;
  }
  // What another program did meanwhile, or a write error, is told, and the life form
  // stays as it is, to be saved again or left.
  using Conflict = store::StoreConflict::Kind;
  try {
    SaveInZoo(program, state);
  } catch (const store::StoreConflict& conflict) {
    switch (conflict.kind()) {
      case Conflict::kZooFull:
        state.Message = " Sorry! There's no room in the zoo.";
        break;
      case Conflict::kNameTaken:
        state.Message = " Another life form has that name now.";
        break;
      default:  // kEntryGone: renamed by another program, or gone
        if (int renamed = RenamedEntry(program, state)) {
          // The other program's name stands; S saves the changes under it.
          if (state.Name == state.StoredName) state.Name = program.zoo.ZooNames[renamed - 1];
          state.StoredName = program.zoo.ZooNames[renamed - 1];
          state.Entry = static_cast<int16_t>(renamed);
          state.Message = " Another program renamed it to " + TrimmedName(state.StoredName);
        } else {
          state.Entry = 0;
          state.Message = " Another program deleted it: not saved.";
        }
        break;
    }
    return Screen::LifeForm;
  } catch (const store::ChangeUnfinished&) {
    if (state.Entry == 0) state.Entry = program.zoo.ZooCount;
    state.Message = " Saved; the next start finishes it.";
  } catch (const platform::FileError& error) {
    state.Message = FailureMessage("Not saved", error);
    return Screen::LifeForm;
  }
  state.StoredName = state.Name;
  state.StoredLife = state.Life;
  return Screen::LifeForm;
}

Screen Delete(Program& program, EditorState& state) {
  auto& screen = program.screen;
  if (state.Entry <= 0) return Screen::LifeForm;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(" Do you want to delete " + TrimmedName(state.StoredName));
  screen.PrintText(" from the zoo? This cannot be undone.");
  screen.PrintText("");
  screen.PrintText(" ", true);
  if (!display::AskYesNo(program.screen)) return Screen::LifeForm;
  const ZooLine was{state.StoredName,
                    store::EncodeZooRecord(state.StoredLife, state.StoredLife.CycleLimit)};
  try {
    collections::ZooOf(program).Delete(state.Entry, was);
  } catch (const store::StoreConflict&) {
    state.Entry = 0;
    state.Message = " Another program deleted it already.";
    return Screen::LifeForm;
  } catch (const store::ChangeUnfinished&) {
    state.Entry = 0;
    state.Message = " Deleted; the next start finishes it.";
    return Screen::LifeForm;
  } catch (const platform::FileError& error) {
    state.Message = FailureMessage("Not deleted", error);
    return Screen::LifeForm;
  }
  state.Entry = 0;
  return program.zoo.ZooCount > 0 ? Screen::PickLifeForm : Screen::EditorMenu;
}

Screen Leave(Program& program, EditorState& state) {
  auto& screen = program.screen;
  // Entry 0 also covers a life form whose zoo entry vanished while it was being edited; it leads
  // to the menu as a new one does, and HasChanges makes sure the question is asked first.
  Screen back = state.Entry > 0 ? Screen::PickLifeForm : Screen::EditorMenu;
  if (!HasChanges(state)) return back;
  ClearEditorScreen(program);
  screen.PrintText("");
  screen.PrintText(state.Entry > 0 ? " You have changed this life form."
                                   : " This life form is not in the zoo.");
  screen.PrintText(" Do you want to leave it without");
  screen.PrintText(" saving it?");
  screen.PrintText("");
  screen.PrintText(" ", true);
  return display::AskYesNo(program.screen) ? back : Screen::LifeForm;
}

}  // namespace editor
