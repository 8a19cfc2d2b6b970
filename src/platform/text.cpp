#include "platform/text.hpp"

namespace ts {

namespace {
bool continuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return b >= low && b <= high;
}
} // namespace

std::size_t utf16_length(std::string_view utf8)
{
    std::size_t units = 0;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned char lead = at(i);
        // Bytes taken by a well-formed sequence starting here, and the units it stands for; 0 when malformed.
        std::size_t length = 0;
        std::size_t worth = 1;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (i + 1 < n && continuation(at(i + 1)))
                length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // E0 would be an overlong form below A0, ED a surrogate from A0 on.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            if (i + 2 < n && continuation(at(i + 1), low, high) && continuation(at(i + 2)))
                length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // F0 would be overlong below 90, F4 beyond U+10FFFF from 90 on.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            if (i + 3 < n && continuation(at(i + 1), low, high) && continuation(at(i + 2)) && continuation(at(i + 3))) {
                length = 4;
                worth = 2;
            }
        }
        if (length == 0)
            length = 1; // a bad byte stands for one replacement character
        units += worth;
        i += length;
    }
    return units;
}

} // namespace ts
