#pragma once

#include <string>

namespace sw {
class Engine;
}

namespace sw::test {

/// Checks that every button of the scene, active or not (but the one named `skip`), has
/// calls and that each call names an operation its target object answers with that
/// argument; returns how many buttons it checked. A misspelt name in the page data would
/// otherwise only show as a button that does nothing.
int ExpectEveryButtonWired(Engine& engine, const std::string& skip = {});

}  // namespace sw::test
