#include "PictureMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace fw {

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// From this size on a picture has room to grow: as much again, up to
// kMostRoomToGrow.
constexpr size_t kLargePicture = size_t{4} << 20;
constexpr size_t kMostRoomToGrow = size_t{256} << 20;
// Memory a smaller picture no longer covers is given back beyond this much.
constexpr size_t kGiveBackAtLeast = size_t{1} << 20;

// Memory whose start holds one image's pixels.
struct Block {
    uchar* base = nullptr;
    size_t reserved = 0;  // bytes allocated
    size_t used = 0;  // bytes the image covers
    bool handedOn = false;  // a newer image over the same memory frees it
};

// The blocks by their start, so a picture's memory can be recognised as one.
std::mutex& BlocksLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<const uchar*, Block*>& Blocks() {
    static auto* blocks = new std::unordered_map<const uchar*, Block*>;
    return *blocks;
}

// Gives back the whole pages between from and to to the system.
void GiveBack(uchar* from, uchar* to) {
    static const auto page = static_cast<uintptr_t>(std::max(4096L, sysconf(_SC_PAGESIZE)));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const uintptr_t end = reinterpret_cast<uintptr_t>(to) / page * page;
    if (end > start && end - start >= kGiveBackAtLeast)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void ReleaseBlock(void* info) {
    auto* block = static_cast<Block*>(info);
    if (!block->handedOn) {
        {
            std::lock_guard<std::mutex> guard(BlocksLock());
            Blocks().erase(block->base);
        }
        std::free(block->base);
    }
    delete block;
}

// A white image of width x height over the block's memory, which it owns.
QImage WhiteImageOver(Block* block, int width, int height) {
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    block->used = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height);
    {
        std::lock_guard<std::mutex> guard(BlocksLock());
        Blocks()[block->base] = block;
    }
    QImage image(block->base, width, height, bytesPerLine, kFormat, ReleaseBlock, block);
    image.fill(Qt::white);
    return image;
}

// Hands the memory of a block that only `image` uses to a new white image of
// width x height; a null image when it is no such block or too small.
QImage TakeBlock(QImage& image, int width, int height) {
    const size_t needed = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    Block* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(BlocksLock());
        auto it = Blocks().find(image.constBits());
        if (it == Blocks().end() || needed > it->second->reserved) return {};
        old = it->second;
        old->handedOn = true;
        Blocks().erase(it);
    }
    auto* block = new Block{old->base, old->reserved, 0, false};
    // What a much smaller picture no longer covers goes back.
    if (old->used > needed) GiveBack(block->base + needed, block->base + old->used);
    image = QImage();  // the old image lets go without unmapping
    return WhiteImageOver(block, width, height);
}

}  // namespace

QImage NewWhiteImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    // A large picture gets room to grow; the allocator keeps memory let go
    // for the next picture of about that size, and the part not yet drawn
    // on costs nothing.
    const size_t reserved = bytes >= kLargePicture ? bytes + std::min(bytes, kMostRoomToGrow) : bytes;
    if (void* base = std::malloc(reserved))
        return WhiteImageOver(new Block{static_cast<uchar*>(base), reserved, 0, false}, width, height);
    QImage image(width, height, kFormat);
    if (!image.isNull()) image.fill(Qt::white);
    return image;
}

PicturePtr ReusePicture(PicturePtr& old, int width, int height) {
    PicturePtr previous = std::move(old);
    old.reset();
    width = std::max(0, width);
    height = std::max(0, height);
    if (previous && previous.use_count() == 1 && width > 0 && height > 0) {
        QImage& image = previous->Image();
        if (!image.isNull() && image.isDetached() && image.format() == kFormat) {
            if (QImage taken = TakeBlock(image, width, height); !taken.isNull()) {
                previous.reset();
                return std::make_shared<Picture>(std::move(taken));
            }
        }
    }
    previous.reset();  // its memory goes back before the new picture takes some
    return Picture::New(width, height);
}

}  // namespace fw
