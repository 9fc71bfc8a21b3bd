#include "NumberSetsRegistration.h"

#include "ShellHooks.h"
#include "Winfinity.h"

void RegisterNumberSets() {
    // The open window comes to the front as it is; otherwise a new one opens.
    Shell().showNumberSets = [] { Winfinity().Show(); };
}
