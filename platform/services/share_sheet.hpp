#pragma once

#include <string>
#include <vector>

namespace sw {

class EventTrace;

/// The system's share sheet: hands a title and a text to whatever the player shares with.
/// A desktop has none; the game shows its own share panel there instead.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    /// Offers `text` for sharing under `title`; false when nothing could be offered.
    virtual bool Share(const std::string& title, const std::string& text) = 0;
};

/// Headless and tests: remembers every share and writes it to the trace as
/// "share <title>: <text>", line breaks written as "\n" so the trace stays one line.
class RecordingShareSheet final : public ShareSheet {
  public:
    struct Shared {
        std::string title;
        std::string text;
    };
    explicit RecordingShareSheet(EventTrace* trace = nullptr) : trace_(trace) {}
    bool Share(const std::string& title, const std::string& text) override;
    const std::vector<Shared>& shared() const { return shared_; }

  private:
    EventTrace* trace_;
    std::vector<Shared> shared_;
};

/// The system clipboard (text only).
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    /// Puts `text` on the clipboard; false when the system refused it.
    virtual bool SetText(const std::string& text) = 0;
};

/// Tests: keeps the last text and writes "clipboard <text>" to the trace.
class RecordingClipboard final : public Clipboard {
  public:
    explicit RecordingClipboard(EventTrace* trace = nullptr) : trace_(trace) {}
    bool SetText(const std::string& text) override;
    const std::string& text() const { return text_; }
    int copies() const { return copies_; }

  private:
    EventTrace* trace_;
    std::string text_;
    int copies_ = 0;
};

/// `text` with every line break written as the two characters "\n", for one-line traces.
std::string OneLine(const std::string& text);

}  // namespace sw
