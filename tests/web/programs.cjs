// The three programs end to end in the browser, driven with real keys and
// mouse as tests/e2e drives them on the other builds (their start pictures
// are checked pixel for pixel by pictures.cjs):
// - mapplot: its map stands until a key, and any key ends it;
// - coastglobe: held arrows turn and tilt the globe, A and Z make it larger
//   and smaller, Esc ends it;
// - texglobe: its globe shows the picture, a drag with the left button alone
//   turns it (half a turn for 180 pixels) and any key ends it. As in
//   tests/e2e/texglobe_e2e.py it is given a picture of two halves, stored
//   red and blue, in place of the Earth's (the page's data package is
//   answered with one of the same size).
//
// Usage: node programs.cjs WEB-FOLDER mapplot|coastglobe|texglobe
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser.cjs');

async function ends(outcomes, p, what) {
  const exit = await b.waitExit(p, 20);
  outcomes.check(exit === '0', `${what}: exit code ${exit}`);
}

async function mapplot(session, outcomes) {
  const p = await b.open(session, 'mapplot');
  if (!outcomes.check(await b.waitWindow(p, 'ZEZIZ'), 'mapplot: its window opens')) return;
  const map = await b.still(p);
  outcomes.check(b.lit(map) > 3000, `mapplot: the coastlines are drawn (${b.lit(map)} lit pixels)`);
  await b.sleep(1000);
  outcomes.check(b.changed(map, await b.pixels(p)) == 0, 'mapplot: the map stands while no key comes');
  outcomes.check((await b.waitExit(p, 0.1)) === null, 'mapplot: it waits for a key');
  await p.page.keyboard.press('KeyM');
  await ends(outcomes, p, 'mapplot: a letter key ends it');
}

// Holds a key for `ms` (coastglobe reads the keys as held once a frame).
async function hold(p, key, ms) {
  await p.page.keyboard.down(key);
  await b.sleep(ms);
  await p.page.keyboard.up(key);
  await b.sleep(200);
}

// The globe's width along its middle row: from its first to its last lit
// pixel.
function globeWidth(shot) {
  const y = Math.floor(shot.height / 2);
  let first = -1, last = -1;
  for (let x = 0; x < shot.width; ++x) {
    if (b.at(shot, x, y) != 0) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

async function coastglobe(session, outcomes) {
  const p = await b.open(session, 'coastglobe');
  if (!outcomes.check(await b.waitWindow(p, 'ZIDIZE ROVAVOVAZ'), 'coastglobe: its window opens')) {
    return;
  }
  const start = await b.still(p);
  const width = globeWidth(start);
  for (const [key, what] of [['ArrowLeft', 'Left turns'], ['ArrowUp', 'Up tilts']]) {
    const before = await b.still(p);
    await hold(p, key, 500);
    const after = await b.still(p);
    outcomes.check(b.changed(before, after) > 1000 && globeWidth(after) == width,
                   `coastglobe: ${what} the globe (${b.changed(before, after)} pixels changed, ` +
                   `the same size)`);
  }
  await hold(p, 'KeyA', 700);
  const larger = globeWidth(await b.still(p));
  outcomes.check(larger > width + 10, `coastglobe: A makes it larger (${width} to ${larger} pixels)`);
  await hold(p, 'KeyZ', 1200);
  const smaller = globeWidth(await b.still(p));
  outcomes.check(smaller < larger - 10, `coastglobe: Z makes it smaller (${larger} to ${smaller})`);
  await hold(p, 'Escape', 500);
  await ends(outcomes, p, 'coastglobe: Esc ends it');
}

// A 24-bit bitmap of the Earth picture's size, its left half stored red and
// its right half blue (texglobe hands the bytes to OpenGL as red, green,
// blue).
function halves(size) {
  const width = 1024, height = 512, stride = width * 3;
  const file = Buffer.alloc(54 + stride * height);
  if (file.length != size) throw new Error(`earth.bmp is ${size} bytes, not ${file.length}`);
  file.write('BM', 0);
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = 54 + y * stride + x * 3;
      if (x < width / 2) file[at] = 0xff; else file[at + 2] = 0xff;
    }
  }
  return file;
}

function colourName(rgb) {
  const r = rgb >> 16, g = (rgb >> 8) & 0xff, bl = rgb & 0xff;
  if (r > 128 && g < 64 && bl < 64) return 'red';
  if (bl > 128 && r < 64 && g < 64) return 'blue';
  if (r < 32 && g < 32 && bl < 32) return 'black';
  return `#${rgb.toString(16).padStart(6, '0')}`;
}

async function texglobe(session, outcomes) {
  const earth = path.join(b.root, 'apps', 'texglobe', 'data', 'earth.bmp');
  const picture = halves(fs.statSync(earth).size);
  const p = await b.open(session, 'texglobe', '', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('/texglobe.data')) {
        request.respond({status: 200, contentType: 'application/octet-stream', body: picture});
      } else {
        request.continue();
      }
    });
  });
  if (!outcomes.check(await b.waitWindow(p, 'ZIDIZE ROVAVOVAZ'), 'texglobe: its window opens')) {
    return;
  }
  const centre = [320, 240];
  const colour = async () => colourName(b.at(await b.pixels(p), ...centre));
  const first = await b.until(async () => ((await colour()) != 'black' ? colour() : null), 30);
  outcomes.check(first == 'blue', `texglobe: the globe faces the picture's right half (${first})`);
  const drag = async (dx, modifier) => {
    const from = await b.windowPoint(p, ...centre);
    await p.page.mouse.move(from.x, from.y);
    await b.sleep(100);
    if (modifier) await p.page.keyboard.down(modifier);
    await p.page.mouse.down();
    await b.sleep(250);
    for (let step = 1; step <= 3; ++step) {
      await p.page.mouse.move(from.x + (dx * step) / 3, from.y);
      await b.sleep(250);
    }
    await b.sleep(250);
    await p.page.mouse.up();
    if (modifier) await p.page.keyboard.up(modifier);
    await b.sleep(300);
  };
  await drag(180);
  outcomes.check((await colour()) == 'red', 'texglobe: a drag of 180 pixels turns it half way');
  await drag(180, 'Shift');
  outcomes.check((await colour()) == 'red', 'texglobe: a drag with Shift held does not turn it');
  await drag(180, 'Control');
  outcomes.check((await colour()) == 'red', 'texglobe: a drag with Control held does not turn it');
  await drag(-180);
  outcomes.check((await colour()) == 'blue', 'texglobe: dragging back turns it back');
  await p.page.keyboard.press('KeyQ');
  await ends(outcomes, p, 'texglobe: a key ends it');
  outcomes.check(p.output.length == 0, `texglobe: prints nothing (${p.output.join(' ')})`);
}

const [webFolder, name] = process.argv.slice(2);
b.run(() => b.withSession([webFolder], {mapplot, coastglobe, texglobe}[name]));
