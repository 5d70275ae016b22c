#include "apps/texglobe/globe_render.h"

#ifdef _WIN32
#include <windows.h>  // Windows' GL headers need its declarations
#endif
#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "apps/texglobe/globe_mesh.h"
#include "apps/texglobe/globe_view.h"
#include "apps/texglobe/image_file.h"
#include "kanvo/graphics.h"
#include "kanvo/mouse.h"

namespace texglobe {

namespace {

constexpr const char* ImageFileName = "earth.bmp";

GlobeView View;
std::uint8_t ImageHeader[ImageHeaderSize];
ImageDims Image;
std::uint8_t* ImageData = nullptr;

// The file opened but could not be read as a picture: stop here, as an
// unhandled input/output error would. Process exit closes the window.
[[noreturn]] void StopOnReadError(const char* what) {
  std::fprintf(stderr, "texglobe: input/output error reading %s: %s\n", ImageFileName, what);
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

[[noreturn]] void StopOnSystemError(const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%s)", what, std::strerror(errno));
  StopOnReadError(text);
}

}  // namespace

bool LoadTextureImage() {
  std::FILE* file = std::fopen(ImageFileName, "rb");
  if (file == nullptr) return false;

  const std::size_t got = std::fread(ImageHeader, 1, ImageHeaderSize, file);
  if (got != ImageHeaderSize && std::ferror(file)) StopOnSystemError("reading the header failed");
  if (got != ImageHeaderSize) StopOnReadError("the file is shorter than its 54-byte header");
  Image = ReadImageDims(std::span<const std::uint8_t, ImageHeaderSize>(ImageHeader));

  if (std::fseek(file, 0, SEEK_END) != 0) StopOnSystemError("cannot read the file size");
  const long size = std::ftell(file);
  if (size < 0) StopOnSystemError("cannot read the file size");
  if (std::fseek(file, 0, SEEK_SET) != 0)
    StopOnSystemError("cannot return to the start of the file");
  // One read of the whole file: its size has to fit the 32-bit size the
  // pixel checks take.
  if (static_cast<std::uint64_t>(size) > 0xFFFFFFFFu) StopOnReadError("the file is too large");
  const auto imageSize = static_cast<std::uint32_t>(size);
  // OpenGL reads the pixels straight from the file's bytes, so it must not
  // find fewer there than the header announces.
  if (!PixelAreaFits(Image, imageSize)) {
    StopOnReadError("the pixel rows are shorter than the header's width and height need");
  }

  ImageData = static_cast<std::uint8_t*>(std::malloc(imageSize));
  if (ImageData == nullptr) StopOnReadError("not enough memory for the file");
  if (std::fread(ImageData, 1, imageSize, file) != imageSize) {
    if (std::ferror(file)) StopOnSystemError("reading the file failed");
    StopOnReadError("the file ended early");
  }
  std::fclose(file);

  glEnable(GL_TEXTURE_2D);
  // Without a current context (no OpenGL, or no window) GLU faults on the
  // missing version string instead of doing nothing; there is nothing to
  // texture then anyway.
  if (glGetString(GL_VERSION) != nullptr) {
    // Rejects a top-down or empty picture; the globe is then drawn white.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, Image.ImageWidth, Image.ImageHeight, GL_RGB,
                      GL_UNSIGNED_BYTE, ImageData + ImageHeaderSize);
  }
  return true;
}

void FreeTextureImage() {
  std::free(ImageData);
  ImageData = nullptr;
}

void DrawGlobeFrame() {
  // The three reads in their fixed order, not as arguments whose order of
  // evaluation is unspecified.
  const std::uint16_t x = kanvo::CurrentMouseX();
  const std::uint16_t y = kanvo::CurrentMouseY();
  const std::uint16_t buttons = kanvo::CurrentMouseButtons();
  SpinAndDrag(View, x, y, buttons);

  const Perspective lens = ComputePerspective(View);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(lens.FieldOfView, lens.Aspect, lens.Near, lens.Far);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glLoadIdentity();
  const CameraPose pose = ComputeCamera(View);
  gluLookAt(pose.Eye.X, pose.Eye.Y, pose.Eye.Z, 0.0, 0.0, 0.0, pose.Up.X, pose.Up.Y, pose.Up.Z);

  glBegin(GL_TRIANGLE_STRIP);
  GenerateGlobeStrip([](const GlobeVertex& v) {
    glTexCoord2f(v.S, v.T);
    glVertex3f(v.X, v.Y, v.Z);
  });
  glEnd();
  glFlush();
  kanvo::RefreshScreen(kanvo::RefreshNow);
}

}  // namespace texglobe
