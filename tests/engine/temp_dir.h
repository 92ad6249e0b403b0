/*
 * Gives a test its own randomly named directory under the system's temporary one, deleted with its
 * contents on destruction.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace engine::testing {

// A fresh directory removed again when the test ends.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        m_Path = std::filesystem::temp_directory_path() /
                 ("fizzwell-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // would end the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

}  // namespace engine::testing
