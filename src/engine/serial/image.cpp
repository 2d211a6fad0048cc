/*
 * Writes images as PNG data with 8-bit RGBA pixels, and reads PNG data into the same form, using
 * libpng. PngReader and PngWriter own the libpng structs, and free them when ThrowPngError leaves
 * a call with an exception. TakeBytes and AppendBytes reach the caller's buffer through libpng's
 * io pointer, and RowsFromTheTop turns the row order round in both directions.
 */
#include "engine/serial/image.h"

#include <cstring>

#include <png.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

// libpng expects its error handler not to return. It is built with unwind tables, so throwing through it is sound.
[[noreturn]] void ThrowPngError(png_structp, png_const_charp message) {
    throw DataError("bad PNG data: {}", message);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

struct PngReader {
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowPngError, IgnorePngWarning);
    // This is made from `png`, so it must be declared after it.
    png_infop info = png_create_info_struct(png);
};

struct PngWriter {
    ~PngWriter() { png_destroy_write_struct(&png, &info); }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ThrowPngError, IgnorePngWarning);
    png_infop info = png_create_info_struct(png);
};

void TakeBytes(png_structp png, png_bytep target, size_t count) {
    // This is the caller's own view, so shortening it below keeps the place for the next call.
    ByteView& rest = *static_cast<ByteView*>(png_get_io_ptr(png));
    if (count > rest.size()) {
        // This does not return, since the error handler throws, so the copy below never runs past
        // the end.
        png_error(png, "it ends too soon");
    }
    std::memcpy(target, rest.data(), count);
    rest = rest.subspan(count);
}

void AppendBytes(png_structp png, png_bytep source, size_t count) {
    Bytes& bytes = *static_cast<Bytes*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), source, source + count);
}

// Collects pointers into the image without copying pixels; for a height of 3 they lead to rows 2,
// 1 and 0. The image must outlive them. Decoding writes through them, which is why they are not
// const.
std::vector<png_bytep> RowsFromTheTop(const Image& image) {
    std::vector<png_bytep> rows;
    for (int y = image.height - 1; y >= 0; --y) {
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<Color32*>(&image.At(0, y))));
    }
    return rows;
}

}  // namespace

Bytes EncodePng(const Image& image) {
    Bytes bytes;
    const PngWriter writer;
    png_set_write_fn(writer.png, &bytes, AppendBytes, [](png_structp) {});
    png_set_compression_level(writer.png, 2);  // Saving a level encodes many maps within one frame.
    png_set_filter(writer.png, 0, PNG_FILTER_SUB);
    png_set_IHDR(writer.png, writer.info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    png_write_image(writer.png, RowsFromTheTop(image).data());
    png_write_end(writer.png, nullptr);
    return bytes;
}

Image DecodePng(ByteView png, int maxSide) {
    const PngReader reader;
    png_set_read_fn(reader.png, &png, TakeBytes);
    // Set before the header is read, so that an oversized picture is refused before its pixels are
    // allocated.
    png_set_user_limits(reader.png, maxSide, maxSide);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(reader.png, reader.info);

    // These steps bring palettes, grey, and 1 to 16 bits per channel to four bytes per pixel, as
    // Color32 rows need. Alpha of 0xff is added only where the file has none.
    png_set_expand(reader.png);
    png_set_scale_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_add_alpha(reader.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);

    Image image(static_cast<int>(png_get_image_width(reader.png, reader.info)),
                static_cast<int>(png_get_image_height(reader.png, reader.info)));
    png_read_image(reader.png, RowsFromTheTop(image).data());
    // Reading on to the end chunk also catches a file that is cut off after its pixels.
    png_read_end(reader.png, nullptr);
    return image;
}

}  // namespace Engine
