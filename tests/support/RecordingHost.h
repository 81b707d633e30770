// A stand-in for the main window: records, in order, what the rules and the save and open commands
// ask of it, and answers from its fields.
#pragma once

#include "Game.h"
#include "SavedGame.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kestrune {
class BoardView;
}

// It is its own message sink, so boxes take their place in the one record among the other calls.
class RecordingHost final : public kestrune::MessageSink, public kestrune::GameHost, public kestrune::SavedGameHost {
public:
    MessageSink& MessageBoxes() override { return *this; }

    // One line per request: "paint", "clear", "enable" and "disable" (the size box), "victory",
    // "defeat", "save dialog", "open dialog", "select <index>", "box <BoxLine>".
    QStringList calls;
    // Benchmarks turn the record off, so that a long run neither grows nor pays for it.
    bool recording = true;

    // The size box's entry as the open command last selected it.
    int sizeIndex = 0;
    bool sizeBoxEnabled = true;
    // What the save and open dialogs answer; none is a cancel.
    std::optional<QString> saveName;
    std::optional<QString> openName;
    std::function<void(bool victory)> onOutcome;
    // Runs while the open dialog is "shown", before it answers.
    std::function<void()> onOpenDialog;
    // When set, paintings and clearings go to this view, as the main window's do.
    kestrune::BoardView* view = nullptr;

    void PaintBoard() override;
    void ClearBoardArea() override;
    void SetSizeBoxEnabled(bool enabled) override;
    void ShowOutcome(bool victory) override;
    std::optional<QString> ChooseSaveFileName() override;
    std::optional<QString> ChooseOpenFileName() override;
    void SelectSizeIndex(int index) override;
    // Records "box <BoxLine>".
    void ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag) override;

private:
    void Record(const QString& call);
};
