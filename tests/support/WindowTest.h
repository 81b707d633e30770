// A base for tests that start the program's real windows headless, with a settings file of their own.
#pragma once

#include "Board.h"
#include "Files.h"
#include "Identity.h"
#include "Registry.h"
#include "ScriptedSeam.h"
#include "Unit1.h"
#include "Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

class WindowTest : public QObject {
public:
    // Where a settings store keeps its file under a configuration folder such as XDG_CONFIG_HOME.
    static QString SettingsFileIn(const QString& configHome)
    {
        return QStringLiteral("%1/%2/%3.conf")
            .arg(configHome, QString::fromUtf8(kestrune::kSettingsOrganisation),
                 QString::fromUtf8(kestrune::kSettingsApplication));
    }

protected:
    QTemporaryDir m_settingsFolder;
    // The settings file the windows of Start() keep their settings in.
    const QString m_configFile = SettingsFileIn(m_settingsFolder.path());
    ScriptedSeam m_seam;

    void WriteConfig(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(m_configFile).path());
        QVERIFY2(WriteWholeFile(m_configFile, text), qPrintable(m_configFile));
    }

    QByteArray ReadConfig() const { return ReadWholeFile(m_configFile).value_or(QByteArray()); }

    // Removes the settings file, or the folder a test put in its place.
    void RemoveConfig()
    {
        QFile::remove(m_configFile);
        QDir(m_configFile).removeRecursively();
    }

    // Creates the windows as the program does, with a fresh scripted seam, and shows the main one.
    std::unique_ptr<Windows> Start()
    {
        m_seam = ScriptedSeam();
        auto windows = CreateWindows(m_seam, std::make_unique<kestrune::Registry>(m_configFile));
        windows->form1->show();
        QTest::qWait(1);
        return windows;
    }

    // Starts a game of size n as a player does: picks it in the size box, then clicks the start button.
    static void StartGame(TForm1& form, int n)
    {
        form.ComboBox1->setCurrentIndex(n - kestrune::Board::kMinSize);
        QTest::mouseClick(form.ToolButton1, Qt::LeftButton);
    }

    // Writes the settings file, starts the windows with it, and a game of size n in them.
    std::unique_ptr<Windows> StartGame(int n, const QByteArray& config)
    {
        WriteConfig(config);
        auto windows = Start();
        StartGame(*windows->form1, n);
        return windows;
    }

    // Clicks the centre of a cell with a real press and release.
    static void Click(TForm1& form, const kestrune::Cell& c, Qt::MouseButton button = Qt::LeftButton)
    {
        const kestrune::PixelPoint centre = form.boardGeometry().CellCentre(c);
        QTest::mouseClick(&form, button, {}, QPoint(int(centre.x), int(centre.y)));
    }

    static bool AreaIsBlack(const TForm1& form)
    {
        const kestrune::Geometry g = form.boardGeometry();
        const QImage& canvas = form.image();
        for (std::int64_t y = g.OriginY(); y < g.OriginY() + g.BoardExtent() && y < canvas.height(); ++y)
            for (std::int64_t x = g.OriginX(); x < g.OriginX() + g.BoardExtent() && x < canvas.width(); ++x)
                if (canvas.pixel(int(x), int(y)) != qRgb(0, 0, 0))
                    return false;
        return true;
    }
};
