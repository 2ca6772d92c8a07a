/*
 * Builds CLI11 validators from the headless runner's own limits: the option's text is parsed as a
 * number and passed to a refusal function, whose empty result accepts it and whose text becomes
 * the error.
 */
#include "apps/stuntway/time_checks.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "frontend/headless/headless_runner.hpp"

namespace sw::app {
namespace {

CLI::Validator SecondsCheck(const char* name, std::string (*refusal)(double)) {
    return CLI::Validator(
        [refusal](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const double value = std::strtod(text.c_str(), &end);
            // "12x" stops at the x and is refused. Empty text needs its own test, because its end
            // already is the terminator.
            if (text.empty() || *end != '\0') return "expected a number of seconds, got " + text;
            // strtod gives HUGE_VAL for 1e400; the refusal below names it as infinite.
            return refusal(value);
        },
        "SECONDS", name);
}

}  // namespace

CLI::Validator SpanOfSeconds() {
    return SecondsCheck("span of seconds", &HeadlessRunner::SpanRefusal);
}

CLI::Validator FrameTime() {
    return SecondsCheck("frame time", &HeadlessRunner::FrameTimeRefusal);
}

}  // namespace sw::app
