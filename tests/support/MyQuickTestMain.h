#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace curavia::test {

// The one Qt Quick Test main of the suites: a QApplication (Qt Charts draws through the widgets'
// graphics scene), `prepare` once it exists, then each QML test file's engine set up as the app's.
// A suite's objects made in C++ come from its QML module (curavia_quicktest's FIXTURE): the
// singleton `Fixture`, made by the engine on first use.
int runQuickTests(int argc, char** argv, const char* name, const std::function<void()>& prepare = {});

}  // namespace curavia::test
