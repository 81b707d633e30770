// The seam's Qt side: real message boxes, dialogs and the desktop's browser.
#include "Seam.h"

#include "Colors.h"
#include "Title.h"
#include "WindowTitle.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

#include <exception>

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs a modal window and gives the window that was active before it back its activation. Under a
// plain X11 window manager Qt may find the window manager's focus come back to the same window it
// last knew as focused and keep the window inactive: keys then reach no control and a screen
// reader, which speaks only for the active window, falls silent.
template <typename Run>
auto ReturningActivation(Run run)
{
    const QPointer<QWidget> before = QApplication::activeWindow();
    auto result = run();
    if (before && before->isVisible() && !before->isActiveWindow()
        && before->windowHandle() == QGuiApplication::focusWindow()) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        QApplication::setActiveWindow(before);
#else
        before->activateWindow();
#endif
    }
    return result;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view caption,
                                            kestrune::MessageFlag flag, QWidget* parent)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (flag == kestrune::kMbError)
        icon = QMessageBox::Critical;
    else if (flag == kestrune::kMbWarning)
        icon = QMessageBox::Warning;
    auto box = std::make_unique<QMessageBox>(icon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, parent);
    KeepEmptyTitle(*box);
    return box;
}

int RunReportingFatalError(Seam& seam, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        seam.ShowMessage(e.what(), kGameTitle, kestrune::kMbError);
        return 1;
    }
}

void QtSeam::ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag)
{
    ReturningActivation([&] { return MakeMessageBox(text, caption, flag, QApplication::activeWindow())->exec(); });
}

void QtSeam::ShowModal(QDialog& dialog)
{
    ReturningActivation([&] { return dialog.exec(); });
}

namespace {

// The file dialog with the checks of the saved-game dialogs: a name in a folder that does not exist
// is refused in the dialog, as a missing file is refused when opening.
class GameFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.constFirst());
            if (!chosen.exists() && !chosen.dir().exists()) {
                // Qt's own wording, so that the box speaks the dialog's language.
                const QString text = QCoreApplication::translate(
                    "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.");
                auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                            text.arg(QDir::toNativeSeparators(chosen.path())), QMessageBox::Ok, this);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogSettings& settings, bool save)
{
    auto dialog = std::make_unique<GameFileDialog>(parent, settings.title);
    // Qt's own dialog on every desktop, so that the file types read as the filter writes them: Qt
    // reads each entry's patterns from its closing parentheses, and this option keeps them out of
    // the list, where they would repeat the patterns the descriptions already show.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog->setNameFilter(settings.filter);
    dialog->setDefaultSuffix(settings.defaultSuffix);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSettings& settings, bool save)
{
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, settings, save);
    if (ReturningActivation([&] { return dialog->exec(); }) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtSeam::GetSaveFileName(QWidget* parent, const FileDialogSettings& settings)
{
    return RunFileDialog(parent, settings, true);
}

std::optional<QString> QtSeam::GetOpenFileName(QWidget* parent, const FileDialogSettings& settings)
{
    return RunFileDialog(parent, settings, false);
}

std::optional<kestrune::Color> QtSeam::ChooseColor(QWidget* parent, kestrune::Color initial)
{
    const QColor chosen = ReturningActivation([&] { return QColorDialog::getColor(kestrune::ToQColor(initial), parent); });
    if (!chosen.isValid())
        return std::nullopt;
    return kestrune::FromQColor(chosen);
}

void QtSeam::OpenUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

bool InstallQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString FilterFromPipes(const QString& pipes)
{
    const QStringList parts = pipes.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype n = 0; n + 1 < parts.size(); n += 2) {
        QString description = parts[n];
        QString pattern = QString(parts[n + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file where the notation comes from; here a name need not hold a dot.
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        // Qt reads the patterns from the parentheses at the end of each entry.
        filters << QStringLiteral("%1 (%2)").arg(description, pattern);
    }
    return filters.join(QStringLiteral(";;"));
}
