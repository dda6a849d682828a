#pragma once

namespace bingo {

/// Makes the files written so far outlast the program. On a desktop the file system already
/// keeps them and this does nothing; in a browser they live in memory until they are copied
/// into the browser's own storage, which this starts (it completes in the background).
void PersistFiles();

}  // namespace bingo
