#include "PictureMemory.h"

#include <algorithm>
#include <memory>

namespace fw {

PicturePtr ReusePicture(PicturePtr& old, int width, int height) {
    PicturePtr previous = std::move(old);
    old.reset();
    width = std::max(0, width);
    height = std::max(0, height);
    if (previous && previous.use_count() == 1 && width > 0 && height > 0) {
        QImage& image = previous->Image();
        const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
        if (!image.isNull() && image.isDetached() && image.format() == QImage::Format_ARGB32_Premultiplied &&
            bytesPerLine * height <= image.sizeInBytes()) {
            // The old image lives on as the owner of the memory, until the
            // new one lets it go.
            auto* owner = new QImage(std::move(image));
            QImage view(owner->bits(), width, height, bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                        [](void* info) { delete static_cast<QImage*>(info); }, owner);
            view.fill(Qt::white);
            previous.reset();
            return std::make_shared<Picture>(std::move(view));
        }
    }
    previous.reset();  // its memory goes back before the new picture takes some
    return Picture::New(width, height);
}

}  // namespace fw
