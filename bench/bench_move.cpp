// A whole move on the real main window: the mouse release as Qt delivers it, the rules, the
// painting, and Qt's repaint of the window into its backing store and the flush to the screen; the
// same with a screen reader listening. Beside them, the floor of a window that size: every pixel
// of its image written once.
#include "Board.h"
#include "PlatformAccessibility.h"
#include "Registry.h"
#include "Seam.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace kestrune;

namespace {

// A maximized window on a full-HD screen; at a scale of 2 it covers a 4K one.
constexpr QSize kWindowSize(1920, 1080);

// Qt takes the scale from QT_SCALE_FACTOR once, when the application starts, so one run of the
// program measures one scale; the benchmarks carry it as their first argument.
int ProcessScale()
{
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    const int scale = factor ? std::atoi(factor) : 1;
    return scale >= 1 ? scale : 1;
}

// No move of these games ends one, so nothing modal is ever asked for.
class QuietSeam final : public Seam {
public:
    void ShowMessage(std::string_view, std::string_view, MessageFlag) override {}
    void ShowModal(QDialog&) override {}
    std::optional<QString> GetSaveFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    std::optional<QString> GetOpenFileName(QWidget*, const FileDialogSettings&) override { return std::nullopt; }
    std::optional<Color> ChooseColor(QWidget*, Color) override { return std::nullopt; }
    void OpenUrl(const QString&) override {}
};

// Counts the window's paint events, so a move that Qt did not put on the screen is not timed.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Handles events until the window has had a paint event since the count was before: Qt paints
// and flushes a window when it handles the update request for it, which the platform may hold
// back a few milliseconds (idle time, not counted as CPU time). A timer that wakes the event loop
// must run, so that waiting for a paint that never comes ends.
bool PaintedSince(const PaintCounter& counter, int before)
{
    for (int n = 0; n < 1000 && counter.paints == before; ++n)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return counter.paints != before;
}

// What a screen reader does with each event: little, as the platform's bridge hands it on. Qt's
// update handler is a plain function, so the count it keeps lives here.
int g_eventsHeard = 0;
void HearEvent(QAccessibleEvent*)
{
    ++g_eventsHeard;
}

// A screen reader that has read the board: the table and the name of every cell that lies wholly
// in the window. Returns false when the window shows no table.
bool ReadBoard(TForm1& form, const std::vector<QPointF>& centres)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    // The table comes before the window's controls.
    QAccessibleInterface* table = window && window->childCount() > 0 ? window->child(0) : nullptr;
    if (!table || table->role() != QAccessible::Table)
        return false;
    for (const QPointF& centre : centres) {
        const QPoint at = form.mapToGlobal(centre.toPoint());
        QAccessibleInterface* cell = table->childAt(at.x(), at.y());
        if (!cell)
            return false;
        benchmark::DoNotOptimize(cell->text(QAccessible::Name));
    }
    return true;
}

// Arguments: the scale, the cell size. The main window of kWindowSize, a 7x7x7x7 game without
// mines; each iteration is a left-button release on the next closed cell that lies wholly in the
// window, then Qt's handling of the update the move asked for: the paint event into the backing
// store and its flush. When the cells run out, a new game starts, untimed. One cell of the board
// stays closed, so no move wins the game. With a screen reader (accessible), the platform's
// accessibility is on from before the game, and the reader has read every cell of each game in the
// window before its first move, untimed; each move then tells it of the cell it changed.
void MoveToScreen(benchmark::State& state, bool accessible)
{
    const int scale = int(state.range(0));
    QuietSeam seam;
    // A settings file of its own, so the player's settings neither shape nor receive the run.
    QTemporaryDir folder;
    TForm1 form(seam, std::make_unique<kestrune::Registry>(folder.filePath("settings.conf")));
    form.Settings = SettingsRecord{};
    form.Settings.CellSize = int(state.range(1));
    form.Settings.MinesPercent = 0;
    form.resize(kWindowSize);
    form.show();
    for (int n = 0; n < 100 && !(form.windowHandle() && form.windowHandle()->isExposed()); ++n)
        QApplication::processEvents();
    if (form.devicePixelRatioF() != scale) {
        state.SkipWithError("run the program with QT_SCALE_FACTOR set to the scale");
        return;
    }
    form.SelectSizeIndex(Board::kMaxSize - Board::kMinSize);
    QAccessible::UpdateHandler qtHandler = nullptr;
    if (accessible) {
        qtHandler = QAccessible::installUpdateHandler(HearEvent);
        if (!SetPlatformAccessibilityActive(true)) {
            QAccessible::installUpdateHandler(qtHandler);
            state.SkipWithError("the platform's accessibility cannot be turned on");
            return;
        }
    }
    PaintCounter counter;
    form.installEventFilter(&counter);

    QTimer wake;  // for PaintedSince
    wake.start(10);

    const int paintsAtStart = counter.paints;
    form.ToolButton1Click();
    bool painted = PaintedSince(counter, paintsAtStart);
    const Geometry geometry = form.boardGeometry();  // once the game runs, of its board
    std::vector<QPointF> centres;
    const Board& board = *form.game().board();
    for (int index = 0; index + 1 < board.CellCount(); ++index) {
        const Cell cell = board.CellOf(index);
        const PixelPoint origin = geometry.CellOrigin(cell);
        const int size = geometry.CellSize();
        if (origin.x + size > kWindowSize.width() || origin.y + size > kWindowSize.height())
            continue;
        const PixelPoint centre = geometry.CellCentre(cell);
        centres.push_back(QPointF(double(centre.x), double(centre.y)));
    }
    bool read = !accessible || ReadBoard(form, centres);
    const int eventsBefore = g_eventsHeard;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == centres.size()) {
            state.PauseTiming();
            form.ToolButton2Click();
            const int paintsBefore = counter.paints;
            form.ToolButton1Click();
            painted = PaintedSince(counter, paintsBefore) && painted;
            read = (!accessible || ReadBoard(form, centres)) && read;
            next = 0;
            state.ResumeTiming();
        }
        const QPointF at = centres[next++];
        const int paintsBefore = counter.paints;
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, form.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &release);
        painted = PaintedSince(counter, paintsBefore) && painted;
    }
    if (!painted)
        state.SkipWithError("a move or a start was not painted");
    else if (!read || (accessible && g_eventsHeard == eventsBefore))
        state.SkipWithError("the screen reader could not read the board or heard no move");
    form.removeEventFilter(&counter);
    if (form.game().InGame)
        form.ToolButton2Click();
    form.hide();
    if (accessible) {
        SetPlatformAccessibilityActive(false);
        QAccessible::installUpdateHandler(qtHandler);
    }
}

void BM_MoveToScreen(benchmark::State& state)
{
    MoveToScreen(state, false);
}

void BM_MoveToScreenAccessible(benchmark::State& state)
{
    MoveToScreen(state, true);
}

// The floor of a window of kWindowSize at the scale: each row of its image filled with one colour.
// It takes the cell size too, unused, so that it pairs with BM_MoveToScreen by its arguments.
void BM_FloorWindow(benchmark::State& state)
{
    const int scale = int(state.range(0));
    QImage image(kWindowSize * scale, QImage::Format_RGB32);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::uint32_t colour = 0xFFC0C0C0;
    for (auto _ : state) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
            std::fill(row, row + image.width(), colour);
        }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
        colour ^= 0x00010101;  // a new value each time, so no pass can be skipped as a repeat
    }
}

const int kScale = ProcessScale();

}  // namespace

BENCHMARK(BM_MoveToScreen)->Args({kScale, 16})->Args({kScale, 40})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveToScreenAccessible)->Args({kScale, 16})->Args({kScale, 40})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorWindow)->Args({kScale, 16})->Args({kScale, 40})->Unit(benchmark::kMillisecond);
