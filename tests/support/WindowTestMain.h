// The main() of the tests that make the program's windows: a QApplication that keeps whatever is
// stored for the user (Qt's own files, a store made without a file) in a temporary folder, and
// the test object's slots run in it.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// prepare runs before the application exists, with the temporary folder, for what must be settled
// that early (the platform's screens, the desktop's language). XDG_CONFIG_HOME is that folder.
int RunWindowTest(int argc, char* argv[], const std::function<std::unique_ptr<QObject>()>& makeTest,
                  const std::function<void(const QString& folder)>& prepare = {});

template <class Test>
int RunWindowTest(int argc, char* argv[], const std::function<void(const QString& folder)>& prepare = {})
{
    return RunWindowTest(argc, argv, [] { return std::make_unique<Test>(); }, prepare);
}
