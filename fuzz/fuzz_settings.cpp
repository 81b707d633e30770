// Fuzzes loading the settings file, then paints, clears and hit-tests a board with what was loaded;
// also writes what the file's format read and reads it back.
//
// The first byte of an input picks the board size (3 + byte % 5); the rest is the settings file.
#include "Board.h"
#include "BoardView.h"
#include "Files.h"
#include "FuzzCheck.h"
#include "Game.h"
#include "Language.h"
#include "GameFixture.h"
#include "RecordingSink.h"
#include "Registry.h"
#include "SettingsFile.h"
#include "SettingsStore.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSize>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace kestrune;

namespace {

// The visible part of the window around the board's top-left corner.
constexpr int kCanvasWidth = 160;
constexpr int kCanvasHeight = 120;

// QSettings skips reading a file whose size and time of change it has seen before, so each input
// is given a time of its own.
void WriteFileOfSettings(const QString& path, std::string_view bytes)
{
    static std::int64_t stamp = 1'000'000'000;
    Check(WriteWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size()))), "the settings file is written");
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ++stamp;
    Check(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0, "the settings file's time is set");
}

// Some cells of every kind: closed, opened with a count, an opened mine, marked mines and marks.
void FillBoard(Board& board)
{
    for (int index = 0; index < board.CellCount(); ++index) {
        board.MinesAt(index) = index % 3 == 0;
        board.OpenedAt(index) = index % 2 == 0;
        board.MarkedAt(index) = index % 5 == 0;
    }
}

// Every point the hit test maps to a cell lies in that cell's square.
void CheckHitTest(const BoardView& view, int n)
{
    const Geometry geometry = view.geometry();
    for (int y = 0; y < kCanvasHeight; y += 7)
        for (int x = 0; x < kCanvasWidth; x += 7) {
            const std::optional<Cell> cell = view.CellAt(x, y);
            if (!cell)
                continue;
            Check(cell->i >= 0 && cell->i < n && cell->j >= 0 && cell->j < n && cell->k >= 0 && cell->k < n
                      && cell->l >= 0 && cell->l < n,
                  "a hit cell lies on the board");
            const PixelPoint origin = geometry.CellOrigin(*cell);
            Check(origin.x <= x && x < origin.x + geometry.CellSize() && origin.y <= y
                      && y < origin.y + geometry.CellSize(),
                  "a hit point lies in its cell's square");
        }
}

QSettings::SettingsMap ReadMap(QByteArray bytes, bool& read)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    read = ReadSettingsFile(device, map);
    return map;
}

QByteArray WriteMap(const QSettings::SettingsMap& map)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    Check(WriteSettingsFile(device, map), "what the format read can be written");
    return bytes;
}

// The format keeps what it reads: read back, every value written is the text first read, and
// writing that again gives the same bytes.
void CheckFormatRoundTrip(std::string_view file)
{
    bool read = false;
    const QSettings::SettingsMap first = ReadMap(QByteArray(file.data(), static_cast<qsizetype>(file.size())), read);
    if (!read)
        return;
    const QByteArray written = WriteMap(first);
    const QSettings::SettingsMap second = ReadMap(written, read);
    Check(read, "what the format wrote can be read");
    for (auto it = second.cbegin(); it != second.cend(); ++it)
        Check(first.contains(it.key()) && first.value(it.key()) == it.value(), "a value reads back as first read");
    Check(WriteMap(second) == written, "writing what was read back gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text is drawn with the platform's fonts, which need a GUI application.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    // Qt frees the main thread's font data (the FreeType faces and what they hold) when the
    // application is destroyed, through per-thread storage that it makes when the first face is
    // loaded and that ends at exit before anything registered earlier. So a face is loaded here,
    // and the application's end registered after it, to come first.
    QFontMetrics(QGuiApplication::font()).height();
    std::atexit([] { delete app; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Hyvarro.conf"));
    const int n = Board::kMinSize + data[0] % (Board::kMaxSize - Board::kMinSize + 1);
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    WriteFileOfSettings(path, file);
    CheckFormatRoundTrip(file);

    Registry registry(path);
    // The game needs a window; the board view stands in for all of it that is fuzzed.
    GameFixture fixture;
    SettingsRecord& settings = fixture.settings;
    RecordingSink sink;
    LoadSettings(registry, settings, sink);
    Check(sink.boxes.size() <= 2, "at most one box per block");
    Check(settings.CellSize >= 1, "a cell size below 1 is never kept");

    fixture.messages = MessagesFor(settings.Lang);
    const Messages& messages = fixture.messages;
    Check(messages.MsgNotInGame && *messages.MsgNotInGame, "every language has its messages");
    for (int key = kMsgNotInGame; key <= kLangKeyCount; ++key) {
        const char* text = LanguageText(static_cast<LangKey>(key), settings.Lang);
        Check(text && *text, "every language has every text");
    }

    Game& game = fixture.game;
    game.BoardSize = n;
    Check(game.CreateBoard(), "a board is made");
    FillBoard(*game.board());
    game.Exploded = true;
    BoardView view(settings, game);
    view.Resize(QSize(kCanvasWidth, kCanvasHeight), 1.0);
    view.PaintBoard();
    view.ClearBoardArea();
    CheckHitTest(view, n);
    return 0;
}
