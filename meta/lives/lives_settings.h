#pragma once

#include "meta/lives/lives_stock.h"

namespace meta::lives {

// The stock as the run's switches and the shared record have it now.
LivesStock CurrentStock();
// The device clock's now.
game::core::DateTime Now();

}  // namespace meta::lives
