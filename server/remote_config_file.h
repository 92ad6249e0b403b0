#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace server {

// The remote-configuration document: a JSON object kept in a file of the
// data directory, read again whenever the file changes. A missing file is
// an empty object; a file that is not a JSON object is refused and the last
// good document stays in service.
class RemoteConfigFile {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    explicit RemoteConfigFile(std::filesystem::path file);

    // The document's text, or nothing when the file has never been readable.
    std::optional<std::string> Document();

private:
    std::filesystem::path m_File;
    std::mutex m_Mutex;
    std::optional<std::filesystem::file_time_type> m_Stamp;
    std::optional<std::string> m_Document;
};

}  // namespace server
