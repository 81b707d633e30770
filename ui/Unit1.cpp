// The main window: builds the controls and routes each command and event to the part that owns it.
#include "Unit1.h"

#include "ClientSize.h"
#include "Controls.h"
#include "Language.h"
#include "Pictures.h"
#include "SettingsStore.h"
#include "Title.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <array>

namespace {

constexpr int kToolBarWidth = 41;
constexpr QSize kButtonSize(39, 38);
constexpr int kFontPixels = 11;

constexpr std::array kButtonPictures{pictures::kStart, pictures::kStop, pictures::kAbout,
                                     pictures::kOptions, pictures::kSave, pictures::kOpen};

// A button without a caption is announced by its hint, so both follow the language together.
void SetHint(QToolButton* button, const QString& hint)
{
    button->setToolTip(hint);
    button->setAccessibleName(hint);
}

// Qt before 6.5 offers a screen reader no selection in a box, which is where it reads the box's
// value; the value goes in the description, which it speaks with the box.
void SpeakValue(QComboBox* box)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    box->setAccessibleDescription(box->currentText());
    QObject::connect(box, &QComboBox::currentTextChanged, box, &QWidget::setAccessibleDescription);
#else
    Q_UNUSED(box);
#endif
}

// The move a released button makes.
kestrune::Move MoveOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kestrune::Move::kOpen;
    case Qt::RightButton:
        return kestrune::Move::kMark;
    default:
        return kestrune::Move::kNone;
    }
}

}  // namespace

// Members are initialized in the header's declaration order. That puts ToolBar1, Settings and Msg
// before m_game and m_accessibleBoard, which take references to them, and m_boardFocus before
// m_accessibleBoard.
TForm1::TForm1(Seam& seam, std::unique_ptr<kestrune::Registry> store, QWidget* parent)
    : QWidget(parent)
    , ToolBar1(new QFrame(this))
    , m_seam(seam)
    , m_game(*this, Settings, Msg)
    , m_view(Settings, m_game)
    , m_boardFocus(new BoardFocus(m_game, m_view, this))
    , m_accessibleBoard(BoardSources{*this, *ToolBar1, m_game, Settings, m_view, *m_boardFocus,
                                     [this](const kestrune::Cell& c, kestrune::Move m) { PlayCell(c, m); }})
{
    // BuildControls must run before ApplyLanguage, which writes into the buttons, labels and boxes
    // it creates.
    BuildControls();
    m_boardFocus->onMoved = [this] { m_accessibleBoard.FocusMoved(); };
    // The store is set before LoadSettings, which does nothing without one, so that the stored
    // language picks the texts.
    m_store = std::move(store);
    LoadSettings();
    ApplyLanguage();
    {
        const QSignalBlocker quiet(ComboBox2);
        // Signals are blocked while the loaded language is selected. A Lang outside the list, such
        // as -1 or the entry count, leaves the box with no selection.
        ComboBox2->setCurrentIndex(Settings.Lang >= 0 && Settings.Lang < ComboBox2->count() ? Settings.Lang : -1);
    }
    // This comes after the index is set, so the spoken value starts from the chosen language.
    SpeakValue(ComboBox1);
    SpeakValue(ComboBox2);
}

TForm1::~TForm1() = default;

void TForm1::BuildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kGameTitle));
    setAccessibleName(windowTitle());
    resize(kClientWidth, kClientHeight);
    move(195, 115);

    // The window paints every pixel itself, so Qt is told not to fill or clear the background
    // first.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = this->font();
    // The size is fixed in pixels, so the text keeps to the fixed pixel geometry of the labels and
    // boxes.
    font.setPixelSize(kFontPixels);
    setFont(font);

    QFrame* bar = ToolBar1;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setAutoFillBackground(true);
    // The tool bar takes the application palette's button colour as its background, unlike the
    // black window.
    QPalette face = QApplication::palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    bar->setPalette(face);
    // The bar spans the full client height; resizeEvent keeps it so.
    bar->setGeometry(0, 0, kToolBarWidth, kClientHeight);
    // These are pointers to the members, so the loop fills ToolButton1 to ToolButton6 in the order
    // of kButtonPictures.
    QToolButton** buttons[6] = {&ToolButton1, &ToolButton2, &ToolButton3, &ToolButton4, &ToolButton5, &ToolButton6};
    for (int n = 0; n < 6; ++n) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(n + 1));
        // Buttons are stacked 38 pixels apart from y = 2. The sixth starts at 192 and ends at 230.
        button->setGeometry(0, 2 + n * kButtonSize.height(), kButtonSize.width(), kButtonSize.height());
        button->setAutoRaise(true);
        button->setIconSize(kButtonPictures[n].size);
        // The icon is rendered for the window's device pixel ratio at construction, at the
        // picture's own logical size.
        button->setIcon(QIcon(Picture(kButtonPictures[n], devicePixelRatioF())));
        // The buttons stay out of the Tab order, which runs through the two boxes and then the
        // board.
        button->setFocusPolicy(Qt::NoFocus);
        *buttons[n] = button;
    }
    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TForm1::ToolButton3Click);
    // ToolButton1 to ToolButton6 map to start, stop, about, options, save and open, in the order
    // of kButtonPictures.
    connect(ToolButton4, &QToolButton::clicked, this, &TForm1::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TForm1::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TForm1::ToolButton6Click);

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setPalette(white);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(110, 16, 18, 13);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setPalette(white);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(283, 16, 85, 13);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(136, 8, 81, 21);
    // There is one entry per board size, so index 0 is kMinSize. ToolButton1Click adds kMinSize
    // back to the index, and SelectSizeIndex relies on the same mapping.
    for (int n = kestrune::Board::kMinSize; n <= kestrune::Board::kMaxSize; ++n)
        ComboBox1->addItem(QStringLiteral("%1x%1x%1x%1").arg(n));

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(376, 8, 145, 21);
    for (const char* name : kestrune::kLanguageNames)
        ComboBox2->addItem(QString::fromUtf8(name));
    // activated fires only on a user's choice, not on setCurrentIndex. So the constructor
    // selecting the loaded language neither reapplies nor saves the settings.
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
    // On Linux a screen reader names a box after its entry and takes its label from this relation.
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    // The board comes after the two boxes, and above the area it covers.
    QWidget::setTabOrder(ComboBox2, m_boardFocus);
    m_boardFocus->raise();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The title picture sits at (48, 48) at its own logical size.
    Image1->setGeometry(QRect(QPoint(48, 48), pictures::kTitle.size));
    Image1->setPixmap(Picture(pictures::kTitle, devicePixelRatioF()));
    Image1->setAccessibleName(QStringLiteral("Kestrune"));
    // The filter turns a left click on the picture into Image1Click.
    Image1->installEventFilter(this);

    // Both dialogs share one filter and suffix; ApplyLanguage fills in the titles.
    const QString filter = FilterFromPipes(QString::fromLatin1(kestrune::kSavedGameFilter));
    SaveDialog1 = {QString(), filter, QString::fromLatin1(kestrune::kSavedGameSuffix)};
    OpenDialog1 = SaveDialog1;
}

TAboutBox* TForm1::MakeAboutBox()
{
    // Nothing is built once the window has closed. ApplyLanguage runs after construction because
    // it only updates a box that already exists.
    if (!AboutBox && !m_closed) {
        AboutBox = new TAboutBox(m_seam, this);
        ApplyLanguage();
    }
    return AboutBox;
}

TForm3* TForm1::MakeForm3()
{
    if (!Form3 && !m_closed) {
        // The options dialog saves through this window, so it writes to the same store.
        Form3 = new TForm3(Settings, Msg, m_seam, [this] { SaveSettings(); }, this);
        ApplyLanguage();
    }
    return Form3;
}

void TForm1::SetWindows(TCheatForm* cheatForm, TVictoryForm* victoryForm)
{
    // These windows are not owned here and may be null; ShowOutcome and Image1Click then do
    // nothing.
    m_cheatForm = cheatForm;
    m_victoryForm = victoryForm;
}

// --- Commands ---------------------------------------------------------------------------------

void TForm1::ToolButton1Click()
{
    // The entry's index plus kMinSize gives the board size, so the first entry starts the smallest
    // board.
    m_game.Start(ComboBox1->currentIndex() + kestrune::Board::kMinSize);
}

void TForm1::ToolButton2Click()
{
    m_game.Stop();
}

void TForm1::FormMouseUp(Qt::MouseButton button, int x, int y)
{
    // A release outside every cell finds no cell and is ignored.
    if (const std::optional<kestrune::Cell> cell = m_view.CellAt(x, y))
        PlayCell(*cell, MoveOf(button));
}

void TForm1::PlayCell(const kestrune::Cell& cell, kestrune::Move move)
{
    m_game.Play(cell, move);
}

void TForm1::FormPaint()
{
    if (m_game.InGame)
        PaintBoard();
    else
        ClearBoardArea();
}

void TForm1::FormClose()
{
    // Only a running game has a board to free. Freeing it re-enables the size box and tells the
    // accessible board that it is empty.
    if (m_game.InGame) {
        m_game.FreeBoard();
        SetSizeBoxEnabled(true);
        m_accessibleBoard.Cleared();
    }
    // The flag is set before the dialogs are deleted, so later Make calls return null rather than
    // rebuilding them. Resetting the store turns LoadSettings and SaveSettings into no-ops.
    m_closed = true;
    delete AboutBox;
    AboutBox = nullptr;
    delete Form3;
    Form3 = nullptr;
    m_store.reset();
}

void TForm1::ComboBox2Change()
{
    // The texts and the accessible board follow the new index before the settings are written.
    Settings.Lang = ComboBox2->currentIndex();
    ApplyLanguage();
    m_accessibleBoard.LanguageChosen();
    SaveSettings();
}

void TForm1::ToolButton3Click()
{
    if (TAboutBox* about = MakeAboutBox())
        m_seam.ShowModal(*about);
}

void TForm1::ToolButton4Click()
{
    TForm3* options = MakeForm3();
    if (!options)
        return;
    // The board area is cleared while the options dialog is shown. It is painted again if a game
    // is still running when the dialog closes.
    if (m_game.InGame)
        ClearBoardArea();
    m_seam.ShowModal(*options);
    if (m_game.InGame)
        PaintBoard();
}

void TForm1::ToolButton5Click()
{
    // This window is passed as the SavedGameHost, so the command calls back ChooseSaveFileName,
    // SelectSizeIndex and the message boxes.
    kestrune::SaveGameCommand(m_game, *this);
}

void TForm1::ToolButton6Click()
{
    kestrune::OpenGameCommand(m_game, *this);
}

void TForm1::Image1Click()
{
    if (m_cheatForm)
        m_seam.ShowModal(*m_cheatForm);
}

// --- Settings and language --------------------------------------------------------------------

void TForm1::LoadSettings()
{
    if (m_store)
        kestrune::LoadSettings(*m_store, Settings, m_seam);
}

void TForm1::SaveSettings()
{
    if (m_store)
        kestrune::SaveSettings(*m_store, Settings, m_seam);
}

void TForm1::ApplyLanguage()
{
    using namespace kestrune;
    const int lang = Settings.Lang;
    // Each text is looked up for the current language and converted from UTF-8.
    const auto text = [lang](LangKey key) { return QString::fromUtf8(LanguageText(key, lang)); };
    // Msg is replaced first, so every message after this point uses the new language.
    Msg = MessagesFor(lang);
    SetHint(ToolButton1, text(kToolButton1Hint));
    SetHint(ToolButton2, text(kToolButton2Hint));
    SetRightAligned(Label1, text(kLabel1Caption));
    // The accessible name reads back the label's text after SetRightAligned has set it.
    ComboBox1->setAccessibleName(Label1->text());
    SetRightAligned(Label2, text(kLabel2Caption));
    ComboBox2->setAccessibleName(Label2->text());
    SetHint(ToolButton3, text(kToolButton3Hint));
    SetHint(ToolButton4, text(kToolButton4Hint));
    SetHint(ToolButton5, text(kToolButton5Hint));
    SetHint(ToolButton6, text(kToolButton6Hint));
    if (AboutBox)
        AboutBox->SetTexts(LanguageText(kAboutLabel1Caption, lang), LanguageText(kAboutLabel4Caption, lang),
                           LanguageText(kAboutLabel6Caption, lang));
    if (Form3)
        Form3->SetLanguage(lang);
    // The dialog titles are the save and open buttons' hints, so these lines must follow SetHint.
    SaveDialog1.title = ToolButton5->toolTip();
    OpenDialog1.title = ToolButton6->toolTip();
    m_accessibleBoard.LanguageChanged();
}

// --- What the rules and the saved-game commands ask of the window -----------------------------

void TForm1::PaintBoard()
{
    // Only the rectangle that the view reports as painted is scheduled for repaint.
    update(m_view.PaintBoard());
    m_boardFocus->Follow();
    m_accessibleBoard.Painted();
}

void TForm1::ClearBoardArea()
{
    m_view.ClearBoardArea();
    // Clearing schedules the whole window for repaint.
    update();
    m_boardFocus->Follow();
    m_accessibleBoard.Cleared();
}

void TForm1::SetSizeBoxEnabled(bool enabled)
{
    ComboBox1->setEnabled(enabled);
    // The board is freed just before the size box is enabled again.
    m_boardFocus->Follow();
}

void TForm1::ShowOutcome(bool victory)
{
    if (!m_victoryForm)
        return;
    m_victoryForm->Victory = victory;
    m_seam.ShowModal(*m_victoryForm);
}

std::optional<QString> TForm1::ChooseSaveFileName()
{
    return m_seam.GetSaveFileName(this, SaveDialog1);
}

std::optional<QString> TForm1::ChooseOpenFileName()
{
    return m_seam.GetOpenFileName(this, OpenDialog1);
}

void TForm1::SelectSizeIndex(int index)
{
    // No handler is connected to this box, so only the selection changes.
    ComboBox1->setCurrentIndex(index);
}

// --- Qt events --------------------------------------------------------------------------------

void TForm1::paintEvent(QPaintEvent* event)
{
    // Qt repaints the whole window when it comes onto a screen of another density, so the canvas
    // follows the ratio here.
    if (m_view.Resize(size(), devicePixelRatioF()))
        FormPaint();
    QPainter painter(this);
    // Each rectangle of the dirty region is copied from the view's canvas.
    for (const QRect& rect : event->region())
        m_view.Show(painter, rect);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ToolBar1->setGeometry(0, 0, kToolBarWidth, height());
    // Resize returns true when the canvas was rebuilt, which needs a full redraw of the board or
    // the cleared area.
    if (m_view.Resize(size(), devicePixelRatioF()))
        FormPaint();
    // The board's focus stop is moved to the board's new position.
    m_boardFocus->Follow();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    // The window hands its widgets a position rounded to whole client pixels; its own position
    // keeps the fraction of the device pixel that was hit.
    const QPoint at = kestrune::BoardView::PixelAt(mapFrom(window(), event->scenePosition()));
    // The position is already in the board's whole pixels.
    FormMouseUp(event->button(), at.x(), at.y());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The board and dialogs are released before Qt handles the close.
    FormClose();
    QWidget::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only gaining activation is reported, not losing it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_accessibleBoard.WindowActivated();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the picture after pressing on it is not a click.
        if (mouse->button() == Qt::LeftButton && Image1->rect().contains(mouse->position().toPoint())) {
            Image1Click();
            // The release is consumed, so it does not also reach the window's mouseReleaseEvent.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
