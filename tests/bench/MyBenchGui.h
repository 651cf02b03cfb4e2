#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace curavia::bench {

// Drawing needs a GUI application; the benchmarks' main makes none, so the first drawing
// benchmark makes one, offscreen, that lives as long as the process.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 1);
    static int argc = 1;
    static char name[] = "curavia-bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit it would go after the windows and engines it owns, and crash there.
    static auto* application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace curavia::bench
