// The about box: the game's title, picture, version, author and a link to its home page.
#include "Unit2.h"

#include "Controls.h"
#include "Identity.h"
#include "Title.h"
#include "WebPages.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    SetTextColor(label, Qt::white);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A right-aligned label on its designed rectangle, sized to its text about the rectangle's right edge.
QLabel* MakeRightAlignedLabel(QWidget* parent, const QString& text, const QRect& designed)
{
    QLabel* label = MakeLabel(parent, QString(), designed.x(), designed.y());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(designed);
    SetRightAligned(label, text);
    return label;
}

}  // namespace

// Stores seam by reference for Label7Click; the frameless flag removes the system title bar, so
// the box shows only what is painted and placed inside it.
TAboutBox::TAboutBox(Seam& seam, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_seam(seam)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About game"));
    // With Bevel1 at (8, 8) and 521 by 225, this size leaves 8 pixels of black on the left, top
    // and bottom and 10 on the right.
    setFixedSize(539, 241);
    // A placed window opens where it was placed: QDialog centres only a window never moved.
    move(328, 201);
    setFont(SansSerifFont(11));

    // Bevel1 is created before every other child, and Qt stacks later siblings above earlier ones,
    // so the panel stays behind the labels, picture and button.
    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(8, 8, 521, 225);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setLineWidth(1);
    // A raised panel draws its upper-left lines in the Light role and its lower-right lines in the
    // Dark role, so these two colours give the bevel its shading.
    QPalette bevel = Bevel1->palette();
    bevel.setColor(QPalette::Light, Qt::white);
    bevel.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    Bevel1->setPalette(bevel);

    Label1 = MakeRightAlignedLabel(this, QStringLiteral("Version:"), QRect(346, 88, 38, 13));

    // The version number sits 8 pixels right of Label1's rectangle (346 + 38 = 384, then 392) and
    // stays empty until the end of the constructor.
    Label2 = MakeLabel(this, QString(), 392, 88);

    Label3 = new QLabel(QString::fromUtf8(kGameTitle), this);
    Label3->setFont(SansSerifFont(19));
    SetTextColor(Label3, Qt::blue);
    Label3->move(288, 24);
    // Sized when the box first opens (showEvent), so its face is loaded only then.

    Image1 = new PictureBox(pictures::kAboutbox, this);
    Image1->move(64, 24);

    // Placed by its left edge, so SetTexts resizes it with adjustSize and its right edge moves
    // with the text length.
    Label4 = MakeLabel(this, QStringLiteral("The author: Orlaine"), 88, 168);
    Label5 = MakeLabel(this, QStringLiteral("FREEWARE"), 120, 200);

    Label6 = MakeRightAlignedLabel(this, QStringLiteral("a free game"), QRect(416, 56, 56, 13));

    Label7 = new ClickLabel(QStringLiteral("Home page (in Russian)"), this);
    QFont link = font();
    link.setUnderline(true);
    Label7->setFont(link);
    SetTextColor(Label7, Qt::blue);
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->move(288, 120);
    Label7->adjustSize();
    // The lambda captures this; Label7 is a child of the box and is destroyed with it, so the
    // lambda cannot outlive the box.
    Label7->onClick = [this] { Label7Click(); };

    CloseButton = new QPushButton(QStringLiteral("OK"), this);
    CloseButton->setFont(SansSerifFont(40));
    CloseButton->setGeometry(360, 152, 121, 57);
    connect(CloseButton, &QPushButton::clicked, this, &TAboutBox::CloseButtonClick);

    // MakeLabel sized Label2 while it was empty, so it must be sized again once it has its text.
    Label2->setText(QString::fromUtf8(kestrune::kVersion));
    Label2->adjustSize();
}

// Changes only Label1, Label4 and Label6; the title, the version number, "FREEWARE" and the link
// keep their texts.
void TAboutBox::SetTexts(const char* version, const char* author, const char* freeGame)
{
    SetRightAligned(Label1, QString::fromUtf8(version));
    Label4->setText(QString::fromUtf8(author));
    Label4->adjustSize();
    SetRightAligned(Label6, QString::fromUtf8(freeGame));
}

void TAboutBox::CloseButtonClick()
{
    close();
}

void TAboutBox::Label7Click()
{
    // The page address is read as Latin-1, while the label texts in this file are read as UTF-8.
    m_seam.OpenUrl(QString::fromLatin1(kestrune::kHomePage));
}

void TAboutBox::paintEvent(QPaintEvent*)
{
    // Paints the whole box black on every paint, under all the children.
    QPainter(this).fillRect(rect(), Qt::black);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Label3's text is set only in the constructor, so sizing it once is enough for every later
    // opening.
    if (!m_titleSized) {
        Label3->adjustSize();
        m_titleSized = true;
    }
    QDialog::showEvent(event);
    // Focus is given after the base show, so the dialog's own choice of a first focus does not
    // replace it, and Enter or Space closes the box at once.
    CloseButton->setFocus();
}
