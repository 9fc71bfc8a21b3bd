// A new picture in the pixel memory of one no longer needed: memory a
// program has used once costs nothing more to use again, while fresh memory
// is paid for page by page the first time it is touched.
#pragma once

#include <QImage>

#include "Graphics.h"

namespace fw {

// A white picture of width x height. It takes over the pixel memory of old
// (a picture made new, not read from a file) when nothing else holds old or
// its pixels and that memory is large enough; else it is a new picture.
// Either way old is let go (null afterwards).
PicturePtr ReusePicture(PicturePtr& old, int width, int height);

// The white pixels of a new picture. A large one lies at the start of
// memory up to twice its size, of which the part it does not cover costs
// nothing until it is touched: a larger picture that takes over its memory
// later (a drawing that grows a few rows) keeps the pages already paid for
// where they are and pays only for those it adds.
QImage NewWhiteImage(int width, int height);

}  // namespace fw
