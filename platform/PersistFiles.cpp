#include "platform/PersistFiles.h"

namespace bingo {

void PersistFiles() {}

}  // namespace bingo
