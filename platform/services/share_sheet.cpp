/*
 * Records shares and clipboard texts unchanged in memory and, when a trace was given, emits each
 * one through OneLine, so the stored text keeps its real line breaks while the trace shows them
 * escaped.
 */
#include "platform/services/share_sheet.hpp"

#include "platform/core/engine.hpp"

namespace sw {

std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

bool RecordingShareSheet::Share(const std::string& title, const std::string& text) {
    shared_.push_back({title, text});
    if (trace_) trace_->Emit("share " + OneLine(title) + ": " + OneLine(text));
    return true;
}

bool RecordingClipboard::SetText(const std::string& text) {
    text_ = text;
    ++copies_;
    if (trace_) trace_->Emit("clipboard " + OneLine(text));
    return true;
}

}  // namespace sw
