#pragma once
// Opening an address in the player's browser (the privacy policy, the game's
// store page). Only http and https addresses are opened, and the browser is
// started directly, never through a shell, so an address cannot run anything.
// Headless runs have no browser: the opener the window installs is the one
// that starts it; until then an address is only logged.

#include <functional>
#include <string>

namespace rs {

// What opens an address; returns whether it could.
using AddressOpener = std::function<bool(const std::string& address)>;

// Opens `address` with the current opener. An empty address does nothing and
// anything but http(s) is refused with a warning; both return false.
bool OpenAddress(const std::string& address);
// Installs the opener (null puts the logging one back).
void SetAddressOpener(AddressOpener opener);
// An opener that starts the desktop's handler (xdg-open) for the address.
bool OpenWithDesktopBrowser(const std::string& address);
bool IsWebAddress(const std::string& address);

}  // namespace rs
