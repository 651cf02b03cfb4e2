#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace curavia::test {

// The one Qt Quick Test main of the suites: a QApplication (Qt Charts draws through the widgets'
// graphics scene), `prepare` once it exists, then each QML test file's engine set up as the app's,
// with the context property `fixture` that makeFixture answers (owned by the engine).
int runQuickTests(int argc, char** argv, const char* name,
                  std::function<QObject*(QQmlEngine* engine)> makeFixture,
                  const std::function<void()>& prepare = {});

}  // namespace curavia::test
