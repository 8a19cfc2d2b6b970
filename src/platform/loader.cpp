#include "platform/loader.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <fstream>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/animator.hpp"
#include "platform/component.hpp"
#include "platform/content_files.hpp"
#include "platform/object.hpp"
#include "platform/parts.hpp"
#include "platform/reflect.hpp"
#include "platform/scene.hpp"

namespace ts {

std::string LoadError::text() const
{
    std::string out = file;
    out += ": ";
    if (!path.empty()) {
        out += path;
        out += ": ";
    }
    out += message;
    // Callers print it as one line, whatever the file name or the data held.
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out;
}

namespace {

namespace fs = std::filesystem;

constexpr int max_object_depth = 256;
// Far above any real file (objects nest two JSON levels per level) but low enough for every walk.
constexpr std::size_t max_json_depth = 1024;
constexpr std::size_t shown_chars = 60;
constexpr std::uintmax_t max_file_bytes = std::uintmax_t{64} << 20;

// ---------------------------------------------------------------------------------------------------------
// Paths and failures

void append_pointer_token(std::string& out, std::string_view key)
{
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

/// A mistake in the data; thrown inside the loader only and turned into a LoadError at its entry points.
struct Failure {
    std::string path;
    std::string message;
};

struct Segment {
    std::string_view key;
    std::size_t index = 0;
    bool is_index = false;
};

/// Where the loader is in the file; rendered as a JSON pointer only when something is wrong.
class Path {
public:
    void push(std::string_view key) { push_segment({key, 0, false}); }
    void push(std::size_t index) { push_segment({{}, index, true}); }
    void pop() { --size_; }
    void assign(std::span<const Segment> segments)
    {
        size_ = 0;
        for (const Segment& s : segments)
            push_segment(s);
    }

    std::string pointer() const
    {
        std::string out;
        for (std::size_t i = 0; i < size_; ++i) {
            const Segment& s = segments_[i];
            if (s.is_index) {
                out += '/';
                out += std::to_string(s.index);
            } else {
                append_pointer_token(out, s.key);
            }
        }
        return out;
    }
    [[noreturn]] void fail(std::string message) const { throw Failure{pointer(), std::move(message)}; }

private:
    // Entered and left for nearly every value, so the common case is kept to a store.
    void push_segment(const Segment& s)
    {
        if (size_ == segments_.size())
            segments_.resize(segments_.size() * 2 + 32);
        segments_[size_++] = s;
    }

    std::vector<Segment> segments_;
    std::size_t size_ = 0;
};

/// Enters a member or an element for the lifetime of the guard; the key must outlive it.
class Step {
public:
    Step(Path& path, std::string_view key) : path_(path) { path_.push(key); }
    Step(Path& path, std::size_t index) : path_(path) { path_.push(index); }
    ~Step() { path_.pop(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    Path& path_;
};

// ---------------------------------------------------------------------------------------------------------
// JSON documents

/// One JSON value. Texts and number literals view the file's bytes (or the document's decoded texts);
/// the children of arrays and objects are contiguous in the document, so a whole document is freed at once.
struct Value {
    enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    bool integral = false;   // a number written without fraction or exponent
    bool fits_int64 = false; // ...and small enough for `integer`
    std::uint32_t count = 0; // elements or members
    const Value* children = nullptr;
    std::string_view key;  // the member's name, inside an object
    std::string_view text; // a text's content, or a number as written
    union {
        std::int64_t integer = 0; // when fits_int64
        double number;            // any other number
    };

    bool is_null() const { return type == Type::Null; }
    bool is_boolean() const { return type == Type::Bool; }
    bool is_number() const { return type == Type::Number; }
    bool is_integer() const { return type == Type::Number && integral; }
    bool is_string() const { return type == Type::String; }
    bool is_array() const { return type == Type::Array; }
    bool is_object() const { return type == Type::Object; }
    bool is_text(std::string_view s) const { return type == Type::String && text == s; }
    double as_double() const { return fits_int64 ? static_cast<double>(integer) : number; }
    std::size_t size() const { return count; }
    /// Elements of an array or members of an object, each member with its key.
    std::span<const Value> items() const { return {children, count}; }
};

/// A parsed file: the root value and the storage its children live in.
struct Document {
    Value root;
    std::vector<std::unique_ptr<Value[]>> chunks; // the children of every array and object, block by block
    std::deque<std::string> decoded;              // texts that had escapes; a deque keeps them in place
};

/// A strict JSON reader (UTF-8 checked, no comments or trailing commas) that refuses duplicate keys and absurd nesting,
/// so that no later walk can recurse without bound.
class JsonReader {
public:
    explicit JsonReader(std::string_view in) : in_(in) {}

    Document read()
    {
        // A byte-order mark is not JSON, but editors write one.
        if (in_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        skip_space();
        read_value(doc_.root, 0);
        skip_space();
        if (pos_ < in_.size())
            syntax("expected the end of the file after the document, found " + seen());
        return std::move(doc_);
    }

private:
    [[noreturn]] void syntax(const std::string& what) const
    {
        std::size_t at = std::min(pos_, in_.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(in_.begin(), in_.begin() + at, '\n'));
        std::size_t line_start = at == 0 ? std::string_view::npos : in_.rfind('\n', at - 1);
        std::size_t column = line_start == std::string_view::npos ? at + 1 : at - line_start;
        throw Failure{"", "not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) +
                              "): " + what};
    }

    std::string seen() const
    {
        if (pos_ >= in_.size())
            return "the end of the file";
        unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (c >= 0x20 && c < 0x7f)
            return std::string("'") + static_cast<char>(c) + "'";
        static constexpr char hex[] = "0123456789abcdef";
        return std::string("byte 0x") + hex[c >> 4] + hex[c & 0xf];
    }

    // The pointer of the innermost open array or object, or with `into_last` of the value being read in it.
    std::string pointer(bool into_last) const
    {
        std::string out;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            bool last = i + 1 == levels_.size();
            if (last && !into_last)
                break;
            const Level& l = levels_[i];
            if (l.object) {
                append_pointer_token(out, l.key);
            } else {
                out += '/';
                out += std::to_string((last ? open_.size() : levels_[i + 1].start) - l.start);
            }
        }
        return out;
    }

    void skip_space()
    {
        // Every white-space byte is at or below ' ', which settles the common case in one test.
        while (pos_ < in_.size() && static_cast<unsigned char>(in_[pos_]) <= ' ') {
            char c = in_[pos_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++pos_;
        }
    }

    // At the next byte that is not white space.
    void expect(char c, const char* what)
    {
        if (pos_ >= in_.size() || in_[pos_] != c)
            syntax(std::string("expected ") + what + ", found " + seen());
        ++pos_;
    }

    void read_value(Value& out, std::size_t depth)
    {
        if (pos_ >= in_.size())
            syntax("expected a value, found the end of the file");
        switch (in_[pos_]) {
        case '{':
            read_object(out, depth + 1);
            break;
        case '[':
            read_array(out, depth + 1);
            break;
        case '"':
            out.type = Value::Type::String;
            out.text = read_string();
            break;
        case 't':
            read_literal(out, "true", Value::Type::Bool, true);
            break;
        case 'f':
            read_literal(out, "false", Value::Type::Bool, false);
            break;
        case 'n':
            read_literal(out, "null", Value::Type::Null, false);
            break;
        default:
            if (in_[pos_] == '-' || (in_[pos_] >= '0' && in_[pos_] <= '9'))
                read_number(out);
            else
                syntax("expected a value, found " + seen());
        }
    }

    void read_literal(Value& out, std::string_view word, Value::Type type, bool b)
    {
        if (in_.substr(pos_, word.size()) != word)
            syntax("expected a value, found " + seen());
        pos_ += word.size();
        out.type = type;
        out.boolean = b;
    }

    void enter(std::size_t depth, bool object)
    {
        if (depth > max_json_depth)
            throw Failure{pointer(true), "nested deeper than " + std::to_string(max_json_depth) + " levels"};
        levels_.push_back({open_.size(), {}, object});
        ++pos_;
    }

    // Moves the children gathered since `start` into one block of the document.
    void close(Value& out, std::size_t start)
    {
        std::size_t n = open_.size() - start;
        Value* block = n == 0 ? nullptr : allocate(n);
        std::copy(open_.begin() + static_cast<std::ptrdiff_t>(start), open_.end(), block);
        out.children = block;
        out.count = static_cast<std::uint32_t>(n);
        open_.resize(start);
        levels_.pop_back();
    }

    // Blocks are carved from chunks that never move, so children are linked as soon as they are complete.
    Value* allocate(std::size_t n)
    {
        if (n >= chunk_values) {
            doc_.chunks.push_back(std::make_unique<Value[]>(n));
            return doc_.chunks.back().get();
        }
        if (n > free_count_) {
            doc_.chunks.push_back(std::make_unique<Value[]>(chunk_values));
            free_ = doc_.chunks.back().get();
            free_count_ = chunk_values;
        }
        Value* block = free_;
        free_ += n;
        free_count_ -= n;
        return block;
    }

    void read_array(Value& out, std::size_t depth)
    {
        enter(depth, false);
        out.type = Value::Type::Array;
        std::size_t start = open_.size();
        skip_space();
        if (pos_ < in_.size() && in_[pos_] == ']') {
            ++pos_;
        } else {
            for (;;) {
                Value v;
                read_value(v, depth);
                open_.push_back(v);
                skip_space();
                if (pos_ < in_.size() && in_[pos_] == ',') {
                    ++pos_;
                    skip_space();
                    continue;
                }
                expect(']', "',' or ']' in an array");
                break;
            }
        }
        close(out, start);
    }

    void read_object(Value& out, std::size_t depth)
    {
        enter(depth, true);
        out.type = Value::Type::Object;
        std::size_t start = open_.size();
        std::unordered_set<std::string_view> keys; // only for long objects
        skip_space();
        if (pos_ < in_.size() && in_[pos_] == '}') {
            ++pos_;
        } else {
            for (;;) {
                if (pos_ >= in_.size() || in_[pos_] != '"')
                    syntax("expected a key in double quotes, found " + seen());
                std::string_view key = read_string();
                check_unique(key, start, keys);
                skip_space();
                expect(':', "':' after a key");
                skip_space();
                levels_.back().key = key;
                Value v;
                read_value(v, depth);
                v.key = key;
                open_.push_back(v);
                skip_space();
                if (pos_ < in_.size() && in_[pos_] == ',') {
                    ++pos_;
                    skip_space();
                    continue;
                }
                expect('}', "',' or '}' in an object");
                break;
            }
        }
        close(out, start);
    }

    // Short objects are searched; long ones get a set so that a huge object stays linear.
    void check_unique(std::string_view key, std::size_t start, std::unordered_set<std::string_view>& keys)
    {
        std::size_t n = open_.size() - start;
        bool duplicate = false;
        if (n < 16) {
            for (std::size_t i = start; i < open_.size() && !duplicate; ++i)
                duplicate = open_[i].key == key;
        } else {
            if (keys.empty())
                for (std::size_t i = start; i < open_.size(); ++i)
                    keys.insert(open_[i].key);
            duplicate = !keys.insert(key).second;
        }
        if (duplicate) {
            std::string at = pointer(false);
            append_pointer_token(at, key);
            throw Failure{std::move(at), "duplicate key " + quote_key(key)};
        }
    }

    static std::string quote_key(std::string_view key);

    // The length of the UTF-8 sequence at `i`, or 0 when it is not well formed (overlong, surrogate, too big).
    std::size_t utf8_length(std::size_t i) const
    {
        auto byte = [&](std::size_t k) { return i + k < in_.size() ? static_cast<unsigned char>(in_[i + k]) : 0u; };
        auto cont = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
        unsigned c = byte(0);
        if (c >= 0xC2 && c <= 0xDF)
            return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2) || (c == 0xE0 && byte(1) < 0xA0) || (c == 0xED && byte(1) > 0x9F))
                return 0;
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3) || (c == 0xF0 && byte(1) < 0x90) || (c == 0xF4 && byte(1) > 0x8F))
                return 0;
            return 4;
        }
        return 0;
    }

    unsigned read_hex4()
    {
        if (in_.size() - pos_ < 4)
            syntax("expected four hex digits after \\u");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = in_[pos_];
            unsigned d = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                : 16u;
            if (d == 16)
                syntax("expected four hex digits after \\u, found " + seen());
            v = v * 16 + d;
            ++pos_;
        }
        return v;
    }

    static void append_utf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    static bool plain_char(char c)
    {
        static constexpr auto plain = [] {
            std::array<bool, 256> t{};
            for (int b = 0x20; b < 0x80; ++b)
                t[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
            return t;
        }();
        return plain[static_cast<unsigned char>(c)];
    }

    // At the opening quote; texts without escapes stay views of the file.
    std::string_view read_string()
    {
        ++pos_;
        std::size_t begin = pos_;
        std::string* decoded = nullptr;
        for (;;) {
            // Plain ASCII runs are the bulk of every file.
            std::size_t run = pos_;
            while (pos_ < in_.size() && plain_char(in_[pos_]))
                ++pos_;
            if (decoded)
                decoded->append(in_.substr(run, pos_ - run));
            if (pos_ >= in_.size())
                syntax("a text is not closed");
            unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '"')
                break;
            if (c < 0x20)
                syntax("a control character in a text must be escaped");
            if (c >= 0x80) {
                std::size_t n = utf8_length(pos_);
                if (n == 0)
                    syntax("invalid UTF-8 in a text");
                if (decoded)
                    decoded->append(in_.substr(pos_, n));
                pos_ += n;
                continue;
            }
            if (!decoded)
                decoded = &doc_.decoded.emplace_back(in_.substr(begin, pos_ - begin));
            ++pos_;
            if (pos_ >= in_.size())
                syntax("a text is not closed");
            char e = in_[pos_++];
            switch (e) {
            case '"':
                *decoded += '"';
                break;
            case '\\':
                *decoded += '\\';
                break;
            case '/':
                *decoded += '/';
                break;
            case 'b':
                *decoded += '\b';
                break;
            case 'f':
                *decoded += '\f';
                break;
            case 'n':
                *decoded += '\n';
                break;
            case 'r':
                *decoded += '\r';
                break;
            case 't':
                *decoded += '\t';
                break;
            case 'u': {
                unsigned cp = read_hex4();
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    syntax("a \\u escape holds a lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (in_.substr(pos_, 2) != "\\u")
                        syntax("a \\u escape holds a high surrogate without its low half");
                    pos_ += 2;
                    unsigned low = read_hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        syntax("a \\u escape holds a high surrogate without its low half");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(*decoded, cp);
                break;
            }
            default:
                --pos_;
                syntax("invalid escape in a text: \\" + std::string(1, e));
            }
        }
        std::string_view text = decoded ? std::string_view(*decoded) : in_.substr(begin, pos_ - begin);
        ++pos_;
        return text;
    }

    void read_number(Value& out)
    {
        auto digit = [&] { return pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9'; };
        std::size_t begin = pos_;
        if (in_[pos_] == '-')
            ++pos_;
        if (!digit())
            syntax("expected a digit in a number, found " + seen());
        if (in_[pos_] == '0')
            ++pos_;
        else
            while (digit())
                ++pos_;
        bool integral = true;
        if (pos_ < in_.size() && in_[pos_] == '.') {
            integral = false;
            ++pos_;
            if (!digit())
                syntax("expected a digit after the decimal point, found " + seen());
            while (digit())
                ++pos_;
        }
        if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
            integral = false;
            ++pos_;
            if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-'))
                ++pos_;
            if (!digit())
                syntax("expected a digit in the exponent, found " + seen());
            while (digit())
                ++pos_;
        }
        std::string_view text = in_.substr(begin, pos_ - begin);
        out.type = Value::Type::Number;
        out.text = text;
        out.integral = integral;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (integral) {
            std::int64_t i = 0;
            if (std::from_chars(first, last, i).ec == std::errc{}) {
                out.fits_int64 = true;
                out.integer = i;
                return;
            }
        }
        if (fast_decimal(text, out.number))
            return;
        auto r = std::from_chars(first, last, out.number);
        if (r.ec == std::errc::result_out_of_range) {
            if (magnitude_exponent(text) > 0)
                syntax("number " + std::string(text.substr(0, 40)) + " is too large");
            out.number = text[0] == '-' ? -0.0 : 0.0; // below the smallest double: zero, as written
        } else if (r.ec != std::errc{}) {
            syntax("invalid number " + std::string(text.substr(0, 40)));
        }
    }

    // Clinger's fast path for a valid literal: with at most 15 significant digits and a power of ten up to 22,
    // one multiplication or division of exact doubles is correctly rounded. Anything else is left to from_chars.
    static bool fast_decimal(std::string_view text, double& out)
    {
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        std::size_t i = text[0] == '-' ? 1 : 0;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int scale = 0;
        auto digit_at = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
        auto take = [&] {
            int d = text[i] - '0';
            if (digits > 0 || d != 0)
                ++digits;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
            ++i;
        };
        while (digit_at(i) && digits <= 15)
            take();
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (digit_at(i) && digits <= 15) {
                take();
                ++scale;
            }
        }
        if (digits > 15 || digit_at(i))
            return false;
        int exponent = 0;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            bool negative = text[i] == '-';
            if (text[i] == '+' || text[i] == '-')
                ++i;
            for (; i < text.size(); ++i) {
                exponent = exponent * 10 + (text[i] - '0');
                if (exponent > 100)
                    return false;
            }
            if (negative)
                exponent = -exponent;
        }
        int k = scale - exponent;
        if (k < -22 || k > 22)
            return false;
        double m = static_cast<double>(mantissa);
        out = k >= 0 ? m / powers[k] : m * powers[-k];
        if (text[0] == '-')
            out = -out;
        return true;
    }

    // Roughly the decimal exponent of a valid number literal, to tell overflow from underflow.
    static long long magnitude_exponent(std::string_view text)
    {
        std::size_t i = text[0] == '-' ? 1 : 0;
        long long digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (digits > 0 || text[i] != '0')
                ++digits;
            ++i;
        }
        long long e = digits - 1;
        if (digits == 0 && i < text.size() && text[i] == '.') {
            ++i;
            long long zeros = 0;
            while (i < text.size() && text[i] == '0') {
                ++zeros;
                ++i;
            }
            e = -(zeros + 1);
        }
        std::size_t p = text.find_first_of("eE");
        if (p != std::string_view::npos) {
            ++p;
            bool negative = p < text.size() && text[p] == '-';
            if (p < text.size() && (text[p] == '+' || text[p] == '-'))
                ++p;
            long long x = 0;
            for (; p < text.size(); ++p)
                x = std::min<long long>(x * 10 + (text[p] - '0'), 1'000'000'000);
            e += negative ? -x : x;
        }
        return e;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    Document doc_;
    static constexpr std::size_t chunk_values = 4096;
    Value* free_ = nullptr;
    std::size_t free_count_ = 0;
    std::vector<Value> open_; // children of the open arrays and objects, innermost last
    // The open arrays and objects, outermost first: where their children start in `open_`, and the key read last.
    struct Level {
        std::size_t start;
        std::string_view key;
        bool object;
    };
    std::vector<Level> levels_;
};

Document parse_json(std::string_view bytes) { return JsonReader(bytes).read(); }

// ---------------------------------------------------------------------------------------------------------
// Showing values in messages

void append_escaped_char(std::string& out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
}

// Appends a quoted text, stopping once `out` is longer than `limit`.
void append_quoted(std::string& out, std::string_view s, std::size_t limit)
{
    out += '"';
    for (char c : s) {
        if (out.size() > limit)
            return;
        append_escaped_char(out, c);
    }
    out += '"';
}

// Compact JSON, cut short once `out` is longer than `limit`; the cut keeps the recursion shallow too.
void render(const Value& v, std::string& out, std::size_t limit)
{
    if (out.size() > limit)
        return;
    switch (v.type) {
    case Value::Type::Null:
        out += "null";
        break;
    case Value::Type::Bool:
        out += v.boolean ? "true" : "false";
        break;
    case Value::Type::Number:
        out += v.text;
        break;
    case Value::Type::String:
        append_quoted(out, v.text, limit);
        break;
    case Value::Type::Array:
    case Value::Type::Object: {
        bool object = v.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (const Value& e : v.items()) {
            if (out.size() > limit)
                return;
            if (!first)
                out += ", ";
            first = false;
            if (object) {
                append_quoted(out, e.key, limit);
                out += ": ";
            }
            render(e, out, limit);
        }
        out += object ? '}' : ']';
        break;
    }
    }
}

// Cuts at a UTF-8 character boundary so that messages stay valid text.
void shorten(std::string& s, std::size_t limit)
{
    if (s.size() <= limit)
        return;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    s.resize(cut);
    s += "...";
}

std::string show(const Value& v)
{
    std::string out;
    render(v, out, shown_chars);
    shorten(out, shown_chars);
    return out;
}

std::string quote(std::string_view s)
{
    std::string out;
    append_quoted(out, s, shown_chars);
    shorten(out, shown_chars);
    return out;
}

std::string JsonReader::quote_key(std::string_view key) { return quote(key); }

std::string join(std::span<const std::string_view> names)
{
    std::string out;
    for (std::string_view n : names) {
        if (!out.empty())
            out += ", ";
        out += n;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Values

[[noreturn]] void expected(const Path& at, std::string_view what, const Value& found)
{
    at.fail("expected " + std::string(what) + ", found " + show(found));
}

bool read_bool(const Path& at, const Value& v)
{
    if (!v.is_boolean())
        expected(at, "true or false", v);
    return v.boolean;
}

std::string_view read_text(const Path& at, const Value& v)
{
    if (!v.is_string())
        expected(at, "a text", v);
    return v.text;
}

std::optional<int> as_int(const Value& v)
{
    if (v.is_integer() && v.fits_int64 && v.integer >= INT_MIN && v.integer <= INT_MAX)
        return static_cast<int>(v.integer);
    return std::nullopt;
}

int read_int(const Path& at, const Value& v)
{
    if (!v.is_integer())
        expected(at, "an integer", v);
    auto i = as_int(v);
    if (!i)
        expected(at, "an integer that fits 32 bits", v);
    return *i;
}

float read_float(const Path& at, const Value& v)
{
    if (!v.is_number())
        expected(at, "a number", v);
    double d = v.as_double();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        expected(at, "a finite number within float range", v);
    return static_cast<float>(d);
}

float read_at_least_zero(const Path& at, const Value& v)
{
    float f = read_float(at, v);
    if (f < 0)
        expected(at, "a number that is not negative", v);
    return f;
}

float read_positive(const Path& at, const Value& v)
{
    float f = read_float(at, v);
    if (!(f > 0))
        expected(at, "a positive number", v);
    return f;
}

float read_alpha(const Path& at, const Value& v)
{
    float f = read_float(at, v);
    if (f < 0 || f > 1)
        expected(at, "an alpha from 0 to 1", v);
    return f;
}

// A numeric array of `min` to `max` entries, each checked in place.
template <class F> std::size_t read_numbers(Path& at, const Value& v, std::size_t min, std::size_t max,
                                            std::string_view what, float* out, F&& read_one)
{
    if (!v.is_array() || v.size() < min || v.size() > max)
        expected(at, what, v);
    std::size_t i = 0;
    for (const Value& e : v.items()) {
        Step s(at, i);
        out[i++] = read_one(at, e);
    }
    return i;
}

Vec2 read_vec2(Path& at, const Value& v)
{
    float xy[2];
    read_numbers(at, v, 2, 2, "[x, y]", xy, read_float);
    return {xy[0], xy[1]};
}

Vec2 read_size(Path& at, const Value& v)
{
    float wh[2];
    read_numbers(at, v, 2, 2, "[w, h]", wh, read_at_least_zero);
    return {wh[0], wh[1]};
}

Vec2 read_fade(Path& at, const Value& v)
{
    float ab[2];
    read_numbers(at, v, 2, 2, "[from alpha, to alpha]", ab, read_alpha);
    return {ab[0], ab[1]};
}

Vec3 read_vec3(Path& at, const Value& v, float default_z)
{
    float xyz[3] = {0, 0, default_z};
    read_numbers(at, v, 2, 3, "[x, y] or [x, y, z]", xyz, read_float);
    return {xyz[0], xyz[1], xyz[2]};
}

std::string enum_names(const EnumInfo& e)
{
    std::string out;
    for (auto& [name, value] : e.values) {
        if (!out.empty())
            out += ", ";
        out += name;
        if (out.size() > 120) {
            out += ", ...";
            break;
        }
    }
    return out;
}

// A name of the enumeration or one of its numbers.
int read_enum(const Path& at, const Value& v, const EnumInfo& e)
{
    if (v.is_string()) {
        if (auto value = e.parse(v.text))
            return *value;
    } else if (auto i = as_int(v)) {
        for (auto& [name, value] : e.values)
            if (value == *i)
                return *i;
    }
    expected(at, "one of " + enum_names(e) + " (" + std::string(e.type_name) + ") or one of their numbers", v);
}

std::uint32_t read_color(const Path& at, const Value& v)
{
    if (v.is_string()) {
        std::string_view s = v.text;
        std::uint32_t rgb = 0;
        if (s.size() == 7 && s[0] == '#') {
            auto r = std::from_chars(s.data() + 1, s.data() + 7, rgb, 16);
            // from_chars takes no sign or prefix for an unsigned base-16 value, so all six must be digits.
            if (r.ec == std::errc{} && r.ptr == s.data() + 7)
                return rgb;
        }
    }
    expected(at, "a color \"#rrggbb\"", v);
}

// Most keys differ in length or first letter, which settles the comparison without a library call.
bool same_key(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b;
}

/// The members of a JSON object, each of which must be one of `known`.
class Members {
public:
    Members(Path& at, const Value& v, std::string_view noun, std::span<const std::string_view> known) : noun_(noun)
    {
        if (!v.is_object())
            expected(at, std::string("an object (") + std::string(noun) + ")", v);
        for (const Value& member : v.items())
            if (std::none_of(known.begin(), known.end(), [&](std::string_view k) { return same_key(k, member.key); })) {
                Step s(at, member.key);
                at.fail("unknown key " + quote(member.key) + " in " + std::string(noun) +
                        " (known keys: " + join(known) + ")");
            }
        members_ = v.items();
    }

    // Searches the members the data gives, which are usually far fewer than the known keys.
    const Value* get(std::string_view key) const
    {
        for (const Value& m : members_)
            if (same_key(m.key, key))
                return &m;
        return nullptr;
    }

    const Value& require(const Path& at, std::string_view key) const
    {
        const Value* v = get(key);
        if (!v)
            at.fail("missing " + quote(key) + " in " + std::string(noun_));
        return *v;
    }

private:
    std::string_view noun_;
    std::span<const Value> members_;
};

/// Runs `f` on the member `key` with the path inside it, when the data gives it.
template <class F> void if_given(Path& at, const Members& m, std::string_view key, F&& f)
{
    if (const Value* v = m.get(key)) {
        Step s(at, key);
        f(*v);
    }
}

std::span<const Value> read_array(const Path& at, const Value& v, std::string_view what)
{
    if (!v.is_array())
        expected(at, what, v);
    return v.items();
}

constexpr std::string_view scene_keys[] = {"name", "objects"};
constexpr std::string_view object_keys[] = {"id",       "name",   "tag",        "active",  "position", "scale",
                                            "collider", "body",   "animator",   "text",    "sound",    "visual",
                                            "camera",   "button", "components", "children"};
constexpr std::string_view collider_keys[] = {"size", "offset", "trigger", "order"};
constexpr std::string_view animator_keys[] = {"initial", "states", "flags", "transitions"};
constexpr std::string_view state_keys[] = {"length", "next", "loop", "fade", "move", "clip"};
constexpr std::string_view clip_keys[] = {"frames", "fps", "loop"};
constexpr std::string_view transition_keys[] = {"from", "to", "when"};
constexpr std::string_view text_keys[] = {"value", "size", "box"};
constexpr std::string_view sound_keys[] = {"tone", "length", "loop", "noise", "file", "volume", "group"};
constexpr std::string_view visual_keys[] = {"shape", "size",  "color", "alpha", "order", "label",
                                            "image", "frame", "grid",  "cell",  "pivot"};
constexpr std::string_view camera_keys[] = {"half_height"};
constexpr std::string_view button_keys[] = {"call", "arg", "target"};
constexpr std::string_view component_keys[] = {"type", "fields"};
constexpr std::string_view game_keys[] = {"title", "first_scene", "screen", "scenes"};
constexpr std::string_view screen_keys[] = {"width", "height"};

// ---------------------------------------------------------------------------------------------------------
// Parts

/// Names in file order; long lists get a hash map so that big animators stay linear.
class NameIndex {
public:
    void add(std::string_view name)
    {
        names_.push_back(name);
        if (names_.size() == hash_from)
            for (std::size_t i = 0; i < names_.size(); ++i)
                map_.emplace(names_[i], static_cast<int>(i));
        else if (names_.size() > hash_from)
            map_.emplace(name, static_cast<int>(names_.size() - 1));
    }
    int find(std::string_view name) const
    {
        if (names_.size() < hash_from) {
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (names_[i] == name)
                    return static_cast<int>(i);
            return -1;
        }
        auto it = map_.find(name);
        return it == map_.end() ? -1 : it->second;
    }
    std::string list() const
    {
        std::string out;
        for (std::string_view n : names_) {
            if (!out.empty())
                out += ", ";
            out += n;
            if (out.size() > 120) {
                out += ", ...";
                break;
            }
        }
        return out;
    }

private:
    static constexpr std::size_t hash_from = 16;
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, int> map_;
};

int read_state(const Path& at, const Value& v, const NameIndex& states, bool allow_any)
{
    if (v.is_string()) {
        std::string_view name = v.text;
        if (allow_any && name == "*")
            return -1;
        int i = states.find(name);
        if (i >= 0)
            return i;
    }
    expected(at,
             std::string("the name of a state of this animator") + (allow_any ? " or \"*\"" : "") + " (" +
                 states.list() + ")",
             v);
}

AnimClip read_clip(Path& at, const Value& v)
{
    Members m(at, v, "clip", clip_keys);
    AnimClip clip;
    {
        const Value& frames = m.require(at, "frames");
        Step s(at, "frames");
        if (!frames.is_array() || frames.size() == 0)
            expected(at, "a non-empty array of cells of the visual's sheet", frames);
        clip.frames.reserve(frames.size());
        std::size_t i = 0;
        for (const Value& f : frames.items()) {
            Step si(at, i++);
            int cell = read_int(at, f);
            if (cell < 0)
                expected(at, "a cell number (0 or more)", f);
            clip.frames.push_back(cell);
        }
    }
    if_given(at, m, "fps", [&](const Value& x) { clip.fps = read_positive(at, x); });
    if_given(at, m, "loop", [&](const Value& x) { clip.loop = read_bool(at, x); });
    return clip;
}

std::unique_ptr<Animator> read_animator(Path& at, const Value& v, Object& owner)
{
    Members m(at, v, "animator", animator_keys);
    auto a = std::make_unique<Animator>();
    a->owner = &owner;

    NameIndex states;
    {
        const Value& all = m.require(at, "states");
        Step s(at, "states");
        if (!all.is_object())
            expected(at, "an object of named states", all);
        std::span<const Value> named = all.items();
        if (named.empty())
            at.fail("an animator needs at least one state");
        a->states.reserve(named.size());
        for (const Value& body : named) {
            std::string_view name = body.key;
            Step st(at, name);
            if (name.empty() || name == "*")
                at.fail("a state cannot be named " + quote(name));
            Members sm(at, body, "animator state", state_keys);
            AnimState state;
            state.name = std::string(name);
            if_given(at, sm, "length", [&](const Value& x) { state.length = read_at_least_zero(at, x); });
            if_given(at, sm, "loop", [&](const Value& x) { state.loop = read_bool(at, x); });
            if_given(at, sm, "fade", [&](const Value& x) { state.fade = read_fade(at, x); });
            if_given(at, sm, "move", [&](const Value& x) { state.move = read_vec2(at, x); });
            if_given(at, sm, "clip", [&](const Value& x) { state.clip = read_clip(at, x); });
            a->states.push_back(std::move(state));
            states.add(name);
        }
        // `next` may name a later state, so it is resolved once all are known.
        std::size_t i = 0;
        for (const Value& body : named) {
            Step st(at, body.key);
            Members sm(at, body, "animator state", state_keys);
            if_given(at, sm, "next", [&](const Value& x) { a->states[i].next = read_state(at, x, states, false); });
            ++i;
        }
    }

    NameIndex flags;
    if_given(at, m, "flags", [&](const Value& all) {
        if (!all.is_object())
            expected(at, "an object of named flags", all);
        std::span<const Value> named = all.items();
        a->flag_names.reserve(named.size());
        a->flags.reserve(named.size());
        for (const Value& value : named) {
            Step s(at, value.key);
            if (value.key.empty())
                at.fail("a flag needs a name");
            a->flag_names.emplace_back(value.key);
            a->flags.push_back(read_bool(at, value));
            flags.add(value.key);
        }
    });

    if_given(at, m, "transitions", [&](const Value& all) {
        std::span<const Value> list = read_array(at, all, "an array of transitions");
        a->transitions.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            Step s(at, i);
            Members tm(at, list[i], "transition", transition_keys);
            AnimTransition t;
            const Value& from = tm.require(at, "from");
            const Value& to = tm.require(at, "to");
            {
                Step sf(at, "from");
                t.from = read_state(at, from, states, true);
            }
            {
                Step sto(at, "to");
                t.to = read_state(at, to, states, false);
            }
            if_given(at, tm, "when", [&](const Value& when) {
                if (!when.is_object())
                    expected(at, "an object of flag values", when);
                for (const Value& value : when.items()) {
                    Step sw(at, value.key);
                    int f = flags.find(value.key);
                    if (f < 0)
                        at.fail("unknown flag " + quote(value.key) + " (flags: " + flags.list() + ")");
                    t.when.emplace_back(f, read_bool(at, value));
                }
            });
            a->transitions.push_back(std::move(t));
        }
    });

    a->initial = 0;
    if_given(at, m, "initial", [&](const Value& x) { a->initial = read_state(at, x, states, false); });
    return a;
}

std::unique_ptr<Collider> read_collider(Path& at, const Value& v)
{
    Members m(at, v, "collider", collider_keys);
    auto c = std::make_unique<Collider>();
    if_given(at, m, "size", [&](const Value& x) { c->size = read_size(at, x); });
    if_given(at, m, "offset", [&](const Value& x) { c->offset = read_vec2(at, x); });
    if_given(at, m, "trigger", [&](const Value& x) { c->trigger = read_bool(at, x); });
    if_given(at, m, "order", [&](const Value& x) { c->order = read_int(at, x); });
    return c;
}

std::unique_ptr<TextElement> read_text_element(Path& at, const Value& v)
{
    Members m(at, v, "text", text_keys);
    auto t = std::make_unique<TextElement>();
    if_given(at, m, "value", [&](const Value& x) { t->value = read_text(at, x); });
    if_given(at, m, "size", [&](const Value& x) { t->size = read_at_least_zero(at, x); });
    if_given(at, m, "box", [&](const Value& x) { t->box = read_size(at, x); });
    return t;
}

// A file named relative to the content folder; with the folder at hand it must be there and readable.
std::string_view read_content_name(const Path& at, const Value& v)
{
    std::string_view name = read_text(at, v);
    if (std::string problem = content_name_problem(name); !problem.empty())
        expected(at, "a file of the content folder named relative to it (the name has " + problem + ")", v);
    return name;
}

fs::path find_file(const Path& at, const ContentFiles& files, std::string_view name)
{
    std::string why;
    auto file = files.resolve(name, why);
    if (!file)
        at.fail(why);
    return *file;
}

std::unique_ptr<Sound> read_sound(Path& at, const Value& v, const ContentFiles* files)
{
    Members m(at, v, "sound", sound_keys);
    auto s = std::make_unique<Sound>();
    if_given(at, m, "tone", [&](const Value& x) { s->tone = read_at_least_zero(at, x); });
    if_given(at, m, "length", [&](const Value& x) { s->length = read_at_least_zero(at, x); });
    if_given(at, m, "loop", [&](const Value& x) { s->loop = read_bool(at, x); });
    if_given(at, m, "noise", [&](const Value& x) { s->noise = read_bool(at, x); });
    if_given(at, m, "file", [&](const Value& x) {
        s->file = read_content_name(at, x);
        if (files) {
            std::string why;
            if (!is_sound_file(find_file(at, *files, s->file), why))
                at.fail(quote(s->file) + ": " + why);
        }
    });
    if_given(at, m, "volume", [&](const Value& x) {
        s->volume = read_float(at, x);
        if (s->volume < 0 || s->volume > 1)
            expected(at, "a volume from 0 to 1", x);
    });
    if_given(at, m, "group", [&](const Value& x) {
        if (x.is_text("effects"))
            s->group = SoundGroup::Effects;
        else if (x.is_text("music"))
            s->group = SoundGroup::Music;
        else if (x.is_text("ambience"))
            s->group = SoundGroup::Ambience;
        else
            expected(at, "\"effects\", \"music\" or \"ambience\"", x);
    });
    return s;
}

// `n` integers of at least `least` each.
template <std::size_t N> std::array<int, N> read_ints(Path& at, const Value& v, std::string_view what, int least)
{
    std::array<int, N> out{};
    if (!v.is_array() || v.size() != N)
        expected(at, what, v);
    std::size_t i = 0;
    for (const Value& e : v.items()) {
        Step s(at, i);
        out[i++] = read_int(at, e);
        if (out[i - 1] < least)
            expected(at, least > 0 ? "a positive integer" : "an integer that is not negative", e);
    }
    return out;
}

std::string pixels(std::int64_t w, std::int64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

std::unique_ptr<Visual> read_visual(Path& at, const Value& v, const ContentFiles* files)
{
    Members m(at, v, "visual", visual_keys);
    auto vis = std::make_unique<Visual>();
    if_given(at, m, "shape", [&](const Value& x) {
        if (x.is_text("rect"))
            vis->shape = Shape::Rect;
        else if (x.is_text("ellipse"))
            vis->shape = Shape::Ellipse;
        else
            expected(at, "\"rect\" or \"ellipse\"", x);
    });
    if_given(at, m, "size", [&](const Value& x) { vis->size = read_size(at, x); });
    if_given(at, m, "color", [&](const Value& x) { vis->color = read_color(at, x); });
    if_given(at, m, "alpha", [&](const Value& x) { vis->alpha = read_alpha(at, x); });
    if_given(at, m, "order", [&](const Value& x) { vis->order = read_int(at, x); });
    if_given(at, m, "label", [&](const Value& x) { vis->label = read_text(at, x); });

    // A picture: the image first, so that its frame or sheet can be held against the image's size.
    bool sized = false;
    if_given(at, m, "image", [&](const Value& x) {
        vis->image = read_content_name(at, x);
        if (files) {
            std::string why;
            auto size = read_png_size(find_file(at, *files, vis->image), why);
            if (!size)
                at.fail(quote(vis->image) + ": " + why);
            vis->image_width = size->width;
            vis->image_height = size->height;
            sized = true;
        }
    });
    auto needs_image = [&](std::string_view key) {
        if (vis->image.empty())
            at.fail("a " + quote(key) + " needs an \"image\" in the visual");
    };
    std::string image_size = pixels(vis->image_width, vis->image_height);
    if_given(at, m, "frame", [&](const Value& x) {
        needs_image("frame");
        auto [fx, fy, fw, fh] = read_ints<4>(at, x, "[x, y, w, h] in pixels", 0);
        if (fw == 0 || fh == 0)
            expected(at, "a frame of positive width and height", x);
        if (sized && (std::int64_t{fx} + fw > vis->image_width || std::int64_t{fy} + fh > vis->image_height))
            at.fail("the frame " + show(x) + " lies outside the image " + quote(vis->image) + " of " + image_size +
                    " pixels");
        vis->frame = {fx, fy, fw, fh};
    });
    if_given(at, m, "grid", [&](const Value& x) {
        needs_image("grid");
        if (m.get("frame"))
            at.fail("a visual shows a \"frame\" or a \"grid\" cell, not both");
        auto [columns, rows] = read_ints<2>(at, x, "[columns, rows]", 1);
        if (sized && (vis->image_width % columns != 0 || vis->image_height % rows != 0))
            at.fail("a grid of " + pixels(columns, rows) + " cells does not divide the image " + quote(vis->image) +
                    " of " + image_size + " pixels into equal cells");
        vis->columns = columns;
        vis->rows = rows;
    });
    if_given(at, m, "cell", [&](const Value& x) {
        if (!vis->has_sheet())
            at.fail("a \"cell\" needs a \"grid\" in the visual");
        int cell = read_int(at, x);
        std::int64_t cells = std::int64_t{vis->columns} * vis->rows;
        if (cell < 0 || cell >= cells)
            expected(at,
                     "a cell from 0 to " + std::to_string(cells - 1) + " of the " + pixels(vis->columns, vis->rows) +
                         " sheet",
                     x);
        vis->cell = cell;
    });
    if_given(at, m, "pivot", [&](const Value& x) { vis->pivot = read_vec2(at, x); });
    return vis;
}

// Clips show cells of their object's sheet, so they are held against it once both are read.
void check_clips(Path& at, const Object& o)
{
    for (const AnimState& state : o.animator->states) {
        if (!state.clip)
            continue;
        Step sa(at, "animator");
        Step ss(at, "states");
        Step sn(at, state.name);
        Step sc(at, "clip");
        if (!o.visual || !o.visual->has_sheet())
            at.fail("a clip shows cells of its object's sheet, but the object's visual has no \"image\" with a "
                    "\"grid\"");
        std::int64_t cells = std::int64_t{o.visual->columns} * o.visual->rows;
        for (std::size_t i = 0; i < state.clip->frames.size(); ++i) {
            if (state.clip->frames[i] < cells)
                continue;
            Step sf(at, "frames");
            Step si(at, i);
            at.fail("the cell " + std::to_string(state.clip->frames[i]) + " lies outside the " +
                    pixels(o.visual->columns, o.visual->rows) + " sheet " + quote(o.visual->image) + " (cells 0 to " +
                    std::to_string(cells - 1) + ")");
        }
    }
}

std::unique_ptr<Camera> read_camera(Path& at, const Value& v)
{
    Members m(at, v, "camera", camera_keys);
    auto c = std::make_unique<Camera>();
    if_given(at, m, "half_height", [&](const Value& x) { c->half_height = read_positive(at, x); });
    return c;
}

// ---------------------------------------------------------------------------------------------------------
// The scene

/// Builds a scene in two passes: every object first, then the fields and buttons, whose references may
/// point at any object of the file.
class SceneBuilder {
public:
    SceneBuilder(const Registry& registry, Scene& scene, Path& path, const ContentFiles* files)
        : registry_(registry), scene_(scene), path_(path), files_(files)
    {
    }

    void build(const Value& objects)
    {
        {
            Step s(path_, "objects");
            std::span<const Value> list = read_array(path_, objects, "an array of objects");
            entries_.reserve(list.size());
            ids_.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                Step si(path_, i);
                create(list[i], nullptr, -1, i, 1);
            }
        }
        for (const Entry& e : entries_)
            configure(e);
    }

private:
    struct Entry {
        Object* object;
        int parent;        // entry index, -1 at the top level
        std::size_t index; // position in the parent's list
        std::size_t first_component;
        std::size_t component_count;
        const Value* button;
    };
    struct PendingComponent {
        Component* component;
        const Value* fields; // null when the data sets none
    };

    void create(const Value& node, Object* parent, int parent_entry, std::size_t index, int depth)
    {
        if (depth > max_object_depth)
            path_.fail("objects nested deeper than " + std::to_string(max_object_depth) + " levels");
        Members m(path_, node, "scene object", object_keys);

        const Value& id_value = m.require(path_, "id");
        std::string_view id;
        int self = static_cast<int>(entries_.size());
        {
            Step s(path_, "id");
            id = read_text(path_, id_value);
            if (id.empty())
                expected(path_, "a non-empty id", id_value);
            auto [it, fresh] = ids_.try_emplace(id, self);
            if (!fresh)
                path_.fail("duplicate id " + quote(id) + " (first used at " + pointer_of(it->second) + ")");
        }

        Object& o = scene_.create_object(std::string(id), parent);
        entries_.push_back({&o, parent_entry, index, components_.size(), 0, m.get("button")});

        if_given(path_, m, "name", [&](const Value& x) { o.set_name(std::string(read_text(path_, x))); });
        if_given(path_, m, "tag", [&](const Value& x) { o.set_tag(std::string(read_text(path_, x))); });
        if_given(path_, m, "active", [&](const Value& x) { o.set_initial_active(read_bool(path_, x)); });
        if_given(path_, m, "position", [&](const Value& x) { o.local_position = read_vec3(path_, x, 0); });
        if_given(path_, m, "scale", [&](const Value& x) { o.local_scale = read_vec3(path_, x, 1); });
        if_given(path_, m, "collider", [&](const Value& x) { o.collider = read_collider(path_, x); });
        if_given(path_, m, "body", [&](const Value& x) { o.body = read_bool(path_, x); });
        if_given(path_, m, "animator", [&](const Value& x) { o.animator = read_animator(path_, x, o); });
        if_given(path_, m, "text", [&](const Value& x) { o.text = read_text_element(path_, x); });
        if_given(path_, m, "sound", [&](const Value& x) { o.sound = read_sound(path_, x, files_); });
        if_given(path_, m, "visual", [&](const Value& x) { o.visual = read_visual(path_, x, files_); });
        if (o.animator)
            check_clips(path_, o);
        if_given(path_, m, "camera", [&](const Value& x) {
            if (camera_entry_ >= 0)
                path_.fail("a second camera (the scene's camera is on " + quote(entries_[camera_entry_].object->id()) +
                           "); a scene has one");
            o.camera = read_camera(path_, x);
            camera_entry_ = self;
        });
        if_given(path_, m, "components", [&](const Value& x) { add_components(o, x); });
        entries_[self].component_count = components_.size() - entries_[self].first_component;

        if_given(path_, m, "children", [&](const Value& x) {
            std::span<const Value> children = read_array(path_, x, "an array of objects");
            for (std::size_t i = 0; i < children.size(); ++i) {
                Step s(path_, i);
                create(children[i], &o, self, i, depth + 1);
            }
        });
    }

    void add_components(Object& o, const Value& v)
    {
        std::span<const Value> list = read_array(path_, v, "an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Step s(path_, i);
            Members m(path_, list[i], "component", component_keys);
            const Value& type_value = m.require(path_, "type");
            const TypeInfo* type = nullptr;
            {
                Step st(path_, "type");
                type = registry_.find(read_text(path_, type_value));
                if (!type)
                    path_.fail("unknown component type " + show(type_value));
            }
            const Value* fields = m.get("fields");
            if (fields && !fields->is_object()) {
                Step sf(path_, "fields");
                expected(path_, "an object of field values", *fields);
            }
            Component& c = o.add_component(Registry::instantiate(*type));
            components_.push_back({&c, fields});
        }
    }

    void configure(const Entry& e)
    {
        // Most objects have nothing to check here, so their path is only built when needed.
        bool path_set = false;
        auto enter = [&] {
            if (!path_set)
                path_.assign(segments_of(static_cast<int>(&e - entries_.data())));
            path_set = true;
        };
        for (std::size_t i = 0; i < e.component_count; ++i) {
            const PendingComponent& pc = components_[e.first_component + i];
            if (pc.fields) {
                enter();
                Step sc(path_, "components");
                Step si(path_, i);
                Step sf(path_, "fields");
                set_fields(*pc.component, *pc.fields);
            }
            describe_fields(*pc.component);
        }
        if (e.button) {
            enter();
            Step s(path_, "button");
            bind_button(e, *e.button);
        }
    }

    void set_fields(Component& c, const Value& fields)
    {
        const TypeInfo& type = c.type();
        for (const Value& value : fields.items()) {
            std::string_view name = value.key;
            Step s(path_, name);
            const FieldInfo* f = type.find_field(name);
            if (!f)
                path_.fail("unknown field " + quote(name) + " of " + type.name + field_list(type));
            if (!f->settable)
                path_.fail("field " + quote(name) + " of " + type.name +
                           " is private: it is found or computed at start, not set by the data");
            set_field(c, *f, value);
        }
    }

    static std::string field_list(const TypeInfo& type)
    {
        std::string out;
        for (const FieldInfo& f : type.fields) {
            if (!f.settable)
                continue;
            out += out.empty() ? " (fields: " : ", ";
            out += f.name;
            if (out.size() > 160) {
                out += ", ...";
                break;
            }
        }
        return out.empty() ? " (it has no settable fields)" : out + ")";
    }

    void set_field(Component& c, const FieldInfo& f, const Value& v)
    {
        switch (f.kind) {
        case FieldKind::Bool:
            f.as<FieldKind::Bool>(c) = read_bool(path_, v);
            break;
        case FieldKind::Int:
            f.as<FieldKind::Int>(c) = read_int(path_, v);
            break;
        case FieldKind::Float:
            f.as<FieldKind::Float>(c) = read_float(path_, v);
            break;
        case FieldKind::Text:
            f.as<FieldKind::Text>(c) = read_text(path_, v);
            break;
        case FieldKind::Enum:
            if (!f.enum_info || !f.set_enum)
                path_.fail("field " + quote(f.name) + " has no enumeration description");
            f.set_enum(c, read_enum(path_, v, *f.enum_info));
            break;
        case FieldKind::Vec2:
            f.as<FieldKind::Vec2>(c) = read_vec2(path_, v);
            break;
        case FieldKind::ObjectRef:
            f.as<FieldKind::ObjectRef>(c).bind(object_ref(v));
            break;
        case FieldKind::AnimatorRef:
            f.as<FieldKind::AnimatorRef>(c).bind(animator_ref(v));
            break;
        case FieldKind::TextRef:
            f.as<FieldKind::TextRef>(c).bind(text_ref(v));
            break;
        case FieldKind::ComponentRef:
            path_.fail("field " + quote(f.name) + " is found at start, not set by the data");
        case FieldKind::BoolList:
            fill(f.as<FieldKind::BoolList>(c), v, "an array of true/false",
                 [&](const Value& e) { return read_bool(path_, e); });
            break;
        case FieldKind::IntList:
            fill(f.as<FieldKind::IntList>(c), v, "an array of integers",
                 [&](const Value& e) { return read_int(path_, e); });
            break;
        case FieldKind::FloatList:
            fill(f.as<FieldKind::FloatList>(c), v, "an array of numbers",
                 [&](const Value& e) { return read_float(path_, e); });
            break;
        case FieldKind::TextList:
            fill(f.as<FieldKind::TextList>(c), v, "an array of texts",
                 [&](const Value& e) { return read_text(path_, e); });
            break;
        case FieldKind::ObjectList:
            fill(f.as<FieldKind::ObjectList>(c), v, "an array of object ids",
                 [&](const Value& e) { return Ref<Object>(object_ref(e)); });
            break;
        case FieldKind::AnimatorList:
            fill(f.as<FieldKind::AnimatorList>(c), v, "an array of object ids",
                 [&](const Value& e) { return Ref<Animator>(animator_ref(e)); });
            break;
        case FieldKind::TextRefList:
            fill(f.as<FieldKind::TextRefList>(c), v, "an array of object ids",
                 [&](const Value& e) { return Ref<TextElement>(text_ref(e)); });
            break;
        }
    }

    template <class T, class F> void fill(List<T>& list, const Value& v, std::string_view what, F&& read_one)
    {
        std::span<const Value> items = read_array(path_, v, what);
        auto& out = list.items();
        out.clear();
        if constexpr (requires { out.reserve(items.size()); })
            out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            Step s(path_, i);
            out.emplace_back(read_one(items[i]));
        }
    }

    // Names every reference and list, set or not, so that a configuration error at run time says whose it is.
    static void describe_fields(Component& c)
    {
        for (const FieldInfo& f : c.type().fields) {
            if (!f.address)
                continue;
            const char* name = f.name.c_str();
            switch (f.kind) {
            case FieldKind::ObjectRef:
                f.as<FieldKind::ObjectRef>(c).describe(&c, name);
                break;
            case FieldKind::AnimatorRef:
                f.as<FieldKind::AnimatorRef>(c).describe(&c, name);
                break;
            case FieldKind::TextRef:
                f.as<FieldKind::TextRef>(c).describe(&c, name);
                break;
            case FieldKind::BoolList:
                f.as<FieldKind::BoolList>(c).describe(&c, name);
                break;
            case FieldKind::IntList:
                f.as<FieldKind::IntList>(c).describe(&c, name);
                break;
            case FieldKind::FloatList:
                f.as<FieldKind::FloatList>(c).describe(&c, name);
                break;
            case FieldKind::TextList:
                f.as<FieldKind::TextList>(c).describe(&c, name);
                break;
            case FieldKind::ObjectList:
                describe_list(f.as<FieldKind::ObjectList>(c), c, name);
                break;
            case FieldKind::AnimatorList:
                describe_list(f.as<FieldKind::AnimatorList>(c), c, name);
                break;
            case FieldKind::TextRefList:
                describe_list(f.as<FieldKind::TextRefList>(c), c, name);
                break;
            default:
                break;
            }
        }
    }

    template <class T> static void describe_list(List<Ref<T>>& list, const Component& c, const char* name)
    {
        list.describe(&c, name);
        int i = 0;
        for (Ref<T>& r : list)
            r.describe(&c, name, i++);
    }

    Object& object_by_id(const Value& v)
    {
        if (!v.is_string())
            expected(path_, "an object id or null", v);
        auto it = ids_.find(v.text);
        if (it == ids_.end())
            expected(path_, "the id of an object of this scene", v);
        return *entries_[static_cast<std::size_t>(it->second)].object;
    }

    Object* object_ref(const Value& v) { return v.is_null() ? nullptr : &object_by_id(v); }

    Animator* animator_ref(const Value& v)
    {
        if (v.is_null())
            return nullptr;
        Object& o = object_by_id(v);
        if (!o.animator)
            path_.fail("expected the id of an object with an animator, found " + show(v) + ", which has none");
        return o.animator.get();
    }

    TextElement* text_ref(const Value& v)
    {
        if (v.is_null())
            return nullptr;
        Object& o = object_by_id(v);
        if (!o.text)
            path_.fail("expected the id of an object with a text element, found " + show(v) + ", which has none");
        return o.text.get();
    }

    void bind_button(const Entry& e, const Value& v)
    {
        Members m(path_, v, "button", button_keys);
        const Value& call = m.require(path_, "call");
        Object* target = e.object;
        if_given(path_, m, "target", [&](const Value& x) { target = &object_by_id(x); });

        std::string_view name;
        Component* component = nullptr;
        const OperationInfo* op = nullptr;
        {
            Step s(path_, "call");
            name = read_text(path_, call);
            for (const auto& c : target->components())
                if ((op = c->type().find_operation(name))) {
                    component = c.get();
                    break;
                }
            if (!op)
                path_.fail("no component of " + quote(target->id()) + " has an operation " + quote(name) +
                           operation_list(*target));
        }

        OperationArg arg;
        arg.kind = op->arg;
        const Value* given = m.get("arg");
        auto need = [&](std::string_view what) -> const Value& {
            if (!given)
                path_.fail("missing \"arg\": " + quote(name) + " takes " + std::string(what));
            return *given;
        };
        switch (op->arg) {
        case OperationArg::Kind::None:
            if (given) {
                Step s(path_, "arg");
                path_.fail(quote(name) + " takes no argument, found " + show(*given));
            }
            break;
        case OperationArg::Kind::Int: {
            const Value& x = need(op->enum_info ? "an integer or a name" : "an integer");
            Step s(path_, "arg");
            arg.int_value = op->enum_info ? read_enum(path_, x, *op->enum_info) : read_int(path_, x);
            break;
        }
        case OperationArg::Kind::Float: {
            const Value& x = need("a number");
            Step s(path_, "arg");
            arg.float_value = read_float(path_, x);
            break;
        }
        case OperationArg::Kind::Text: {
            const Value& x = need("a text");
            Step s(path_, "arg");
            arg.text = read_text(path_, x);
            break;
        }
        }
        e.object->button = std::make_unique<ButtonBinding>(ButtonBinding{component, op, std::move(arg)});
    }

    static std::string operation_list(const Object& o)
    {
        std::string out;
        for (const auto& c : o.components())
            for (const OperationInfo& op : c->type().operations) {
                out += out.empty() ? " (it has: " : ", ";
                out += op.name;
            }
        shorten(out, 160);
        return out.empty() ? " (it has no operations)" : out + ")";
    }

    // The path of an entry's object, in a buffer reused from object to object.
    std::span<const Segment> segments_of(int entry) const
    {
        segments_.clear();
        for (int e = entry; e >= 0; e = entries_[static_cast<std::size_t>(e)].parent) {
            const Entry& x = entries_[static_cast<std::size_t>(e)];
            segments_.push_back({{}, x.index, true});
            segments_.push_back({x.parent < 0 ? "objects" : "children", 0, false});
        }
        std::reverse(segments_.begin(), segments_.end());
        return segments_;
    }

    std::string pointer_of(int entry) const
    {
        Path p;
        p.assign(segments_of(entry));
        return p.pointer();
    }

    const Registry& registry_;
    Scene& scene_;
    Path& path_;
    const ContentFiles* files_;
    std::vector<Entry> entries_;
    std::vector<PendingComponent> components_;
    // Keys view the ids inside the document, which outlives the builder.
    std::unordered_map<std::string_view, int> ids_;
    int camera_entry_ = -1;
    mutable std::vector<Segment> segments_;
};

std::string stem_of(std::string_view file_name)
{
    std::size_t slash = file_name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        file_name.remove_prefix(slash + 1);
    std::size_t dot = file_name.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        file_name = file_name.substr(0, dot);
    return std::string(file_name);
}

// Returns what went wrong, or nothing when `out` holds the file.
std::optional<std::string> read_file(const fs::path& path, std::string& out)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec)
        return "cannot read " + path.string() + ": " + ec.message();
    if (size > max_file_bytes)
        return "cannot read " + path.string() + ": larger than " + std::to_string(max_file_bytes >> 20) + " MiB";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot open " + path.string();
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return "cannot read " + path.string();
    return std::nullopt;
}

template <class F> std::optional<LoadError> guarded(std::string_view file_name, F&& f)
{
    try {
        f();
        return std::nullopt;
    } catch (const Failure& failure) {
        return LoadError{std::string(file_name), failure.path, failure.message};
    } catch (const std::bad_alloc&) {
        return LoadError{std::string(file_name), "", "out of memory"};
    } catch (const std::exception& e) {
        return LoadError{std::string(file_name), "", std::string("cannot load: ") + e.what()};
    }
}

std::string scene_file_name(const GameInfo& info, const fs::path& file)
{
    return (fs::path(info.scenes) / file.filename()).generic_string();
}

} // namespace

SceneLoad load_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                           const ContentFiles* files)
{
    SceneLoad out;
    out.error = guarded(file_name, [&] {
        Document doc = parse_json(bytes);
        const Value& root = doc.root;
        Path path;
        Members m(path, root, "scene", scene_keys);
        std::string stem = stem_of(file_name);
        const Value& name = m.require(path, "name");
        {
            Step s(path, "name");
            if (!name.is_string() || name.text != stem)
                expected(path, quote(stem) + " (the file's name)", name);
        }
        auto scene = std::make_unique<Scene>(stem);
        SceneBuilder builder(registry, *scene, path, files);
        if (const Value* objects = m.get("objects"))
            builder.build(*objects);
        scene->finish_building();
        out.scene = std::move(scene);
    });
    if (out.error)
        out.scene.reset();
    return out;
}

std::optional<GameInfo> parse_game_info(std::string_view file_name, std::string_view bytes, LoadError& error)
{
    GameInfo info;
    auto failed = guarded(file_name, [&] {
        Document doc = parse_json(bytes);
        const Value& root = doc.root;
        Path path;
        Members m(path, root, "game description", game_keys);
        if_given(path, m, "title", [&](const Value& x) { info.title = read_text(path, x); });
        const Value& first = m.require(path, "first_scene");
        {
            Step s(path, "first_scene");
            info.first_scene = read_text(path, first);
            if (info.first_scene.empty())
                expected(path, "the name of a scene", first);
        }
        if_given(path, m, "screen", [&](const Value& x) {
            Members sm(path, x, "screen", screen_keys);
            auto positive = [&](const Value& v) {
                int i = read_int(path, v);
                if (i <= 0)
                    expected(path, "a positive number of pixels", v);
                return i;
            };
            if_given(path, sm, "width", [&](const Value& v) { info.screen_width = positive(v); });
            if_given(path, sm, "height", [&](const Value& v) { info.screen_height = positive(v); });
        });
        if_given(path, m, "scenes", [&](const Value& x) {
            info.scenes = read_text(path, x);
            fs::path p(info.scenes);
            bool outside = std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
            if (info.scenes.empty() || p.is_absolute() || outside)
                expected(path, "a folder inside the content folder", x);
        });
    });
    if (failed) {
        error = std::move(*failed);
        return std::nullopt;
    }
    return info;
}

Content::Content(const fs::path& dir, GameInfo info, std::map<std::string, std::filesystem::path, std::less<>> scenes,
                 const Registry& registry)
    : files_(dir), info_(std::move(info)), scenes_(std::move(scenes)), registry_(registry)
{
}

std::unique_ptr<Content> Content::open(const std::filesystem::path& dir, const Registry& registry, LoadError& error)
{
    const std::string game_file = "game.json";
    std::string bytes;
    if (auto problem = read_file(dir / game_file, bytes)) {
        error = LoadError{game_file, "", *problem};
        return nullptr;
    }
    auto info = parse_game_info(game_file, bytes, error);
    if (!info)
        return nullptr;

    fs::path folder = dir / info->scenes;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = LoadError{game_file, "/scenes", "expected a folder of scene files, found no folder " + folder.string()};
        return nullptr;
    }
    std::map<std::string, fs::path, std::less<>> scenes;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::string name = file.stem().string();
        // Like a `*.json` glob: hidden files (editor leftovers) are not scenes.
        if (file.extension() != ".json" || name.empty() || name.front() == '.')
            continue;
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec))
            continue;
        scenes.emplace(std::move(name), file);
    }
    if (ec) {
        error = LoadError{game_file, "/scenes", "cannot list " + folder.string() + ": " + ec.message()};
        return nullptr;
    }
    if (scenes.find(info->first_scene) == scenes.end()) {
        error = LoadError{game_file, "/first_scene",
                          "expected the name of a scene in " + info->scenes + "/, found " + quote(info->first_scene)};
        return nullptr;
    }
    return std::unique_ptr<Content>(new Content(dir, std::move(*info), std::move(scenes), registry));
}

std::vector<std::string> Content::scene_names() const
{
    std::vector<std::string> names;
    names.reserve(scenes_.size());
    for (const auto& [name, path] : scenes_)
        names.push_back(name);
    return names;
}

bool Content::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::unique_ptr<Scene> Content::load(std::string_view name, std::string& error)
{
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        error = "no scene " + quote(name) + " in the content";
        return nullptr;
    }
    std::string file = scene_file_name(info_, it->second);
    std::string bytes;
    if (auto problem = read_file(it->second, bytes)) {
        error = LoadError{file, "", *problem}.text();
        return nullptr;
    }
    SceneLoad loaded = load_scene_bytes(file, bytes, registry_, &files_);
    if (loaded.error) {
        error = loaded.error->text();
        return nullptr;
    }
    return std::move(loaded.scene);
}

bool Content::check_all(std::vector<LoadError>& errors)
{
    bool all = true;
    for (const auto& [name, path] : scenes_) {
        std::string file = scene_file_name(info_, path);
        std::string bytes;
        if (auto problem = read_file(path, bytes)) {
            errors.push_back(LoadError{file, "", *problem});
            all = false;
            continue;
        }
        SceneLoad loaded = load_scene_bytes(file, bytes, registry_, &files_);
        if (loaded.error) {
            errors.push_back(std::move(*loaded.error));
            all = false;
        }
    }
    return all;
}

} // namespace ts
