#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Jpeg.h"

#include "common/BitmapTestSupport.h"
#include "common/LibjpegEncode.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bitmaptest;

// Little-endian byte builder for hand-made BMP images; it shares nothing with the codec.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(unsigned v) {
        b.push_back(uint8_t(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
};

void paintSample(TBitmap& b) {
    TCanvas& c = b.Canvas();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, RGBColor(x * 40, y * 60, 255 - x * 20));
    c.Pen.Color = clNavy;
    c.MoveTo(0, 0);
    c.LineTo(b.Width(), b.Height());
}

// The full search for the nearest palette entry (least squared RGB distance, the lowest
// index on ties), over every colour; Check gets each colour and the index found for it.
// The 256 colours' 6 x 6 x 6 cube (entries 16 to 231) is searched channel by channel: its
// levels are evenly spaced by an odd step, so its nearest entry is that of a search
// through all 216. Sixteen million searches are left out of the sanitizers' checks, which
// would make them the slowest test there is.
template <class TCheck>
__attribute__((no_sanitize("address", "undefined"))) void fullSearchOfEveryColour(const TColor* palette,
                                                                                  int count, TCheck check) {
    // Searched one by one: all 16 entries, or the first 16 and the 24 greys of the 256.
    int index[40], red[40], green[40], blue[40], redGreen[40], n = 0;
    for (int i = 0; i < count; ++i)
        if (count == 16 || i < 16 || i >= 232) {
            index[n] = i, red[n] = int(GetRValue(palette[i])), green[n] = int(GetGValue(palette[i]));
            blue[n++] = int(GetBValue(palette[i]));
        }
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g) {
            for (int k = 0; k < n; ++k)
                redGreen[k] = (r - red[k]) * (r - red[k]) + (g - green[k]) * (g - green[k]);
            const int cubeR = (r + 25) / 51, cubeG = (g + 25) / 51;
            const int cubeRG = (r - 51 * cubeR) * (r - 51 * cubeR) + (g - 51 * cubeG) * (g - 51 * cubeG);
            for (int b = 0; b < 256; ++b) {
                int best = 0, bestD = INT32_MAX;
                for (int k = 0; k < n; ++k) {
                    if (k == 16) { // the cube comes between the first 16 and the greys
                        const int cubeB = (b + 25) / 51, d = cubeRG + (b - 51 * cubeB) * (b - 51 * cubeB);
                        if (d < bestD) best = 16 + 36 * cubeR + 6 * cubeG + cubeB, bestD = d;
                    }
                    if (const int d = redGreen[k] + (b - blue[k]) * (b - blue[k]); d < bestD)
                        best = index[k], bestD = d;
                }
                check(RGBColor(unsigned(r), unsigned(g), unsigned(b)), best);
            }
        }
}

// A photo-like picture: gradients under grain.
std::vector<uint8_t> photoJpeg(int w, int h) {
    std::vector<uint8_t> row(size_t(w) * 3);
    uint32_t seed = 12345;
    return EncodeWithLibjpeg(
        w, h, 3, 90, [](jpeg_compress_struct&) {},
        [&](int y) {
            for (int x = 0; x < w; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int grain = int((seed >> 16) % 41) - 20;
                const int v[3] = {x * 255 / w, y * 255 / h, (x + y) * 255 / (w + h)};
                for (int c = 0; c < 3; ++c)
                    row[size_t(3 * x + c)] = uint8_t(std::clamp(v[c] + grain, 0, 255));
            }
            return row.data();
        });
}

} // namespace

TEST(Bitmap, EveryDepthShowsWhatTheOthersShow) {
    // Rows of at least 4 MiB at every depth, so that each decode takes the mapped path.
    const std::vector<uint8_t> photo = photoJpeg(2048, 1100);
    TBitmap at24;
    std::string error;
    ASSERT_TRUE(DecodeJpeg(photo.data(), photo.size(), at24, pf24bit, &error)) << error;
    TBitmap text32(160, 40, pf32bit);
    const std::string words = "Quorix 12.5 +X -Y";
    const TColor ink = RGBColor(200, 40, 90), box = RGBColor(20, 200, 220);
    // Text over the whole bitmap, opaque text cut by its right and bottom edges, then text
    // over the whole bitmap again, so that what one text leaves behind shows in the next.
    auto drawText = [&](TBitmap& b) {
        TCanvas& c = b.Canvas();
        c.Font.Size = 12;
        c.Font.Color = ink;
        c.Brush.Style = bsClear;
        c.TextOut(4, 6, words);
        c.Font.Size = 20;
        c.Font.Style = fsItalic | fsUnderline;
        c.Brush.Style = bsSolid;
        c.Brush.Color = box;
        c.TextOut(130, 10, "Wj 7");
        c.Font.Size = 12;
        c.Font.Style = 0;
        c.Brush.Style = bsClear;
        c.TextOut(2, 20, words);
    };
    drawText(text32);
    const std::vector<TPoint> ink32 = ChangedPixels(text32, TBitmap(160, 40, pf32bit));
    ASSERT_GT(ink32.size(), 100u);
    EXPECT_EQ(text32.Pixel(130, 39), box);

    const struct {
        TPixelFormat depth;
        const TColor* palette;
        int paletteSize;
        int (*fast)(TColor);
    } rows[] = {
        {pf4bit, Palette16().data(), 16, NearestPaletteIndex16},
        {pf8bit, Palette256().data(), 256, NearestPaletteIndex256},
        {pf15bit, nullptr, 0, nullptr},
        {pf16bit, nullptr, 0, nullptr},
        {pf24bit, nullptr, 0, nullptr},
        {pf32bit, nullptr, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(PixelFormatBits(row.depth));
        TBitmap decoded, expected(at24.Width(), at24.Height(), row.depth);
        CopyBitmap(expected, at24);
        EXPECT_TRUE(DecodeJpeg(photo.data(), photo.size(), decoded, row.depth, &error)) << error;
        EXPECT_TRUE(Snapshot(decoded) == Snapshot(expected)) << "unlike the 24-bit decode converted";

        TBitmap text(160, 40, row.depth);
        drawText(text);
        const std::vector<TPoint> inked = ChangedPixels(text, TBitmap(160, 40, row.depth));
        EXPECT_TRUE(inked == ink32) << inked.size() << " ink pixels, " << ink32.size() << " at 32 bits";
        const TPixelCodec codec(row.depth);
        for (TPoint p : inked) {
            const TColor at32 = text32.Pixel(p.X, p.Y);
            if ((at32 != ink && at32 != box) || text.Pixel(p.X, p.Y) != codec.Decode(codec.Encode(at32))) {
                ADD_FAILURE() << "ink at " << p.X << "," << p.Y << " is not the font's or the box's colour";
                break;
            }
        }

        // Every colour, so every tie between entries as well.
        int unlike = 0;
        if (row.palette)
            fullSearchOfEveryColour(row.palette, row.paletteSize,
                                    [&](TColor color, int nearest) { unlike += row.fast(color) != nearest; });
        EXPECT_EQ(unlike, 0) << "colours matched to another entry than the full search finds";
    }
}

TEST(Bitmap, SizeAndDepthChangesKeepThePicture) {
    TBitmap b(3, 2, pf24bit);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.Pixel(2, 1), clWhite);
    b.SetPixel(1, 1, clRed);
    b.SetSize(5, 4);
    EXPECT_EQ(b.Pixel(1, 1), clRed);
    EXPECT_EQ(b.Pixel(4, 3), clWhite);
    b.SetWidth(1);
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.Pixel(1, 1), clInvalidPixel);
    b.SetWidth(2);
    EXPECT_EQ(b.Pixel(1, 1), clWhite);

    TBitmap c(2, 2, pf32bit);
    c.SetPixel(0, 0, clSkyBlue);
    c.SetPixelFormat(pf4bit);
    EXPECT_EQ(c.PixelFormat(), pf4bit);
    EXPECT_EQ(c.Pixel(0, 0), Palette16()[NearestPaletteIndex16(clSkyBlue)]);
    c.SetPixelFormat(pf15bit);
    EXPECT_EQ(c.Codec().BytesPerPixel, 2);
    EXPECT_THROW(c.SetPixelFormat(TPixelFormat(8)), EAssertionFailed);
    EXPECT_THROW(TBitmap(2, 2, TPixelFormat(1)), EAssertionFailed);

    TBitmap empty;
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.ScanLine(0), nullptr);
    empty.Canvas().Rectangle(0, 0, 10, 10); // nothing to draw on, no fault
    EXPECT_FALSE(empty.Canvas().FloodFill(0, 0, clWhite, fsSurface));
    b.SetSize(-4, 3);
    EXPECT_EQ(b.Width(), 0);
}

TEST(Bitmap, RawRowsFollowTheCodec) {
    for (TPixelFormat depth : bitmaptest::AllDepths) {
        TBitmap b(7, 3, depth);
        const TPixelCodec codec = b.Codec();
        const uint32_t raw = codec.Encode(clOlive);
        codec.Write(b.ScanLine(2), 6, raw);
        EXPECT_EQ(b.Pixel(6, 2), clOlive) << int(depth);
        EXPECT_EQ(codec.Read(b.ScanLine(2), 6), raw);
        EXPECT_GE(b.BytesPerLine(), 7 * codec.BytesPerPixel);
    }
    // Raw layouts the renderers rely on.
    EXPECT_EQ(TPixelCodec(pf15bit).Encode(RGBColor(0xFF, 0, 0)), 0x7C00u);
    EXPECT_EQ(TPixelCodec(pf16bit).Encode(RGBColor(0, 0xFF, 0)), 0x07E0u);
    EXPECT_EQ(TPixelCodec(pf32bit).Encode(RGBColor(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(TPixelCodec(pf24bit).Encode(RGBColor(1, 2, 3)), 0x030201u);
}

TEST(Bitmap, BmpWriteReadWriteIsByteIdenticalAtEveryDepth) {
    for (TPixelFormat depth : bitmaptest::AllDepths) {
        SCOPED_TRACE(int(depth));
        TBitmap b(13, 5, depth); // an odd width exercises row padding and half bytes
        paintSample(b);
        const std::vector<uint8_t> first = b.SaveToBmpBytes();
        TBitmap r;
        std::string error;
        ASSERT_TRUE(r.LoadFromBmpBytes(first, &error)) << error;
        EXPECT_EQ(r.PixelFormat(), depth);
        EXPECT_EQ(r.Width(), 13);
        EXPECT_EQ(r.Height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x)
                EXPECT_EQ(r.Pixel(x, y), b.Pixel(x, y));
        EXPECT_EQ(r.SaveToBmpBytes(), first);

        // Header fields as other programs read them.
        const int bits[] = {0, 0, 4, 8, 16, 16, 24, 32};
        EXPECT_EQ(first[0], 'B');
        EXPECT_EQ(first[28], bits[depth]);
        EXPECT_EQ(first[30], depth == pf16bit ? 3 : 0); // bit-field masks for 5-6-5
        uint32_t fileSize;
        std::memcpy(&fileSize, first.data() + 2, 4);
        EXPECT_EQ(fileSize, first.size());
    }
}

TEST(Bitmap, BmpReaderTakesHandMadeImages) {
    // A 2 x 2 top-down 24-bit image: red, green / blue, white (rows padded to 8 bytes).
    Bytes img;
    img.u8('B').u8('M').u32(14 + 40 + 16).u32(0).u32(54);
    img.u32(40).u32(2).u32(uint32_t(-2)).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
    img.u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u16(0);
    img.u8(255).u8(0).u8(0).u8(255).u8(255).u8(255).u16(0);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromBmpBytes(img.b));
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    EXPECT_EQ(b.Pixel(0, 0), clRed);
    EXPECT_EQ(b.Pixel(1, 0), clLime);
    EXPECT_EQ(b.Pixel(0, 1), clBlue);
    EXPECT_EQ(b.Pixel(1, 1), clWhite);

    // An 8-bit bottom-up image with a two-entry palette of its own: the picture keeps its
    // own colours (no snapping to the fixed palette), indices past the palette read black.
    Bytes pal;
    pal.u8('B').u8('M').u32(14 + 40 + 8 + 8).u32(0).u32(14 + 40 + 8);
    pal.u32(40).u32(3).u32(2).u16(1).u16(8).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    pal.u8(0xA6).u8(0xCA).u8(0xF0).u8(0).u8(0x10).u8(0x20).u8(0x30).u8(0);
    pal.u8(0).u8(1).u8(7).u8(0); // bottom row: index 0, 1, 7
    pal.u8(1).u8(1).u8(0).u8(0);
    ASSERT_TRUE(b.LoadFromBmpBytes(pal.b));
    EXPECT_EQ(b.PixelFormat(), pf8bit);
    EXPECT_EQ(b.Pixel(0, 1), RGBColor(0xF0, 0xCA, 0xA6));
    EXPECT_EQ(b.Pixel(2, 1), clBlack);
    EXPECT_EQ(b.Pixel(0, 0), RGBColor(0x30, 0x20, 0x10));
    // Saved again, the image carries that palette: it reads back the same.
    TBitmap again;
    ASSERT_TRUE(again.LoadFromBmpBytes(b.SaveToBmpBytes()));
    EXPECT_EQ(again.Pixel(0, 1), RGBColor(0xF0, 0xCA, 0xA6));
    EXPECT_EQ(again.Pixel(1, 0), RGBColor(0x30, 0x20, 0x10));
    // What the program draws into such a bitmap still snaps to the fixed palette.
    again.SetPixel(0, 0, RGBColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(again.Pixel(0, 0), Palette256()[NearestPaletteIndex256(RGBColor(0x00, 0x80, 0xFF))]);

    // A 4-bit image keeps its colours too: 0x0080FF stays 0x0080FF.
    Bytes four;
    four.u8('B').u8('M').u32(14 + 40 + 8 + 4).u32(0).u32(14 + 40 + 8);
    four.u32(40).u32(2).u32(1).u16(1).u16(4).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    four.u8(0xFF).u8(0x80).u8(0x00).u8(0).u8(0x01).u8(0x02).u8(0x03).u8(0);
    four.u8(0x01).u8(0).u16(0);
    ASSERT_TRUE(b.LoadFromBmpBytes(four.b));
    EXPECT_EQ(b.PixelFormat(), pf4bit);
    EXPECT_EQ(b.Pixel(0, 0), RGBColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(b.Pixel(1, 0), RGBColor(0x03, 0x02, 0x01));

    // 16 bits without masks are 5-5-5.
    Bytes s15;
    s15.u8('B').u8('M').u32(14 + 40 + 4).u32(0).u32(54);
    s15.u32(40).u32(1).u32(1).u16(1).u16(16).u32(0).u32(4).u32(0).u32(0).u32(0).u32(0);
    s15.u16(0x7C00).u16(0);
    ASSERT_TRUE(b.LoadFromBmpBytes(s15.b));
    EXPECT_EQ(b.PixelFormat(), pf15bit);
    EXPECT_EQ(b.Pixel(0, 0), RGBColor(0xF8, 0, 0));
}

TEST(Bitmap, BadBmpImagesFailAndLeaveTheBitmapAlone) {
    TBitmap good(9, 7, pf8bit);
    paintSample(good);
    const std::vector<uint8_t> bytes = good.SaveToBmpBytes();
    TBitmap target(3, 3, pf32bit);
    target.SetPixel(1, 1, clRed);
    std::string error;
    for (size_t cut : {size_t(0), size_t(1), size_t(13), size_t(30), size_t(60), bytes.size() - 1}) {
        EXPECT_FALSE(target.LoadFromBmpBytes(bytes.data(), cut, &error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.PixelFormat(), pf32bit);
    EXPECT_EQ(target.Pixel(1, 1), clRed);

    auto corrupt = [&](size_t at, uint32_t value, int width) {
        std::vector<uint8_t> b = bytes;
        for (int i = 0; i < width; ++i)
            b[at + i] = uint8_t(value >> (8 * i));
        return target.LoadFromBmpBytes(b);
    };
    EXPECT_FALSE(corrupt(0, 'X', 1));                         // signature
    EXPECT_FALSE(corrupt(14, 12, 4));                         // old-style header
    EXPECT_FALSE(corrupt(28, 1, 2));                          // 1 bit per pixel
    EXPECT_FALSE(corrupt(30, 1, 4));                          // run-length compressed
    EXPECT_FALSE(corrupt(46, 300, 4));                        // palette larger than 8 bits allow
    EXPECT_FALSE(corrupt(18, 0x7FFFFFFF, 4));                 // absurd width
    EXPECT_FALSE(corrupt(22, 0x80000000u, 4));                // the one height without a magnitude
    EXPECT_FALSE(corrupt(10, uint32_t(bytes.size()) + 5, 4)); // pixels past the end
    EXPECT_FALSE(target.LoadFromBmpBytes(nullptr, 0));
    EXPECT_EQ(target.Pixel(1, 1), clRed);
}

TEST(Bitmap, EmptyOrHugeSizesAreRefusedBeforeAnyWork) {
    // 78 bytes: a top-down 24-bit header of width 0 and height -1459617792, no pixels. It
    // promises no pixel bytes, so only the size check refuses it (before any row loop; the
    // time it takes is measured in bench/files).
    auto header = [](int32_t width, int32_t height, uint32_t bits) {
        Bytes b;
        b.u8('B').u8('M').u32(78).u32(0).u32(54);
        b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(uint16_t(bits));
        b.u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
        while (b.b.size() < 78)
            b.u8(0);
        return b.b;
    };
    TBitmap target(2, 2);
    EXPECT_FALSE(target.LoadFromBmpBytes(header(0, -1459617792, 24)));
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {1, -2147483647}, {100000, 100000}, {3, 4}})
        EXPECT_FALSE(target.LoadFromBmpBytes(header(w, h, 24))) << w << " x " << h;
    EXPECT_TRUE(target.LoadFromBmpBytes(header(2, -2, 24))); // two rows of 8 bytes are there
    EXPECT_EQ(target.Width(), 2);
}

TEST(Bitmap, BmpFilesRoundTrip) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string name = dir.filePath("pic.bmp").toStdString();
    TBitmap b(20, 10, pf16bit);
    paintSample(b);
    std::string error;
    ASSERT_TRUE(b.SaveToFile(name, &error)) << error;
    TBitmap r;
    ASSERT_TRUE(r.LoadFromFile(name, &error)) << error;
    EXPECT_EQ(r.SaveToBmpBytes(), b.SaveToBmpBytes());
    EXPECT_FALSE(r.LoadFromFile(dir.filePath("missing.bmp").toStdString(), &error));
    EXPECT_FALSE(b.SaveToFile(dir.filePath("no/such/dir/x.bmp").toStdString(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(Bitmap, CopyBitmapCopiesAtTheOriginAndReusesMemory) {
    TBitmap src(30, 20, pf32bit), dst(30, 20, pf32bit);
    paintSample(src);
    const uint8_t* before = dst.ScanLine(0);
    {
        // The caller may already hold either lock (they are re-entrant).
        std::lock_guard held(dst);
        CopyBitmap(dst, src);
    }
    EXPECT_EQ(dst.ScanLine(0), before);
    EXPECT_EQ(dst.SaveToBmpBytes(), src.SaveToBmpBytes());

    // Another depth or size: drawn at (0, 0), converted, the destination keeps its shape.
    TBitmap small(10, 30, pf4bit);
    CopyBitmap(small, src);
    EXPECT_EQ(small.Width(), 10);
    EXPECT_EQ(small.PixelFormat(), pf4bit);
    EXPECT_EQ(small.Pixel(3, 4), Palette16()[NearestPaletteIndex16(src.Pixel(3, 4))]);
    EXPECT_EQ(small.Pixel(3, 25), clWhite);
    CopyBitmap(src, src); // a copy onto itself changes nothing
    EXPECT_EQ(dst.SaveToBmpBytes(), src.SaveToBmpBytes());
}
