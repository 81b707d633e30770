// The main window: tool bar, size and language boxes, the title picture, and the board.
#pragma once

#include "AccessibleBoard.h"
#include "BoardFocus.h"
#include "BoardView.h"
#include "Game.h"
#include "Geometry.h"
#include "Registry.h"
#include "SavedGame.h"
#include "Seam.h"
#include "Types.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QFrame;
class QToolButton;
class TAboutBox;
class TCheatForm;
class TForm3;
class TVictoryForm;

class TForm1 final : public QWidget, public kestrune::GameHost, public kestrune::SavedGameHost {
public:
    // Builds the window, loads the settings from store and applies the language; the about box
    // and the options dialog are built when they first open. Every modal window and box goes
    // through seam, which must outlive it.
    TForm1(Seam& seam, std::unique_ptr<kestrune::Registry> store, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Controls, as designed.
    QFrame* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    FileDialogSettings SaveDialog1;
    FileDialogSettings OpenDialog1;
    QLabel* Image1 = nullptr;

    // The about box and the options dialog belong to the main window and go when it closes. Each
    // is built when it first opens, in the current language, so starting builds neither.
    TAboutBox* AboutBox = nullptr;
    TForm3* Form3 = nullptr;
    // The console and the outcome window belong to the application, which hands them over here.
    void SetWindows(TCheatForm* cheatForm, TVictoryForm* victoryForm);

    // Handlers.
    void ToolButton1Click();
    void ToolButton2Click();
    void FormClose();
    void FormPaint();
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    // A release over a cell, whether the mouse, a screen reader's click or a cell's action made it:
    // the left button opens, the right one marks.
    void PlayCell(const kestrune::Cell& cell, kestrune::Move move);
    void ComboBox2Change();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void Image1Click();

    // The game's state, the settings record and the current messages live here.
    kestrune::Game& game() { return m_game; }
    kestrune::SettingsRecord Settings;
    kestrune::Messages Msg;

    void LoadSettings();
    void SaveSettings();
    void ApplyLanguage();

    // The board's layout, and the image the board is painted into (see BoardView).
    kestrune::Geometry boardGeometry() const { return m_view.geometry(); }
    const QImage& image() const { return m_view.image(); }
    // The board as assistive technologies read it.
    const AccessibleBoard& accessibleBoard() const { return m_accessibleBoard; }

    // GameHost and SavedGameHost; their message boxes go to the seam.
    kestrune::MessageSink& MessageBoxes() override { return m_seam; }
    void PaintBoard() override;
    void ClearBoardArea() override;
    void SetSizeBoxEnabled(bool enabled) override;
    void ShowOutcome(bool victory) override;
    std::optional<QString> ChooseSaveFileName() override;
    std::optional<QString> ChooseOpenFileName() override;
    void SelectSizeIndex(int index) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The about box and the options dialog, built if need be; none once the window has closed.
    TAboutBox* MakeAboutBox();
    TForm3* MakeForm3();

    Seam& m_seam;
    kestrune::Game m_game;
    kestrune::BoardView m_view;
    // The board's stop in the Tab order; a child widget, so the window owns it.
    BoardFocus* m_boardFocus;
    AccessibleBoard m_accessibleBoard;
    std::unique_ptr<kestrune::Registry> m_store;
    TCheatForm* m_cheatForm = nullptr;
    TVictoryForm* m_victoryForm = nullptr;
    bool m_closed = false;
};

