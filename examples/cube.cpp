// A rotating cube in OpenGL: kanvo opens the window and makes its OpenGL
// context current; the frame is drawn with plain OpenGL 1.1 (a perspective,
// two rotations, six coloured faces) and shown with RefreshScreen. A key or
// the close button ends it.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#ifdef _WIN32
#include <windows.h>  // Windows' OpenGL header needs its declarations
#endif
#include <GL/gl.h>

#include <chrono>
#include <thread>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr auto FrameTime = std::chrono::milliseconds(20);
constexpr GLfloat DegreesPerFrame = 1.5f;

struct Face {
  GLfloat Red, Green, Blue;
  GLfloat Corners[4][3];  // counterclockwise seen from outside
};
constexpr Face Faces[] = {
    {1.0f, 0.2f, 0.2f, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},      // front
    {0.2f, 1.0f, 0.2f, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},  // back
    {0.2f, 0.4f, 1.0f, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},  // left
    {1.0f, 0.9f, 0.2f, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}},      // right
    {1.0f, 0.5f, 0.0f, {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}},      // top
    {0.8f, 0.2f, 1.0f, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},  // bottom
};

void DrawCube(GLfloat angle) {
  glClearColor(0.05f, 0.05f, 0.15f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);

  // A perspective of 4:3 like the window, the camera 8 units back.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.8, 0.8, -0.6, 0.6, 2.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -8.0f);
  glRotatef(angle, 0.0f, 1.0f, 0.0f);
  glRotatef(angle * 0.6f, 1.0f, 0.0f, 0.0f);

  glBegin(GL_QUADS);
  for (const Face& face : Faces) {
    glColor3f(face.Red, face.Green, face.Blue);
    for (const auto& corner : face.Corners) glVertex3fv(corner);
  }
  glEnd();
  glFlush();
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo cube");
  if (!IsGraphicsOpen()) return 1;
  SelectGLTarget(GLTargetWindow);
  if (LastStatus() != StatusOk) {  // no OpenGL on this machine
    StopGraphics();
    return 1;
  }
  glViewport(0, 0, WindowMaxX() + 1, WindowMaxY() + 1);

  for (int frame = 0; !KeyAvailable() && !CloseRequested(); ++frame) {
    DrawCube(static_cast<GLfloat>(frame) * DegreesPerFrame);
    RefreshScreen(RefreshNow);            // swaps the window's buffers
    if (example::PictureTaken(0)) break;  // how docs/images gets this picture
    std::this_thread::sleep_for(FrameTime);
  }
  SelectGLTarget(GLTargetPage);
  StopGraphics();
  return 0;
}
