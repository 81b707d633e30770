// The hidden console: a typed word opens a web page, opens or saves a game, or arms NuclearMode.
#include "Unit4.h"

#include "Controls.h"
#include "Pictures.h"
#include "WebPages.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

bool GroupMatches(const ConsoleGroup& group, QStringView text)
{
    // With Contains, a word matches anywhere in the text, and a trailing space in a word is part
    // of it; with Equals, the text is not trimmed, so "me " does not match "me".
    return std::any_of(group.words.begin(), group.words.end(), [&](std::u16string_view word) {
        // Builds a view over the UTF-16 word's characters so that QStringView can compare it with
        // the text.
        const QStringView w(word.data(), qsizetype(word.size()));
        return group.match == ConsoleMatch::Contains ? text.contains(w) : text == w;
    });
}

namespace {

QIcon ConsoleIcon()
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // Pictures are asked for at ratios 1 and 2; a null pixmap is skipped, so the icon may end
        // up with one image or none.
        const QPixmap pixmap = Picture(pictures::kConsole, ratio);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

TCheatForm::TCheatForm(kestrune::Game& game, Seam& seam, std::function<void()> openGame,
                       std::function<void()> saveGame, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_game(game),
      m_seam(seam),
      m_openGame(std::move(openGame)),
      m_saveGame(std::move(saveGame))
{
    setObjectName(QStringLiteral("CheatForm"));
    setWindowTitle(QStringLiteral("cheat"));
    setFixedSize(297, 55);
    // A placed window opens where it was placed: QDialog centres only a window never moved.
    move(412, 271);
    setFont(SansSerifFont(11));

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(16, 16, 217, 24);
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    Edit1->setPalette(palette);
    // The filter lets Edit1KeyDown see each key before the line edit handles it.
    Edit1->installEventFilter(this);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setGeometry(248, 16, 33, 25);
    // With no focus policy, clicking the button leaves the keyboard focus in the edit.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(ConsoleIcon());
    SpeedButton1->setIconSize(QSize(16, 16));
    SpeedButton1->setToolTip(QStringLiteral("!!!"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TCheatForm::SpeedButton1Click);
}

void TCheatForm::SpeedButton1Click()
{
    const QString text = Edit1->text().toLower();
    // Every group is tested and a match does not stop the loop: "load bomb" runs SitePage (group
    // 6) and then OpenGame (group 8), in table order.
    for (const ConsoleGroup& group : kConsoleGroups) {
        if (GroupMatches(group, text))
            Run(group.action);
    }
    // The edit is cleared and the console closed even when no group matched.
    Edit1->clear();
    close();
}

bool TCheatForm::Edit1KeyDown(int key)
{
    // Keys other than Return and Enter return false, so the line edit still handles them.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    SpeedButton1Click();
    return true;
}

bool TCheatForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void TCheatForm::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void TCheatForm::showEvent(QShowEvent* event)
{
    // The monospace face is loaded when the console first opens, not at every start of the game.
    if (!m_editFontSet) {
        // Only the edit gets the monospace face; the dialog keeps its sans-serif font.
        Edit1->setFont(MonospaceFont(13));
        m_editFontSet = true;
    }
    QDialog::showEvent(event);
}

void TCheatForm::Run(ConsoleAction action)
{
    switch (action) {
    case ConsoleAction::SitePage:
        // The page addresses are read as Latin-1 and opened through the seam.
        m_seam.OpenUrl(QString::fromLatin1(kSitePage));
        break;
    case ConsoleAction::FirstProfilePage:
        m_seam.OpenUrl(QString::fromLatin1(kFirstProfilePage));
        break;
    case ConsoleAction::SecondProfilePage:
        m_seam.OpenUrl(QString::fromLatin1(kSecondProfilePage));
        break;
    case ConsoleAction::NewspaperPage:
        m_seam.OpenUrl(QString::fromLatin1(kNewspaperPage));
        break;
    case ConsoleAction::OpenGame:
        // An empty callback leaves the open and save commands doing nothing.
        if (m_openGame)
            m_openGame();
        break;
    case ConsoleAction::SaveGame:
        if (m_saveGame)
            m_saveGame();
        break;
    case ConsoleAction::NuclearMode:
        // Nothing here clears the flag once it is set; on a defeat the outcome window reads it to
        // show the nuclear picture instead of the blast.
        m_game.NuclearMode = true;
        break;
    }
}
