/*
 * Creates the QApplication first, in the member initializer, then sets up the process-wide toolkit
 * services that need it to exist.
 */
#include "Toolkit.h"

#include <QApplication>

#include "DisplayEnd.h"
#include "SelectionServer.h"
#include "ToolkitThreads.h"

namespace fw {

Toolkit::Toolkit(int& argc, char** argv, const char* name) : app_(std::make_unique<QApplication>(argc, argv)) {
    // Must run after app_ holds the application object, which KeepToolkitThreads requires.
    KeepToolkitThreads();
    EndWithTheDisplay();
    ServeSelections();
    QApplication::setApplicationName(QString::fromUtf8(name));
    QApplication::setQuitOnLastWindowClosed(false);
}

Toolkit::~Toolkit() = default;

}  // namespace fw
