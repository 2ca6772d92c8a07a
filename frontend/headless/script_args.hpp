#pragma once

#include <string>
#include <vector>

namespace sw {

/// Argument helpers for script commands; each throws ScriptError naming what was wrong.
void ExpectArgCount(const std::vector<std::string>& args, std::size_t count,
                    const std::string& usage);
void ExpectArgCountAtLeast(const std::vector<std::string>& args, std::size_t count,
                           const std::string& usage);
double ParseNumberArg(const std::string& text, const std::string& what);
long long ParseIntArg(const std::string& text, const std::string& what);
bool ParseBoolArg(const std::string& text, const std::string& what);
/// A number as a script would write it (%g).
std::string FormatNumber(double value);

}  // namespace sw
