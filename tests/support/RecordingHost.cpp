// The recording stand-in for the main window.
#include "RecordingHost.h"

#include "BoardView.h"
#include "RecordingSink.h"

void RecordingHost::PaintBoard()
{
    // The call is recorded before it is forwarded, so the record keeps request order whether or
    // not a view is set.
    Record(QStringLiteral("paint"));
    if (view)
        view->PaintBoard();
}

void RecordingHost::ClearBoardArea()
{
    Record(QStringLiteral("clear"));
    if (view)
        view->ClearBoardArea();
}

void RecordingHost::SetSizeBoxEnabled(bool enabled)
{
    Record(enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    // The field changes even with recording off, so later answers stay right during benchmarks.
    sizeBoxEnabled = enabled;
}

void RecordingHost::ShowOutcome(bool victory)
{
    Record(victory ? QStringLiteral("victory") : QStringLiteral("defeat"));
    // The hook runs after the record, so it already sees "victory" or "defeat" in calls.
    if (onOutcome)
        onOutcome(victory);
}

void RecordingHost::ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag)
{
    Record(QStringLiteral("box ") + BoxLine(text, caption, flag));
}

std::optional<QString> RecordingHost::ChooseSaveFileName()
{
    Record(QStringLiteral("save dialog"));
    return saveName;
}

std::optional<QString> RecordingHost::ChooseOpenFileName()
{
    Record(QStringLiteral("open dialog"));
    // The hook runs before openName is read, so it may still change the answer or the file it
    // names.
    if (onOpenDialog)
        onOpenDialog();
    return openName;
}

void RecordingHost::SelectSizeIndex(int index)
{
    Record(QStringLiteral("select %1").arg(index));
    sizeIndex = index;
}

void RecordingHost::Record(const QString& call)
{
    // Only the append is skipped, so turning recording off changes nothing but calls.
    if (recording)
        calls << call;
}
