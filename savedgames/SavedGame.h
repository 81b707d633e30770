// The saved-game file: its cell letters, writing and reading it, and the save and open commands.
#pragma once

#include "Board.h"
#include "Game.h"
#include "Types.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Filter of both file dialogs in the pipe notation ("text|pattern|text|pattern"), and their
// default suffix.
inline constexpr char kSavedGameFilter[] = "Saved Kestrune games (*.sav)|*.sav|All files|*.*";
inline constexpr char kSavedGameSuffix[] = "sav";

// The texts of the save and open commands' stop boxes, in every language as they are here. Those
// about a file have its name as their caption; the others have none.
inline constexpr char kCannotWriteFileText[] = "ERROR-1";  // it could not be created, written or replaced
inline constexpr char kWriteExceptionText[] = "ERROR-2";   // writing it threw
inline constexpr char kCannotSaveGameText[] = "ERROR-3";   // the save command, after either of those
inline constexpr char kCannotReadFileText[] = "ERROR-4";   // not a regular file, or not opened or read
inline constexpr char kCannotOpenGameText[] = "ERROR-5";   // the open command, after that
inline constexpr char kInvalidSizeText[] = "Invalid Size";        // the first character is no size
inline constexpr char kFileTooSmallText[] = "File is too small";  // fewer letters than cells

// A file holds the size character and then one letter per cell; nothing past the letters of the
// largest board can change what a file opens as.
inline constexpr std::size_t kMaxUsefulFileBytes =
    1 + std::size_t{Board::kMaxSize} * Board::kMaxSize * Board::kMaxSize * Board::kMaxSize;

// The three layer bytes of one cell, each 0 or 1.
struct CellFlags {
    std::uint8_t mines = 0;
    std::uint8_t opened = 0;
    std::uint8_t marked = 0;
    friend bool operator==(const CellFlags&, const CellFlags&) = default;
};

// 'a' + mine + 2 x opened + 4 x marked; any non-zero layer byte counts as set.
char CellLetter(std::uint8_t mines, std::uint8_t opened, std::uint8_t marked);
// The low three bits of (code - 'a'), so every byte decodes to some cell.
CellFlags DecodeCellLetter(char letter);

// The whole file's content: '0' + n, then the letter of every cell in storage order.
std::string EncodeGame(const Board& board);

// What the open command makes of a file's text, in the order it checks.
enum class GameText {
    kEmpty,        // nothing is opened and nothing is said
    kInvalidSize,  // the first character is not '3'..'7'
    kTooSmall,     // fewer than n^4 letters follow it
    kGame,         // a board of the given size can be read from it
};
struct CheckedGameText {
    GameText verdict = GameText::kEmpty;
    int size = 0;  // n, set only for kGame
};
CheckedGameText CheckGameText(std::string_view text);

// Overwrites every cell of the board from the text's letters when CheckGameText finds a game of
// the board's size in it; otherwise leaves the board alone and returns false.
bool DecodeGame(std::string_view text, Board& board);

// Writes the text as the file's whole content. The file is replaced only once every byte has
// reached the disk, so a save that fails leaves whatever file was there untouched. Where no file
// can be created beside it (a writable file in a folder the player may not write to), the file is
// written in place instead, as a plain write would, so no save fails that a plain write would
// make. On failure shows kCannotWriteFileText or kWriteExceptionText with the file name as
// caption, and returns false.
bool WriteGameFile(std::string_view text, const QString& fileName, MessageSink& messages);

// Reads the file's content up to its first zero byte into text, but never more than
// kMaxUsefulFileBytes: whatever follows cannot change what the file opens as. Only a regular file
// is read; anything else (a device, a pipe, a directory), a file that cannot be opened or a read
// that fails shows kCannotReadFileText with the file name as caption, leaves text empty and
// returns false.
bool ReadGameFile(std::string& text, const QString& fileName, MessageSink& messages);

// What the save and open commands need of the main window besides the game itself. The window
// that also hosts the Game can implement both interfaces; one PaintBoard then serves both.
class SavedGameHost {
public:
    virtual ~SavedGameHost() = default;

    // Where the commands' message boxes go; a window hosting the game too gives the same for both.
    virtual MessageSink& MessageBoxes() = 0;
    // The save dialog (asks before replacing a file) and the open dialog (existing files only).
    // Each yields the chosen full path, or nothing when the player cancels.
    virtual std::optional<QString> ChooseSaveFileName() = 0;
    virtual std::optional<QString> ChooseOpenFileName() = 0;
    // Selects an entry of the size box: index n - 3.
    virtual void SelectSizeIndex(int index) = 0;
    virtual void PaintBoard() = 0;
};

// The save command: with a game running, asks for a file and writes the board to it;
// kCannotSaveGameText follows any failure of the write. The game goes on untouched.
void SaveGameCommand(const Game& game, SavedGameHost& host);

// The open command: stops a running game first, whatever follows; then asks for a file, reads
// and checks it, starts a game of its size and overwrites every cell with the file's.
// kCannotOpenGameText follows a failed read; a text that holds no game shows kInvalidSizeText or
// kFileTooSmallText, as CheckGameText finds, and an empty one nothing.
void OpenGameCommand(Game& game, SavedGameHost& host);

}  // namespace kestrune
