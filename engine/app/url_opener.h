#pragma once

#include <string>
#include <vector>

namespace engine {

// An https address with a host and nothing that a command line or a
// terminal could read as something else (white space, control characters).
bool IsSafeHttpsUrl(const std::string& url);
// A "mailto:" link to one plain address (letters, digits and ".-_+" around
// one "@"), with an optional query of already-escaped text: no white space,
// control characters or quotes anywhere.
bool IsSafeMailtoUrl(const std::string& url);

// Hands a web page or a mail link to the system (browser, mail program).
// Only what IsSafeHttpsUrl or IsSafeMailtoUrl accepts is ever handed on;
// anything else is refused and logged.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether the address was handed on.
    bool Open(const std::string& url);

protected:
    virtual bool Hand(const std::string& url) = 0;
};

// The platform's own opener, through SDL.
class SdlUrlOpener : public UrlOpener {
protected:
    bool Hand(const std::string& url) override;
};

// Keeps what it was asked to open instead (headless runs, tests).
class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& Opened() const { return m_Opened; }

protected:
    bool Hand(const std::string& url) override;

private:
    std::vector<std::string> m_Opened;
};

}  // namespace engine
