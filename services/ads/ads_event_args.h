#pragma once

#include <functional>
#include <string>

namespace services {

// The outcome of one ad load or show. isSkip is true for every outcome but
// DONE_NO_SKIP: only a rewarded ad watched to the end pays its reward.
struct AdsEventArgs {
    bool isSuccess = false;
    bool isSkip = true;
    std::string message;

    AdsEventArgs(bool success, std::string text) : isSuccess(success), message(std::move(text)) {}
    AdsEventArgs(bool success, bool skip, std::string text)
        : isSuccess(success), isSkip(skip), message(std::move(text)) {}

    // Shared, made once; callbacks receive references to these.
    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

using AdsCallback = std::function<void(const AdsEventArgs&)>;

}  // namespace services
