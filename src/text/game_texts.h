// The fixed texts of the full-screen game, tessarin: its help, its screens and its messages.
#pragma once

#include <string_view>

namespace tessarin::text {

// The help below writes the name out itself, so it does not follow a change made here.
inline constexpr std::string_view kGameProgram = "tessarin";

inline constexpr std::string_view kGameHelp =
    "Usage: tessarin [--puzzle LINE | --level LEVEL [--seed N] | --resume NAME] [--no-color]\n"
    "A full-screen game of the puzzle, with pencil marks, undo, checks and hints that explain\n"
    "themselves. Run it in the play directory, which holds Easy/, Medium/, Hard/ and Paused/.\n"
    "Without options it starts at its menu.\n"
    "\n"
    "  --puzzle LINE   play this puzzle: 81 cells, 1-9 for a given, 0 or . for an empty cell;\n"
    "                  refused when it has no solution, played with a warning when several\n"
    "  --level LEVEL   play a new puzzle of the level (easy, medium, hard, expert, extreme)\n"
    "  --seed N        with --level: the generator's seed, to play the same puzzle again\n"
    "  --resume NAME   resume the saved game Paused/NAME.txt\n"
    "  --no-color      no colours (the NO_COLOR environment variable does the same)\n"
    "  -h, --help      show this text\n"
    "  --version       show the version\n"
    "Options take their value as --level hard or --level=hard.\n"
    "\n"
    "In the game, ? shows the keys. A save writes Paused/NAME.txt, which Corvala and Bellwick\n"
    "resume too, and Paused/NAME.tessarin beside it with the pencil marks, the undo history\n"
    "and the clock.\n"
    "\n"
    "Exit status: 0 after a game, 1 when the terminal cannot be used or the saved game cannot\n"
    "be read, 2 for a usage error or a puzzle that cannot be played. Ctrl-C ends the game\n"
    "without saving, as an interrupt does.\n";
inline constexpr std::string_view kOneStart = "give only one of --puzzle, --level and --resume";
inline constexpr std::string_view kSeedWithoutLevel = "--seed goes with --level";
// Starts with the closing quote: the text before it must open one and end in the level as typed,
// as in 'hardest' (easy, medium, hard, expert, extreme).
inline constexpr std::string_view kUnknownLevelEnd = "' (easy, medium, hard, expert, extreme)";

// ---- Puzzles and saved games ------------------------------------------------------------------
inline constexpr std::string_view kNoSolution = "This puzzle has no solution.";
// A warning, not a refusal. Since checks follow one solution, a digit that is right in another can
// be marked wrong.
inline constexpr std::string_view kSeveralSolutions =
    "This puzzle has more than one solution: checks and hints follow one of them.";
inline constexpr std::string_view kNoPuzzleLine =
    "No puzzle given: 81 cells are needed, 1-9 for a given, 0 or . for an empty cell.";
// Ends in a space so that a file name can be added directly; the next text does the same after its
// colon.
inline constexpr std::string_view kCannotOpenPuzzle = "Cannot open the puzzle file ";
inline constexpr std::string_view kDamagedPuzzleFile = "The puzzle file is damaged: ";
inline constexpr std::string_view kNoSuchGame = "There is no saved game of that name.";
inline constexpr std::string_view kDamagedGame = "That saved game is damaged.";
// Separate from kDamagedGame: a save can be well formed and its digits still admit no completion.
inline constexpr std::string_view kGameWithoutSolution = "That saved game has no solution.";

// ---- The terminal ------------------------------------------------------------------------------
inline constexpr std::string_view kNeedsTerminal =
    "the game needs a terminal for its input and output";
inline constexpr std::string_view kUnknownTerminal =
    "cannot use this terminal (is TERM set to a terminal type this system knows?)";

// ---- The start menu, in the order of tui::MenuEntry --------------------------------------------
inline constexpr std::string_view kMenuTitle = "Tessarin";
// The position is the meaning: entry 0 makes an easy puzzle, 5 opens a stored Easy one, 10 quits.
// Inserting or moving a line without the same change in tui::MenuEntry makes an entry stand for
// something else. Stored puzzles stop at Hard, as the play directory has puzzle directories for
// three levels only.
inline constexpr std::string_view kMenuEntries[] = {
    "New puzzle: easy",
    "New puzzle: medium",
    "New puzzle: hard",
    "New puzzle: expert",
    "New puzzle: extreme",
    "Stored puzzle: Easy",
    "Stored puzzle: Medium",
    "Stored puzzle: Hard",
    "Resume a saved game",
    "Enter a puzzle",
    "Quit",
};
inline constexpr std::string_view kMenuKeys = "Up/Down or j/k choose, Enter starts, q quits";
inline constexpr std::string_view kSavedListTitle = "Saved games in Paused/";
inline constexpr std::string_view kSavedListKeys = "Up/Down choose, Enter resumes, Esc goes back";
inline constexpr std::string_view kNoSavedGames = "There are no saved games in Paused/.";
inline constexpr std::string_view kEntryTitle = "Enter a puzzle";
inline constexpr std::string_view kEntryExplained =
    "Type or paste 81 cells, row by row: 1-9 for a given, 0 or . for an empty cell.";
inline constexpr std::string_view kEntryKeys = "Enter plays it, Esc goes back";
// The words in braces are places to fill: hard and 7 give "Making a new hard puzzle (seed 7) ...".
// With the seed on screen, the player can get the same puzzle again by --level hard --seed 7.
inline constexpr std::string_view kMaking = "Making a new {level} puzzle (seed {seed}) ...";

// ---- Playing -----------------------------------------------------------------------------------
inline constexpr std::string_view kReminder =
    "arrows/hjkl 1-9 0:clear n:notes a:all u/r:undo/redo c:check H:hint p s q ?:keys";
inline constexpr std::string_view kHelpTitle = "Keys";
// One string for each screen line, unlike kGameHelp, which is one long string: a comma left out
// here would silently join two lines. Empty strings are blank lines. The marks around a digit are
// plain characters, so givens, clashes and wrong digits can be told apart without colours.
inline constexpr std::string_view kHelpLines[] = {
    "arrows or h j k l   move the cursor",
    "1-9                 place a digit (in note mode: toggle a pencil mark)",
    "0 Space Backspace Delete   clear the cell",
    "n                   note mode on or off",
    "a                   fill every empty cell's pencil marks with its candidates",
    "u  r                undo, redo (digits and pencil marks)",
    "c                   check the grid: wrong digits are marked *",
    "H                   a hint: again for the pattern, again for the move",
    "Enter               apply the move the hint shows",
    "p                   pause (hides the board, stops the clock)",
    "s                   save under a name in Paused/",
    "q                   quit (offers to save unsaved moves)",
    "Esc                 put the hint or the message away",
    "",
    "[5] is a given, !5! a digit that clashes with another, *5* a wrong digit found by c.",
    "",
    "Any key goes back to the game.",
};
inline constexpr std::string_view kPausedText = "Paused: any key goes on.";
// The names in braces must stay as the code that fills them spells them; the same holds for the
// other texts with braces.
inline constexpr std::string_view kTooSmall = "The terminal is too small: {have}, needs {need}.";
inline constexpr std::string_view kSolvedText =
    "Solved in {time} with {hints} hints and {checks} checks.";
// Undo is still offered here, so a solved game must keep its history until the player leaves it.
inline constexpr std::string_view kSolvedKeys = "m or Enter: the menu, u: undo, q: quit";
inline constexpr std::string_view kGivenRefused = "That cell holds a given.";
inline constexpr std::string_view kFilledRefused = "Pencil marks go in empty cells only.";
inline constexpr std::string_view kNothingToUndo = "Nothing to undo.";
inline constexpr std::string_view kNothingToRedo = "Nothing to redo.";
inline constexpr std::string_view kNoWrongDigits = "No wrong digits so far.";
// The * is the mark kHelpLines explains as *5*; change the sign in both.
inline constexpr std::string_view kWrongDigitsFound = "Wrong digits: {count}, marked *.";
inline constexpr std::string_view kNoteModeOn = "Note mode: digits toggle pencil marks.";
inline constexpr std::string_view kNoteModeOff = "Note mode off: digits are placed.";
inline constexpr std::string_view kNothingToApply = "No hint move to apply: H asks for one.";
// Ends in a space, since the name is typed right after it.
inline constexpr std::string_view kSaveNamePrompt = "Save as (Enter saves, Esc cancels): ";
// The doubled backslash is one on screen. The limit is in bytes, so 100 letters of two bytes each
// in UTF-8 fill it. With .tessarin added, 200 bytes become 209, within the 255 that common file
// systems allow for a name. A / in the name would lead into another directory.
inline constexpr std::string_view kBadName = "A name needs 1 to 200 bytes and no / or \\.";
// Directory and suffix are written out in this and the next two texts, not taken from kPausedDir
// and kFileSuffix, so a change there has to be repeated here.
inline constexpr std::string_view kReplacePrompt = "Paused/{name}.txt exists: replace it? (y/n)";
inline constexpr std::string_view kSaved = "Saved as Paused/{name}.txt.";
// A promise about the old file: it holds only as long as a save leaves that file alone until the
// new content is complete.
inline constexpr std::string_view kGameSaveFailed = "Save failed: Paused/{name}.txt is as it was.";
// Three answers, because Esc has to lead back to the game with nothing saved and nothing lost.
inline constexpr std::string_view kQuitPrompt =
    "Save before quitting? (y: save, n: quit without saving, Esc: go on)";
// The .txt file is enough to resume from; without the file beside it, the marks and the undo
// history start empty.
inline constexpr std::string_view kResumedWithoutNotes =
    "Resumed without pencil marks or history (none saved beside this game).";

}  // namespace tessarin::text
