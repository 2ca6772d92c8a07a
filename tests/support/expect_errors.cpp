#include "tests/support/expect_errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/core/log.hpp"

namespace sw::test {
namespace {

struct OpenScope {
    const ExpectErrors* scope;
    std::vector<std::string> fragments;
    std::vector<bool> matched;
    std::vector<std::string> seen;
};

// Shared with worker threads, which log too; every access holds the lock.
struct ErrorWatch {
    std::mutex mutex;
    std::vector<OpenScope> scopes;

    /// Whether an open scope expects `text`; the innermost one that does takes it.
    bool Expected(std::string_view text) {
        std::lock_guard lock(mutex);
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
            bool expected = false;
            for (std::size_t i = 0; i < it->fragments.size(); ++i) {
                if (text.find(it->fragments[i]) == std::string_view::npos) continue;
                it->matched[i] = true;
                expected = true;
            }
            if (expected) {
                it->seen.emplace_back(text);
                return true;
            }
        }
        return false;
    }
};

ErrorWatch& Watch() {
    // Never destroyed: an error logged while statics are torn down must still find it.
    static ErrorWatch* watch = new ErrorWatch;
    return *watch;
}

// Installed once for the whole binary; the failure lands on the test that is running, at the
// moment of the error, so the test's own output shows what led to it.
[[maybe_unused]] const int kListener = Log::AddListener([](LogLevel level, std::string_view text) {
    if (level != LogLevel::Error || Watch().Expected(text)) return;
    ADD_FAILURE() << "unexpected error logged: " << text
                  << "\n(open a sw::test::ExpectErrors scope if the test provokes it)";
});

}  // namespace

ExpectErrors::ExpectErrors(std::initializer_list<std::string> fragments, std::source_location where)
    : fragments_(fragments), where_(where) {
    ErrorWatch& w = Watch();
    std::lock_guard lock(w.mutex);
    w.scopes.push_back(
        OpenScope{this, fragments_, std::vector<bool>(fragments_.size(), false), {}});
}

ExpectErrors::~ExpectErrors() {
    ErrorWatch& w = Watch();
    std::vector<std::string> missing;
    {
        std::lock_guard lock(w.mutex);
        auto it = std::find_if(w.scopes.begin(), w.scopes.end(),
                               [this](const OpenScope& s) { return s.scope == this; });
        if (it == w.scopes.end()) return;
        for (std::size_t i = 0; i < it->fragments.size(); ++i) {
            if (!it->matched[i]) missing.push_back(it->fragments[i]);
        }
        w.scopes.erase(it);
    }
    for (const auto& fragment : missing) {
        ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
            << "expected an error containing \"" << fragment << "\", but none was logged";
    }
}

std::vector<std::string> ExpectErrors::seen() const {
    ErrorWatch& w = Watch();
    std::lock_guard lock(w.mutex);
    for (const auto& s : w.scopes) {
        if (s.scope == this) return s.seen;
    }
    return {};
}

}  // namespace sw::test
