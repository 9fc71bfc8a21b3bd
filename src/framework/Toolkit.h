// The toolkit's application object, made as the program runs it from its
// first moment: the toolkit's threads kept (ToolkitThreads.h), the program
// ended with its display (DisplayEnd.h), other programs' requests for what
// it offers answered by the program (SelectionServer.h), named, and left
// running when its last window closes (Quit ends it). Every window and
// every service of the toolkit lives within it.
#pragma once

#include <memory>

class QApplication;

namespace fw {

class Toolkit {
public:
    // argc and argv are the program's and must outlive the object: the
    // toolkit keeps them.
    Toolkit(int& argc, char** argv, const char* name);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    std::unique_ptr<QApplication> app_;
};

}  // namespace fw
