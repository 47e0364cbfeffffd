#pragma once

#include <QImage>
#include <QSize>

// A picture that covers a box (an Image with PreserveAspectCrop, centred, smooth)
// made ahead at the size of that box, so that only the pixels drawn stay in
// memory. It is drawn with the same source rectangle and the same painter call
// as the software scene graph draws the whole picture, so the box shows the very
// same pixels; the scene graph then draws it one to one.
namespace CoverPicture {

// `picture` as a box of `box` pixels shows it; the picture itself when the box
// is empty or shows the picture enlarged.
QImage drawnAt(const QImage &picture, QSize box);

} // namespace CoverPicture
