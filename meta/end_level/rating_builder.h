#pragma once

#include "meta/end_level/popup_rating_settings.h"
#include "meta/end_level/popup_rating.h"

namespace engine {
class Node;
}

namespace meta {

class PopupRating;

// The rating prompt under `parent` (the popup layer), hidden, opening the
// store page of `settings` through `opener`.
PopupRating& BuildPopupRating(engine::Node& parent, const RatingSettings& settings, UrlOpener opener);

}  // namespace meta
