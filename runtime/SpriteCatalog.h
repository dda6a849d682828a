#pragma once

#include <string>

#include "runtime/Sprite.h"

namespace bingo {

/// Loads pictures by name from the application's resources (a PNG per name in the assets
/// folder, the name being the file name without extension).
class SpriteCatalog {
public:
    virtual ~SpriteCatalog() = default;

    /// The sprite stored under name; an empty handle when there is none (never an error).
    /// Loading the same name again returns the same handle.
    virtual Sprite Load(const std::string& name) = 0;
};

}  // namespace bingo
