// Qt's own dialogs on a Russian desktop: they speak Russian, while the game's texts follow the
// language box.
#include "ScriptedSeam.h"
#include "Seam.h"
#include "Unit1.h"
#include "Windows.h"
#include "WindowTestMain.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QStringList ButtonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void dialogsSpeakTheDesktopsLanguage();
};

void TestTranslations::dialogsSpeakTheDesktopsLanguage()
{
    QCOMPARE(QLocale::system().language(), QLocale::Russian);
    // Qt's translations come with the system (qt6-translations-l10n); without them this fails.
    QVERIFY(InstallQtTranslations());

    const FileDialogSettings settings{QStringLiteral("Open a game"), QStringLiteral("All files (*)"),
                                      QStringLiteral("sav")};
    const std::unique_ptr<QFileDialog> open = MakeFileDialog(nullptr, settings, false);
    open->show();
    QStringList texts = ButtonTexts(*open);
    QVERIFY2(texts.contains(QStringLiteral("Открыть")), qPrintable(texts.join(u',')));
    QVERIFY2(texts.contains(QStringLiteral("Отмена")), qPrintable(texts.join(u',')));

    const std::unique_ptr<QFileDialog> save = MakeFileDialog(nullptr, settings, true);
    save->show();
    texts = ButtonTexts(*save);
    QVERIFY2(texts.contains(QStringLiteral("Сохранить")), qPrintable(texts.join(u',')));

    // The game's own texts stay in the language of the language box: English at a first start.
    ScriptedSeam seam;
    const std::unique_ptr<Windows> windows = CreateWindows(seam);
    QCOMPARE(windows->form1->ToolButton1->toolTip(), QStringLiteral("Start game"));
    QCOMPARE(windows->form1->OpenDialog1.title, QStringLiteral("Open a game"));
}

int main(int argc, char* argv[])
{
    return RunWindowTest<TestTranslations>(argc, argv, [](const QString&) {
        // The desktop's language, as a Russian session sets it.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANGUAGE");
        qputenv("LANG", "ru_RU.UTF-8");
    });
}

#include "tst_translations.moc"
