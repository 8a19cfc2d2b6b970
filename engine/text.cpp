#include "engine/text.hpp"

#include <algorithm>
#include <cctype>

namespace ts {

namespace {
bool continuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return b >= low && b <= high;
}

// Bytes taken by the well-formed UTF-8 sequence that starts at `i`; 0 when the byte there starts none.
std::size_t sequence_length(std::string_view utf8, std::size_t i)
{
    const std::size_t n = utf8.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return i + 1 < n && continuation(at(i + 1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 would be an overlong form below A0, ED a surrogate from A0 on.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return i + 2 < n && continuation(at(i + 1), low, high) && continuation(at(i + 2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 would be overlong below 90, F4 beyond U+10FFFF from 90 on.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return i + 3 < n && continuation(at(i + 1), low, high) && continuation(at(i + 2)) && continuation(at(i + 3))
                   ? 4
                   : 0;
    }
    return 0;
}

constexpr char kHex[] = "0123456789abcdef";

void append_byte_escape(std::string& out, unsigned char b)
{
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}
} // namespace

std::size_t utf16_length(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = sequence_length(utf8, i);
        units += length == 4 ? 2 : 1; // a bad byte stands for one replacement character
        i += length == 0 ? 1 : length;
    }
    return units;
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string one_line(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        const auto b = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            append_byte_escape(out, b);
            ++i;
            continue;
        }
        if (length == 1) {
            if (b == '\n')
                out += "\\n";
            else if (b == '\r')
                out += "\\r";
            else if (b == '\t')
                out += "\\t";
            else if (b < 0x20 || b == 0x7F)
                append_byte_escape(out, b);
            else
                out += static_cast<char>(b);
        } else {
            const std::string_view seq = text.substr(i, length);
            // NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR end a line for many readers.
            if (seq == "\xC2\x85")
                out += "\\u0085";
            else if (seq == "\xE2\x80\xA8")
                out += "\\u2028";
            else if (seq == "\xE2\x80\xA9")
                out += "\\u2029";
            else
                out += seq;
        }
        i += length;
    }
    return out;
}

namespace {

/// Edits of single letters, doubled so that a change of case alone counts 1 and any other edit 2.
int distance(std::string_view a, std::string_view b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j) * 2;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i) * 2;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const char x = a[i - 1], y = b[j - 1];
            const bool same_letter =
                std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
            const int change = x == y ? 0 : same_letter ? 1 : 2;
            const int next = std::min({row[j] + 2, row[j - 1] + 2, diagonal + change});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearest_name(std::string_view name, const std::vector<std::string_view>& known)
{
    const int allowed = 2 * std::max<int>(1, static_cast<int>(name.size()) / 4);
    std::string_view best;
    int best_distance = allowed + 1;
    for (std::string_view k : known) {
        if (k == name)
            continue;
        // Two letters swapped ("Kye" for "Key") count as one slip.
        int d = distance(name, k);
        if (name.size() == k.size() && d == 4) {
            std::string swapped(name);
            for (std::size_t i = 0; i + 1 < swapped.size(); ++i)
                if (swapped[i] != k[i]) {
                    std::swap(swapped[i], swapped[i + 1]);
                    break;
                }
            if (swapped == k)
                d = 2;
        }
        if (d < best_distance) {
            best_distance = d;
            best = k;
        }
    }
    return std::string(best);
}

std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known)
{
    std::string n = nearest_name(name, known);
    return n.empty() ? std::string() : "; did you mean \"" + n + "\"?";
}

} // namespace ts
