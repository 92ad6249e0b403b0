#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/engine/temp_dir.h"

namespace engine::testing {

// A stand-in gsettings first on the PATH (and no GTK_THEME), for the tests
// of what the desktop is asked.
class FakeGsettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        m_Path = path ? path : "";
        setenv("PATH", (dir.Path().string() + ":" + m_Path).c_str(), 1);
        if (const char* theme = std::getenv("GTK_THEME")) m_Theme = theme;
        unsetenv("GTK_THEME");
    }
    void TearDown() override {
        setenv("PATH", m_Path.c_str(), 1);
        if (m_Theme) setenv("GTK_THEME", m_Theme->c_str(), 1);
    }
    void FakeGsettings(const std::string& body) {
        const auto file = dir / "gsettings";
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        chmod(file.c_str(), 0755);
    }

    engine::testing::TempDir dir;

private:
    std::string m_Path;
    std::optional<std::string> m_Theme;
};

}  // namespace engine::testing
