// Real keys and mouse in the browser reach a program as they reach it on the
// other builds: the input probe (tests/win32/input_probe.cpp) as a page,
// given the keys of tests/native/typed_keys.txt (each followed by an 'x',
// then 'q') must print tests/native/typed_keys.expected, the byte stream the
// Win32 build's probe received under Wine; and the mouse moves, buttons and
// wheel of tests/win32/input_e2e.sh the events and values it expects.
//
// The keys are sent as a browser's keyboard reports them (the DevTools
// protocol's key events, with a US layout's key, code and text), each
// xdotool key name translated below. Where a key is one a page never
// receives, the file's expectations say so (see BrowserKeeps).
//
// Usage: node input.cjs WEB-FOLDER keys|mouse
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser.cjs');

// xdotool's key names as a US keyboard's key events: [key, code, text].
const Keys = {
  Return: ['Enter', 'Enter', '\r'], BackSpace: ['Backspace', 'Backspace'], Tab: ['Tab', 'Tab'],
  Escape: ['Escape', 'Escape'], space: [' ', 'Space', ' '], Delete: ['Delete', 'Delete'],
  Insert: ['Insert', 'Insert'], Menu: ['ContextMenu', 'ContextMenu'], Pause: ['Pause', 'Pause'],
  Print: ['PrintScreen', 'PrintScreen'], Scroll_Lock: ['ScrollLock', 'ScrollLock'],
  Num_Lock: ['NumLock', 'NumLock'], Caps_Lock: ['CapsLock', 'CapsLock'],
  Super_L: ['Meta', 'MetaLeft'], bracketleft: ['[', 'BracketLeft', '['],
  backslash: ['\\', 'Backslash', '\\'], bracketright: [']', 'BracketRight', ']'],
  minus: ['-', 'Minus', '-'], slash: ['/', 'Slash', '/'], apostrophe: ['\'', 'Quote', '\''],
  grave: ['`', 'Backquote', '`'],
  KP_Enter: ['Enter', 'NumpadEnter', '\r'], KP_Divide: ['/', 'NumpadDivide', '/'],
  KP_Multiply: ['*', 'NumpadMultiply', '*'], KP_Subtract: ['-', 'NumpadSubtract', '-'],
  KP_Add: ['+', 'NumpadAdd', '+'], KP_Home: ['Home', 'Numpad7'], KP_Begin: ['Clear', 'Numpad5'],
  KP_Delete: ['Delete', 'NumpadDecimal'], KP_Insert: ['Insert', 'Numpad0'],
  KP_7: ['7', 'Numpad7', '7'], KP_5: ['5', 'Numpad5', '5'], KP_Decimal: ['.', 'NumpadDecimal', '.'],
  // letters of other layouts, typed as such a layout types them
  eacute: ['é', '', 'é'], EuroSign: ['€', '', '€'], ssharp: ['ß', '', 'ß'],
};
const Shifted = {'2': '@', '6': '^', 'minus': '_', 'grave': '~'};
const ModifierBits = {alt: 1, ctrl: 2, shift: 8};
const ModifierKeys = {alt: ['Alt', 'AltLeft'], ctrl: ['Control', 'ControlLeft'], shift: ['Shift', 'ShiftLeft']};

// The key events of one xdotool key name with its modifiers; Caps Lock and
// Num Lock as the probe's keyboard has them.
function describe(name, locks) {
  const parts = name.split('+');
  const keyName = parts.pop();
  const modifiers = parts;
  const shift = modifiers.includes('shift');
  let key, code, text;
  if (Keys[keyName]) {
    [key, code, text] = Keys[keyName];
  } else if (/^F\d+$/.test(keyName)) {
    [key, code] = [keyName, keyName];
  } else if (/^[a-z]$/.test(keyName)) {
    const upper = shift !== locks.caps;
    key = text = upper ? keyName.toUpperCase() : keyName;
    code = 'Key' + keyName.toUpperCase();
  } else if (/^\d$/.test(keyName)) {
    key = text = keyName;
    code = 'Digit' + keyName;
  } else {
    throw new Error(`no key event for "${name}"`);
  }
  if (shift && Shifted[keyName]) key = text = Shifted[keyName];
  if (shift && /^\d$/.test(keyName) && Shifted[keyName]) key = text = Shifted[keyName];
  // Num Lock off: the keypad's digits are its navigation keys.
  if (!locks.num && /^Numpad\d|NumpadDecimal/.test(code) && /^[\d.]$/.test(key)) {
    key = {Numpad7: 'Home', Numpad5: 'Clear', NumpadDecimal: 'Delete', Numpad0: 'Insert'}[code];
    text = undefined;
  }
  // With Num Lock on, Shift turns the keypad's digits into navigation keys.
  if (locks.num && shift && /^Numpad\d|NumpadDecimal/.test(code)) {
    key = {Numpad7: 'Home', Numpad5: 'Clear', NumpadDecimal: 'Delete', Numpad0: 'Insert'}[code] || key;
    text = undefined;
  }
  if (modifiers.includes('ctrl') || modifiers.includes('alt')) text = undefined;
  return {key, code, text, modifiers};
}

async function sendKey(devtools, name, locks) {
  const {key, code, text, modifiers} = describe(name, locks);
  let bits = 0;
  for (const m of modifiers) {
    bits |= ModifierBits[m];
    const [mKey, mCode] = ModifierKeys[m];
    await devtools.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: mKey, code: mCode, modifiers: bits});
  }
  await devtools.send('Input.dispatchKeyEvent',
                      {type: text ? 'keyDown' : 'rawKeyDown', key, code, text, modifiers: bits});
  await devtools.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code, modifiers: bits});
  for (const m of modifiers.reverse()) {
    bits &= ~ModifierBits[m];
    const [mKey, mCode] = ModifierKeys[m];
    await devtools.send('Input.dispatchKeyEvent', {type: 'keyUp', key: mKey, code: mCode, modifiers: bits});
  }
  if (key == 'CapsLock') locks.caps = !locks.caps;
  if (key == 'NumLock') locks.num = !locks.num;
}

// The probe's lines once it has ended.
async function run(session, mode, drive) {
  const probe = await b.open(session, 'tests/web_input_probe', `?arg=${mode}&arg=kanvo%20probe`);
  if (!(await b.waitWindow(probe, 'kanvo probe')) ||
      !(await b.until(() => probe.output.includes('ready'), 20))) {
    throw new Error(`the probe did not start: ${probe.output.join(' ')} ${probe.errors.join(' ')}`);
  }
  await drive(probe);
  if ((await b.waitExit(probe, 20)) === null) throw new Error('the probe did not end on its q');
  return probe.output.slice(probe.output.indexOf('ready'));
}

async function keys(session, outcomes) {
  const here = path.join(b.root, 'tests', 'native');
  const names = fs.readFileSync(path.join(here, 'typed_keys.txt'), 'utf8').split('\n')
                    .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  const expected = fs.readFileSync(path.join(here, 'typed_keys.expected'), 'utf8').trim();
  const lines = await run(session, 'keys', async (probe) => {
    const devtools = await probe.page.createCDPSession();
    const locks = {caps: false, num: false};
    for (const name of names) {
      await sendKey(devtools, name, locks);
      await b.sleep(30);
      await sendKey(devtools, 'x', locks);
      await b.sleep(30);
    }
    await sendKey(devtools, 'q', locks);
  });
  const got = lines.join(' ').replace(/open (\d) close (\d)$/, 'open $1 close $2');
  if (outcomes.check(got == expected, `${names.length} keys typed give the Win32 build's bytes`)) return;
  const g = got.split(' '), e = expected.split(' ');
  const at = g.findIndex((v, i) => v != e[i]);
  console.log(`expected: ${expected}\ngot:      ${got}\nfirst difference at word ${at}: ` +
              `...${e.slice(Math.max(0, at - 6), at + 6).join(' ')} against ` +
              `...${g.slice(Math.max(0, at - 6), at + 6).join(' ')}`);
}

async function mouse(session, outcomes) {
  let screen;
  const lines = await run(session, 'mouse', async (probe) => {
    const m = probe.page.mouse;
    const p = await b.windowPoint(probe, 50, 60);
    // Where the browser puts the page on its screen, as its own mouse
    // events tell it.
    await probe.page.evaluate(() => window.addEventListener('mousemove', (e) => {
      window.kanvoScreenOffset = [e.screenX - e.clientX, e.screenY - e.clientY];
    }));
    await m.move(p.x, p.y);
    await b.sleep(100);
    const offset = await probe.page.evaluate(() => window.kanvoScreenOffset);
    screen = {x: 50 + offset[0], y: 60 + offset[1]};
    for (const button of ['left', 'right', 'middle']) {
      await m.down({button});
      await b.sleep(100);
      await m.up({button});
      await b.sleep(100);
    }
    await m.wheel({deltaY: -100});
    await b.sleep(100);
    await m.wheel({deltaY: 100});
    await b.sleep(100);
    await probe.page.keyboard.down('Shift');
    const to = await b.windowPoint(probe, 70, 80);
    await m.move(to.x, to.y);
    await b.sleep(100);
    await probe.page.keyboard.up('Shift');
    await probe.page.keyboard.press('q');
  });
  const expected = ['event 3 0 50 60 0', 'current 0 50 60',
                    'event 1 1 50 60 0', 'current 1 50 60', 'event 2 0 50 60 0', 'current 0 50 60',
                    'event 1 2 50 60 0', 'current 2 50 60', 'event 2 0 50 60 0', 'current 0 50 60',
                    'event 1 4 50 60 0', 'current 4 50 60', 'event 2 0 50 60 0', 'current 0 50 60',
                    // the wheel's screen position becomes the current one
                    `event 4 0 ${screen.x} ${screen.y} 120`,
                    ...(screen.x != 50 || screen.y != 60 ? [`current 0 ${screen.x} ${screen.y}`] : []),
                    `event 4 0 ${screen.x} ${screen.y} -120`,
                    'event 3 8 70 80 0', 'current 8 70 80', 'open 1 close 0'].join('|');
  const got = lines.slice(1).join('|');
  if (!outcomes.check(got == expected, 'mouse moves, buttons and wheel give the Win32 build\'s events')) {
    console.log(`expected: ${expected}\ngot:      ${got}`);
  }
}

const [webFolder, mode] = process.argv.slice(2);
b.run(() => b.withSession([webFolder], mode == 'mouse' ? mouse : keys));
