#include "platform/Bitmap.h"

#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QByteArray>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr std::array<TColor, 16> kPalette16 = {
    clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

constexpr int kCubeStep = 0x33; // cube levels 00 33 66 99 CC FF
constexpr int kCubeBase = 16;
constexpr int kGreyBase = kCubeBase + 216;

constexpr std::array<TColor, 256> makePalette256() {
    std::array<TColor, 256> p{};
    for (int i = 0; i < 16; ++i)
        p[i] = kPalette16[i];
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[kCubeBase + 36 * r + 6 * g + b] =
                    RGBColor(unsigned(r * kCubeStep), unsigned(g * kCubeStep), unsigned(b * kCubeStep));
    for (int i = 0; i < 24; ++i) {
        unsigned v = unsigned(8 + 10 * i);
        p[kGreyBase + i] = RGBColor(v, v, v);
    }
    return p;
}
constexpr std::array<TColor, 256> kPalette256 = makePalette256();

inline int distance2(TColor a, TColor b) {
    int dr = int(GetRValue(a)) - int(GetRValue(b));
    int dg = int(GetGValue(a)) - int(GetGValue(b));
    int db = int(GetBValue(a)) - int(GetBValue(b));
    return dr * dr + dg * dg + db * db;
}

// Moves best and bestD to the nearest of palette[first..last) where it is nearer. Entries
// are visited in index order, so ties keep the lowest index; an exact match ends the search.
void searchNearest(TColor color, const TColor* palette, int first, int last, int& best, int& bestD) {
    for (int i = first; i < last && bestD > 0; ++i) {
        const int d = distance2(color, palette[i]);
        if (d < bestD) best = i, bestD = d;
    }
}

// The nearest entry of a fixed palette for every colour, looked up in a table instead of
// searched for: a picture shown at 4 or 8 bits has every pixel matched, and a full search
// for each costs many times what decoding the picture does. Colour space is cut into cells
// of 8 x 8 x 8 colours. In most cells one entry is the nearest everywhere, and the cell
// reads a block that holds only that entry; a cell where several can be nearest has a
// block of its own with each colour's nearest entry, found by the full search's rule
// (least squared distance, the lowest index on ties) among those several.
//
// A cell's several are, in index order, every entry that is the nearest somewhere in it;
// left out are only entries that can be that nowhere in it:
// - an entry whose nearest point of the cell lies farther than the farthest point of the
//   cell from some other entry;
// - an entry that another is at least as near to everywhere in the cell, when that other
//   has the lower index (it wins the ties), or nearer everywhere, whatever its index.
class TInverseMap {
public:
    TInverseMap(const TColor* palette, int count) : count_(count) {
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c)
                level_[c][size_t(i)] = int((palette[i] >> (8 * c)) & 0xFF);
        for (int i = 0; i < count; ++i)
            blocks_.insert(blocks_.end(), kCellColours, uint8_t(i));
        spanTables();
        block_.resize(kCells);
        std::vector<int> kept;
        for (int cell = 0; cell < kCells; ++cell) {
            const std::array<int, 3> row = {cell & kCellMask, (cell >> kCellBits) & kCellMask,
                                            cell >> (2 * kCellBits)};
            keepFor(row, kept);
            block_[size_t(cell)] =
                kept.size() == 1 ? uint32_t(kept[0]) * kCellColours : uint32_t(blocks_.size());
            if (kept.size() > 1) addBlock(row, kept);
        }
        nearSquare_ = {};
        farSquare_ = {};
    }

    int Nearest(TColor color) const {
        const unsigned r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        const unsigned cell =
            (r >> kCellShift) | ((g >> kCellShift) << kCellBits) | ((b >> kCellShift) << (2 * kCellBits));
        const unsigned inCell =
            (r & kInCell) | ((g & kInCell) << kCellShift) | ((b & kInCell) << (2 * kCellShift));
        return blocks_[block_[cell] + inCell];
    }

private:
    static constexpr int kCellShift = 3;
    static constexpr int kCellSize = 1 << kCellShift;
    static constexpr unsigned kInCell = kCellSize - 1;
    static constexpr int kCellColours = kCellSize * kCellSize * kCellSize;
    static constexpr int kCellBits = 8 - kCellShift;
    static constexpr int kCellMask = (1 << kCellBits) - 1;
    static constexpr int kCellRows = 1 << kCellBits; // cells along one channel
    static constexpr int kCells = 1 << (3 * kCellBits);

    // Per channel and row of cells along it, each entry's least and greatest squared
    // distance in that channel from the row's values.
    void spanTables() {
        nearSquare_.assign(size_t(3 * kCellRows * count_), 0);
        farSquare_.assign(size_t(3 * kCellRows * count_), 0);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < kCellRows; ++k)
                for (int i = 0; i < count_; ++i) {
                    const int v = level_[c][size_t(i)], lo = k * kCellSize, hi = lo + kCellSize - 1;
                    const int nearest = v < lo ? lo - v : v > hi ? v - hi : 0;
                    const int farthest = std::max(std::abs(v - lo), std::abs(v - hi));
                    const size_t at = size_t((c * kCellRows + k) * count_ + i);
                    nearSquare_[at] = nearest * nearest;
                    farSquare_[at] = farthest * farthest;
                }
    }

    // The entries that can be nearest in the cell at Row, its row along each channel.
    void keepFor(const std::array<int, 3>& row, std::vector<int>& kept) const {
        const int* nearest[3];
        const int* farthest[3];
        for (int c = 0; c < 3; ++c) {
            nearest[c] = nearSquare_.data() + size_t((c * kCellRows + row[c]) * count_);
            farthest[c] = farSquare_.data() + size_t((c * kCellRows + row[c]) * count_);
        }
        int reach = INT32_MAX;
        for (int i = 0; i < count_; ++i)
            reach = std::min(reach, farthest[0][i] + farthest[1][i] + farthest[2][i]);
        kept.clear();
        for (int i = 0; i < count_; ++i)
            if (nearest[0][i] + nearest[1][i] + nearest[2][i] <= reach) kept.push_back(i);
        // Whether Q is at least as near as P everywhere in the cell (Strict: nearer): the
        // difference of the squared distances is linear in the colour, so its largest value
        // in the cell lies at a corner, chosen channel by channel.
        auto covers = [&](int q, int p, bool strict) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int vp = level_[c][size_t(p)], vq = level_[c][size_t(q)];
                const int corner = row[c] * kCellSize + (vp > vq ? kCellSize - 1 : 0);
                most += (vp - vq) * (2 * corner - vp - vq);
            }
            return strict ? most < 0 : most <= 0;
        };
        // An entry left out is covered by one that stays, since covering passes on.
        std::vector<int> uncovered;
        for (int p : kept)
            if (std::none_of(kept.begin(), kept.end(), [&](int q) { return q != p && covers(q, p, q > p); }))
                uncovered.push_back(p);
        kept.swap(uncovered);
    }

    // The block of a cell where the entries Kept can be nearest: each colour's nearest of
    // them. Entries come in index order and take a colour only when nearer, so ties keep
    // the lowest index.
    void addBlock(const std::array<int, 3>& row, const std::vector<int>& kept) {
        std::array<int, kCellColours> bestD, best;
        bestD.fill(INT32_MAX);
        for (int entry : kept) {
            int square[3][kCellSize];
            for (int c = 0; c < 3; ++c)
                for (int x = 0; x < kCellSize; ++x) {
                    const int d = row[c] * kCellSize + x - level_[c][size_t(entry)];
                    square[c][x] = d * d;
                }
            for (int b = 0; b < kCellSize; ++b)
                for (int g = 0; g < kCellSize; ++g) {
                    const int blueGreen = square[2][b] + square[1][g];
                    const size_t first = size_t((b * kCellSize + g) * kCellSize);
                    for (int r = 0; r < kCellSize; ++r) {
                        const int d = blueGreen + square[0][r];
                        const bool nearer = d < bestD[first + size_t(r)];
                        bestD[first + size_t(r)] = nearer ? d : bestD[first + size_t(r)];
                        best[first + size_t(r)] = nearer ? entry : best[first + size_t(r)];
                    }
                }
        }
        for (int entry : best)
            blocks_.push_back(uint8_t(entry));
    }

    int count_;
    std::array<std::array<int, 256>, 3> level_{};
    std::vector<int> nearSquare_, farSquare_; // while the map is made
    std::vector<uint32_t> block_;             // per cell: where its block starts in blocks_
    std::vector<uint8_t> blocks_;             // a block of each entry alone, then the cells' own
};

inline uint32_t rgb32(TColor c) {
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

const TInverseMap& inverseMap16() {
    static const TInverseMap map(kPalette16.data(), int(kPalette16.size()));
    return map;
}

const TInverseMap& inverseMap256() {
    static const TInverseMap map(kPalette256.data(), int(kPalette256.size()));
    return map;
}

constexpr int bytesOf(TPixelFormat format) {
    return format == pf15bit || format == pf16bit ? 2 : format == pf24bit ? 3 : 4;
}

// How a depth known when compiling stores a colour: the one definition of TPixelCodec's
// Encode and Decode, which the conversion of whole rows uses without a decision a pixel.
template <TPixelFormat F> struct TDepthCodec {
    static constexpr int Bytes = bytesOf(F);
    const TInverseMap* map = F == pf4bit ? &inverseMap16() : F == pf8bit ? &inverseMap256() : nullptr;

    uint32_t Encode(TColor color) const {
        const unsigned r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
        if constexpr (F == pf4bit)
            return rgb32(kPalette16[size_t(map->Nearest(color))]);
        else if constexpr (F == pf8bit)
            return rgb32(kPalette256[size_t(map->Nearest(color))]);
        else if constexpr (F == pf15bit)
            return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        else if constexpr (F == pf16bit)
            return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        else if constexpr (F == pf24bit)
            return r | (g << 8) | (b << 16); // bytes R, G, B in the row
        else
            return rgb32(color);
    }
    static TColor Decode(uint32_t raw) {
        if constexpr (F == pf15bit)
            return RGBColor(((raw >> 10) & 31) << 3, ((raw >> 5) & 31) << 3, (raw & 31) << 3);
        else if constexpr (F == pf16bit)
            return RGBColor(((raw >> 11) & 31) << 3, ((raw >> 5) & 63) << 2, (raw & 31) << 3);
        else if constexpr (F == pf24bit)
            return raw & 0xFFFFFF;
        else
            return RGBColor((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
    }
};

template <TPixelFormat From, TPixelFormat To>
void convertRow(const uint8_t* source, uint8_t* dest, int count) {
    const TDepthCodec<From> from;
    const TDepthCodec<To> to;
    constexpr int sourceBytes = TDepthCodec<From>::Bytes, destBytes = TDepthCodec<To>::Bytes;
    for (int i = 0; i < count; ++i)
        WriteRawPixel<destBytes>(dest + i * destBytes,
                                 to.Encode(from.Decode(ReadRawPixel<sourceBytes>(source + i * sourceBytes))));
}

template <TPixelFormat From>
void convertFrom(const uint8_t* source, uint8_t* dest, TPixelFormat to, int count) {
    switch (to) {
    case pf4bit:
        return convertRow<From, pf4bit>(source, dest, count);
    case pf8bit:
        return convertRow<From, pf8bit>(source, dest, count);
    case pf15bit:
        return convertRow<From, pf15bit>(source, dest, count);
    case pf16bit:
        return convertRow<From, pf16bit>(source, dest, count);
    case pf24bit:
        return convertRow<From, pf24bit>(source, dest, count);
    case pf32bit:
        return convertRow<From, pf32bit>(source, dest, count);
    }
}

QImage::Format qtFormat(TPixelFormat f) {
    switch (f) {
    case pf15bit:
        return QImage::Format_RGB555;
    case pf16bit:
        return QImage::Format_RGB16;
    case pf24bit:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_RGB32;
    }
}

// A large picture's pixels are mapped from the system on their own, starting on a huge
// page and taken in huge pages where the system has them. Its memory still becomes
// resident only as it is written, in steps of a huge page, but at a small part of the cost
// of a page at a time; and it is given back whole when the picture goes, without leaving
// holes in the heap.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kMappedFrom = 2 * kHugePage;

struct TMappedPixels {
    void* base;
    size_t size;
};

void unmapPixels(void* info) {
    const std::unique_ptr<TMappedPixels> mapping(static_cast<TMappedPixels*>(info));
    munmap(mapping->base, mapping->size);
}

// An image whose pixels are left as the memory holds them. Its rows are as long as the
// depth stores them: Qt counts 15 bits a pixel for RGB555, which is stored in 16.
QImage unfilledImage(int width, int height, TPixelFormat depth) {
    const QImage::Format format = qtFormat(depth);
    const size_t bytesPerLine = (size_t(width) * size_t(TPixelCodec(depth).BytesPerPixel) + 3) / 4 * 4;
    const size_t bytes = bytesPerLine * size_t(height);
    if (bytes < kMappedFrom) return QImage(width, height, format);
    const size_t used = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    auto mapping = std::make_unique<TMappedPixels>();
    mapping->size = used + kHugePage; // room to start on a huge page
    mapping->base = mmap(nullptr, mapping->size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping->base == MAP_FAILED) return QImage();
    auto* pixels = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(mapping->base) + kHugePage - 1) &
                                            ~uintptr_t(kHugePage - 1));
#ifdef MADV_HUGEPAGE
    madvise(pixels, used, MADV_HUGEPAGE);
#endif
    QImage image(pixels, width, height, qsizetype(bytesPerLine), format, unmapPixels, mapping.get());
    if (image.isNull()) {
        munmap(mapping->base, mapping->size);
        return QImage();
    }
    mapping.release(); // the image's last copy unmaps it
    return image;
}

void checkFormat(int code) {
    if (!IsValidPixelFormat(code)) QX_FAIL("Invalid pixel format in TBitmap.SetPixelFormat");
}

} // namespace

int PixelFormatBits(TPixelFormat format) {
    switch (format) {
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
        return 15;
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    }
    return 0;
}

const std::array<TColor, 16>& Palette16() {
    return kPalette16;
}
const std::array<TColor, 256>& Palette256() {
    return kPalette256;
}

int NearestPaletteIndex16(TColor color) {
    return inverseMap16().Nearest(color);
}

int NearestPaletteIndex256(TColor color) {
    return inverseMap256().Nearest(color);
}

void ConvertPixels(const uint8_t* source, TPixelFormat from, uint8_t* dest, TPixelFormat to, int count) {
    switch (from) {
    case pf15bit:
        return convertFrom<pf15bit>(source, dest, to, count);
    case pf16bit:
        return convertFrom<pf16bit>(source, dest, to, count);
    case pf24bit:
        return convertFrom<pf24bit>(source, dest, to, count);
    default: // 4, 8 and 32 bits hold their pixels alike
        return convertFrom<pf32bit>(source, dest, to, count);
    }
}

TPixelCodec::TPixelCodec(TPixelFormat format) : Format(format), BytesPerPixel(bytesOf(format)) {}

uint32_t TPixelCodec::Encode(TColor color) const {
    switch (Format) {
    case pf4bit:
        return TDepthCodec<pf4bit>().Encode(color);
    case pf8bit:
        return TDepthCodec<pf8bit>().Encode(color);
    case pf15bit:
        return TDepthCodec<pf15bit>().Encode(color);
    case pf16bit:
        return TDepthCodec<pf16bit>().Encode(color);
    case pf24bit:
        return TDepthCodec<pf24bit>().Encode(color);
    case pf32bit:
        return TDepthCodec<pf32bit>().Encode(color);
    }
    return 0;
}

TColor TPixelCodec::Decode(uint32_t raw) const {
    switch (Format) {
    case pf15bit:
        return TDepthCodec<pf15bit>::Decode(raw);
    case pf16bit:
        return TDepthCodec<pf16bit>::Decode(raw);
    case pf24bit:
        return TDepthCodec<pf24bit>::Decode(raw);
    default:
        return TDepthCodec<pf32bit>::Decode(raw);
    }
}

// ---------------------------------------------------------------------------------------

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
    checkFormat(format);
    reshape(width, height, format);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int TBitmap::Height() const {
    std::lock_guard lock(mutex_);
    return height_;
}

TPixelFormat TBitmap::PixelFormat() const {
    std::lock_guard lock(mutex_);
    return format_;
}

void TBitmap::SetWidth(int width) {
    std::lock_guard lock(mutex_);
    reshape(width, height_, format_);
}

void TBitmap::SetHeight(int height) {
    std::lock_guard lock(mutex_);
    reshape(width_, height, format_);
}

void TBitmap::SetSize(int width, int height) {
    std::lock_guard lock(mutex_);
    reshape(width, height, format_);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    checkFormat(format);
    std::lock_guard lock(mutex_);
    reshape(width_, height_, format);
}

void TBitmap::SetSizeUnfilled(int width, int height, TPixelFormat format) {
    checkFormat(format);
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage next;
    if (width > 0 && height > 0) {
        next = unfilledImage(width, height, format);
        if (next.isNull()) throw std::bad_alloc();
    }
    std::lock_guard lock(mutex_);
    image_ = std::move(next);
    width_ = width;
    height_ = height;
    format_ = format;
    ownPalette_.clear();
}

void TBitmap::Swap(TBitmap& other) {
    if (&other == this) return;
    std::scoped_lock lock(mutex_, other.mutex_);
    image_.swap(other.image_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(format_, other.format_);
    ownPalette_.swap(other.ownPalette_);
}

void TBitmap::reshape(int width, int height, TPixelFormat format) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && format == format_) return;
    QImage next;
    if (width > 0 && height > 0) {
        next = QImage(width, height, qtFormat(format));
        if (next.isNull()) throw std::bad_alloc();
    }
    const TPixelCodec to(format);
    const uint32_t white = to.Encode(clWhite);
    const int keepW = std::min(width, width_), keepH = std::min(height, height_);
    for (int y = 0; y < height; ++y) {
        uint8_t* d = next.scanLine(y);
        int x = 0;
        if (y < keepH && keepW > 0) {
            const uint8_t* s = image_.constScanLine(y);
            if (format == format_)
                std::memcpy(d, s, size_t(keepW) * to.BytesPerPixel);
            else
                ConvertPixels(s, format_, d, format, keepW);
            x = keepW;
        }
        for (; x < width; ++x)
            to.Write(d, x, white);
    }
    image_ = std::move(next);
    width_ = width;
    height_ = height;
    if (format != format_) ownPalette_.clear();
    format_ = format;
}

int TBitmap::paletteIndex(TColor color) const {
    if (ownPalette_.empty())
        return format_ == pf4bit ? NearestPaletteIndex16(color) : NearestPaletteIndex256(color);
    int best = 0, bestD = distance2(color & 0xFFFFFF, ownPalette_[0]);
    searchNearest(color & 0xFFFFFF, ownPalette_.data(), 1, int(ownPalette_.size()), best, bestD);
    return best;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    std::scoped_lock lock(source.mutex_, mutex_);
    QImage copy;
    if (!source.image_.isNull()) {
        copy = source.image_.copy();
        if (copy.isNull()) throw std::bad_alloc();
    }
    image_ = std::move(copy);
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    ownPalette_ = source.ownPalette_;
}

uint8_t* TBitmap::ScanLine(int y) {
    std::lock_guard lock(mutex_);
    return y >= 0 && y < height_ ? image_.scanLine(y) : nullptr;
}

const uint8_t* TBitmap::ScanLine(int y) const {
    std::lock_guard lock(mutex_);
    return y >= 0 && y < height_ ? image_.constScanLine(y) : nullptr;
}

int TBitmap::BytesPerLine() const {
    std::lock_guard lock(mutex_);
    return width_ > 0 && height_ > 0 ? int(image_.bytesPerLine()) : 0;
}

TColor TBitmap::Pixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clInvalidPixel;
    return TPixelCodec(format_).ReadColor(image_.constScanLine(y), x);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    TPixelCodec codec(format_);
    codec.Write(image_.scanLine(y), x, codec.Encode(ColorToRGB(color)));
}

void TBitmap::Fill(TColor color) {
    std::lock_guard lock(mutex_);
    if (width_ == 0 || height_ == 0) return;
    TPixelCodec codec(format_);
    const uint32_t raw = codec.Encode(ColorToRGB(color));
    uint8_t* first = image_.scanLine(0);
    for (int x = 0; x < width_; ++x)
        codec.Write(first, x, raw);
    const size_t rowBytes = size_t(width_) * codec.BytesPerPixel;
    for (int y = 1; y < height_; ++y)
        std::memcpy(image_.scanLine(y), first, rowBytes);
}

TCanvas& TBitmap::Canvas() {
    return *canvas_;
}

QImage TBitmap::ToQImage() const {
    std::lock_guard lock(mutex_);
    return image_.copy();
}

bool TBitmap::SaveToFile(const std::string& fileName, std::string* errorText) const {
    const std::vector<uint8_t> bytes = SaveToBmpBytes();
    return WriteFileBytes(fileName, bytes.data(), bytes.size(), errorText);
}

bool TBitmap::LoadFromFile(const std::string& fileName, std::string* errorText) {
    QByteArray bytes;
    if (!ReadFileBytes(fileName, bytes, errorText)) return false;
    return LoadFromBmpBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                            errorText);
}

void CopyBitmap(TBitmap& dest, TBitmap& source) {
    if (&dest == &source) return;
    source.mutex_.lock();
    try {
        dest.mutex_.lock();
    } catch (...) {
        source.mutex_.unlock();
        throw;
    }
    auto unlockBoth = [&] {
        source.mutex_.unlock();
        dest.mutex_.unlock();
    };
    try {
        if (dest.width_ == source.width_ && dest.height_ == source.height_ &&
            dest.format_ == source.format_) {
            if (dest.width_ > 0 && dest.height_ > 0) {
                const qsizetype bytes = source.image_.sizeInBytes();
                if (dest.image_.bytesPerLine() == source.image_.bytesPerLine() &&
                    dest.image_.sizeInBytes() == bytes) {
                    std::memcpy(dest.image_.bits(), source.image_.constBits(), size_t(bytes));
                } else {
                    const size_t rowBytes = size_t(source.width_) * TPixelCodec(source.format_).BytesPerPixel;
                    for (int y = 0; y < source.height_; ++y)
                        std::memcpy(dest.image_.scanLine(y), source.image_.constScanLine(y), rowBytes);
                }
            }
        } else {
            dest.canvas_->Draw(0, 0, source);
        }
    } catch (...) {
        unlockBoth();
        throw;
    }
    unlockBoth();
}
