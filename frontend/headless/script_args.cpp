/*
 * Checks the words of a script command and turns them into numbers or flags for its handler. A
 * helper that meets bad input throws ScriptError, which ScriptDriver::Run reports with the
 * script's line number.
 */
#include "frontend/headless/script_args.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frontend/headless/script_driver.hpp"

namespace sw {

void ExpectArgCount(const std::vector<std::string>& args, std::size_t count,
                    const std::string& usage) {
    if (args.size() != count) throw ScriptError("usage: " + usage);
}

void ExpectArgCountAtLeast(const std::vector<std::string>& args, std::size_t count,
                           const std::string& usage) {
    if (args.size() < count) throw ScriptError("usage: " + usage);
}

double ParseNumberArg(const std::string& text, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The parse stops at the first character it can't use, so "12px" leaves end on the p. Empty
    // text leaves end on the terminator and needs its own test; isfinite turns away "inf" and
    // "nan", which strtod accepts.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        throw ScriptError(what + " must be a number, got \"" + text + "\"");
    }
    return value;
}

long long ParseIntArg(const std::string& text, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        throw ScriptError(what + " must be a whole number, got \"" + text + "\"");
    }
    return value;
}

bool ParseBoolArg(const std::string& text, const std::string& what) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ScriptError(what + " must be true or false, got \"" + text + "\"");
}

std::string FormatNumber(double value) {
    char text[32];
    // %g keeps six significant digits: 1234567 comes out as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace sw
