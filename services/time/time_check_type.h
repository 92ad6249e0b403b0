#pragma once

namespace services {

// How the server clock judges time: AllOffline sends no request and trusts
// the device, AllOnline trusts only a server answer, Mix asks the server but
// goes on whatever it answers. Stored by number.
enum class TimeCheckType { AllOffline = 0, AllOnline = 1, Mix = 2 };

}  // namespace services
