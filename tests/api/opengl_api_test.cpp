// OpenGL on the pages through the public API alone, read back with
// SavePage: what it draws on a page in direct colour is on that page once
// OpenGL finishes, the right way up, and stays when OpenGL turns to the
// window. A build without OpenGL reports StatusNoOpenGL and has nothing else
// to check.
#include <doctest/doctest.h>

#ifdef _WIN32
#include <windows.h>  // Windows' OpenGL header needs its declarations
#endif
#include <GL/gl.h>

#include "kanvo/graphics.h"
#include "picture.h"

using namespace kanvo;

namespace {

// Selects the page as OpenGL's target; false when there is no OpenGL.
bool OnPage() {
  SelectGLTarget(GLTargetPage);
  if (LastStatus() == StatusNoOpenGL) return false;
  REQUIRE(LastStatus() == StatusOk);
  return true;
}

// A rectangle from (-0.5, -0.5) to (0.5, 0.5) in green on a blue ground.
void DrawGreenOnBlue() {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0.0f, 1.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2f(-0.5f, -0.5f);
  glVertex2f(0.5f, -0.5f);
  glVertex2f(0.5f, 0.5f);
  glVertex2f(-0.5f, 0.5f);
  glEnd();
  glFinish();
}

}  // namespace

TEST_CASE("OpenGL on a direct-colour page draws on that page") {
  api::Window window;
  if (!OnPage()) return;
  DrawGreenOnBlue();
  const api::Picture page = api::ReadPage(0);
  CHECK(page.At(5, 5) == api::Rgb(0, 0, 255));
  CHECK(page.At(320, 240) == api::Rgb(0, 255, 0));
  // the quad covers the middle half of each side, the right way up
  CHECK(page.At(170, 125) == api::Rgb(0, 255, 0));
  CHECK(page.At(150, 100) == api::Rgb(0, 0, 255));
  CHECK(page.At(490, 355) == api::Rgb(0, 0, 255));
  // another page is untouched
  CHECK(api::ReadPage(1).At(320, 240) == 0);
  SelectGLTarget(GLTargetWindow);
  CHECK(api::ReadPage(0).At(320, 240) == api::Rgb(0, 255, 0));
}
