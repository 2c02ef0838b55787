/*
 * Collects content problems, drops repeats, and formats them for output. Errors may arrive without
 * a line; locate fills the lines in later from the file's text, so it has to run before the errors
 * are printed or logged if they are to show one.
 */
#include "engine/content/ContentError.h"

#include "engine/content/JsonParser.h"
#include "engine/core/Log.h"

namespace eng {

std::string ContentError::text() const
{
    std::string out = file;
    out += ": ";
    if (!path.empty()) {
        out += path;
        out += ": ";
    }
    out += reason;
    if (line > 0) {
        out += " (line " + std::to_string(line);
        if (column > 0) out += ", column " + std::to_string(column);
        out += ")";
    }
    return out;
}

void ContentErrors::add(std::string file, std::string path, std::string reason, int line, int column)
{
    // The key copies the strings because they are moved into the list below. The test for repeats
    // comes before the cap, so a repeat of a kept problem never raises dropped_.
    auto key = std::make_tuple(file, path, reason);
    if (seen_.count(key)) return;
    if (errors_.size() >= kMaxKept) {
        ++dropped_;
        return;
    }
    seen_.insert(std::move(key));
    errors_.push_back({std::move(file), std::move(path), std::move(reason), line, column});
}

void ContentErrors::add(const ContentError& e) { add(e.file, e.path, e.reason, e.line, e.column); }

void ContentErrors::addMessage(const std::string& file, std::string_view message)
{
    // With file "a.json", the message "a.json: /x/y: bad" becomes path "/x/y" and reason "bad".
    // Without a leading slash the whole rest is the reason.
    if (message.substr(0, file.size() + 2) == file + ": ") message.remove_prefix(file.size() + 2);
    std::string path;
    if (const size_t colon = message.find(": "); !message.empty() && message[0] == '/' && colon != message.npos) {
        path = std::string(message.substr(0, colon));
        message.remove_prefix(colon + 2);
    }
    add(file, path, std::string(message));
}

void ContentErrors::locate(const std::string& file, std::string_view text)
{
    std::vector<std::string> pointers;
    std::vector<size_t> which;
    for (size_t i = 0; i < errors_.size(); ++i) {
        if (errors_[i].file != file || errors_[i].line > 0) continue;
        pointers.push_back(errors_[i].path);
        which.push_back(i);
    }
    // Spares a search through the text when nothing lacks a line.
    if (pointers.empty()) return;
    std::vector<TextPosition> found = JsonParser::locate(text, pointers);
    // found is read by the same index as pointers, and which leads back to the error.
    for (size_t k = 0; k < which.size(); ++k) {
        errors_[which[k]].line = found[k].line;
        errors_[which[k]].column = found[k].column;
    }
}

void ContentErrors::logAll() const
{
    for (const ContentError& e : errors_) logError(e.text());
    if (dropped_ > 0) logError(std::to_string(dropped_) + " more content errors not shown");
}

} // namespace eng
