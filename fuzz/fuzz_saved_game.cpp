// Fuzzes the open command with any file content, then saves what it opened and opens that again.
#include "Files.h"
#include "FuzzCheck.h"
#include "Game.h"
#include "GameFixture.h"
#include "RecordingSink.h"
#include "SavedGame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kestrune;

namespace {

// The boxes the host was shown, in order, as it records them.
QStringList Boxes(const RecordingHost& host)
{
    QStringList boxes;
    for (const QString& call : host.calls)
        if (call.startsWith(QLatin1String("box ")))
            boxes << call;
    return boxes;
}

std::string ReadWhole(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    Check(bytes.has_value(), "the saved file can be read");
    return bytes->toStdString();
}

// What a file of these bytes must open as, worked out from the layout alone: the text ends at the
// first zero byte; a size character '3'..'7' and n^4 letters make a game whose cell flags are the
// low three bits of (letter - 'a'). Returns the game's text in canonical letters, or none together
// with the text of the error box that is due, without a caption ("" for none).
std::optional<std::string> Expected(std::string_view bytes, std::string& box)
{
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    box.clear();
    if (text.empty())
        return std::nullopt;
    const int n = static_cast<unsigned char>(text[0]) - '0';
    if (n < 3 || n > 7) {
        box = kInvalidSizeText;
        return std::nullopt;
    }
    const std::size_t cells = static_cast<std::size_t>(n) * n * n * n;
    if (text.size() < 1 + cells) {
        box = kFileTooSmallText;
        return std::nullopt;
    }
    std::string canonical(1, text[0]);
    for (std::size_t c = 0; c < cells; ++c)
        canonical.push_back(static_cast<char>('a' + ((static_cast<unsigned char>(text[1 + c]) - 'a') & 7)));
    return canonical;
}

// The board holds exactly the cells the canonical text describes, as 0 or 1 in every layer.
bool BoardMatches(const Board& board, const std::string& canonical)
{
    if (board.Size() != canonical[0] - '0')
        return false;
    for (int index = 0; index < board.CellCount(); ++index) {
        const int v = canonical[1 + static_cast<std::size_t>(index)] - 'a';
        if (board.MinesAt(index) != (v & 1) || board.OpenedAt(index) != ((v >> 1) & 1)
            || board.MarkedAt(index) != ((v >> 2) & 1))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Both dialogs yield a fixed name, as the player's choice.
    GameFixture fixture;
    RecordingHost& host = fixture.host;
    Game& game = fixture.game;
    host.openName = dir.filePath(QStringLiteral("input.sav"));
    host.saveName = dir.filePath(QStringLiteral("again.sav"));
    Check(WriteWholeFile(*host.openName, QByteArrayView(bytes.data(), qsizetype(bytes.size()))), "the input file is written");

    // A game is running, so the open command first has one to stop.
    game.Start(Board::kMinSize);
    OpenGameCommand(game, host);

    std::string box;
    const std::optional<std::string> canonical = Expected(bytes, box);
    if (!canonical) {
        Check(!game.InGame && !game.board() && host.sizeBoxEnabled, "a file that opens nothing leaves no game");
        Check(box.empty() ? Boxes(host).empty() : Boxes(host) == QStringList{QStringLiteral("box ") + BoxLine(box, "", kMbError)},
              "the due box is shown");
        return 0;
    }
    Check(Boxes(host).empty(), "a game opens without a box");
    Check(game.InGame && game.board() && !host.sizeBoxEnabled, "the opened game runs");
    Check(host.sizeIndex == game.BoardSize - 3 && game.BoardSize == (*canonical)[0] - '0', "the size box shows its size");
    Check(BoardMatches(*game.board(), *canonical), "every cell is decoded by its low bits");
    Check(EncodeGame(*game.board()) == *canonical, "the opened game encodes to its canonical letters");

    SaveGameCommand(game, host);
    Check(Boxes(host).empty(), "the opened game saves");
    Check(ReadWhole(*host.saveName) == *canonical, "the saved file holds the canonical letters");

    host.openName = host.saveName;
    OpenGameCommand(game, host);
    Check(Boxes(host).empty() && game.InGame && game.board(), "the saved game opens");
    Check(EncodeGame(*game.board()) == *canonical, "saving and opening again changes nothing");
    return 0;
}
