#include "platform/PersistFiles.h"

// Copies the page's files into IndexedDB (the page's own script, see web/).
extern "C" void bingo_persist_files();

namespace bingo {

void PersistFiles() {
    bingo_persist_files();
}

}  // namespace bingo
