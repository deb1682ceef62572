/*
 * Reads a picture's size from its PNG or JPEG header and has the bytes decoded only when that size
 * is allowed. decode() asks acceptedSize(), which asks headerSize(), which picks the format by the
 * opening bytes and parses from there. Nothing is kept between calls; a failure comes back as an
 * empty value, with the reason in `error` where the method takes one.
 */
#include "engine/net/PictureDecoder.h"

#include <cstdint>

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);

// Callers make sure that offset + count lies within the bytes. With a count above 4 the first
// bytes would be shifted out. The bytes 04 38 give 4 * 256 + 56 = 1080.
std::uint32_t bigEndian(std::string_view bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

bool isJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3);
}

std::optional<PictureDecoder::Size> pngSize(std::string_view bytes)
{
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    // Without its top bit the value cannot turn negative as an int; 0x80000000 becomes 0, which
    // acceptedSize() refuses.
    return PictureDecoder::Size{static_cast<int>(bigEndian(bytes, 16, 4) & 0x7fffffff),
                                static_cast<int>(bigEndian(bytes, 20, 4) & 0x7fffffff)};
}

// The first start-of-frame segment holds the size; the segments before it are skipped by length.
std::optional<PictureDecoder::Size> jpegSize(std::string_view bytes)
{
    // Past the two-byte start marker; the third byte isJpeg() tested is the 0xff of the first
    // segment.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xff)
            return std::nullopt;
        const std::uint8_t marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Marker, length, one precision byte, height and width take nine bytes, with the
            // height before the width.
            if (at + 9 > bytes.size())
                return std::nullopt;
            return PictureDecoder::Size{static_cast<int>(bigEndian(bytes, at + 7, 2)),
                                        static_cast<int>(bigEndian(bytes, at + 5, 2))};
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker's, so a segment at 2 with length
        // 16 is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

bool PictureDecoder::looksLikePicture(std::string_view bytes)
{
    return bytes.starts_with(PngSignature) || isJpeg(bytes);
}

std::optional<PictureDecoder::Size> PictureDecoder::headerSize(std::string_view bytes)
{
    if (bytes.starts_with(PngSignature))
        return pngSize(bytes);
    if (isJpeg(bytes))
        return jpegSize(bytes);
    return std::nullopt;
}

std::optional<PictureDecoder::Size> PictureDecoder::acceptedSize(std::string_view bytes, std::string& error)
{
    const std::optional<Size> size = headerSize(bytes);
    if (!size) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (size->width < 1 || size->height < 1 || size->width > MaxSide || size->height > MaxSide) {
        error = "the picture is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
            " pixels, more than " + std::to_string(MaxSide) + " a side";
        return std::nullopt;
    }
    return size;
}

Texture PictureDecoder::decode(SDL_Renderer* renderer, std::string_view bytes, std::string& error)
{
    if (!acceptedSize(bytes, error))
        return {};
    Texture texture = Texture::decodeImage(renderer, bytes.data(), bytes.size());
    if (!texture.valid())
        error = "the picture cannot be decoded: " + Texture::lastError();
    return texture;
}
