/*
 * Passes an address through one check and then to a single opener shared by the whole process.
 * Until another opener is installed, the one in place only logs. The scheme check comes ahead of
 * the call to the opener, so what OpenAddress hands on has already passed it.
 */
#include "platform/application/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace rs {
namespace {

bool LogOnly(const std::string& address) {
    Log::Info("no browser in this run; the address would open: " + address);
    return true;
}

AddressOpener& Opener() {
    static AddressOpener opener = LogOnly;
    return opener;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    // Without the cast, a UTF-8 byte would be negative where char is signed and count as a control
    // character.
    const bool control = std::any_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return !control &&
           (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://"));
}

bool OpenAddress(const std::string& address) {
    if (address.empty())
        return false;
    if (!IsWebAddress(address)) {
        Log::Warning("only http and https addresses are opened, not '" + address + "'");
        return false;
    }
    return Opener()(address);
}

void SetAddressOpener(AddressOpener opener) {
    Opener() = opener ? std::move(opener) : LogOnly;
}

bool OpenWithDesktopBrowser(const std::string& address) {
    // The address is one argument of its own: no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // Success means the program was started, not that a page opened; the child's exit status is
    // dropped.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start a browser for " + address + " (xdg-open is missing)");
        return false;
    }
    // xdg-open hands the address over and exits; reap it so it leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace rs
