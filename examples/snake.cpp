// A small game, snake: the arrow keys steer, each apple makes the snake
// longer, the walls and the snake's own body end the game. Frames are drawn
// on the hidden page and flipped; the score is text. Esc or the close button
// ends it, and after the game any key does.
#include <kanvo/graphics.h>
#include <kanvo/keyboard.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <string>
#include <thread>

#include "picture.h"

using namespace kanvo;

namespace {

constexpr auto FrameTime = std::chrono::milliseconds(120);
constexpr int Cell = 20, Columns = 32, Rows = 24, TopRow = 2;  // rows above TopRow hold the score

struct Point {
  int X, Y;
  bool operator==(const Point&) const = default;
};

struct Game {
  std::deque<Point> Snake = {{11, 12}, {10, 12}, {9, 12}, {8, 12}};  // the head first
  Point Heading = {1, 0};                                            // where the next move goes
  Point Moved = {1, 0};                                              // where the last one went
  Point Apple = {18, 12};  // the first apple lies ahead; the next ones fall at random
  int Score = 0;
  bool Over = false;
  std::minstd_rand Random{2024};  // the same game every run until a key steers it
};

bool OnSnake(const Game& game, Point p) {
  return std::find(game.Snake.begin(), game.Snake.end(), p) != game.Snake.end();
}

void PlaceApple(Game& game) {
  do {
    game.Apple = {static_cast<int>(game.Random() % Columns),
                  static_cast<int>(TopRow + game.Random() % (Rows - TopRow))};
  } while (OnSnake(game, game.Apple));
}

// An arrow turns the snake, but never straight back into itself: two quick
// turns between moves are checked against the last move.
void Steer(Game& game, std::uint8_t code) {
  Point heading = game.Heading;
  if (code == KeyLeft) heading = {-1, 0};
  if (code == KeyRight) heading = {1, 0};
  if (code == KeyUp) heading = {0, -1};
  if (code == KeyDown) heading = {0, 1};
  if (heading.X != -game.Moved.X || heading.Y != -game.Moved.Y) game.Heading = heading;
}

void Move(Game& game) {
  const Point head = {game.Snake.front().X + game.Heading.X, game.Snake.front().Y + game.Heading.Y};
  if (head.X < 0 || head.X >= Columns || head.Y < TopRow || head.Y >= Rows || OnSnake(game, head)) {
    game.Over = true;
    return;
  }
  game.Snake.push_front(head);
  game.Moved = game.Heading;
  if (head == game.Apple) {
    game.Score += 10;
    PlaceApple(game);
  } else {
    game.Snake.pop_back();
  }
}

void FillCell(Point p, ColorValue color) {
  SetBrushStyle(BrushSolid, color);
  FillBox(static_cast<std::int16_t>(p.X * Cell + 1), static_cast<std::int16_t>(p.Y * Cell + 1),
          static_cast<std::int16_t>(p.X * Cell + Cell - 2),
          static_cast<std::int16_t>(p.Y * Cell + Cell - 2));
}

void Draw(const Game& game) {
  SetBrushStyle(BrushCross, NamedColor[ColorBlue]);  // the field
  FillBox(0, TopRow * Cell, Columns * Cell - 1, Rows * Cell - 1);
  FillCell(game.Apple, NamedColor[ColorRed]);
  for (const Point& p : game.Snake) FillCell(p, NamedColor[ColorGreen]);
  FillCell(game.Snake.front(), NamedColor[game.Over ? ColorRed : ColorLightGreen]);

  SetPenColor(NamedColor[ColorWhite]);
  SelectFont(FontArial | FontBold, 0, 24);
  SetTextAnchor(TextLeft, TextTop);
  MovePen(8, 6);
  WriteText("Score " + std::to_string(game.Score));
  if (game.Over) {
    SetTextAnchor(TextRight, TextTop);
    MovePen(Columns * Cell - 8, 6);
    WriteText("Game over - a key ends it");
  }
}

}  // namespace

int main() {
  std::int16_t driver = DriverDirect, mode = Mode640x480;
  StartGraphics(driver, mode, "kanvo snake");
  if (!IsGraphicsOpen()) return 1;

  Game game;
  std::int16_t shown = 0;
  bool quit = false;
  while (!quit && !CloseRequested()) {
    while (KeyAvailable() && !quit) {  // every key pressed since the last frame
      const std::uint8_t key = WaitKey();
      const std::uint8_t code = key == ExtendedPrefix ? WaitKey() : 0;
      quit = game.Over || key == KeyEscape || (key == ExtendedPrefix && code == CloseKeyCode);
      if (key == ExtendedPrefix) Steer(game, code);
    }
    if (!game.Over) Move(game);

    const std::int16_t hidden = shown == 0 ? 1 : 0;
    SetDrawPage(hidden);
    ClearPage();
    Draw(game);
    SetShowPage(hidden);
    shown = hidden;
    if (example::PictureTaken(shown)) break;  // how docs/images gets this picture
    std::this_thread::sleep_for(FrameTime);
  }
  StopGraphics();
  return 0;
}
