#pragma once

#include <string>

namespace sw {
class Engine;
}

namespace sw::game {

/// Opens a link button's target through the platform's URL opener, after checking it:
/// only http, https and store links open; anything else is refused with a log line.
/// Returns whether the link was handed on.
bool OpenLink(Engine& engine, const std::string& url);

}  // namespace sw::game
