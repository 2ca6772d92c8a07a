#pragma once

// Every test in the unit-test binary fails when the log receives an error line that no open
// ExpectErrors scope accounts for. The platform turns an exception thrown by a hook, a
// delayed call, a routine, a tween, a message handler or a main-thread callback into such a
// line, so a swallowed exception fails the test that caused it as well.
//
// A test that provokes an error on purpose opens a scope naming what it expects:
//
//     sw::test::ExpectErrors expected("no template -10");
//     world.LoadLevel(-10);  // logs "... has no template -10 ..."
//
// Each fragment must be contained in at least one error logged while the scope is open, or
// the test fails when the scope closes; an error containing none of the fragments of any
// open scope fails the test at once, on whichever thread logged it. Scopes nest; the innermost
// scope that names an error takes it. Warnings and information lines are free.

#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

namespace sw::test {

class ExpectErrors {
  public:
    explicit ExpectErrors(std::initializer_list<std::string> fragments,
                          std::source_location where = std::source_location::current());
    explicit ExpectErrors(const std::string& fragment,
                          std::source_location where = std::source_location::current())
        : ExpectErrors({fragment}, where) {}
    ~ExpectErrors();
    ExpectErrors(const ExpectErrors&) = delete;
    ExpectErrors& operator=(const ExpectErrors&) = delete;

    /// The expected errors seen so far, in the order they were logged.
    std::vector<std::string> seen() const;

  private:
    std::vector<std::string> fragments_;
    std::source_location where_;
};

}  // namespace sw::test
