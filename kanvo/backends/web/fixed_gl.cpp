// OpenGL 1.1's fixed-function drawing for programs in the browser, where
// WebGL has only shaders: the matrix stacks, glBegin/glEnd with colours and
// texture coordinates, the 2D texture switch, and the GLU calls the programs
// use (perspective, look-at, mipmaps); and glFinish and glFlush, which also
// hand a page's OpenGL pixels to the page. Programs link it as they link
// OpenGL elsewhere (kanvo_opengl); every other OpenGL call is WebGL's own.
//
// Drawn as OpenGL 1.1 draws without lighting: the vertex's colour, times the
// texture's (GL_MODULATE) while GL_TEXTURE_2D is on. Not covered, and not
// links: lighting and materials, fog, display lists, the texture matrix,
// clip planes, polygon modes, the accumulation buffer. The state is kept
// per WebGL context, as OpenGL keeps it per context.
#include <GL/gl.h>
#include <GL/glu.h>
#include <emscripten/html5_webgl.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "kanvo/raster/offscreen_gl.h"

namespace {

using Matrix = std::array<double, 16>;  // column-major, as OpenGL's

constexpr Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Returns a × b for column-major arrays, where the entry at (row, column) sits at column * 4 +
// row. Each result is the dot product of a's row and b's column. MultiplyCurrent puts the new
// matrix on the right, so it acts on vertices before the matrices already on the stack.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      m[column * 4 + row] = sum;
    }
  }
  return m;
}

// One vertex as the shader takes it: position, colour, texture coordinates.
struct Vertex {
  // W is 1 unless glVertex4f gives it.
  float X, Y, Z, W;
  float Red, Green, Blue, Alpha;
  float S, T;
};

// The matrix uniform is projection times model-view, made on the CPU in Draw. gl_PointSize fixes
// GL_POINTS at one pixel.
constexpr const char* VertexShader = R"(
attribute vec4 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform mat4 matrix;
varying vec4 vertexColor;
varying vec2 vertexTexCoord;
void main() {
  gl_Position = matrix * position;
  gl_PointSize = 1.0;
  vertexColor = color;
  vertexTexCoord = texCoord;
}
)";

// textured is set on every draw from FixedState::Textured. The sampler is never set, so it keeps
// its default of 0 and reads texture unit 0.
constexpr const char* FragmentShader = R"(
precision mediump float;
varying vec4 vertexColor;
varying vec2 vertexTexCoord;
uniform sampler2D image;
uniform bool textured;
void main() {
  gl_FragColor = textured ? vertexColor * texture2D(image, vertexTexCoord) : vertexColor;
}
)";

// The fixed-function state of one context.
struct FixedState {
  // Chooses which stack Stack returns; any value other than GL_PROJECTION and GL_TEXTURE means
  // model-view.
  GLenum Mode = GL_MODELVIEW;
  // Each stack starts with one identity matrix, and glPopMatrix never removes the last one, so
  // back() always has an element.
  std::vector<Matrix> ModelView{Identity}, Projection{Identity}, Texture{Identity};
  // The current colour and texture coordinates, copied into each vertex as it is given. Changing
  // them later does not alter vertices already given.
  float Color[4] = {1, 1, 1, 1};
  float TexCoord[2] = {0, 0};
  bool Textured = false;

  // Between glBegin and glEnd: the primitive and its vertices.
  bool Inside = false;
  GLenum Primitive = 0;
  std::vector<Vertex> Vertices;
  // Rebuilt by Assemble at every glEnd and kept in the state so its storage is reused.
  std::vector<Vertex> Drawn;  // as triangles or lines

  // The context's own objects, made at its first drawing.
  GLuint Program = 0, Buffer = 0, DefaultTexture = 0;
  GLint MatrixLocation = -1, TexturedLocation = -1;
};

// Keyed by the current WebGL context's handle. Entries are made on first use through State and are
// never removed in this file. thread_local gives each thread its own map, since each thread has
// its own current context.
thread_local std::map<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE, FixedState> States;

// operator[] makes a default state for a context seen for the first time, so any of the calls
// below can come first.
FixedState& State() { return States[emscripten_webgl_get_current_context()]; }

std::vector<Matrix>& Stack(FixedState& s) {
  switch (s.Mode) {
    case GL_PROJECTION: return s.Projection;
    case GL_TEXTURE: return s.Texture;
    default: return s.ModelView;
  }
}

// The matrix the current mode names, multiplied by m on the right.
void MultiplyCurrent(const Matrix& m) {
  Matrix& top = Stack(State()).back();
  top = Multiply(top, m);
}

GLuint Compile(GLenum kind, const char* source) {
  // Returns the shader's name so that Prepare can attach it and then delete it.
  const GLuint shader = emscripten_glCreateShader(kind);
  emscripten_glShaderSource(shader, 1, &source, nullptr);
  emscripten_glCompileShader(shader);
  return shader;
}

// OpenGL's texture object 0 is a texture like any other; WebGL has none, so
// a texture of the context's own stands in for it.
void BindDefaultTexture(FixedState& s) {
  // Made once per context: at the first bind of texture 0, or at the first upload while no texture
  // is bound.
  if (s.DefaultTexture == 0) emscripten_glGenTextures(1, &s.DefaultTexture);
  emscripten_glBindTexture(GL_TEXTURE_2D, s.DefaultTexture);
}

void Prepare(FixedState& s) {
  // A nonzero Program marks the context's objects as made, so this part runs once per context.
  if (s.Program != 0) return;
  s.Program = emscripten_glCreateProgram();
  const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
  emscripten_glAttachShader(s.Program, vertex);
  emscripten_glAttachShader(s.Program, fragment);
  // Binding the locations before linking fixes them at 0, 1 and 2, the indices Draw enables and
  // points.
  emscripten_glBindAttribLocation(s.Program, 0, "position");
  emscripten_glBindAttribLocation(s.Program, 1, "color");
  emscripten_glBindAttribLocation(s.Program, 2, "texCoord");
  emscripten_glLinkProgram(s.Program);
  // Deleting the shaders once they are attached is allowed; they stay alive as long as the program
  // does.
  emscripten_glDeleteShader(vertex);
  emscripten_glDeleteShader(fragment);
  s.MatrixLocation = emscripten_glGetUniformLocation(s.Program, "matrix");
  s.TexturedLocation = emscripten_glGetUniformLocation(s.Program, "textured");
  // One buffer per context, filled again at every glEnd.
  emscripten_glGenBuffers(1, &s.Buffer);
}

// The vertices of a primitive as WebGL draws them: quads as two triangles
// each, a quad strip as a triangle strip, a polygon as a fan.
GLenum Assemble(FixedState& s) {
  const std::vector<Vertex>& v = s.Vertices;
  s.Drawn.clear();
  switch (s.Primitive) {
    case GL_QUADS:
      // Vertices left over after the last full quad are dropped: 7 vertices make one quad, drawn
      // as 0,1,2 and 0,2,3.
      for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        s.Drawn.insert(s.Drawn.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i + 2], v[i + 3]});
      }
      return GL_TRIANGLES;
    case GL_QUAD_STRIP:
      // A quad strip's vertex order is already a triangle strip's. An odd last vertex is dropped,
      // so 5 vertices draw 4.
      s.Drawn.assign(v.begin(),
                     v.begin() + static_cast<std::ptrdiff_t>(v.size() & ~std::size_t{1}));
      return GL_TRIANGLE_STRIP;
    case GL_POLYGON: s.Drawn = v; return GL_TRIANGLE_FAN;
    // Points, lines, line strips and loops, triangles, strips and fans pass to WebGL as they are.
    default: s.Drawn = v; return s.Primitive;
  }
}

void Draw(FixedState& s) {
  const GLenum primitive = Assemble(s);
  // Returning here means nothing is drawn and no objects are made, e.g. for GL_QUADS with three
  // vertices.
  if (s.Drawn.empty()) return;
  Prepare(s);
  // The current program is put back at the end, so the caller's own WebGL drawing goes on with its
  // own program.
  GLint previousProgram = 0;
  emscripten_glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  emscripten_glUseProgram(s.Program);
  // Projection times model-view, so model-view acts on a vertex first. The product is made in
  // doubles and narrowed to float only for the uniform.
  const Matrix all = Multiply(s.Projection.back(), s.ModelView.back());
  float matrix[16];
  std::transform(all.begin(), all.end(), matrix, [](double x) { return static_cast<float>(x); });
  emscripten_glUniformMatrix4fv(s.MatrixLocation, 1, GL_FALSE, matrix);
  emscripten_glUniform1i(s.TexturedLocation, s.Textured ? 1 : 0);
  emscripten_glBindBuffer(GL_ARRAY_BUFFER, s.Buffer);
  // GL_STREAM_DRAW, since the data is written at every glEnd and used for a single draw.
  emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.Drawn.size() * sizeof(Vertex)),
                          s.Drawn.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  emscripten_glEnableVertexAttribArray(0);
  emscripten_glEnableVertexAttribArray(1);
  emscripten_glEnableVertexAttribArray(2);
  // The attributes read interleaved Vertex records: a stride of 40 bytes, with the colour at
  // offset 16 and the texture coordinates at 32.
  emscripten_glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(offsetof(Vertex, X)));
  emscripten_glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(offsetof(Vertex, Red)));
  emscripten_glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<void*>(offsetof(Vertex, S)));
  emscripten_glDrawArrays(primitive, 0, static_cast<GLsizei>(s.Drawn.size()));
  emscripten_glUseProgram(static_cast<GLuint>(previousProgram));
}

void AddVertex(float x, float y, float z, float w = 1) {
  FixedState& s = State();
  if (!s.Inside) return;
  s.Vertices.push_back(
      {x, y, z, w, s.Color[0], s.Color[1], s.Color[2], s.Color[3], s.TexCoord[0], s.TexCoord[1]});
}

void SetColor(float red, float green, float blue, float alpha) {
  FixedState& s = State();
  s.Color[0] = red;
  s.Color[1] = green;
  s.Color[2] = blue;
  s.Color[3] = alpha;
}

Matrix Rotation(double degrees, double x, double y, double z) {
  // The axis is normalised first, and a zero axis gives no rotation at all.
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) return Identity;
  x /= length;
  y /= length;
  z /= length;
  const double radians = degrees * 3.14159265358979323846 / 180;
  const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  // The axis-angle rotation in column-major order. Example: 90 degrees about z gives c = 0 and s =
  // 1, so the first column is (0, 1, 0) and x turns into y.
  return {t * x * x + c,
          t * x * y + s * z,
          t * x * z - s * y,
          0,
          t * x * y - s * z,
          t * y * y + c,
          t * y * z + s * x,
          0,
          t * x * z + s * y,
          t * y * z - s * x,
          t * z * z + c,
          0,
          0,
          0,
          0,
          1};
}

Matrix Frustum(double l, double r, double b, double t, double n, double f) {
  // Maps l..r and b..t at the near plane to -1..1. The -1 in the fourth row makes w equal to -z
  // for the perspective divide.
  return {2 * n / (r - l),
          0,
          0,
          0,
          0,
          2 * n / (t - b),
          0,
          0,
          (r + l) / (r - l),
          (t + b) / (t - b),
          -(f + n) / (f - n),
          -1,
          0,
          0,
          -2 * f * n / (f - n),
          0};
}

Matrix Ortho(double l, double r, double b, double t, double n, double f) {
  // Example: l = 0 and r = 640 give an x scale of 2/640 and an offset of -1, so x = 0 maps to -1
  // and x = 640 to 1.
  return {2 / (r - l),
          0,
          0,
          0,
          0,
          2 / (t - b),
          0,
          0,
          0,
          0,
          -2 / (f - n),
          0,
          -(r + l) / (r - l),
          -(t + b) / (t - b),
          -(f + n) / (f - n),
          1};
}

Matrix Float(const GLfloat* m) {
  Matrix d{};
  // Reads 16 column-major values and widens them to double.
  std::copy(m, m + 16, d.begin());
  return d;
}

Matrix Double(const GLdouble* m) {
  Matrix d{};
  std::copy(m, m + 16, d.begin());
  return d;
}

// The largest power of two not above n (at least 1), as GLU scales a
// picture's sides.
GLint PowerOfTwoBelow(GLint n) {
  // Example: 300 gives 256, 256 stays 256, and 0 or 1 gives 1.
  GLint p = 1;
  while (p * 2 <= n) p *= 2;
  return p;
}

}  // namespace

extern "C" {

// Any enum is stored; Stack reads an unknown mode as model-view.
void glMatrixMode(GLenum mode) { State().Mode = mode; }
void glLoadIdentity() { Stack(State()).back() = Identity; }
void glLoadMatrixf(const GLfloat* m) { Stack(State()).back() = Float(m); }
void glLoadMatrixd(const GLdouble* m) { Stack(State()).back() = Double(m); }
void glMultMatrixf(const GLfloat* m) { MultiplyCurrent(Float(m)); }
void glMultMatrixd(const GLdouble* m) { MultiplyCurrent(Double(m)); }

void glPushMatrix() {
  std::vector<Matrix>& stack = Stack(State());
  // Pushes a copy of the top, so the changes that follow can be undone by glPopMatrix.
  stack.push_back(stack.back());
}

void glPopMatrix() {
  std::vector<Matrix>& stack = Stack(State());
  // Popping the last matrix does nothing, which keeps back() valid.
  if (stack.size() > 1) stack.pop_back();
}

void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
  MultiplyCurrent(Rotation(angle, x, y, z));
}
// The float forms widen their arguments and take the double path.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { glRotated(angle, x, y, z); }

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  // A translation is the identity with x, y and z at indices 12 to 14, the fourth column.
  MultiplyCurrent({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { glTranslated(x, y, z); }

void glScaled(GLdouble x, GLdouble y, GLdouble z) {
  MultiplyCurrent({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) { glScaled(x, y, z); }

void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  MultiplyCurrent(Frustum(l, r, b, t, n, f));
}

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  MultiplyCurrent(Ortho(l, r, b, t, n, f));
}

void glBegin(GLenum mode) {
  FixedState& s = State();
  s.Inside = true;
  s.Primitive = mode;
  // Any vertices left from a glBegin without its glEnd are discarded.
  s.Vertices.clear();
}

void glEnd() {
  FixedState& s = State();
  // A glEnd without a glBegin draws nothing.
  if (!s.Inside) return;
  s.Inside = false;
  Draw(s);
}

void glVertex2i(GLint x, GLint y) { AddVertex(static_cast<float>(x), static_cast<float>(y), 0); }
void glVertex2f(GLfloat x, GLfloat y) { AddVertex(x, y, 0); }
void glVertex2d(GLdouble x, GLdouble y) {
  AddVertex(static_cast<float>(x), static_cast<float>(y), 0);
}
void glVertex2fv(const GLfloat* v) { AddVertex(v[0], v[1], 0); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { AddVertex(x, y, z); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  AddVertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
void glVertex3fv(const GLfloat* v) { AddVertex(v[0], v[1], v[2]); }
void glVertex3dv(const GLdouble* v) { glVertex3d(v[0], v[1], v[2]); }
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) { AddVertex(x, y, z, w); }

void glColor3f(GLfloat r, GLfloat g, GLfloat b) { SetColor(r, g, b, 1); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
  SetColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
}
void glColor3fv(const GLfloat* c) { SetColor(c[0], c[1], c[2], 1); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { SetColor(r, g, b, a); }
void glColor4fv(const GLfloat* c) { SetColor(c[0], c[1], c[2], c[3]); }
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
  // Bytes map 0..255 to 0..1, so 128 gives about 0.502.
  SetColor(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  SetColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
  // Applies only to the vertices given after this call.
  FixedState& state = State();
  state.TexCoord[0] = s;
  state.TexCoord[1] = t;
}
void glTexCoord2d(GLdouble s, GLdouble t) {
  glTexCoord2f(static_cast<float>(s), static_cast<float>(t));
}
void glTexCoord2fv(const GLfloat* v) { glTexCoord2f(v[0], v[1]); }

// What OpenGL has drawn reaches the page it draws on, as with OSMesa.
void glFinish() {
  emscripten_glFinish();
  kanvo::raster::OffscreenFinished();
}

void glFlush() {
  emscripten_glFlush();
  kanvo::raster::OffscreenFinished();
}

// Without lighting a normal changes nothing drawn.
void glNormal3f(GLfloat, GLfloat, GLfloat) {}
void glNormal3fv(const GLfloat*) {}
void glShadeModel(GLenum) {}

// The 2D texture switch is the fixed function's own; WebGL refuses it.
void glEnable(GLenum capability) {
  if (capability == GL_TEXTURE_2D) {
    // Only the flag changes; Draw passes it to the shader at the next glEnd.
    State().Textured = true;
  } else {
    emscripten_glEnable(capability);
  }
}

void glDisable(GLenum capability) {
  if (capability == GL_TEXTURE_2D) {
    State().Textured = false;
  } else {
    emscripten_glDisable(capability);
  }
}

GLboolean glIsEnabled(GLenum capability) {
  if (capability == GL_TEXTURE_2D) return State().Textured ? GL_TRUE : GL_FALSE;
  return emscripten_glIsEnabled(capability);
}

void glBindTexture(GLenum target, GLuint texture) {
  if (target == GL_TEXTURE_2D && texture == 0) {
    BindDefaultTexture(State());
  } else {
    emscripten_glBindTexture(target, texture);
  }
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
  FixedState& s = State();
  GLint bound = 0;
  emscripten_glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  // Without this, an upload to texture 0 would have no WebGL texture to go into.
  if (target == GL_TEXTURE_2D && bound == 0) BindDefaultTexture(s);
  // OpenGL 1.1 names a format also by its number of components; WebGL
  // wants the format itself.
  switch (internalFormat) {
    // Example: a component count of 3 uploads as GL_RGB, while a format enum passes through
    // unchanged.
    case 1: internalFormat = GL_LUMINANCE; break;
    case 2: internalFormat = GL_LUMINANCE_ALPHA; break;
    case 3: internalFormat = GL_RGB; break;
    case 4: internalFormat = GL_RGBA; break;
    default: break;
  }
  emscripten_glTexImage2D(target, level, internalFormat, width, height, border, format, type,
                          pixels);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  // fovy * pi / 360 is half the field of view in radians. Example: fovy of 90 and zNear of 1 give
  // top = 1, and an aspect of 4/3 then gives right of about 1.333.
  const double top = zNear * std::tan(fovy * 3.14159265358979323846 / 360);
  const double right = top * aspect;
  MultiplyCurrent(Frustum(-right, right, -top, top, zNear, zFar));
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
  // Near and far are fixed at -1 and 1.
  MultiplyCurrent(Ortho(left, right, bottom, top, -1, 1));
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  // f is the viewing direction, side is f × up, and u is side × f. f and side are normalised and
  // side is at right angles to f, so u comes out unit length without being normalised itself.
  double f[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
  const auto normalize = [](double* v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is instead of being divided by zero, e.g. side when up is
    // parallel to the view.
    if (length == 0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
  };
  normalize(f);
  double up[3] = {upX, upY, upZ};
  double side[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2],
                    f[0] * up[1] - f[1] * up[0]};
  normalize(side);
  const double u[3] = {side[1] * f[2] - side[2] * f[1], side[2] * f[0] - side[0] * f[2],
                       side[0] * f[1] - side[1] * f[0]};
  // The basis vectors are placed as rows, which turns the world into the camera's frame looking
  // along -z. The translation by -eye follows on the right, so it acts on vertices first.
  MultiplyCurrent(
      {side[0], u[0], -f[0], 0, side[1], u[1], -f[1], 0, side[2], u[2], -f[2], 0, 0, 0, 0, 1});
  glTranslated(-eyeX, -eyeY, -eyeZ);
}

// The picture scaled to sides of powers of two (by nearest pixels), then
// its smaller levels made by WebGL. Refuses what GLU refuses: no picture,
// or sides below one.
GLint gluBuild2DMipmaps(GLenum target, GLint components, GLint width, GLint height, GLenum format,
                        GLenum type, const void* data) {
  if (width < 1 || height < 1) return GLU_INVALID_VALUE;
  if (data == nullptr || type != GL_UNSIGNED_BYTE) return GLU_INVALID_ENUM;
  int channels = 0;
  switch (format) {
    case GL_RGB: channels = 3; break;
    case GL_RGBA: channels = 4; break;
    case GL_LUMINANCE: channels = 1; break;
    case GL_LUMINANCE_ALPHA: channels = 2; break;
    default: return GLU_INVALID_ENUM;
  }
  // The source's rows are padded to GL_UNPACK_ALIGNMENT, as OpenGL reads them. Example: a width of
  // 5 in RGB is 15 bytes, padded to a pitch of 16 at an alignment of 4.
  GLint alignment = 4;
  emscripten_glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::size_t pitch = (rowBytes + static_cast<std::size_t>(alignment) - 1) /
                            static_cast<std::size_t>(alignment) *
                            static_cast<std::size_t>(alignment);
  const GLint newWidth = PowerOfTwoBelow(width), newHeight = PowerOfTwoBelow(height);
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(newWidth) *
                                   static_cast<std::size_t>(newHeight) *
                                   static_cast<std::size_t>(channels));
  const auto* from = static_cast<const std::uint8_t*>(data);
  for (GLint y = 0; y < newHeight; ++y) {
    // Nearest sampling: row y takes source row y * height / newHeight, so with 300 rows scaled to
    // 256, y = 128 takes row 150.
    const std::size_t sourceY = static_cast<std::size_t>(y) * static_cast<std::size_t>(height) /
                                static_cast<std::size_t>(newHeight);
    for (GLint x = 0; x < newWidth; ++x) {
      const std::size_t sourceX = static_cast<std::size_t>(x) * static_cast<std::size_t>(width) /
                                  static_cast<std::size_t>(newWidth);
      for (int c = 0; c < channels; ++c) {
        scaled[(static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) +
                static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(channels) +
               static_cast<std::size_t>(c)] =
            from[sourceY * pitch + sourceX * static_cast<std::size_t>(channels) +
                 static_cast<std::size_t>(c)];
      }
    }
  }
  // The scaled rows are tightly packed, so the alignment is set to 1 for the upload and the
  // caller's value is put back afterwards.
  emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(target, 0, components, newWidth, newHeight, 0, format, type, scaled.data());
  emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  // WebGL makes the smaller levels from level 0. WebGL 1 makes mipmaps only for power-of-two
  // sides, which is why the picture was scaled.
  emscripten_glGenerateMipmap(target);
  return 0;
}

}  // extern "C"
