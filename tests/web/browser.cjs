// What the browser tests share: the pages served by scripts/web-serve on
// 127.0.0.1, Debian's Chromium run headless through puppeteer-core (from
// build/web-node, installed by scripts/web-deps), a page per program with a
// screen of 1024 x 768 (the Xvfb screen of the other builds' tests), the
// program's window read back from its canvas, and real keys and mouse
// through the DevTools protocol.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const build = process.env.KANVO_BUILD || path.join(root, 'build');
const puppeteer = require(path.join(build, 'web-node', 'node_modules', 'puppeteer-core'));

const ScreenWidth = 1024, ScreenHeight = 768;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The pages' server (scripts/web-serve, or the command given, which prints
// the address it serves on as its first line) and the browser, for one test
// program; stop() ends both.
async function start(webFolder, command = [path.join(root, 'scripts', 'web-serve'), webFolder]) {
  const server = spawn(command[0], command.slice(1), {stdio: ['ignore', 'pipe', 'pipe']});
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(d.toString().trim()));
    server.once('exit', (code) => reject(new Error(`scripts/web-serve ended (${code})`)));
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kanvo-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.KANVO_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      // The network is closed: a browser that looks anything up stalls.
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--enable-unsafe-swiftshader', `--window-size=${ScreenWidth},${ScreenHeight}`],
    });
  } catch (error) {
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    url,
    browser,
    async stop() {
      await browser.close().catch(() => {});
      server.kill();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Opens NAME.html (with a query, such as "?KANVO_PICTURE_FRAME=1") in a new
// page, after prepare(page) if given; `output` collects what the program
// prints.
async function open(session, name, query = '', prepare = null) {
  const page = await session.browser.newPage();
  await page.setViewport({width: ScreenWidth, height: ScreenHeight});
  const devtools = await page.createCDPSession();
  await devtools.send('Emulation.setDeviceMetricsOverride', {
    width: ScreenWidth, height: ScreenHeight, deviceScaleFactor: 1, mobile: false,
    screenWidth: ScreenWidth, screenHeight: ScreenHeight,
  });
  const program = {page, output: [], errors: []};
  // The program's lines; the browser's own warnings come as other kinds.
  page.on('console', (m) => { if (m.type() == 'log') program.output.push(m.text()); });
  page.on('pageerror', (e) => program.errors.push(e.message));
  if (prepare) await prepare(page);
  await page.goto(`${session.url}${name}.html${query}`);
  return program;
}

// Waits until `condition` (a function of no arguments) returns a truthy
// value, polling; the value, or null after `seconds`.
async function until(condition, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) return null;
    await sleep(50);
  }
}

// Waits for the program's window: the canvas shown, the document titled.
async function waitWindow(program, title, seconds = 30) {
  return until(() => program.page.evaluate((t) => {
    const c = document.getElementById('kanvo-window');
    return c && c.style.visibility == 'visible' && document.title == t;
  }, title), seconds);
}

// The program's exit code once it has ended ("abort" when it stopped on
// an error); null while it runs after `seconds`.
async function waitExit(program, seconds = 20) {
  return until(() => program.page.evaluate(() => document.body.dataset.exitCode), seconds);
}

// The window's pixels: width, height and R, G, B, A bytes.
async function pixels(program) {
  const shot = await program.page.evaluate(() => {
    const c = document.getElementById('kanvo-window');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return {width: c.width, height: c.height, data: btoa(binary)};
  });
  return {width: shot.width, height: shot.height, data: Buffer.from(shot.data, 'base64')};
}

// The window's pixels once two reads half a second apart are the same (at
// most `seconds`).
async function still(program, seconds = 20) {
  let previous = await pixels(program);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await sleep(500);
    const now = await pixels(program);
    if (now.data.equals(previous.data)) return now;
    previous = now;
  }
  return previous;
}

// Writes pixels as a PNG through ImageMagick, which the comparisons use.
function savePng(shot, file) {
  execFileSync('convert', ['-size', `${shot.width}x${shot.height}`, '-depth', '8', 'rgba:-',
                           '-alpha', 'off', '-strip', file], {input: shot.data});
}

// How many pixels of two pictures differ (ImageMagick's AE), or "all" when
// their sizes do; masks are ImageMagick drawings of parts left out.
function differing(a, b, masks = []) {
  const size = (f) => execFileSync('identify', ['-format', '%wx%h', f]).toString();
  if (size(a) != size(b)) return `all (${size(a)} against ${size(b)})`;
  const args = masks.length ? [] : [a, b];
  if (masks.length) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kanvo-mask-'));
    const draws = masks.flatMap((m) => ['-draw', m]);
    for (const [from, to] of [[a, 'a.png'], [b, 'b.png']]) {
      execFileSync('convert', [from, '-fill', 'black', ...draws, path.join(dir, to)]);
    }
    args.push(path.join(dir, 'a.png'), path.join(dir, 'b.png'));
  }
  try {
    return execFileSync('compare', ['-metric', 'AE', ...args, 'null:'],
                        {stdio: ['ignore', 'pipe', 'pipe']}).toString().trim() || '0';
  } catch (error) {
    return (error.stderr || '').toString().trim();
  }
}

// Pixels that are not black.
function lit(shot) {
  let n = 0;
  for (let i = 0; i < shot.data.length; i += 4) {
    if (shot.data[i] | shot.data[i + 1] | shot.data[i + 2]) ++n;
  }
  return n;
}

// The colour at x, y as 0xRRGGBB.
function at(shot, x, y) {
  const i = (y * shot.width + x) * 4;
  return (shot.data[i] << 16) | (shot.data[i + 1] << 8) | shot.data[i + 2];
}

// How many pixels two shots of one size differ in.
function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data[i] != b.data[i] || a.data[i + 1] != b.data[i + 1] ||
        a.data[i + 2] != b.data[i + 2]) {
      ++n;
    }
  }
  return n;
}

// The mouse at a point of the window (its client area's pixels).
async function windowPoint(program, x, y) {
  const box = await program.page.evaluate(() => {
    const r = document.getElementById('kanvo-window').getBoundingClientRect();
    return {left: r.left, top: r.top};
  });
  return {x: box.left + x + 0.5, y: box.top + y + 0.5};
}

// A left-button drag through the points of the window, a pause between
// moves.
async function drag(program, points, pause = 50) {
  const mouse = program.page.mouse;
  const first = await windowPoint(program, ...points[0]);
  await mouse.move(first.x, first.y);
  await mouse.down();
  for (const p of points.slice(1)) {
    await sleep(pause);
    const to = await windowPoint(program, ...p);
    await mouse.move(to.x, to.y);
  }
  await sleep(pause);
  await mouse.up();
  await sleep(100);
}

async function click(program, x, y, button = 'left') {
  const p = await windowPoint(program, x, y);
  await program.page.mouse.click(p.x, p.y, {button});
  await sleep(100);
}

// One wheel notch away from the user over the point.
async function wheelUp(program, x, y) {
  const p = await windowPoint(program, x, y);
  await program.page.mouse.move(p.x, p.y);
  await program.page.mouse.wheel({deltaY: -100});
  await sleep(100);
}

// Counts and prints outcomes; ends the test program with the count.
class Outcomes {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }
  ok(what) {
    this.passed++;
    console.log(`ok: ${what}`);
  }
  fail(what) {
    this.failed++;
    console.log(`FAIL: ${what}`);
  }
  check(condition, what) {
    if (condition) this.ok(what); else this.fail(what);
    return condition;
  }
  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    process.exit(this.failed > 0 || this.passed == 0 ? 1 : 0);
  }
}

// Runs a test program's main: an error it throws fails the test.
function run(main) {
  main().catch((error) => {
    console.log(`FAIL: ${error.stack || error}`);
    process.exit(1);
  });
}

// Runs body(session, outcomes) in a session of start(...startArguments),
// which ends however the body does, then ends the program with the
// outcomes.
async function withSession(startArguments, body) {
  const outcomes = new Outcomes();
  const session = await start(...startArguments);
  try {
    await body(session, outcomes);
  } finally {
    await session.stop();
  }
  outcomes.finish();
}

module.exports = {
  root, build, sleep, start, open, until, waitWindow, waitExit, pixels, still, savePng,
  differing, lit, at, changed, windowPoint, drag, click, wheelUp, Outcomes, run, withSession,
};
