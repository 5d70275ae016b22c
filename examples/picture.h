// How docs/images gets the examples' pictures (scripts/pictures). Run as
//
//     KANVO_PICTURE_FRAME=N KANVO_PICTURE=FILE example
//
// an example stops at its Nth frame (a drawing that is not animated has only
// one): it saves the page it shows to FILE and ends. Without KANVO_PICTURE it
// holds that frame in its window until a key, for a picture of the window.
// Without KANVO_PICTURE_FRAME nothing of this happens.
#pragma once

#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <cstdlib>

namespace example {

// Called once a frame, after the frame is shown; true when the picture has
// been taken and the example is to end.
inline bool PictureTaken(std::int16_t shownPage) {
  static const char* const frameText = std::getenv("KANVO_PICTURE_FRAME");
  static const char* const file = std::getenv("KANVO_PICTURE");
  static long frames = 0;
  if (frameText == nullptr || ++frames < std::atol(frameText)) return false;
  if (file != nullptr) {
    kanvo::SavePage(shownPage, file);
  } else {
    kanvo::WaitKey();
  }
  return true;
}

}  // namespace example
