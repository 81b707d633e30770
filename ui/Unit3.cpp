// The options dialog: mine percentage, cell size and the drawing colours.
#include "Unit3.h"

#include "Colors.h"
#include "Controls.h"
#include "Language.h"
#include "OptionRanges.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A value-initialised record, shown by RestoreButton.
constexpr kestrune::SettingsRecord kDefaults{};

}  // namespace

// settings is held by reference and written only in OKButtonClick; saveSettings may be empty,
// which OKButtonClick checks before calling it.
TForm3::TForm3(kestrune::SettingsRecord& settings, const kestrune::Messages& msg, Seam& seam,
               std::function<void()> saveSettings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_settings(settings),
      m_msg(msg),
      m_seam(seam),
      m_saveSettings(std::move(saveSettings))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Game options"));
    setFixedSize(339, 441);
    // A placed window opens where it was placed: QDialog centres only a window never moved.
    move(312, 122);
    setFont(SansSerifFont(11));

    RestoreButton = new QPushButton(QStringLiteral("Restore defaults"), this);
    RestoreButton->setGeometry(16, 16, 305, 25);
    connect(RestoreButton, &QPushButton::clicked, this, &TForm3::RestoreButtonClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(16, 56, 305, 337);

    // The tab page is created without a parent; addTab reparents it into the tab widget, which
    // then owns it.
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Main"));

    PercentLabel = new QLabel(QStringLiteral("Average percentage of cells with mines"), TabSheet1);
    PercentLabel->setGeometry(8, 8, 249, 33);
    // Word wrap lets the long caption take two lines inside its 33-pixel height.
    PercentLabel->setWordWrap(true);
    PercentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PercentEdit = new QLineEdit(TabSheet1);
    PercentEdit->setGeometry(256, 8, 33, 21);

    SizeLabel = new QLabel(TabSheet1);
    SizeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SizeLabel->setGeometry(87, 56, 41, 13);

    SizeEdit = new QLineEdit(TabSheet1);
    SizeEdit->setGeometry(136, 56, 33, 21);
    // Screen readers name each edit after its label.
    PercentLabel->setBuddy(PercentEdit);
    SizeLabel->setBuddy(SizeEdit);

    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet2, QStringLiteral("Colors"));

    for (int i = 0; i < kSamples; ++i) {
        const kestrune::ColorSetting& setting = kestrune::kColorSettings[std::size_t(i)];
        // Language 0 gives the starting names; SetLanguage replaces them later.
        auto* sample = new ClickLabel(QString::fromUtf8(kestrune::LanguageText(setting.sampleKey, 0)), TabSheet2);
        sample->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
        // Rows are 40 pixels apart and 33 high, so sample 2 starts at y = 88 with a 7-pixel gap
        // above it.
        sample->setGeometry(16, 8 + 40 * i, 257, 33);
        sample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A little room on the left, so the name does not touch the edge of its black band.
        sample->setIndent(8);
        FillBackground(sample, Qt::black);
        sample->setCursor(Qt::PointingHandCursor);
        // i is captured by value, so each sample reports its own row index.
        sample->onClick = [this, i] { StaticTextClick(i); };
        m_samples[std::size_t(i)] = sample;
        // The table's default colour is only a starting value; ShowValues replaces it when the
        // dialog first opens.
        SetSampleColor(i, setting.Default());
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(16, 408, 75, 25);
    // As the default button, OK is pressed by Enter while an edit has the focus.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TForm3::OKButtonClick);

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setGeometry(112, 408, 209, 25);
    connect(CancelButton, &QPushButton::clicked, this, &TForm3::CancelButtonClick);

    SetRightAligned(SizeLabel, QStringLiteral("Cell size:"));

    // The colour samples are not placed in this chain.
    setTabOrder(RestoreButton, PageControl1);
    setTabOrder(PageControl1, PercentEdit);
    setTabOrder(PercentEdit, SizeEdit);
    setTabOrder(SizeEdit, OKButton);
    setTabOrder(OKButton, CancelButton);
}

void TForm3::SetLanguage(int lang)
{
    using namespace kestrune;
    const auto text = [lang](LangKey key) { return QString::fromUtf8(LanguageText(key, lang)); };
    setWindowTitle(text(kForm3Caption));
    RestoreButton->setText(text(kRestoreButtonCaption));
    // The tabs are looked up with indexOf, so this does not depend on their positions.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), text(kTabSheet1Caption));
    PercentLabel->setText(text(kPercentLabelCaption));
    SetRightAligned(SizeLabel, text(kSizeLabelCaption));
    CancelButton->setText(text(kCancelButtonCaption));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), text(kTabSheet2Caption));
    for (int i = 0; i < kSamples; ++i)
        Sample(i)->setText(text(kColorSettings[std::size_t(i)].sampleKey));
}

void TForm3::FormShow()
{
    // A further show event before the dialog closes leaves what the player typed in place.
    if (EditsFilled)
        return;
    EditsFilled = true;
    ShowValues(m_settings);
}

void TForm3::ShowValues(const kestrune::SettingsRecord& values)
{
    // "%02d" pads the percentage to two digits, so 7 reads "07"; the cell size is written without
    // padding.
    PercentEdit->setText(QString::asprintf("%02d", values.MinesPercent));
    SizeEdit->setText(QString::asprintf("%d", values.CellSize));
    for (int i = 0; i < kSamples; ++i)
        SetSampleColor(i, values.*kestrune::kColorSettings[std::size_t(i)].field);
}

void TForm3::FormClose()
{
    // Clearing the flag makes the next opening reload the edits from m_settings, which drops any
    // values that were not confirmed with OK.
    EditsFilled = false;
}

void TForm3::RestoreButtonClick()
{
    // The defaults read "07" and "16", as a first start shows them.
    ShowValues(kDefaults);
}

void TForm3::OKButtonClick()
{
    // Both numbers are checked before anything is written, so a bad cell size also leaves the
    // percentage unchanged.
    const std::optional<std::int32_t> percent = kestrune::ReadInRange(PercentEdit->text(), kestrune::kMinesPercentRange);
    if (!percent) {
        // The message is titled with the field's label text; the dialog stays open so the player
        // can correct the entry.
        m_seam.ShowMessage(PercentLabel->text().toStdString(), m_msg.MsgBadNumber, kestrune::kMbError);
        return;
    }
    const std::optional<std::int32_t> size = kestrune::ReadInRange(SizeEdit->text(), kestrune::kCellSizeRange);
    if (!size) {
        m_seam.ShowMessage(SizeLabel->text().toStdString(), m_msg.MsgBadNumber, kestrune::kMbError);
        return;
    }
    m_settings.MinesPercent = *percent;
    m_settings.CellSize = *size;
    for (int i = 0; i < kSamples; ++i)
        m_settings.*kestrune::kColorSettings[std::size_t(i)].field = m_colors[std::size_t(i)];
    // The save callback runs only after all the fields have been written.
    if (m_saveSettings)
        m_saveSettings();
    close();
}

void TForm3::CancelButtonClick()
{
    close();
}

void TForm3::done(int result)
{
    // close() on a visible QDialog goes through reject and then done, so FormClose runs whether
    // the dialog ends by OK, by Cancel or by close().
    FormClose();
    QDialog::done(result);
}

void TForm3::showEvent(QShowEvent* event)
{
    // FormShow runs before the base show, so the edits already hold their values when the dialog
    // first paints.
    FormShow();
    QDialog::showEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // No key stands for Cancel: Escape must not throw away what the player typed.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it away from QDialog::keyPressEvent, which would reject the
        // dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::StaticTextClick(int index)
{
    // The colour dialog starts from the stored colour; an empty result (the player cancelled)
    // leaves the sample as it was.
    if (const std::optional<kestrune::Color> chosen = m_seam.ChooseColor(this, m_colors[std::size_t(index)]))
        SetSampleColor(index, *chosen);
}

void TForm3::SetSampleColor(int index, kestrune::Color color)
{
    m_colors[std::size_t(index)] = color;
    SetTextColor(Sample(index), kestrune::ToQColor(color));
}
