#include "platform/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace bingo {

namespace {

bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 64) {
        return false;
    }
    for (const char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, DebugLog& log)
    : path_(std::move(path)), log_(log) {
    Load();
}

int32_t FilePreferenceStore::GetInt(const std::string& key, int32_t fallback) {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void FilePreferenceStore::SetInt(const std::string& key, int32_t value) {
    if (!ValidKey(key)) {
        log_.Write("prefs: refused to store a key that the file cannot hold: " + key);
        return;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) {
        return;  // unchanged: spare the disk a rewrite
    }
    values_[key] = value;
    WriteFile();
}

void FilePreferenceStore::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return;  // no file yet: every key takes its default
    }
    std::string line;
    int32_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        ParseLine(line, lineNumber);
    }
}

void FilePreferenceStore::ParseLine(const std::string& line, int32_t lineNumber) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') {
        return;
    }
    const size_t eq = text.find('=');
    const std::string_view key = eq == std::string_view::npos ? text : Trim(text.substr(0, eq));
    const std::string_view number = eq == std::string_view::npos ? "" : Trim(text.substr(eq + 1));
    int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    const bool inRange = value >= std::numeric_limits<int32_t>::min() &&
                         value <= std::numeric_limits<int32_t>::max();
    if (!ValidKey(key) || number.empty() || error != std::errc() ||
        end != number.data() + number.size() || !inRange) {
        log_.Write("prefs: " + path_ + " line " + std::to_string(lineNumber) +
                   " is unreadable and was ignored");
        if (ValidKey(key)) {
            values_.erase(std::string(key));  // a damaged later line beats an earlier good one
        }
        return;
    }
    values_[std::string(key)] = static_cast<int32_t>(value);  // the last of duplicates wins
}

bool FilePreferenceStore::WriteFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    std::string text;
    for (const auto& [key, value] : values_) {
        text += key + "=" + std::to_string(value) + "\n";
    }
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        written += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) {
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        log_.Write("prefs: could not save " + path_ + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace bingo
