// The outcome window: announces a victory or a defeat with a title and a picture.
#include "Unit5.h"

#include "Controls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

TVictoryForm::TVictoryForm(const kestrune::Messages& msg, const kestrune::Game& game, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_msg(msg), m_game(game)
{
    setObjectName(QStringLiteral("VictoryForm"));
    setWindowTitle(QStringLiteral("VictoryForm"));
    setFixedSize(704, 456);
    // A placed window opens where it was placed: QDialog centres only a window never moved.
    move(194, 125);
    setFont(SansSerifFont(11));

    Image1 = new PictureBox(pictures::kVictory, this);
    Image1->move(24, 72);
    Image2 = new PictureBox(pictures::kBlast, this);
    Image2->move(56, 88);
    Image3 = new PictureBox(pictures::kNuclear, this);
    Image3->move(80, 104);

    TheTitle = new QLabel(QStringLiteral("TheTitle"), this);
    TheTitle->setFont(SansSerifFont(40));
    SetTextColor(TheTitle, Qt::white);
    TheTitle->move(88, 16);
    // Sized to its text at every showing (FormShow), so the large face is loaded only then.

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(208, 376, 75, 25);
    // Not the window's default button, but like every focused push button it takes Enter as well
    // as Space; it is the only control that can hold the focus.
    OKButton->setAutoDefault(true);
    OKButton->setDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &TVictoryForm::OKButtonClick);
}

void TVictoryForm::FormShow()
{
    if (Victory) {
        setWindowTitle(QString::fromUtf8(m_msg.MsgWinCaption));
        TheTitle->setText(QString::fromUtf8(m_msg.MsgWinTitle));
        Image1->setVisible(true);
        Image2->setVisible(false);
        Image3->setVisible(false);
    } else {
        setWindowTitle(QString::fromUtf8(m_msg.MsgLoseCaption));
        TheTitle->setText(QString::fromUtf8(m_msg.MsgLoseTitle));
        Image1->setVisible(false);
        Image2->setVisible(!m_game.NuclearMode);
        Image3->setVisible(m_game.NuclearMode);
    }
    TheTitle->adjustSize();
    // A screen reader speaks the focused button with its description, and the window's title and
    // text only when the window's activation reaches it before the button's focus: the outcome
    // rides on the button, title and text.
    OKButton->setAccessibleDescription(windowTitle() + QLatin1Char(' ') + TheTitle->text());
}

void TVictoryForm::OKButtonClick()
{
    close();
}

void TVictoryForm::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void TVictoryForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    OKButton->setFocus();
}
