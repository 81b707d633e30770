// Tests of the outcome window, the about box, the hidden console and the options dialog.
#include "Colors.h"
#include "Controls.h"
#include "GameFixture.h"
#include "Identity.h"
#include "Language.h"
#include "ScriptedSeam.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "WebPages.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>


namespace {

// Tests the options dialog (TForm3), the hidden console (TCheatForm), the outcome form
// (TVictoryForm) and the about box (TAboutBox). Each test puts a script in seam.onModal, opens the
// window through seam.ShowModal, and relies on the script running while the window is shown.
// Afterwards it checks what the seam recorded: message boxes in boxes, links in openedUrls and
// colour dialog starts in colorDialogStarts, together with the settings record and save counts the
// fixtures keep. EnglishMessages builds the message texts that these expectations compare against.
kestrune::Messages EnglishMessages()
{
    kestrune::Messages msg;
    msg.MsgWinCaption = "Congratulations!";
    msg.MsgWinTitle = "You WIN!";
    msg.MsgLoseCaption = "Ha-ha-ha!";
    msg.MsgLoseTitle = "Defeat...";
    msg.MsgBadNumber = "Bad number!";
    return msg;
}

// The options dialog with a seam and a count of the saves it asked for.
struct OptionsFixture {
    // The record the form fills its edits and samples from, and writes back on an accepted OK;
    // tests set it before Open.
    kestrune::SettingsRecord settings;
    kestrune::Messages msg = EnglishMessages();
    ScriptedSeam seam;
    // Counts the calls of the save callback given to the form; stays 0 when OK is rejected or the
    // dialog is cancelled.
    int saves = 0;
    // Declared last, so settings, msg, seam and saves are already constructed when the form is
    // built from them.
    TForm3 form{settings, msg, seam, [this] { ++saves; }};

    // Opens the dialog, runs script on it, and tells whether the script left it open.
    bool Open(const std::function<void(TForm3&)>& script)
    {
        // Stays false if the seam never calls onModal, so Open then reports the dialog as closed.
        bool open = false;
        // Each Open replaces the script, so only the latest one runs.
        seam.onModal = [&](QDialog&) {
            script(form);
            // Read right after the script, while ShowModal has not yet returned: an accepted OK or
            // a Cancel leaves it hidden, and a rejected entry leaves it visible.
            open = form.isVisible();
        };
        seam.ShowModal(form);
        return open;
    }
};

// The console with a log of everything it did, in order.
struct ConsoleFixture {
    GameFixture g{EnglishMessages()};
    ScriptedSeam seam;
    QStringList events;
    // How many of seam.openedUrls have already been copied into events, so that Sync appends only
    // links opened since the last call.
    std::size_t urlsSeen = 0;
    // The open and save callbacks log straight into events, through Log, so they are interleaved
    // with links in the order they happened.
    TCheatForm form{g.game, seam, [this] { Log(QStringLiteral("open game")); },
                    [this] { Log(QStringLiteral("save game")); }};

    void Log(const QString& event)
    {
        // Syncs first, so a link opened before this callback is logged ahead of it; "бум бах ключ"
        // gives kSite, kSite, then "open game".
        Sync();
        events << event;
    }
    void Sync()
    {
        for (; urlsSeen < seam.openedUrls.size(); ++urlsSeen)
            events << seam.openedUrls[urlsSeen];
    }
    // Types text into the console, presses its button inside the modal run, and returns everything
    // logged in order.
    QStringList Run(const QString& text)
    {
        seam.onModal = [&](QDialog&) {
            form.Edit1->setText(text);
            QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        };
        seam.ShowModal(form);
        // Picks up links opened after the last callback.
        Sync();
        // Nuclear mode is game state, not a callback, so it is logged once and last, wherever it
        // was triggered; "URANIUM" gives just "nuclear".
        if (g.game.NuclearMode)
            events << QStringLiteral("nuclear");
        return events;
    }
};

// The site page as ConsoleFixture logs it, shared by EventOf and the matching rows.
const QString kSite = QString::fromLatin1(kSitePage);

// What ConsoleFixture logs when the console runs the action.
QString EventOf(ConsoleAction action)
{
    // Maps an action to the entry ConsoleFixture would log: a page's URL, the label of the open or
    // save callback, or "nuclear" for the mode flag.
    switch (action) {
    case ConsoleAction::SitePage:
        return kSite;
    case ConsoleAction::FirstProfilePage:
        return QString::fromLatin1(kFirstProfilePage);
    case ConsoleAction::SecondProfilePage:
        return QString::fromLatin1(kSecondProfilePage);
    case ConsoleAction::NewspaperPage:
        return QString::fromLatin1(kNewspaperPage);
    case ConsoleAction::OpenGame:
        return QStringLiteral("open game");
    case ConsoleAction::SaveGame:
        return QStringLiteral("save game");
    case ConsoleAction::NuclearMode:
        return QStringLiteral("nuclear");
    }
    // Reached only for a value outside the listed enumerators, giving an empty string.
    return {};
}

// The right edge in parent coordinates: a label at x 40 and 88 wide gives 128. The layout checks
// use it to show that a label keeps its right edge as its text changes.
int Right(const QWidget* w)
{
    return w->x() + w->width();
}

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void optionsValidation_data();
    void optionsValidation();
    void optionsBoxesOneAtATime();
    void optionsBoxInCurrentLanguage();
    void optionsRestoreThenCancel();
    void optionsRestoreThenOK();
    void optionsColorDialog();
    void optionsSampleOfEveryColor_data();
    void optionsSampleOfEveryColor();
    void optionsShowFormats_data();
    void optionsShowFormats();
    void optionsReopenReloads();
    void optionsEscapeKeepsEntries();

    void consoleEveryWordActs_data();
    void consoleEveryWordActs();
    void consoleMatching_data();
    void consoleMatching();
    void consoleEnterRunsCommand_data();
    void consoleEnterRunsCommand();
    void consoleCloseBoxKeepsText();

    void outcomeForms_data();
    void outcomeForms();
    void outcomeFollowsLanguage();

    void aboutTexts();
    void aboutLinkKeepsBoxOpen();
    void aboutKeysClose_data();
    void aboutKeysClose();

    void focusedButtonTakesEnter_data();
    void focusedButtonTakesEnter();
    void facesWhenOpened();
};

void TestWindows::optionsValidation_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("size");
    // Holds the label text the error box is expected to show, which names the field that was
    // rejected.
    QTest::addColumn<QString>("box");  // empty when accepted
    QTest::addColumn<int>("storedPercent");
    QTest::addColumn<int>("storedSize");

    const QString percentBox = QStringLiteral("Average percentage of cells with mines");
    const QString sizeBox = QStringLiteral("Cell size:");
    // Accepted ranges, as the rows pin them: percent from 1 to 99, size from 11 to 499.
    QTest::newRow("lowest") << "1" << "11" << "" << 1 << 11;
    QTest::newRow("highest") << "99" << "499" << "" << 99 << 499;
    // A leading space is accepted and "$1E" is read as hexadecimal, 1*16 + 14 = 30; a trailing
    // space, as the next rows show, is rejected.
    QTest::newRow("leading space, hex") << " 7" << "$1E" << "" << 7 << 30;
    QTest::newRow("percent 0") << "0" << "16" << percentBox << 0 << 0;
    QTest::newRow("percent 100") << "100" << "16" << percentBox << 0 << 0;
    QTest::newRow("percent trailing space") << "7 " << "16" << percentBox << 0 << 0;
    QTest::newRow("percent empty") << "" << "16" << percentBox << 0 << 0;
    QTest::newRow("percent negative") << "-7" << "16" << percentBox << 0 << 0;
    QTest::newRow("size 10") << "7" << "10" << sizeBox << 0 << 0;
    QTest::newRow("size 500") << "7" << "500" << sizeBox << 0 << 0;
    QTest::newRow("size text") << "7" << "7a" << sizeBox << 0 << 0;
    // With both fields bad only the percent box appears, so percent is checked first.
    QTest::newRow("both bad") << "x" << "y" << percentBox << 0 << 0;
}

void TestWindows::optionsValidation()
{
    QFETCH(QString, percent);
    QFETCH(QString, size);
    QFETCH(QString, box);
    QFETCH(int, storedPercent);
    QFETCH(int, storedSize);

    OptionsFixture f;
    // A stored percent other than the default, so a rejected entry can be seen to leave the record
    // untouched.
    f.settings.MinesPercent = 45;
    const kestrune::SettingsRecord before = f.settings;
    const bool open = f.Open([&](TForm3& form) {
        form.PercentEdit->setText(percent);
        form.SizeEdit->setText(size);
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
    });

    // Accepted: no box, the dialog closes, the record is saved once and holds the parsed values.
    if (box.isEmpty()) {
        QVERIFY(f.seam.boxes.empty());
        QVERIFY(!open);
        QCOMPARE(f.saves, 1);
        QCOMPARE(f.settings.MinesPercent, storedPercent);
        QCOMPARE(f.settings.CellSize, storedSize);
    } else {
        // Rejected: exactly one error box, with the field's label as its text and the message
        // set's bad-number text.
        const std::vector<ScriptedSeam::Box> expected{{box.toStdString(), "Bad number!", kestrune::kMbError}};
        QCOMPARE(f.seam.boxes, expected);
        QVERIFY(open);
        QCOMPARE(f.saves, 0);
        // Nothing is stored, and the edits keep what was typed so it can be corrected.
        QCOMPARE(f.settings, before);
        QCOMPARE(f.form.PercentEdit->text(), percent);
        QCOMPARE(f.form.SizeEdit->text(), size);
    }
}

// Each OK reports only the first bad field; after percent is fixed, the still-bad size gets the
// next box.
void TestWindows::optionsBoxesOneAtATime()
{
    OptionsFixture f;
    f.Open([&](TForm3& form) {
        form.PercentEdit->setText(QStringLiteral("0"));
        form.SizeEdit->setText(QStringLiteral("5"));
        form.OKButtonClick();
        // Size 5 is also out of range, yet only one box appears for this click.
        QCOMPARE(f.seam.boxes.size(), std::size_t(1));
        QCOMPARE(f.seam.boxes.back().text, std::string("Average percentage of cells with mines"));
        form.PercentEdit->setText(QStringLiteral("8"));
        form.OKButtonClick();
        QCOMPARE(f.seam.boxes.size(), std::size_t(2));
        QCOMPARE(f.seam.boxes.back().text, std::string("Cell size:"));
        QVERIFY(form.isVisible());
    });
    QCOMPARE(f.saves, 0);
    // Neither click saved, so the record still equals a default one.
    QCOMPARE(f.settings, kestrune::SettingsRecord{});
}

void TestWindows::optionsBoxInCurrentLanguage()
{
    OptionsFixture f;
    // Switches the form's texts to language 3. The expected box caption below is read from f.msg,
    // so the messages are switched with it.
    f.form.SetLanguage(3);
    f.msg = kestrune::MessagesFor(3);
    f.Open([](TForm3& form) {
        form.PercentEdit->setText(QStringLiteral("100"));
        form.OKButtonClick();
    });
    const std::vector<ScriptedSeam::Box> expected{
        {"Середній відсоток осередків з мінами", "Неправильна кількість!", kestrune::kMbError}};
    QCOMPARE(f.seam.boxes, expected);
    // The size label grows to the left and stays beside its edit.
    QCOMPARE(Right(f.form.SizeLabel), 128);
    QVERIFY(f.form.SizeLabel->x() < 87);
    QCOMPARE(f.form.windowTitle(), QStringLiteral("Налаштування гри"));
    QCOMPARE(f.form.Sample(4)->text(), QStringLiteral("вибух"));
    // The OK button keeps its text in this language.
    QCOMPARE(f.form.OKButton->text(), QStringLiteral("OK"));
}

void TestWindows::optionsRestoreThenCancel()
{
    OptionsFixture f;
    // Fields in order: Lang, CellSize, MinesPercent, then the five colours that samples 0 to 4
    // show.
    f.settings = {2, 30, 45, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};
    const kestrune::SettingsRecord before = f.settings;
    f.Open([](TForm3& form) {
        // Restore puts defaults only into the form: the percent shows as "07" and sample 3 as pure
        // blue. Cancel then discards them.
        form.RestoreButtonClick();
        QCOMPARE(form.PercentEdit->text(), QStringLiteral("07"));
        QCOMPARE(form.SampleColor(3), kestrune::Color(0x0000FF));
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    });
    QCOMPARE(f.settings, before);
    QCOMPARE(f.saves, 0);

    // Reopening after Cancel shows the stored values again.
    f.Open([](TForm3& form) {
        QCOMPARE(form.PercentEdit->text(), QStringLiteral("45"));
        QCOMPARE(form.SizeEdit->text(), QStringLiteral("30"));
        QCOMPARE(form.SampleColor(0), kestrune::Color(0x010203));
        QCOMPARE(form.SampleColor(4), kestrune::Color(0x0D0E0F));
    });
}

void TestWindows::optionsRestoreThenOK()
{
    OptionsFixture f;
    // Restore followed by OK stores a default record, except Lang, which Restore leaves as it was.
    f.settings = {4, 30, 45, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};
    f.Open([](TForm3& form) {
        QTest::mouseClick(form.RestoreButton, Qt::LeftButton);
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
    });
    kestrune::SettingsRecord expected;
    expected.Lang = 4;
    QCOMPARE(f.settings, expected);
    QCOMPARE(f.saves, 1);
    QVERIFY(f.seam.boxes.empty());
}

void TestWindows::optionsColorDialog()
{
    OptionsFixture f;
    f.settings.DarkColor = 0x204060;
    // The first colour dialog answers 0x123456. The second click finds no answer queued, so the
    // sample keeps the colour picked first.
    f.seam.colors = {kestrune::Color(0x123456)};  // then cancel
    f.Open([](TForm3& form) {
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QTest::mouseClick(form.Sample(2), Qt::LeftButton);
        QCOMPARE(form.SampleColor(2), kestrune::Color(0x123456));
        QCOMPARE(form.Sample(2)->palette().color(QPalette::WindowText), kestrune::ToQColor(0x123456));
        QTest::mouseClick(form.Sample(2), Qt::LeftButton);
        QCOMPARE(form.SampleColor(2), kestrune::Color(0x123456));
        QCOMPARE(form.SampleColor(0), kestrune::Color(0xC0C0C0));
        QCOMPARE(form.Sample(2)->cursor().shape(), Qt::PointingHandCursor);
        form.OKButtonClick();
    });
    // Each colour dialog opens at the sample's current colour: first the stored 0x204060, then the
    // 0x123456 just picked.
    const std::vector<kestrune::Color> starts{0x204060, 0x123456};
    QCOMPARE(f.seam.colorDialogStarts, starts);
    QCOMPARE(f.settings.DarkColor, kestrune::Color(0x123456));
    // Only the clicked sample's colour changes; the fill colour keeps its default, which is what
    // sample 0 showed.
    QCOMPARE(f.settings.FillColor, kestrune::Color(0xC0C0C0));
}

void TestWindows::optionsSampleOfEveryColor_data()
{
    QTest::addColumn<int>("index");
    // One row per sample, named by the colour's stored name; rows index kColorSettings with i, so
    // the table needs at least kSamples entries.
    for (int i = 0; i < TForm3::kSamples; ++i)
        QTest::newRow(kestrune::kColorSettings[std::size_t(i)].storedName) << i;
}

// Each row of the colour table has its sample, named as designed, with its caption, and the
// sample's click changes that colour alone.
void TestWindows::optionsSampleOfEveryColor()
{
    QFETCH(int, index);
    const kestrune::ColorSetting& setting = kestrune::kColorSettings[std::size_t(index)];
    OptionsFixture f;
    // The member pointer selects the one colour field this row is about.
    f.settings.*setting.field = 0x204060;
    f.seam.colors = {kestrune::Color(0x123456)};
    f.form.SetLanguage(3);
    // Found by its designed name; the label class declares no Q_OBJECT, so it is found as a widget.
    auto* sample = dynamic_cast<ClickLabel*>(f.form.findChild<QWidget*>(QStringLiteral("StaticText%1").arg(index + 1)));
    QVERIFY(sample);
    QCOMPARE(sample, f.form.Sample(index));
    // The caption is the sample's language text in language 3, the language set just above.
    QCOMPARE(sample->text(), QString::fromUtf8(kestrune::LanguageText(setting.sampleKey, 3)));

    // Expected: every other field as set, with only this colour changed to the one picked.
    kestrune::SettingsRecord expected = f.settings;
    expected.*setting.field = 0x123456;
    f.Open([&](TForm3& form) {
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QTest::mouseClick(sample, Qt::LeftButton);
        form.OKButtonClick();
    });
    // A single colour dialog opened, starting at the stored colour.
    QCOMPARE(f.seam.colorDialogStarts, std::vector<kestrune::Color>{0x204060});
    QCOMPARE(f.settings, expected);
}

void TestWindows::optionsShowFormats_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("percentText");
    QTest::addColumn<QString>("sizeText");
    // The percent is shown with at least two digits (7 as "07", 0 as "00"), the size as it is.
    // Stored values out of range or negative are shown as stored, with no padding added to a
    // negative one.
    QTest::newRow("defaults") << 7 << 16 << "07" << "16";
    QTest::newRow("two digits") << 45 << 11 << "45" << "11";
    QTest::newRow("stored out of range") << 100 << 1000 << "100" << "1000";
    QTest::newRow("stored zero") << 0 << 0 << "00" << "0";
    QTest::newRow("stored negative") << -3 << -20 << "-3" << "-20";
}

void TestWindows::optionsShowFormats()
{
    QFETCH(int, percent);
    QFETCH(int, size);
    QFETCH(QString, percentText);
    QFETCH(QString, sizeText);
    OptionsFixture f;
    f.settings.MinesPercent = percent;
    f.settings.CellSize = size;
    f.Open([&](TForm3& form) {
        // EditsFilled is true while the dialog is open, and false once it has closed.
        QVERIFY(form.EditsFilled);
        QCOMPARE(form.PercentEdit->text(), percentText);
        QCOMPARE(form.SizeEdit->text(), sizeText);
    });
    QVERIFY(!f.form.EditsFilled);
}

void TestWindows::optionsReopenReloads()
{
    OptionsFixture f;
    f.Open([](TForm3& form) {
        form.PercentEdit->setText(QStringLiteral("50"));
        form.SizeEdit->setText(QStringLiteral("40"));
        form.PageControl1->setCurrentWidget(form.TabSheet2);
    });
    // The first opening typed values but never pressed OK, so they were not stored. Reopening
    // refills the edits from the record: the new percent 100 and the default size 16.
    f.settings.MinesPercent = 100;
    f.Open([](TForm3& form) {
        QCOMPARE(form.PercentEdit->text(), QStringLiteral("100"));
        QCOMPARE(form.SizeEdit->text(), QStringLiteral("16"));
        // The page last shown stays selected.
        QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet2);
    });
}

void TestWindows::optionsEscapeKeepsEntries()
{
    OptionsFixture f;
    const bool open = f.Open([](TForm3& form) {
        form.PercentEdit->setText(QStringLiteral("33"));
        // Escape inside the edit neither closes the dialog nor clears what was typed.
        QTest::keyClick(form.PercentEdit, Qt::Key_Escape);
    });
    QVERIFY(open);
    QCOMPARE(f.form.PercentEdit->text(), QStringLiteral("33"));
}

// Every word of the console does what its group does, typed in any case: alone, and inside a text
// where its group matches anywhere.
void TestWindows::consoleEveryWordActs_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("anywhere");
    QTest::addColumn<QString>("event");
    // One row per word of each console group; anywhere is true only for groups that match inside a
    // longer text.
    for (std::size_t g = 0; g < kConsoleGroups.size(); ++g) {
        const ConsoleGroup& group = kConsoleGroups[g];
        for (const std::u16string_view w : group.words) {
            const QString word = QString::fromStdU16String(std::u16string(w));
            // Rows are named with 1-based group numbers, as the matching rows also count them.
            QTest::addRow("group %d, '%s'", int(g) + 1, qPrintable(word))
                << word << (group.match == ConsoleMatch::Contains) << EventOf(group.action);
        }
    }
}

void TestWindows::consoleEveryWordActs()
{
    QFETCH(QString, word);
    QFETCH(bool, anywhere);
    QFETCH(QString, event);
    // A fresh fixture for each run, so one run's events and game state cannot leak into the next.
    QVERIFY(ConsoleFixture().Run(word).contains(event));
    QVERIFY(ConsoleFixture().Run(word.toUpper()).contains(event));
    // Wrapped in other characters, the word must act only if its group matches anywhere in the
    // text.
    QCOMPARE(ConsoleFixture().Run(QStringLiteral("x") + word.toUpper() + QStringLiteral("!")).contains(event), anywhere);
}

void TestWindows::consoleMatching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("events");

    const QString first = QString::fromLatin1(kFirstProfilePage);
    const QString second = QString::fromLatin1(kSecondProfilePage);
    const QString news = QString::fromLatin1(kNewspaperPage);

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("no keyword") << "hello" << QStringList{};
    QTest::newRow("group 1 in capitals with Ё") << QStringLiteral("САПЁР ") << QStringList{kSite};
    QTest::newRow("group 1 inside a text") << QStringLiteral("я минёр и всё") << QStringList{kSite};
    // These rows pin where spaces matter: a group 1 word at the very end of the text does not act,
    // while "САПЁР " with a space after it does. Group 2 and group 9 words act only as the whole
    // text.
    QTest::newRow("group 1 at the end without space") << QStringLiteral("я сапёр") << QStringList{};
    // Two group 1 words in one text open the site once.
    QTest::newRow("group 1 twice acts once") << QStringLiteral("сапёр минёр бум ") << QStringList{kSite};
    QTest::newRow("group 2 in capitals") << "KESTRUNE" << QStringList{first};
    QTest::newRow("group 2 with space before") << " kestrune" << QStringList{};
    QTest::newRow("group 2 with space after") << "me " << QStringList{};
    QTest::newRow("group 2 inside a text") << "call me" << QStringList{};
    QTest::newRow("group 4 with full stop") << "Blast." << QStringList{second};
    QTest::newRow("group 4 Cyrillic") << QStringLiteral("ТессеРАКТ") << QStringList{second};
    QTest::newRow("group 5 Cyrillic") << QStringLiteral("ГАЗЕТА") << QStringList{news};
    QTest::newRow("group 5 Latin") << "News" << QStringList{news};
    QTest::newRow("group 3 Latin inside a word") << "powder" << QStringList{kSite};
    // Groups 6 and 7 each open the site, so the page is logged twice.
    QTest::newRow("group 6 and 7") << "a BOMB is a mine" << QStringList{kSite, kSite};
    QTest::newRow("group 7 Cyrillic capitals") << QStringLiteral("МИНА!") << QStringList{kSite};
    QTest::newRow("group 8") << "please LOAD it" << QStringList{"open game"};
    // One text can trigger several groups, and each logs its own entry, in the order shown.
    QTest::newRow("groups 1, 3 and 8 in order") << QStringLiteral("бум бах ключ") << QStringList{kSite, kSite, "open game"};
    QTest::newRow("group 9") << "Stow" << QStringList{"save game"};
    QTest::newRow("group 9 with space") << "stow " << QStringList{};
    QTest::newRow("group 10 Latin") << "URANIUM" << QStringList{"nuclear"};
    QTest::newRow("group 10 Cyrillic") << QStringLiteral("Гриб") << QStringList{"nuclear"};
}

void TestWindows::consoleMatching()
{
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    ConsoleFixture f;
    QCOMPARE(f.Run(text), events);
    // Whatever was typed, running it clears the edit and closes the console.
    QVERIFY(f.form.Edit1->text().isEmpty());
    QVERIFY(!f.form.isVisible());
}

void TestWindows::consoleEnterRunsCommand_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("stays");
    // Return and Enter both run "STOW", which saves and closes; Tab runs nothing and leaves the
    // console open.
    QTest::newRow("return") << int(Qt::Key_Return) << QStringList{"save game"} << false;
    QTest::newRow("enter") << int(Qt::Key_Enter) << QStringList{"save game"} << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << QStringList{} << true;
}

void TestWindows::consoleEnterRunsCommand()
{
    QFETCH(int, key);
    QFETCH(QStringList, events);
    QFETCH(bool, stays);
    ConsoleFixture f;
    bool open = false;
    f.seam.onModal = [&](QDialog&) {
        QTest::keyClicks(f.form.Edit1, QStringLiteral("STOW"));
        QTest::keyClick(f.form.Edit1, Qt::Key(key));
        open = f.form.isVisible();
    };
    f.seam.ShowModal(f.form);
    // Catches any links opened during the run, so the comparison sees all of them.
    f.Sync();
    QCOMPARE(f.events, events);
    QCOMPARE(open, stays);
}

void TestWindows::consoleCloseBoxKeepsText()
{
    ConsoleFixture f;
    // Closes the console through the dialog itself rather than its button, so nothing is run.
    f.seam.onModal = [&](QDialog& dialog) {
        f.form.Edit1->setText(QStringLiteral("load"));
        dialog.close();
    };
    f.seam.ShowModal(f.form);
    // A second opening with no script shows that the text survives the close and that nothing ran.
    f.seam.onModal = nullptr;
    f.seam.ShowModal(f.form);
    QCOMPARE(f.form.Edit1->text(), QStringLiteral("load"));
    QVERIFY(f.events.isEmpty());
    QCOMPARE(f.form.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.form.SpeedButton1->toolTip(), QStringLiteral("!!!"));
}

void TestWindows::outcomeForms_data()
{
    QTest::addColumn<bool>("victory");
    QTest::addColumn<bool>("nuclear");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // Picture is the 1-based image expected to be visible: a win shows image 1 in either mode, a
    // defeat image 2, and a defeat in nuclear mode image 3.
    QTest::newRow("win") << true << false << 1 << "Congratulations!" << "You WIN!";
    QTest::newRow("win in nuclear mode") << true << true << 1 << "Congratulations!" << "You WIN!";
    QTest::newRow("defeat") << false << false << 2 << "Ha-ha-ha!" << "Defeat...";
    QTest::newRow("defeat in nuclear mode") << false << true << 3 << "Ha-ha-ha!" << "Defeat...";
}

void TestWindows::outcomeForms()
{
    QFETCH(bool, victory);
    QFETCH(bool, nuclear);
    QFETCH(int, picture);
    QFETCH(QString, caption);
    QFETCH(QString, title);

    GameFixture g{EnglishMessages()};
    ScriptedSeam seam;
    TVictoryForm form(g.messages, g.game);
    QVERIFY(!form.Victory);
    // Shown once with the other outcome first, so nothing is left over from construction.
    form.Victory = !victory;
    seam.ShowModal(form);

    g.game.NuclearMode = nuclear;
    form.Victory = victory;
    bool open = true;
    seam.onModal = [&](QDialog&) {
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.TheTitle->text(), title);
        const std::array<QWidget*, 3> images{form.Image1, form.Image2, form.Image3};
        // Exactly one image is visible; on failure the message names the image that was wrong.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(images[std::size_t(i)]->isVisible() == (i + 1 == picture), QByteArray::number(i + 1));
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        open = form.isVisible();
    };
    seam.ShowModal(form);
    // OK closes the outcome form.
    QVERIFY(!open);
}

void TestWindows::outcomeFollowsLanguage()
{
    GameFixture g{EnglishMessages()};
    ScriptedSeam seam;
    TVictoryForm form(g.messages, g.game);
    seam.ShowModal(form);
    // The first show uses the English defeat texts, since Victory starts false.
    const QRect before = form.TheTitle->geometry();

    g.messages.MsgLoseCaption = "Ха-ха-ха!";
    g.messages.MsgLoseTitle = "Поражението...";
    // The form reads the messages again on each show, so the changed defeat texts appear.
    seam.ShowModal(form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Ха-ха-ха!"));
    QCOMPARE(form.TheTitle->text(), QStringLiteral("Поражението..."));
    QCOMPARE(form.OKButton->text(), QStringLiteral("OK"));
    // A longer title grows to the right on one line.
    QCOMPARE(form.TheTitle->pos(), before.topLeft());
    QVERIFY(form.TheTitle->width() > before.width());
    QCOMPARE(form.TheTitle->height(), before.height());
}

void TestWindows::aboutTexts()
{
    ScriptedSeam seam;
    TAboutBox box(seam);
    // Label2 shows the version before and after SetTexts.
    QCOMPARE(box.Label2->text(), QString::fromUtf8(kestrune::kVersion));
    const int label4Width = box.Label4->width();
    box.SetTexts("Версия:", "Аутор: Orlaine", "бесплатная игра");
    QCOMPARE(box.Label1->text(), QStringLiteral("Версия:"));
    QCOMPARE(box.Label2->text(), QString::fromUtf8(kestrune::kVersion));
    // SetTexts leaves the freeware label and the title untouched.
    QCOMPARE(box.Label5->text(), QStringLiteral("FREEWARE"));
    QCOMPARE(box.Label3->text(), QStringLiteral("Kestrune for Windows"));
    // These right edges, and Label4's left edge of 88, stay the same whichever texts are set;
    // Label4 widens to the right.
    QCOMPARE(Right(box.Label1), 384);
    QCOMPARE(Right(box.Label6), 472);
    QCOMPARE(box.Label4->x(), 88);
    box.SetTexts("Version:", "The author: Orlaine, with a much longer line", "a free game");
    QCOMPARE(box.Label4->x(), 88);
    QVERIFY(box.Label4->width() > label4Width);
    QCOMPARE(Right(box.Label1), 384);
    QCOMPARE(Right(box.Label6), 472);
}

void TestWindows::aboutLinkKeepsBoxOpen()
{
    ScriptedSeam seam;
    TAboutBox box(seam);
    bool open = false;
    seam.onModal = [&](QDialog&) {
        QTest::mouseClick(box.Label7, Qt::LeftButton);
        // Each click opens the home page through the seam: two clicks, two entries, and the box
        // stays open.
        QTest::mouseClick(box.Label7, Qt::LeftButton);
        open = box.isVisible();
    };
    seam.ShowModal(box);
    QVERIFY(open);
    const QString home = QString::fromLatin1(kestrune::kHomePage);
    QCOMPARE(seam.openedUrls, (std::vector<QString>{home, home}));
}

void TestWindows::aboutKeysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void TestWindows::aboutKeysClose()
{
    QFETCH(int, key);
    ScriptedSeam seam;
    TAboutBox box(seam);
    bool open = true;
    seam.onModal = [&](QDialog&) {
        // CloseButton has focus when the box opens, so Return or Space reaches it directly and
        // closes the box.
        QCOMPARE(box.focusWidget(), box.CloseButton);
        QTest::keyClick(box.focusWidget(), Qt::Key(key));
        open = box.isVisible();
    };
    seam.ShowModal(box);
    QVERIFY(!open);
}

void TestWindows::focusedButtonTakesEnter_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Both keys are crossed with five window and button pairs, giving ten rows.
    const std::pair<const char*, Qt::Key> keys[] = {{"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}};
    for (const auto& [keyName, key] : keys) {
        const auto row = [&](const char* window, const char* button, bool closes) {
            QTest::addRow("%s %s %s", window, button, keyName) << window << button << int(key) << closes;
        };
        row("VictoryForm", "OKButton", true);
        row("AboutBox", "CloseButton", true);
        row("Form3", "OKButton", true);
        row("Form3", "CancelButton", true);
        // Restore is clicked by the key, but it leaves the options dialog open.
        row("Form3", "RestoreButton", false);
    }
}

void TestWindows::focusedButtonTakesEnter()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, closes);

    GameFixture g{EnglishMessages()};
    // Every window is built for each row, though only the one the row names is shown.
    OptionsFixture options;
    ScriptedSeam seam;
    TVictoryForm outcome(g.messages, g.game);
    TAboutBox about(seam);
    QDialog* dialog = nullptr;
    QPushButton* target = nullptr;
    if (window == QLatin1String("VictoryForm")) {
        dialog = &outcome;
        target = outcome.OKButton;
    } else if (window == QLatin1String("AboutBox")) {
        dialog = &about;
        target = about.CloseButton;
    } else {
        dialog = &options.form;
        if (button == QLatin1String("OKButton"))
            target = options.form.OKButton;
        else if (button == QLatin1String("CancelButton"))
            target = options.form.CancelButton;
        else
            target = options.form.RestoreButton;
    }
    QVERIFY(target);

    // Counts the target's clicks: each key press must click it exactly once, whether or not the
    // window closes.
    QSignalSpy clicks(target, &QAbstractButton::clicked);
    bool open = false;
    seam.onModal = [&](QDialog&) {
        // Focus is set inside the script, while the window is shown, so that focusWidget reports
        // the target.
        target->setFocus();
        QCOMPARE(dialog->focusWidget(), target);
        QTest::keyClick(dialog->focusWidget(), Qt::Key(key));
        open = dialog->isVisible();
    };
    seam.ShowModal(*dialog);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(open, !closes);
}

// The console's monospace face and the about box's title are put in place when each window first
// opens; once open, each shows its text in its face, sized to fit. The console's face is whatever
// the machine calls monospace, so what is checked is what the player sees: every digit and letter
// the keywords may hold takes one advance (fontconfig does not flag every such face fixed-pitch:
// Noto Sans Mono is not), none taken from another face that lacks the letter.
void TestWindows::facesWhenOpened()
{
    ConsoleFixture console;
    console.seam.onModal = [&](QDialog&) {
        const QFont face = console.form.Edit1->font();
        // The console face is 13 pixels.
        QCOMPARE(face.pixelSize(), 13);
        const QFontMetrics metrics(face);
        const QString typed = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                             "ґєіїўђјљњћџҐЄІЇЎЂЈЉЊЋЏ");
        // The advance of '0' is the reference; every other character must match it, or the failure
        // message names the character, its width and the face in use.
        const int advance = metrics.horizontalAdvance(typed.front());
        QVERIFY(advance > 0);
        for (const QChar c : typed)
            QVERIFY2(metrics.horizontalAdvance(c) == advance,
                     qPrintable(QStringLiteral("'%1' is %2 pixels wide in %3, '0' %4")
                                    .arg(c).arg(metrics.horizontalAdvance(c)).arg(QFontInfo(face).family()).arg(advance)));
    };
    console.seam.ShowModal(console.form);

    ScriptedSeam seam;
    TAboutBox box(seam);
    seam.onModal = [&](QDialog&) {
        // The about box's title is 19 pixels, placed at (288, 24) and sized to its own size hint.
        QCOMPARE(box.Label3->font().pixelSize(), 19);
        QCOMPARE(box.Label3->pos(), QPoint(288, 24));
        QCOMPARE(box.Label3->size(), box.Label3->sizeHint());
    };
    seam.ShowModal(box);
}

// Creates the application and runs the slots of TestWindows.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
