// The seeded generator of call scripts. Each script aims at one family of
// calls, in a small window of a random depth, and mixes in the state that
// changes how those calls draw: between its drawing calls, changes of the
// palette, brush, pen, raster mode, view and pages come in random order, so
// that a drawing that depends on the order of two of them shows.
// Coordinates include the edge cases (far off the page, the ends of the
// 16-bit range and past them, zero-length and one-pixel shapes, reversed
// boxes).
#include <cmath>
#include <random>

#include "script.h"

namespace kanvo::diff {
namespace {

class Generator {
 public:
  Generator(std::uint64_t seed, std::uint32_t id, Family family)
      : Random(seed ^ (0x9E3779B97F4A7C15ull * (id + 1))), Kind(family) {
    Out.Id = id;
    Out.Kind = family;
  }

  Script Make() {
    Surface();
    switch (Kind) {
      case Family::Lines: Lines(false, false); break;
      case Family::Styled: Lines(true, false); break;
      case Family::Thick: Lines(false, true); break;
      case Family::Pixels: Pixels(); break;
      case Family::Dda: Dda(); break;
      case Family::Arcs: Arcs(); break;
      case Family::Boxes: Boxes(); break;
      case Family::Floods: Floods(); break;
      case Family::Rop2: Rop2(); break;
      case Family::Clipping: Clipping(); break;
      case Family::Count: break;
    }
    if (Chance(10)) Add(Op::Copy, {});
    return std::move(Out);
  }

 private:
  // Not std::uniform_int_distribution, whose results differ between standard
  // libraries: the same seed must give the same scripts in both builds.
  int Int(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(Random() % span));
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  void Add(Op what, std::vector<std::int64_t> args) {
    Out.Calls.push_back(Call{what, std::move(args)});
  }

  void Surface() {
    constexpr int Depths[] = {1, 4, 8, 32};
    Bits = Depths[Int(0, 3)];
    // Windows keep a framed window's client at least 106 x 2 (the native
    // build does as Wine does): a smaller size asked for grows to that.
    const int width = Chance(10) ? Int(1, 105) : Int(106, 170);
    const int height = Chance(10) ? Int(1, 3) : Int(4, 56);
    Width = std::max(width, MinimumWidth);
    Height = std::max(height, MinimumHeight);
    Add(Op::Surface, {width, height, Bits});
    // The opening applies the standard palette: every entry is in use.
    Count = Bits > 8 ? 0 : 1 << Bits;
    if (Bits <= 8 && Chance(70)) Palette();
  }

  void Palette() {
    const int size = 1 << Bits;
    // Now and then more entries than the mode has: refused, nothing changes.
    const int count = Chance(50) ? size : Chance(95) ? Int(1, size) : size + 1;
    std::vector<std::int64_t> args{count};
    for (int i = 0; i < count; ++i) {
      // Repeated colours and colours at equal distances make the nearest
      // entry a matter of order.
      std::uint32_t c = 0;
      if (i > 0 && Chance(15)) {
        c = static_cast<std::uint32_t>(args[1 + Int(0, i - 1)]);
      } else if (Chance(40)) {
        constexpr std::uint32_t Plain[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
                                           0x808080, 0x7F7F7F, 0x00FFFF, 0xFF00FF, 0x010101};
        c = Plain[Int(0, 9)];
      } else {
        c = static_cast<std::uint32_t>(Int(0, 0xFFFFFF));
      }
      args.push_back(c);
    }
    if (count <= size) Count = count;
    Add(Op::Palette, std::move(args));
  }

  // A change of the state that lives above a single drawing call, at random.
  void StateChange() {
    switch (Int(0, 6)) {
      case 0:
        if (Bits <= 8) {
          Palette();
          break;
        }
        [[fallthrough]];
      case 1: BrushCall(); break;
      case 2: Add(Op::Pen, {Int(0, 5), Chance(80) ? Int(0, 1) : Int(2, 8), Color()}); break;
      case 3: State(); break;
      case 4:
        if (Chance(70)) {
          const int x1 = Int(-5, Width / 2), y1 = Int(-5, Height / 2);
          Add(Op::View, {x1, y1, x1 + Int(-1, Width), y1 + Int(-1, Height), Int(0, 1)});
        } else {
          Add(Op::NoClip, {});
        }
        break;
      case 5: Add(Op::Page, {Chance(90) ? Int(0, 3) : Int(4, 9)}); break;
      default: Add(Op::Show, {Int(0, 3)}); break;
    }
  }

  // Between two drawing calls: now and then one or two changes of state.
  void Mix() {
    if (Chance(25)) StateChange();
    if (Chance(8)) StateChange();
  }

  // A colour as the library passes it (palette indexes in the palette
  // modes, RGB in direct colour), and now and then the other kind.
  std::int64_t Color() {
    if (Bits <= 8 && Chance(75)) return 0x1000000 + (Chance(90) ? Int(0, Count - 1) : Int(0, 300));
    if (Bits > 8 && Chance(15)) return 0x1000000 + Int(0, 25);
    constexpr std::uint32_t Plain[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    return Chance(40) ? Plain[Int(0, 5)] : Int(0, 0xFFFFFF);
  }

  int Coordinate(int size) {
    const int pick = Int(0, 99);
    if (pick < 60) return Int(-4, size + 4);
    if (pick < 75) return Int(-40, size + 40);
    if (pick < 88) return Int(-300, 300);
    constexpr int Extremes[] = {-32768, 32767, -32769, 32768, -40000, 40000, 65535, -65536};
    if (pick < 94) return Extremes[Int(0, 7)];
    return Int(-33000, 33000);
  }
  int X() { return Coordinate(Width); }
  int Y() { return Coordinate(Height); }

  void State() {
    if (Chance(30)) Add(Op::BkMode, {Int(1, 2)});
    if (Chance(30)) Add(Op::BkColor, {Color()});
    if (Chance(Kind == Family::Rop2 ? 100 : 15)) Add(Op::Rop2, {Int(1, 16)});
  }

  void Background() {
    if (!Chance(50)) return;
    Add(Op::Brush, {0, 0, Color()});
    Add(Op::FillRect, {Int(-5, Width / 2), Int(-5, Height / 2), Int(Width / 2, Width + 5),
                       Int(Height / 2, Height + 5)});
  }

  void PenCall(bool styled, bool thick) {
    int style = styled ? Int(1, 4) : (Chance(90) ? 0 : Int(0, 5));
    int width = Int(0, 1);
    if (thick) {
      style = Chance(80) ? 0 : Int(0, 5);
      const int pick = Int(0, 99);
      width = pick < 70   ? Int(2, 12)
              : pick < 90 ? Int(13, 60)
                          : (Chance(50) ? 65535 : Int(61, 3000));
    }
    Add(Op::Pen, {style, width, Color()});
  }

  void Lines(bool styled, bool thick) {
    Background();
    State();
    PenCall(styled, thick);
    const int calls = Int(1, 10);
    for (int i = 0; i < calls; ++i) {
      Mix();
      const int pick = Int(0, 99);
      if (pick < 20) {
        Add(Op::Move, {X(), Y()});
      } else if (pick < 30) {
        PenCall(styled, thick);
      } else if (pick < 35) {
        State();
      } else if (pick < 42) {
        // Zero-length and one-pixel lines.
        const int x = X(), y = Y();
        Add(Op::Move, {x, y});
        Add(Op::LineTo, {x + Int(-1, 1), y + Int(-1, 1)});
      } else {
        Add(Op::LineTo, {X(), Y()});
      }
    }
  }

  void Pixels() {
    Background();
    State();
    const int calls = Int(1, 20);
    for (int i = 0; i < calls; ++i) {
      if (i % 4 == 0) Mix();
      Add(Op::Pixel, {X(), Y(), Color()});
    }
  }

  void Dda() {
    const int calls = Int(1, 6);
    for (int i = 0; i < calls; ++i) {
      // Far ends stay within reach of a full walk.
      const int x1 = Int(-300, 300), y1 = Int(-300, 300);
      if (Chance(20)) {
        Add(Op::Dda, {x1, y1, x1 + Int(-2, 2), y1 + Int(-2, 2)});
      } else if (Chance(10)) {
        Add(Op::Dda, {Coordinate(40), Coordinate(40), Coordinate(40), Coordinate(40)});
      } else {
        Add(Op::Dda, {x1, y1, Int(-300, 300), Int(-300, 300)});
      }
    }
    Pixels();
  }

  void ArcCall() {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (Chance(70)) {
      // A box about the surface, now and then reversed or degenerate.
      left = Int(-10, Width + 5);
      top = Int(-10, Height + 5);
      right = left + Int(0, Width + 10);
      bottom = top + Int(0, Height + 10);
      if (Chance(10)) std::swap(left, right);
      if (Chance(10)) std::swap(top, bottom);
    } else {
      // The library's boxes: centre ± radius, right and bottom one past.
      const int cx = Coordinate(Width), cy = Coordinate(Height);
      const int rx = Chance(80) ? Int(0, 60) : Int(0, 65535);
      const int ry = Chance(50) ? rx : (Chance(80) ? Int(0, 60) : Int(0, 65535));
      left = cx - rx;
      top = cy - ry;
      right = cx + rx + 1;
      bottom = cy + ry + 1;
    }
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const auto point = [&](int& x, int& y) {
      if (Chance(70)) {
        const double a = Int(0, 359) * 3.14159265358979 / 180;
        const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
        x = cx + static_cast<int>(std::lround(std::cos(a) * rx));
        y = cy - static_cast<int>(std::lround(std::sin(a) * ry));
      } else {
        x = Coordinate(Width);
        y = Coordinate(Height);
      }
    };
    int xs = 0, ys = 0, xe = 0, ye = 0;
    point(xs, ys);
    if (Chance(20)) {
      xe = xs;
      ye = ys;
    } else {
      point(xe, ye);
    }
    Add(Op::Arc, {left, top, right, bottom, xs, ys, xe, ye});
  }

  void Arcs() {
    Background();
    State();
    const int calls = Int(1, 4);
    for (int i = 0; i < calls; ++i) {
      Mix();
      if (Chance(60)) {
        Add(Op::Pen, {Chance(85) ? 0 : Int(0, 5), Chance(75) ? Int(0, 1) : Int(2, 12), Color()});
      }
      ArcCall();
    }
  }

  void BrushCall() {
    const int pick = Int(0, 99);
    if (pick < 30) {
      Add(Op::Brush, {0, 0, Color()});
    } else if (pick < 65) {
      Add(Op::Brush, {2, Int(0, 5), Color()});
    } else if (pick < 90) {
      std::vector<std::int64_t> args;
      for (int row = 0; row < 8; ++row)
        args.push_back(Chance(20) ? (Chance(50) ? 0 : 255) : Int(0, 255));
      args.push_back(Color());
      args.push_back(Color());
      Add(Op::Pattern, std::move(args));
    } else {
      Add(Op::Brush, {1, 0, 0});
    }
  }

  void Boxes() {
    State();
    const int calls = Int(1, 6);
    for (int i = 0; i < calls; ++i) {
      Mix();
      if (Chance(70)) BrushCall();
      if (Chance(20)) State();
      int left = X(), top = Y(), right = X(), bottom = Y();
      if (Chance(20)) right = left + Int(-1, 1);
      if (Chance(20)) bottom = top + Int(-1, 1);
      Add(Op::FillRect, {left, top, right, bottom});
    }
  }

  void Floods() {
    Background();
    State();
    const int outlines = Int(1, 5);
    for (int i = 0; i < outlines; ++i) {
      Add(Op::Pen, {0, Chance(80) ? 1 : Int(2, 4), Color()});
      if (Chance(50)) {
        ArcCall();
      } else {
        Add(Op::Move, {Int(-2, Width + 2), Int(-2, Height + 2)});
        for (int k = Int(1, 5); k > 0; --k)
          Add(Op::LineTo, {Int(-2, Width + 2), Int(-2, Height + 2)});
      }
    }
    const int fills = Int(1, 3);
    for (int i = 0; i < fills; ++i) {
      Mix();
      BrushCall();
      if (Chance(20)) State();
      Add(Op::Flood, {Int(-1, Width), Int(-1, Height), Color()});
    }
  }

  void Rop2() {
    Background();
    const int calls = Int(2, 8);
    for (int i = 0; i < calls; ++i) {
      Mix();
      State();
      AnyDrawing(false, 0);
    }
  }

  // One drawing call of any kind: a thin or wide line, a pixel, a box, an
  // arc or a flood fill, or when moves is set also a move; flood fills seed
  // up to margin pixels off the surface.
  void AnyDrawing(bool moves, int margin) {
    switch (Int(0, moves ? 6 : 5)) {
      case 0:
        Add(Op::Pen, {Int(0, 4), Int(0, 1), Color()});
        Add(Op::LineTo, {X(), Y()});
        break;
      case 1: Add(Op::Pixel, {X(), Y(), Color()}); break;
      case 2:
        BrushCall();
        Add(Op::FillRect, {X(), Y(), X(), Y()});
        break;
      case 3:
        Add(Op::Pen, {0, Int(2, 8), Color()});
        Add(Op::LineTo, {X(), Y()});
        break;
      case 4: ArcCall(); break;
      case 5:
        if (moves) {
          Add(Op::Move, {X(), Y()});
          break;
        }
        [[fallthrough]];
      default:
        BrushCall();
        Add(Op::Flood,
            {Int(-margin, Width - 1 + margin), Int(-margin, Height - 1 + margin), Color()});
        break;
    }
  }

  void Clipping() {
    Background();
    const int calls = Int(2, 8);
    for (int i = 0; i < calls; ++i) {
      Mix();
      if (Chance(40)) {
        if (Chance(85)) {
          int left = Int(-5, Width), top = Int(-5, Height);
          int right = left + Int(-2, Width), bottom = top + Int(-2, Height);
          Add(Op::Clip, {left, top, right, bottom});
        } else {
          Add(Op::NoClip, {});
        }
      }
      AnyDrawing(true, 1);
    }
  }

  std::mt19937_64 Random;
  Family Kind;
  Script Out;
  static constexpr int MinimumWidth = 106, MinimumHeight = 2;
  int Width = 0, Height = 0, Bits = 0, Count = 0;
};

}  // namespace

std::vector<Script> GenerateScripts(std::uint32_t count, std::uint64_t seed) {
  std::vector<Script> scripts;
  const auto families = static_cast<std::uint32_t>(Family::Count);
  for (std::uint32_t id = 0; id < count; ++id) {
    scripts.push_back(Generator(seed, id, static_cast<Family>(id % families)).Make());
  }
  return scripts;
}

}  // namespace kanvo::diff
