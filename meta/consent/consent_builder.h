#pragma once

#include "engine/scene/node.h"

namespace services {
class ConsentController;
}

namespace meta {

class PopupATT;

// The consent screen over the whole game under `parent`: a spinner while the
// check runs, then the notice with the privacy-policy link and the accept
// button (BtnAccept). Hidden until the check starts.
services::ConsentController& BuildConsentScreen(engine::Node& parent);

// The tracking-permission pre-prompt among the popups.
PopupATT& BuildPopupATT(engine::Node& popups);

}  // namespace meta
