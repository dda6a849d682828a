#include "app/game/LayoutDump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/OutputFile.h"

namespace bingo {

namespace {

// Hundredths of a pixel are finer than any check needs and keep the file readable.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

}  // namespace

std::string LayoutJson(const std::vector<ElementRecord>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const ElementRecord& r : records) {
        list.push_back({{"path", r.path},
                        {"name", r.name},
                        {"x", Rounded(r.x)},
                        {"y", Rounded(r.y)},
                        {"width", Rounded(r.width)},
                        {"height", Rounded(r.height)},
                        {"text", r.text},
                        {"fontSize", Rounded(r.fontSize)},
                        {"button", r.button},
                        {"pressable", r.pressable},
                        {"looksDisabled", r.looksDisabled}});
    }
    // A text that is not valid UTF-8 is written with replacement characters, not refused.
    return list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteLayoutDump(const std::string& path, const std::vector<ElementRecord>& records,
                     std::string* error) {
    std::string why;
    std::optional<OutputFile> out = OutputFile::Create(path, &why);
    if (out && out->Write(LayoutJson(records)) && out->Commit()) {
        return true;
    }
    if (error != nullptr) {
        *error = "cannot write " + path + ": " + (out ? out->Error() : why);
    }
    return false;
}

}  // namespace bingo
