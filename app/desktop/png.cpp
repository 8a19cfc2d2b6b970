#include "png.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace ts::png {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kMaxStoredBlock = 65535;
// Far beyond any screen; keeps a corrupt header from asking for gigabytes.
constexpr std::uint32_t kMaxSide = 1 << 15;

const std::array<std::uint32_t, 256>& crc_table()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t get32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(std::span(out).subspan(start)));
}

int paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

} // namespace

std::uint32_t Image::at(int x, int y) const
{
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    const auto& table = crc_table();
    std::uint32_t c = 0xffffffffu;
    for (std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t x : bytes) {
        a = (a + x) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encode(const Image& image)
{
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        auto first = image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), first, first + static_cast<std::ptrdiff_t>(row));
    }

    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t at = 0;
    do {
        std::size_t n = std::min(kMaxStoredBlock, raw.size() - at);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    put32(z, adler32(raw));

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", z);
    put_chunk(out, "IEND", {});
    return out;
}

bool write_file(const std::filesystem::path& path, const Image& image, std::string& error)
{
    std::vector<std::uint8_t> bytes = encode(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error)
{
    auto fail = [&](std::string why) -> std::optional<Image> {
        error = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return fail("not a PNG signature");

    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> z;
    bool ended = false;
    for (std::size_t at = kSignature.size(); !ended;) {
        if (bytes.size() - at < 12)
            return fail("a chunk runs past the end of the file");
        std::uint32_t length = get32(&bytes[at]);
        if (length > bytes.size() - at - 12)
            return fail("a chunk runs past the end of the file");
        std::span<const std::uint8_t> typed = bytes.subspan(at + 4, length + 4);
        std::string_view type(reinterpret_cast<const char*>(typed.data()), 4);
        std::span<const std::uint8_t> data = typed.subspan(4);
        if (crc32(typed) != get32(&bytes[at + 8 + length]))
            return fail("bad CRC in chunk " + std::string(type));
        if (type == "IHDR") {
            if (length != 13)
                return fail("IHDR has the wrong length");
            width = get32(&data[0]);
            height = get32(&data[4]);
            std::uint8_t depth = data[8], color = data[9];
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
                return fail("unsupported size");
            if (depth != 8 || (color != 2 && color != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return fail("only 8-bit RGB or RGBA without interlace is read");
            channels = color == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            z.insert(z.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (channels == 0)
        return fail("no IHDR chunk");

    // The zlib stream: a header, stored blocks, the Adler-32 of what they hold.
    if (z.size() < 6 || (z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20))
        return fail("not a zlib stream");
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (z.size() - at < 5)
            return fail("the deflate stream ends early");
        std::uint8_t head = z[at];
        last = head & 1;
        if ((head >> 1) != 0)
            return fail("only stored deflate blocks are read");
        std::size_t n = z[at + 1] | (z[at + 2] << 8);
        std::size_t check = z[at + 3] | (z[at + 4] << 8);
        if ((n ^ 0xffff) != check)
            return fail("a stored block's length check does not match");
        at += 5;
        if (z.size() - at < n)
            return fail("the deflate stream ends early");
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at),
                   z.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    if (z.size() - at < 4 || get32(&z[at]) != adler32(raw))
        return fail("bad Adler-32");

    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (raw.size() != (stride + 1) * height)
        return fail("the pixel data has the wrong size");
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        std::uint8_t filter = line[0];
        if (filter > 4)
            return fail("unknown row filter");
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= static_cast<std::size_t>(channels) ? cur[i - channels] : 0;
            int b = prev[i];
            int c = i >= static_cast<std::size_t>(channels) ? prev[i - channels] : 0;
            int predictor = filter == 0   ? 0
                            : filter == 1 ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                                          : paeth(a, b, c);
            cur[i] = static_cast<std::uint8_t>(line[1 + i] + predictor);
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k)
                px[k] = k < channels ? cur[x * channels + k] : 255;
        }
        std::swap(prev, cur);
    }
    return image;
}

std::optional<Image> read_file(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

} // namespace ts::png
