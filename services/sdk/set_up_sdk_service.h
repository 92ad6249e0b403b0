#pragma once

#include <functional>

namespace services {

enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

// Starts one outside SDK. The callback learns whether it is usable; some
// states answer at once, a start in progress does not answer a second call.
class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;

    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() const = 0;
    bool IsReady() const { return GetState() == SdkState::Initialized; }
};

// Stands in an SDK slot of a build that has no such SDK: it never becomes
// ready and says so.
class SetUpSdkMock final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    SdkState GetState() const override { return SdkState::FailInit; }
};

}  // namespace services
