#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace services {

// A log of one JSON object per line, rotated by size: when the file would
// grow past maxBytes it becomes NAME.1 (NAME.1 becomes NAME.2, and so on,
// keeping `keepFiles` old ones) and a new file starts. A file that cannot
// be written (a full disk, a broken path) loses those lines with one
// warning, and is tried again later: the game never stops for its log.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path path, std::size_t maxBytes, int keepFiles);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // One line, without its newline. False when it was not written.
    bool Append(const std::string& line);

    const std::filesystem::path& Path() const { return m_Path; }
    std::size_t LinesLost() const { return m_Lost; }

    // NAME.index for the rotated files; 0 is the file itself.
    std::filesystem::path Rotated(int index) const;

private:
    bool Open();
    void Rotate();
    void Close();

    std::filesystem::path m_Path;
    std::size_t m_MaxBytes;
    int m_KeepFiles;
    std::FILE* m_File = nullptr;
    std::size_t m_Size = 0;
    std::size_t m_Lost = 0;
    bool m_Warned = false;
};

}  // namespace services
