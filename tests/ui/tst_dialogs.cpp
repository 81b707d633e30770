// The standard dialogs as the player gets them: the real file dialogs' entries and checks.
#include "SavedGame.h"
#include "Seam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tests build their dialog from these settings, so the combo entries that fileTypeList
// expects come from kSavedGameFilter, and the default suffix is what turns a bare name into one
// ending in .sav.
FileDialogSettings SavedGameDialog()
{
    return {QStringLiteral("Save a game"), FilterFromPipes(QString::fromLatin1(kestrune::kSavedGameFilter)),
            QString::fromLatin1(kestrune::kSavedGameSuffix)};
}

// Collects the item texts in combo order; an empty combo gives an empty list.
QStringList ComboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// The dialog's Open or Save button.
QPushButton* AcceptButton(const QFileDialog& dialog)
{
    // The lookup goes by the child names of the widget-based dialog. A null result makes the
    // caller's QVERIFY fail instead of dereferencing null.
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!buttons)
        return nullptr;
    // Takes the first button with the accept role; qobject_cast yields null if that button is not
    // a QPushButton.
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void fileTypeList_data();
    void fileTypeList();
    void saveRefusesAMissingFolder_data();
    void saveRefusesAMissingFolder();
};

void TestDialogs::fileTypeList_data()
{
    QTest::addColumn<bool>("save");
    // The same checks run once on an open dialog and once on a save dialog.
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestDialogs::fileTypeList()
{
    QFETCH(bool, save);
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(nullptr, SavedGameDialog(), save);
    // The dialog is shown first so that the combo's isVisible check is meaningful.
    dialog->show();
    const auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    QVERIFY(combo->isVisible());
    // The entries read as written, without the patterns repeated after them.
    QCOMPARE(ComboTexts(*combo), (QStringList{QStringLiteral("Saved Kestrune games (*.sav)"), QStringLiteral("All files")}));
    QCOMPARE(combo->currentIndex(), 0);

    // Each entry filters the folder's list by its own patterns.
    const auto* model = dialog->findChild<QFileSystemModel*>();
    QVERIFY(model);
    QCOMPARE(model->nameFilters(), QStringList{QStringLiteral("*.sav")});
    // Selects by the filter's own text, taken from nameFilters(), so the second entry ("All
    // files") becomes current and the model's filter must change to "*".
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(model->nameFilters(), QStringList{QStringLiteral("*")});
}

void TestDialogs::saveRefusesAMissingFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // The "<dir>" rows are rewritten at run time to the temporary folder, which does not exist yet
    // when the rows are made.
    QTest::newRow("missing folder") << "/nonexistent/dir/x.sav" << false;
    QTest::newRow("missing folder, bare name") << "/nonexistent/dir/x" << false;
    QTest::newRow("existing folder") << "<dir>/x.sav" << true;
    QTest::newRow("existing folder, bare name") << "<dir>/x" << true;
}

void TestDialogs::saveRefusesAMissingFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    name.replace(QStringLiteral("<dir>"), dir.path());

    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(nullptr, SavedGameDialog(), true);
    dialog->setDirectory(dir.path());
    dialog->show();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    QPushButton* saveButton = AcceptButton(*dialog);
    QVERIFY(saveButton);
    // A disabled button would ignore the click and leave the result not accepted, so refusal rows
    // would pass for the wrong reason.
    QVERIFY(saveButton->isEnabled());
    saveButton->click();
    QCOMPARE(dialog->result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog->isVisible(), !accepted);
    if (!accepted) {
        // The refusal is told in a box over the dialog, which stays open for another name.
        QMessageBox* box = dialog->findChild<QMessageBox*>();
        QVERIFY(box);
        // Polls through the event loop, since the box may not be visible yet straight after the
        // click.
        QTRY_VERIFY(box->isVisible());
        QVERIFY(box->text().contains(QStringLiteral("/nonexistent/dir")));
        box->close();
    } else {
        QVERIFY(!dialog->findChild<QMessageBox*>());
        // Both accepted rows expect x.sav, so the bare name gains the default suffix.
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.path() + QStringLiteral("/x.sav")});
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
