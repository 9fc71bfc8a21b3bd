#include "PictureMemory.h"

#include <algorithm>
#include <cstdlib>

namespace fw {

struct PixelMemory {
    explicit PixelMemory(size_t bytes) : base(static_cast<uchar*>(std::malloc(bytes))), reserved(base ? bytes : 0) {}
    ~PixelMemory() { std::free(base); }
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    uchar* base;
    size_t reserved;  // bytes at base
};

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// From this size on a picture has room to grow: as much again, up to
// kMostRoomToGrow.
constexpr size_t kLargePicture = size_t{4} << 20;
constexpr size_t kMostRoomToGrow = size_t{256} << 20;

size_t BytesOf(int width, int height) { return static_cast<size_t>(width) * 4 * static_cast<size_t>(height); }

// A white image of width x height at the start of memory, which the image
// and its copies hold.
QImage WhiteImageOver(const std::shared_ptr<PixelMemory>& memory, int width, int height) {
    QImage image(memory->base, width, height, static_cast<qsizetype>(width) * 4, kFormat,
                 [](void* holder) { delete static_cast<std::shared_ptr<PixelMemory>*>(holder); },
                 new std::shared_ptr<PixelMemory>(memory));
    image.fill(Qt::white);
    return image;
}

}  // namespace

WhiteImage NewWhiteImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t bytes = BytesOf(width, height);
    if (bytes >= kLargePicture) {
        if (auto memory = std::make_shared<PixelMemory>(bytes + std::min(bytes, kMostRoomToGrow)); memory->base)
            return {WhiteImageOver(memory, width, height), memory};
    }
    QImage image(width, height, kFormat);
    if (!image.isNull()) image.fill(Qt::white);
    return {std::move(image), {}};
}

PicturePtr ReusePicture(PicturePtr& old, int width, int height) {
    PicturePtr previous = std::move(old);
    old.reset();
    width = std::max(0, width);
    height = std::max(0, height);
    if (previous && previous.use_count() == 1 && width > 0 && height > 0) {
        const QImage& image = previous->image_;
        std::shared_ptr<PixelMemory> memory = previous->memory_.lock();
        const size_t needed = BytesOf(width, height);
        if (memory && image.constBits() == memory->base && image.isDetached() && needed <= memory->reserved &&
            2 * needed >= static_cast<size_t>(image.sizeInBytes())) {
            previous.reset();  // only this holds the memory now
            auto picture = std::make_shared<Picture>(WhiteImageOver(memory, width, height));
            picture->memory_ = memory;
            return picture;
        }
    }
    previous.reset();  // its memory goes back before the new picture takes some
    return Picture::New(width, height);
}

}  // namespace fw
