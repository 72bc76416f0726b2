#pragma once
// Opening a web address outside the game. Only http:// and https:// addresses with a host are
// opened; in a window through xdg-open (no shell), headless they are only recorded so scenarios
// can check them.
#include <optional>
#include <string>
#include <vector>

namespace revline {

class Engine;

// True when the address was handed on (or recorded, headless). A refused address logs
// `refused to open address: "<address>"` (escaped) and returns false.
bool openWebAddress(Engine& engine, const std::string& url);

// Whether openWebAddress would accept the address.
bool isOpenableWebAddress(const std::string& url);

// Every address opened on this engine, in order (headless and windowed alike).
const std::vector<std::string>& openedWebAddresses(Engine& engine);

// For the runner's expect-url: empty when `url` was opened on this engine, else what was found.
std::optional<std::string> webAddressExpectationFailure(Engine& engine, const std::string& url);

// Collects finished xdg-open children; cheap, called once a frame by the platform services.
void reapWebOpenerChildren(Engine& engine);
// Launched openers not yet collected.
int runningWebOpenerChildren(Engine& engine);

}  // namespace revline
