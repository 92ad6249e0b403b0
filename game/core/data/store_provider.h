#pragma once

#include "game/core/data/data_service.h"
#include "game/core/data/json_service.h"

namespace game::core {

// How code of this layer reaches the preference stores, which the services
// layer above builds and owns. Found through Controllers::Get<IStoreProvider>().
class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;

    virtual IJsonService& Json() = 0;
    // The plain store.
    virtual IDataService& DataNormal() = 0;
    // The protected store; the player record lives here.
    virtual IDataService& DataSecure() = 0;

protected:
    IStoreProvider() = default;
    IStoreProvider(const IStoreProvider&) = default;
    IStoreProvider& operator=(const IStoreProvider&) = default;
};

}  // namespace game::core
