// Pictures large enough that their memory is felt: a new one is paid for page
// by page the first time it is touched, while memory a program has used once
// costs nothing more to use again. A large picture's memory has room to grow,
// and the picture that replaces it may take it over.
#pragma once

#include <memory>

#include <QImage>

#include "Graphics.h"

namespace fw {

// The memory under a large picture's pixels. Its images (and their copies)
// hold it; it goes back when the last of them lets go.
struct PixelMemory;

// A white picture of width x height. It takes over the memory of old when
// nothing else holds old or its pixels, that memory holds the new picture,
// and the new picture needs at least half of what old covers; else it is a
// new picture. Either way old is let go (null afterwards).
PicturePtr ReusePicture(PicturePtr& old, int width, int height);

// The white pixels of a new picture. A large one (4 MB or more) lies at the
// start of memory up to twice its size, of which the part it does not cover
// costs nothing until it is touched: a larger picture that takes over its
// memory later (a drawing that grows a few rows) keeps the pages already
// paid for where they are and pays only for those it adds. memory is that
// memory; none for a smaller picture, whose image has memory of its own.
struct WhiteImage {
    QImage image;
    std::weak_ptr<PixelMemory> memory;
};
WhiteImage NewWhiteImage(int width, int height);

}  // namespace fw
