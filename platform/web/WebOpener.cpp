/*
 * Checks a web address, hands it to xdg-open as a child process and keeps, per engine, what was
 * opened and which children still run. An open request first collects finished children, then
 * checks the address, then launches unless the engine is headless, and records the address only if
 * none of that failed. The expectation check reads the same record, so a refused or unlaunched
 * address never counts as opened. Children stay listed until a later reap finds them finished.
 */
#include "platform/web/WebOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"

extern char** environ;

namespace revline {

namespace {

struct WebOpenerState {
    std::vector<std::string> opened;
    std::vector<pid_t> children;  // launched, not yet reaped

    ~WebOpenerState() {
        // Never block on a browser at exit; whatever is still running is adopted by init.
        for (pid_t pid : children) waitpid(pid, nullptr, WNOHANG);
    }
};

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool hostCharOk(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'; }

// Takes the authority with any user part already removed. "[::1]:8080" has its bracket at 4,
// giving host "[::1]" and port "8080". A missing port is fine, but a colon with nothing after it
// is refused.
bool validHostPort(const std::string& hp) {
    std::string host = hp, port;
    if (!hp.empty() && hp.front() == '[') {
        const size_t close = hp.find(']');
        if (close == std::string::npos || close == 1) return false;
        for (size_t i = 1; i < close; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(hp[i])) && hp[i] != ':' && hp[i] != '.') return false;
        host = hp.substr(0, close + 1);
        if (close + 1 < hp.size()) {
            if (hp[close + 1] != ':') return false;
            port = hp.substr(close + 2);
            if (port.empty()) return false;
        }
    } else {
        // Splits at the first colon, so a second one lands in the port and fails the digit check:
        // "a:1:2" gives port "1:2".
        const size_t colon = hp.find(':');
        if (colon != std::string::npos) {
            host = hp.substr(0, colon);
            port = hp.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty()) return false;
        for (unsigned char c : host)
            if (!hostCharOk(c)) return false;
    }
    if (port.size() > 5) return false;
    for (unsigned char c : port)
        if (!std::isdigit(c)) return false;
    return true;
}

// The address as a quoted string with everything unprintable escaped, safe for one log line.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            // Four characters and the terminator fit, so a newline becomes \x0A.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Owns the file actions for one spawn. Copying is deleted because two copies would destroy the
// same object twice.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&a_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&a_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &a_; }

private:
    posix_spawn_file_actions_t a_;
};

bool launch(Engine& engine, WebOpenerState& state, const std::string& url) {
    SpawnActions actions;
    // The opener's chatter stays out of the game's terminal; errors still show.
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    // posix_spawnp takes mutable argument pointers, so the strings are local copies that outlive
    // the call.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno, which is why `rc` goes to
    // strerror.
    const int rc = posix_spawnp(&pid, "xdg-open", actions.get(), nullptr, argv, environ);
    if (rc != 0) {
        engine.log().warning("could not open address " + quoted(url) + ": xdg-open: " + std::strerror(rc));
        return false;
    }
    state.children.push_back(pid);
    return true;
}

}  // namespace

bool isOpenableWebAddress(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t rest;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    const size_t end = url.find_first_of("/?#", rest);
    std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    return validHostPort(authority);
}

bool openWebAddress(Engine& engine, const std::string& url) {
    auto& state = engine.shared<WebOpenerState>();
    reapWebOpenerChildren(engine);
    if (!isOpenableWebAddress(url)) {
        engine.log().warning("refused to open address: " + quoted(url));
        return false;
    }
    // A failed launch returns before the address is recorded.
    if (!engine.headless() && !launch(engine, state, url)) return false;
    state.opened.push_back(url);
    engine.log().info("opened address: " + url);
    return true;
}

const std::vector<std::string>& openedWebAddresses(Engine& engine) { return engine.shared<WebOpenerState>().opened; }

std::optional<std::string> webAddressExpectationFailure(Engine& engine, const std::string& url) {
    const auto& opened = openedWebAddresses(engine);
    for (const auto& u : opened)
        if (u == url) return std::nullopt;
    std::string found;
    for (const auto& u : opened) found += (found.empty() ? "" : ", ") + quoted(u);
    return "expected address " + quoted(url) + " to be opened, opened: " + (found.empty() ? "none" : found);
}

void reapWebOpenerChildren(Engine& engine) {
    auto& children = engine.shared<WebOpenerState>().children;
    // A result of 0 means still running and keeps the entry. ECHILD means there is no such child
    // to wait for, so keeping the pid would leave it listed for good.
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace revline

namespace revline {

// Does not reap, so a child that has exited still counts until the next reap.
int runningWebOpenerChildren(Engine& engine) {
    return static_cast<int>(engine.shared<WebOpenerState>().children.size());
}

}  // namespace revline
