// The browser's side of kanvo's web backend (web_backend.cpp): the window is
// a <canvas> on the page, run by the browser's main thread. Every function
// here is proxied to that thread, which owns the document; the program's
// thread and the window thread (web workers) never touch it.
//
// The two sides share one block of memory (WebShared in web_backend.cpp,
// 32-bit words from `shared`):
//   [0] Signal      bumped, and notified, when an event is queued (and by Wake)
//   [1] Head        events queued so far (written here)
//   [2] Tail        events taken so far (written by the window thread)
//   [3] FrameState  0 free, 1 being written, 2 ready, 3 being shown here
//   [4] FrameWidth, [5] FrameHeight, [6] the frame's pixels (R, G, B, A bytes)
//   [7] Capacity    how many events the ring holds
//   [8] the ring: Capacity records of 8 words
//       kind, key code number, character, modifiers, x, y, buttons, extra
// The window thread waits on Signal; this side never waits on anything.

var LibraryKanvoWeb = {
  $KanvoWeb: {
    // Event kinds; web_backend.cpp has the same numbers.
    KeyDown: 1,
    KeyUp: 2,
    MouseMove: 3,
    MouseDown: 4,
    MouseUp: 5,
    Wheel: 6,
    FocusLost: 7,
    shared: 0,
    canvas: null,
    context: null,
    image: null,
    codes: null,
    listeners: [],
    frameRequest: 0,

    push: function(kind, code, character, modifiers, x, y, buttons, extra) {
      var base = KanvoWeb.shared >> 2;
      if (!base) return;
      var head = Atomics.load(HEAP32, base + 1), tail = Atomics.load(HEAP32, base + 2);
      var capacity = HEAP32[base + 7];
      // A full ring drops the event, as a full message queue does.
      if (((head - tail) | 0) >= capacity) return;
      var r = base + 8 + ((head >>> 0) % capacity) * 8;
      HEAP32[r] = kind;
      HEAP32[r + 1] = code;
      HEAP32[r + 2] = character;
      HEAP32[r + 3] = modifiers;
      HEAP32[r + 4] = x;
      HEAP32[r + 5] = y;
      HEAP32[r + 6] = buttons;
      HEAP32[r + 7] = extra;
      Atomics.store(HEAP32, base + 1, (head + 1) | 0);
      Atomics.add(HEAP32, base, 1);
      Atomics.notify(HEAP32, base, 1);
    },

    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },

    // The one character a key types, or 0: KeyboardEvent.key names the
    // others ("Enter", "ArrowUp", "Dead").
    character: function(key) {
      var points = Array.from(key);
      return points.length == 1 ? points[0].codePointAt(0) : 0;
    },

    // A mouse position in the canvas's pixels.
    point: function(e) {
      var c = KanvoWeb.canvas, rect = c.getBoundingClientRect();
      var x = rect.width > 0 ? (e.clientX - rect.left) * c.width / rect.width : 0;
      var y = rect.height > 0 ? (e.clientY - rect.top) * c.height / rect.height : 0;
      return [Math.floor(x), Math.floor(y)];
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler, {passive: false});
      KanvoWeb.listeners.push([target, type, handler]);
    },

    onKey: function(e) {
      var code = KanvoWeb.codes.get(e.code) || 0;
      var down = e.type == 'keydown';
      KanvoWeb.push(down ? KanvoWeb.KeyDown : KanvoWeb.KeyUp, code,
                    down ? KanvoWeb.character(e.key) : 0, KanvoWeb.modifiers(e), 0, 0, 0, 0);
      // The program has the keyboard: no scrolling, no focus moves, no
      // browser shortcuts while its window is open.
      e.preventDefault();
    },

    // Every mouse event of the page sets the buttons held; only those over
    // the canvas are the window's (extra = 1), as a window without the
    // mouse captured sees none from elsewhere.
    onMouse: function(e) {
      var p = KanvoWeb.point(e);
      var over = e.target === KanvoWeb.canvas ? 1 : 0;
      var kind = e.type == 'mousemove' ? KanvoWeb.MouseMove
               : e.type == 'mousedown' ? KanvoWeb.MouseDown : KanvoWeb.MouseUp;
      KanvoWeb.push(kind, 0, e.button, KanvoWeb.modifiers(e), p[0], p[1], e.buttons, over);
      if (over && e.type == 'mousedown') {
        KanvoWeb.canvas.focus();
        e.preventDefault();
      }
    },

    onWheel: function(e) {
      // deltaY in hundredths, its unit in the character's place.
      KanvoWeb.push(KanvoWeb.Wheel, 0, e.deltaMode, KanvoWeb.modifiers(e), e.screenX, e.screenY,
                    e.buttons, Math.round(e.deltaY * 100));
      e.preventDefault();
    },

    onBlur: function() {
      KanvoWeb.push(KanvoWeb.FocusLost, 0, 0, 0, 0, 0, 0, 0);
    },

    // Shows the latest frame, at most once an animation frame.
    showFrame: function() {
      KanvoWeb.frameRequest = 0;
      var base = KanvoWeb.shared >> 2;
      if (!base) return;
      if (Atomics.compareExchange(HEAP32, base + 3, 2, 3) == 2) {
        var width = HEAP32[base + 4], height = HEAP32[base + 5], pixels = HEAP32[base + 6];
        var image = KanvoWeb.image;
        if (!image || image.width != width || image.height != height) {
          image = KanvoWeb.image = KanvoWeb.context.createImageData(width, height);
        }
        image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
        Atomics.store(HEAP32, base + 3, 0);
        Atomics.notify(HEAP32, base + 3);
        KanvoWeb.context.putImageData(image, 0, 0);
      }
      KanvoWeb.frameRequest = requestAnimationFrame(KanvoWeb.showFrame);
    },

    element: function() {
      return Module['canvas'] || document.getElementById('kanvo-window');
    },
  },

  kanvo_web_screen__deps: ['$KanvoWeb'],
  kanvo_web_screen__proxy: 'sync',
  kanvo_web_screen__sig: 'iii',
  kanvo_web_screen: function(width, height) {
    if (typeof document == 'undefined' || !KanvoWeb.element()) return 0;
    HEAP32[width >> 2] = screen.width;
    HEAP32[height >> 2] = screen.height;
    return 1;
  },

  kanvo_web_open__deps: ['$KanvoWeb'],
  kanvo_web_open__proxy: 'sync',
  kanvo_web_open__sig: 'iiiiii',
  kanvo_web_open: function(shared, width, height, title, codes) {
    var canvas = KanvoWeb.element();
    if (!canvas) return 0;
    var context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    KanvoWeb.shared = shared;
    KanvoWeb.canvas = canvas;
    KanvoWeb.context = context;
    KanvoWeb.image = null;
    KanvoWeb.codes = new Map();
    UTF8ToString(codes).split(' ').forEach(function(code, i) { KanvoWeb.codes.set(code, i + 1); });
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.visibility = 'hidden';
    canvas.tabIndex = 0;
    document.title = UTF8ToString(title);
    KanvoWeb.listen(window, 'keydown', KanvoWeb.onKey);
    KanvoWeb.listen(window, 'keyup', KanvoWeb.onKey);
    KanvoWeb.listen(window, 'mousemove', KanvoWeb.onMouse);
    KanvoWeb.listen(window, 'mousedown', KanvoWeb.onMouse);
    KanvoWeb.listen(window, 'mouseup', KanvoWeb.onMouse);
    KanvoWeb.listen(window, 'blur', KanvoWeb.onBlur);
    KanvoWeb.listen(canvas, 'wheel', KanvoWeb.onWheel);
    KanvoWeb.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
    KanvoWeb.frameRequest = requestAnimationFrame(KanvoWeb.showFrame);
    return 1;
  },

  kanvo_web_show__deps: ['$KanvoWeb'],
  kanvo_web_show__proxy: 'sync',
  kanvo_web_show__sig: 'v',
  kanvo_web_show: function() {
    if (!KanvoWeb.canvas) return;
    KanvoWeb.canvas.style.visibility = 'visible';
    KanvoWeb.canvas.focus();
  },

  kanvo_web_close__deps: ['$KanvoWeb'],
  kanvo_web_close__proxy: 'sync',
  kanvo_web_close__sig: 'v',
  kanvo_web_close: function() {
    KanvoWeb.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2]); });
    KanvoWeb.listeners = [];
    if (KanvoWeb.frameRequest) cancelAnimationFrame(KanvoWeb.frameRequest);
    KanvoWeb.frameRequest = 0;
    if (KanvoWeb.canvas) KanvoWeb.canvas.style.visibility = 'hidden';
    KanvoWeb.shared = 0;
    KanvoWeb.canvas = KanvoWeb.context = KanvoWeb.image = null;
  },
};

mergeInto(LibraryManager.library, LibraryKanvoWeb);
