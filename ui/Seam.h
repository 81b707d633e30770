// The one seam through which every modal thing is shown: message boxes, dialogs, web pages.
#pragma once

#include "Types.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

// A file dialog's settings: title, filter in Qt's notation, and the suffix added to a bare name.
struct FileDialogSettings {
    QString title;
    QString filter;
    QString defaultSuffix;
};

class Seam : public kestrune::MessageSink {
public:
    // A modal box with a single OK button; the flag picks the icon.
    void ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag) override = 0;
    // Runs one of the game's windows modally; returns when it has closed.
    virtual void ShowModal(QDialog& dialog) = 0;
    // The chosen file's full path, or none when cancelled. Saving asks before replacing a file;
    // opening accepts only a file that exists.
    virtual std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogSettings& settings) = 0;
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogSettings& settings) = 0;
    // The colour chosen starting from initial, or none when cancelled.
    virtual std::optional<kestrune::Color> ChooseColor(QWidget* parent, kestrune::Color initial) = 0;
    // Hands a web page to the desktop's browser; a failure is passed over silently.
    virtual void OpenUrl(const QString& url) = 0;
};

// The seam that shows real Qt windows.
class QtSeam final : public Seam {
public:
    void ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag) override;
    void ShowModal(QDialog& dialog) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogSettings& settings) override;
    std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogSettings& settings) override;
    std::optional<kestrune::Color> ChooseColor(QWidget* parent, kestrune::Color initial) override;
    void OpenUrl(const QString& url) override;
};

// Runs the program's body and returns its exit code. An exception that escapes the body is a fatal
// error: its text is shown in a stop box with the game's title through seam, and the code is 1.
int RunReportingFatalError(Seam& seam, const std::function<int()>& body);

// The file dialogs' filter, converted from the "description|pattern|..." notation.
QString FilterFromPipes(const QString& pipes);

// Makes Qt's own dialogs and box buttons speak the desktop's language (QLocale::system()), as the
// system's dialogs do; the game's own texts follow the language box. Returns false when Qt has no
// translation for that language, and the dialogs then stay in English.
bool InstallQtTranslations();

// The real box and dialogs the seam runs, built but not yet shown, so that what they show can be
// examined without a modal loop.
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view caption,
                                            kestrune::MessageFlag flag, QWidget* parent);
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogSettings& settings, bool save);
