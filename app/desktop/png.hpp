#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// PNG files without a compression library: deflate's stored blocks carry the pixel rows as they are.

namespace ts::png {

/// 8-bit RGBA pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) as 0xRRGGBBAA.
    std::uint32_t at(int x, int y) const;
};

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

/// The image as a PNG: 8-bit RGBA, no interlace, stored deflate blocks.
std::vector<std::uint8_t> encode(const Image& image);
bool write_file(const std::filesystem::path& path, const Image& image, std::string& error);

/// Reads 8-bit RGB or RGBA PNGs whose deflate stream uses stored blocks only (what `encode` writes), checking
/// every CRC and the Adler-32; anything else is refused with a reason in `error`.
std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<Image> read_file(const std::filesystem::path& path, std::string& error);

} // namespace ts::png
