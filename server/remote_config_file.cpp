/*
 * Serves a JSON document from disk, re-reading it only when the file's modification time changes.
 * Document does everything under one mutex, so callers share the cached text and its stamp.
 */
#include "server/remote_config_file.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace server {

RemoteConfigFile::RemoteConfigFile(std::filesystem::path file) : m_File(std::move(file)) {}

std::optional<std::string> RemoteConfigFile::Document() {
    std::lock_guard lock(m_Mutex);
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(m_File, ec);
    if (ec) {
        // No file: nothing is switched remotely.
        m_Stamp.reset();
        m_Document = "{}";
        return m_Document;
    }
    if (m_Stamp == stamp) return m_Document;
    // Stored before the content is checked, so a bad file is read and logged once, not on every
    // call, until it is modified again.
    m_Stamp = stamp;

    const auto size = std::filesystem::file_size(m_File, ec);
    if (ec || size > MAX_BYTES) {
        spdlog::error("{}: unreadable or over {} bytes; keeping the last good document", m_File.string(), MAX_BYTES);
        return m_Document;
    }
    std::ifstream in(m_File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        spdlog::error("{}: not a JSON object; keeping the last good document", m_File.string());
        return m_Document;
    }
    m_Document = json.dump();
    return m_Document;
}

}  // namespace server
