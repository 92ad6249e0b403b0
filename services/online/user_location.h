#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/online/online_answers.h"
#include "services/online/region_table.h"

namespace engine {
class HttpClient;
}

namespace services {

// The player's country, from a geo-IP service.
class IUserLocation {
public:
    using Callback = std::function<void(bool isSuccess)>;
    virtual ~IUserLocation() = default;
    virtual void RequestInfo(Callback callback) = 0;
    virtual const CountryInfoIP& GetAddressInfo() const = 0;
    virtual const std::string& GetCountryName() const = 0;
    virtual const std::string& GetCountryCode() const = 0;
    // The first region of the table holding the country, or empty.
    virtual std::string GetRegion() const = 0;
    virtual bool IsRegionGDPR() const = 0;
    virtual bool IsHasInfo() const = 0;
};

// The country lookup: an HTTP GET of `lookupUrl`, a geo-IP service that
// answers a JSON object with the CountryInfoIP fields by name. The region
// table is parsed once, by whoever builds the lookup.
class UserLocationIP final : public IUserLocation {
public:
    // isEditor: the placeholder run, where IsRegionGDPR always holds.
    UserLocationIP(engine::HttpClient* http, std::string lookupUrl, RegionTable regions, bool isEditor);
    ~UserLocationIP() override;
    UserLocationIP(const UserLocationIP&) = delete;
    UserLocationIP& operator=(const UserLocationIP&) = delete;

    void RequestInfo(Callback callback) override;
    const CountryInfoIP& GetAddressInfo() const override { return m_Info; }
    const std::string& GetCountryName() const override { return m_Info.countryName; }
    const std::string& GetCountryCode() const override { return m_Info.countryCode; }
    std::string GetRegion() const override { return m_RegionDB.RegionOf(m_Info.countryCode); }
    bool IsRegionGDPR() const override { return m_IsEditor || GetRegion() == "gdpr"; }
    bool IsHasInfo() const override { return m_IsHasInfo; }

    const RegionTable& Regions() const { return m_RegionDB; }

private:
    engine::HttpClient* m_Http;
    std::string m_LookupUrl;
    RegionTable m_RegionDB;
    bool m_IsEditor;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    int m_RequestId = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace services
