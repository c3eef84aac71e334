#pragma once
// The menus' shared control scheme: edge-triggered keys and mouse button, pointer movement.
class Game;

class MenuControls {
 public:
  // Remembered states all down (a key held when the screen opens does nothing until released),
  // pointer position = the current one.
  void reset(Game* game);
  // Reads this frame's input: the key edges, whether the pointer moved since the last frame,
  // whether the left button has just gone down with the window focused, and the pointer in
  // logical units. Remembers the pointer and the mouse button. Without spare keys only the
  // configured keys count (Up, Down and Return are then free to become a binding).
  void poll(Game* game, bool spareKeys = true);
  // Remembers left, right and the menu button for the next frame's edges.
  void remember();
  // From the next remember() on, left, right and the menu button count as down until they are
  // released: a key that has just changed meaning (a new binding) is still held.
  void holdUntilReleased() { holdPending = true; }

  bool leftPressed() const { return left && !lastLeft; }
  bool rightPressed() const { return right && !lastRight; }
  bool menuPressed() const { return menu && !lastMenu; }
  bool click() const { return clicked; }
  bool pointerMoved() const { return moved; }
  int pointerX() const { return logicalX; }
  int pointerY() const { return logicalY; }

 private:
  void toLogical(Game* game, int windowX, int windowY);

  bool lastLeft = true, lastRight = true, lastMenu = true, lastMouse = true;
  bool holdPending = false;
  bool left = false, right = false, menu = false;
  bool clicked = false, moved = false;
  int lastWindowX = 0, lastWindowY = 0;
  int logicalX = 0, logicalY = 0;
};

// Steps a selection by delta through 0..count-1 with wrap-around.
int wrapSelection(int selection, int delta, int count);
