/*
 * Drives nlohmann's SAX parser for two jobs: building a document under size, depth and element
 * limits, and finding where given values start in the text. SAX value events carry no offsets, so
 * the input iterator pushes a shared pointer forward and both handlers read their place from it.
 * Both also feed a path tracker, which turns the events into JSON pointers and must hear of keys,
 * values, openings and closings in the order they arrive. Building stops at the first syntax or
 * limit error and yields null, while a duplicate key is reported and reading goes on.
 */
#include "engine/content/JsonParser.h"

#include "engine/content/JsonPath.h"

#include <iterator>
#include <map>
#include <unordered_map>

namespace eng {

namespace {

using Json = nlohmann::json;

// Walks the text for nlohmann's parser and remembers how far it has read, so
// SAX events can be placed in the text.
class TrackingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator() = default;
    // Copies share furthest, so it ends up one past the last character consumed whichever copy the
    // parser advances. The end iterator gets null and reports nothing.
    TrackingIterator(const char* p, const char** furthest) : p_(p), furthest_(furthest) {}
    reference operator*() const { return *p_; }
    TrackingIterator& operator++()
    {
        ++p_;
        if (furthest_ && p_ > *furthest_) *furthest_ = p_;
        return *this;
    }
    TrackingIterator operator++(int)
    {
        TrackingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const TrackingIterator& o) const { return p_ == o.p_; }

private:
    const char* p_ = nullptr;
    const char** furthest_ = nullptr;
};

// nlohmann's messages start with "[json.exception.parse_error.101] parse error
// at line 1, column 2: "; the position is reported separately.
std::string plainMessage(const std::string& what)
{
    // Other kinds of exception have the bracket but no position text, so each prefix is cut only
    // when it is present.
    std::string s = what;
    if (!s.empty() && s.front() == '[') {
        size_t close = s.find("] ");
        if (close != std::string::npos) s = s.substr(close + 2);
    }
    if (s.rfind("parse error at line", 0) == 0) {
        size_t colon = s.find(": ");
        if (colon != std::string::npos) s = s.substr(colon + 2);
    }
    return s;
}

// Shared bookkeeping: where in the document the next value goes.
class PathTracker {
public:
    // For an array, count is the number of finished elements and so the index of the next one. For
    // an object it is the number of keys seen, duplicates included.
    struct Frame {
        bool isObject;
        std::string pointer;
        std::string key;
        size_t count = 0;
    };

    std::string valuePointer() const
    {
        if (frames_.empty()) return "";
        const Frame& f = frames_.back();
        return f.isObject ? jsonPathJoin(f.pointer, f.key) : jsonPathJoin(f.pointer, f.count);
    }
    void push(bool isObject, std::string pointer) { frames_.push_back({isObject, std::move(pointer), {}, 0}); }
    void pop()
    {
        // A closed container is itself a finished value of its parent: in [[1],2], closing the
        // inner array raises the outer count to 1, so the 2 lands at /1. Popping must come first,
        // or the inner count would be raised instead.
        frames_.pop_back();
        afterValue();
    }
    void afterValue()
    {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().count;
    }
    void setKey(const std::string& key)
    {
        frames_.back().key = key;
        ++frames_.back().count;
    }
    int depth() const { return int(frames_.size()); }
    const Frame& top() const { return frames_.back(); }

private:
    std::vector<Frame> frames_;
};

// Builds the document, checking duplicate keys and the limits on the way.
class DomBuilder {
public:
    DomBuilder(Json& root, const std::string& file, ContentErrors& errors, const JsonLimits& limits,
               std::string_view text, const char** furthest)
        : root_(root), file_(file), errors_(errors), limits_(limits), text_(text), furthest_(furthest) {}

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Json(v)); }
    bool string(std::string& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(size_t) { return open(Json::object(), true); }
    bool start_array(size_t) { return open(Json::array(), false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k)
    {
        Json& obj = *stack_.back();
        // Checked before this key is counted, so a limit of 100000 refuses the 100001st.
        if (tracker_.top().count >= limits_.maxElements)
            return fail("object has more than " + std::to_string(limits_.maxElements) + " members");
        tracker_.setKey(k);
        // A duplicate does not set failed_; slot() hands out the same member again and the later
        // value replaces the earlier one.
        if (obj.contains(k))
            report(tracker_.valuePointer(), "duplicate key '" + k + "'");
        key_ = k;
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex)
    {
        // position counts characters read, so the last one read sits at position - 1.
        TextPosition p = JsonParser::positionAt(text_, position > 0 ? position - 1 : 0);
        errors_.add(file_, "", plainMessage(ex.what()), p.line, p.column);
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }

private:
    // Makes room for the next value and returns its address. This changes the document, so callers
    // check the limits first. An array gets a null placeholder for the caller to overwrite.
    Json* slot()
    {
        if (stack_.empty()) return &root_;
        Json& parent = *stack_.back();
        if (parent.is_object()) return &parent[key_];
        parent.push_back(nullptr);
        return &parent.back();
    }
    // The tracker's count equals the size of the open array, because put() and close() raise it
    // after each element. Object members pass here, as key() has already checked them.
    bool roomInArray()
    {
        return stack_.empty() || !stack_.back()->is_array() || tracker_.top().count < limits_.maxElements;
    }
    bool put(Json v)
    {
        if (!roomInArray())
            return fail("array has more than " + std::to_string(limits_.maxElements) + " elements");
        *slot() = std::move(v);
        tracker_.afterValue();
        return true;
    }
    bool open(Json v, bool isObject)
    {
        // The root opens at depth 0, so a limit of 64 allows 64 nested containers and refuses the
        // next.
        if (tracker_.depth() >= limits_.maxDepth)
            return fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        if (!roomInArray())
            return fail("array has more than " + std::to_string(limits_.maxElements) + " elements");
        // Taken before the push below, while the tracker still describes the parent.
        std::string pointer = tracker_.valuePointer();
        Json* s = slot();
        *s = std::move(v);
        // The address holds while the container is open: its parent gains no new value until it
        // closes, so the parent's storage does not move.
        stack_.push_back(s);
        tracker_.push(isObject, std::move(pointer));
        return true;
    }
    bool close()
    {
        stack_.pop_back();
        tracker_.pop();
        return true;
    }
    void report(const std::string& pointer, std::string reason)
    {
        TextPosition p = JsonParser::positionAt(text_, size_t(*furthest_ - text_.data()));
        errors_.add(file_, pointer, std::move(reason), p.line, p.column);
    }
    // Returning false makes the parser stop. For a full array the pointer names the element that
    // did not fit, such as /100000.
    bool fail(std::string reason)
    {
        report(tracker_.valuePointer(), std::move(reason));
        failed_ = true;
        return false;
    }

    Json& root_;
    const std::string& file_;
    ContentErrors& errors_;
    const JsonLimits& limits_;
    std::string_view text_;
    const char** furthest_;
    std::vector<Json*> stack_;
    PathTracker tracker_;
    std::string key_;
    bool failed_ = false;
};

// Finds where given values start; builds nothing.
class Locator {
public:
    Locator(std::string_view text, const char** furthest, std::unordered_map<std::string, size_t>& wanted)
        : text_(text), furthest_(furthest), wanted_(wanted) {}

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(Json::number_integer_t) { return scalar(); }
    bool number_unsigned(Json::number_unsigned_t) { return scalar(); }
    bool number_float(Json::number_float_t, const std::string&) { return scalar(); }
    bool string(std::string&) { return scalar(); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(size_t) { return open(true); }
    bool start_array(size_t) { return open(false); }
    bool end_object() { tracker_.pop(); return true; }
    bool end_array() { tracker_.pop(); return true; }
    bool key(std::string& k) { tracker_.setKey(k); return true; }
    // Ends the pass without a report; positions marked before this point stay usable.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    size_t readSoFar() const { return size_t(*furthest_ - text_.data()); }
    void mark(const std::string& pointer, size_t offset)
    {
        auto it = wanted_.find(pointer);
        // The first place found for a pointer stays, even if its key is repeated.
        if (it != wanted_.end() && it->second == std::string::npos) it->second = offset;
    }
    bool open(bool isObject)
    {
        std::string pointer = tracker_.valuePointer();
        size_t n = readSoFar();
        mark(pointer, n > 0 ? n - 1 : 0);  // just read the bracket
        tracker_.push(isObject, std::move(pointer));
        return true;
    }
    bool scalar()
    {
        mark(tracker_.valuePointer(), scalarStart());
        tracker_.afterValue();
        return true;
    }
    // The parser has read the whole token (and one character more after a
    // number); walk back to where the token starts.
    size_t scalarStart() const
    {
        size_t end = readSoFar();
        if (end == 0) return 0;
        size_t i = end - 1;
        auto isWordChar = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                   c == '+' || c == '-';
        };
        // The last character read is the closing quote. Going back, a quote after an odd number of
        // backslashes is content, and the first one after an even number opens the string.
        if (text_[i] == '"') {
            while (i > 0) {
                --i;
                if (text_[i] != '"') continue;
                size_t slashes = 0;
                while (i >= slashes + 1 && text_[i - slashes - 1] == '\\') ++slashes;
                if (slashes % 2 == 0) return i;
            }
            return 0;
        }
        // In [12, the last character read is the comma at offset 3; stepping back to 2 and then
        // over the digits gives 1. After true, false, null or a number ending the text, nothing
        // extra was read and there is no step back.
        if (!isWordChar(text_[i]) && i > 0) --i;
        while (i > 0 && isWordChar(text_[i - 1])) --i;
        return i;
    }

    std::string_view text_;
    const char** furthest_;
    std::unordered_map<std::string, size_t>& wanted_;
    PathTracker tracker_;
};

} // namespace

TextPosition JsonParser::positionAt(std::string_view text, size_t offset)
{
    if (offset > text.size()) offset = text.size();
    TextPosition p{1, 1};
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++p.column;  // count characters, not UTF-8 continuation bytes
        }
    }
    return p;
}

bool JsonParser::parse(std::string_view text, const std::string& file, nlohmann::json& out, ContentErrors& errors,
                       const JsonLimits& limits)
{
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        errors.add(file, "", "file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        return false;
    }
    const char* furthest = text.data();
    DomBuilder builder(out, file, errors, limits, text, &furthest);
    TrackingIterator first(text.data(), &furthest);
    TrackingIterator last(text.data() + text.size(), nullptr);
    bool ok = false;
    try {
        // The two flags make the parser refuse further text after the first value, and comments.
        ok = Json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception& e) {
        errors.add(file, "", plainMessage(e.what()));
        ok = false;
    }
    // Drops the partly built document so that no caller can go on with it. Duplicate keys alone do
    // not lead here: the result is then true and only errors tells of them.
    if (!ok || builder.failed()) {
        out = nullptr;
        return false;
    }
    return true;
}

std::vector<TextPosition> JsonParser::locate(std::string_view text, const std::vector<std::string>& pointers)
{
    // Ask for every pointer and all of its parents, so a pointer to something
    // missing still lands near the right place.
    std::unordered_map<std::string, size_t> wanted;
    // /objects/3/name also asks for /objects/3, /objects and the empty pointer of the root.
    for (const std::string& p : pointers) {
        std::string s = p;
        for (;;) {
            wanted.emplace(s, std::string::npos);
            size_t slash = s.rfind('/');
            if (slash == std::string::npos) break;
            s.resize(slash);
        }
    }
    const char* furthest = text.data();
    Locator locator(text, &furthest, wanted);
    TrackingIterator first(text.data(), &furthest);
    TrackingIterator last(text.data() + text.size(), nullptr);
    try {
        // One pass serves all pointers. Its result is ignored, since whatever was marked before a
        // stop can still be used.
        Json::sax_parse(first, last, &locator, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception&) {
    }

    std::vector<TextPosition> out;
    out.reserve(pointers.size());
    for (const std::string& p : pointers) {
        std::string s = p;
        TextPosition pos;
        // Cuts one token at a time until a marked pointer turns up; pos stays 0, 0 if not even the
        // root was reached. A slash inside a key is stored as ~1, so cuts fall between tokens.
        for (;;) {
            auto it = wanted.find(s);
            if (it != wanted.end() && it->second != std::string::npos) {
                pos = positionAt(text, it->second);
                break;
            }
            size_t slash = s.rfind('/');
            if (slash == std::string::npos) break;
            s.resize(slash);
        }
        out.push_back(pos);
    }
    return out;
}

} // namespace eng
