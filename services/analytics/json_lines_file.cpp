/*
 * Appends text lines to one file and shifts it aside when the next line would pass the size limit.
 * The file is opened by the first Append and stays open between calls. Append drives the rest: it
 * rotates if needed, opens, writes and flushes, and closes after a failed write so that the next
 * call opens afresh.
 */
#include "services/analytics/json_lines_file.h"

#include "engine/core/log.h"

namespace services {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t maxBytes, int keepFiles)
    : m_Path(std::move(path)), m_MaxBytes(maxBytes), m_KeepFiles(keepFiles < 0 ? 0 : keepFiles) {}

JsonLinesFile::~JsonLinesFile() { Close(); }

std::filesystem::path JsonLinesFile::Rotated(int index) const {
    if (index == 0) return m_Path;
    return m_Path.string() + "." + std::to_string(index);
}

void JsonLinesFile::Close() {
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}

bool JsonLinesFile::Open() {
    if (m_File) return true;
    std::error_code ec;
    if (m_Path.has_parent_path()) std::filesystem::create_directories(m_Path.parent_path(), ec);
    m_File = std::fopen(m_Path.string().c_str(), "ab");
    if (!m_File) return false;
    // Append mode continues an existing file, so the count must start from its present size.
    const auto size = std::filesystem::file_size(m_Path, ec);
    m_Size = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void JsonLinesFile::Rotate() {
    Close();
    std::error_code ec;
    if (m_KeepFiles == 0) {
        std::filesystem::remove(m_Path, ec);
    } else {
        std::filesystem::remove(Rotated(m_KeepFiles), ec);
        // Runs from the oldest down so that each target name is free: with 2 kept, NAME.2 is
        // removed, NAME.1 becomes NAME.2, then NAME becomes NAME.1.
        for (int i = m_KeepFiles - 1; i >= 0; --i) {
            if (std::filesystem::exists(Rotated(i), ec)) std::filesystem::rename(Rotated(i), Rotated(i + 1), ec);
        }
    }
    m_Size = 0;
}

bool JsonLinesFile::Append(const std::string& line) {
    if (m_File && m_Size > 0 && m_Size + line.size() + 1 > m_MaxBytes) Rotate();
    bool written = Open();
    // Checked again because the size of a file left by an earlier run is known only once it is
    // open. An empty file takes any line, even one over the limit.
    if (written && m_Size > 0 && m_Size + line.size() + 1 > m_MaxBytes) {
        Rotate();
        written = Open();
    }
    if (written) {
        written = std::fwrite(line.data(), 1, line.size(), m_File) == line.size() && std::fputc('\n', m_File) != EOF &&
                  std::fflush(m_File) == 0;
        if (written) {
            m_Size += line.size() + 1;
        } else {
            // Reopened next time: the disk may have room again.
            Close();
        }
    }
    if (!written) {
        ++m_Lost;
        if (!m_Warned) engine::log::Warn("{} cannot be written; lines are lost until it can", m_Path.string());
        m_Warned = true;
    } else {
        m_Warned = false;
    }
    return written;
}

}  // namespace services
