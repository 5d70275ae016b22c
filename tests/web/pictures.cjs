// Every example and the three programs in the browser against the pictures
// of docs/images, which the native build makes and proves (scripts/pictures
// --check): the same pixels. The pictures, their frames, titles and masks
// are scripts/pictures' own table, read from that script. Each program runs
// in a page of its own, is driven with real keys and mouse where it needs
// input, and must end with exit code 0 on its key.
//
// Where the browser cannot draw what the native build draws, a part is left
// out, as scripts/pictures leaves it out under Wine:
// - the clock's hands: the native picture is made at a frozen time of day,
//   which a page cannot be given;
// - the OpenGL cube's edges: WebGL (SwiftShader) and Mesa (llvmpipe) cover
//   an edge's pixels by rules of their own; the faces must match.
//
// Usage: node pictures.cjs WEB-FOLDER [NAME...]
//        KANVO_UPDATE_PICTURES=1 node pictures.cjs WEB-FOLDER coastglobe
//                                 makes docs/images/browser.png anew
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser.cjs');

const [webFolder, ...only] = process.argv.slice(2);
const images = path.join(b.root, 'docs', 'images');

// scripts/pictures' table: NAME KIND FRAME TITLE [MARK] MASK...
function readTable() {
  const script = fs.readFileSync(path.join(b.root, 'scripts', 'pictures'), 'utf8');
  const block = script.match(/^table=\(\n([\s\S]*?)^\)/m);
  if (!block) throw new Error('scripts/pictures has no table');
  return block[1].split('\n').map((l) => l.trim()).filter((l) => l.startsWith('"')).map((l) => {
    const [name, kind, frame, title, ...rest] = l.slice(1, -1).split(/\s+/);
    const mark = rest[0] == 'time' || rest[0] == 'moving' ? rest.shift() : '';
    const masks = rest.filter((m) => m != '-').map((m) => m.replace(/_/g, ' '));
    return {name, kind, frame, title: title.replace(/_/g, ' '), mark, masks};
  });
}

// The input of the driven examples, as scripts/pictures gives it.
const drive = {
  async paint(p) {
    await b.drag(p, [[100, 100], [400, 100], [400, 300], [100, 300], [100, 100]]);
    await b.drag(p, [[250, 100], [250, 300]]);
    await b.drag(p, [[460, 320], [560, 140], [600, 400], [460, 320]]);
    for (const [x, y, button] of [[24, 24, 'left'], [150, 200, 'right'], [200, 24, 'left'],
                                  [320, 200, 'right'], [244, 24, 'left'], [540, 290, 'right']]) {
      await b.click(p, x, y, button);
    }
  },
  async mouse(p) {
    await b.drag(p, [[60, 100], [580, 100]]);
    for (let i = 0; i < 4; ++i) await b.wheelUp(p, 320, 240);
    await b.click(p, 320, 240, 'right');
    await b.drag(p, [[320, 150], [320, 400]]);
    for (let i = 0; i < 5; ++i) await b.wheelUp(p, 320, 240);
    await b.click(p, 320, 240, 'right');
    await b.drag(p, [[100, 420], [250, 250], [500, 250]]);
    await b.click(p, 520, 380, 'left');
  },
  async keyboard(p) {
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown']) {
      await p.page.keyboard.press(key, {delay: 20});
      await b.sleep(50);
    }
    await p.page.keyboard.type('kanvo types this!', {delay: 50});
    for (let i = 0; i < 5; ++i) await p.page.keyboard.press('Backspace', {delay: 20});
    await p.page.keyboard.type('that.', {delay: 50});
    await b.sleep(300);
  },
};

// The key that ends each program (held for those that poll the keys once a
// frame); the keyboard example, which shows keys, ends on Escape here as the
// page has no Alt+F4.
async function end(p, name) {
  const key = name == 'coastglobe' ? 'Escape' : name == 'keyboard' ? 'Escape' : ' ';
  if (name == 'coastglobe') {
    await p.page.keyboard.down(key);
    await b.sleep(500);
    await p.page.keyboard.up(key);
  } else {
    await p.page.keyboard.press(key);
  }
  return b.waitExit(p, 20);
}

const CubeEdgeAllowance = 0.01;  // of the window's pixels

// The README's picture of a program in the browser: the whole page as
// Chromium shows it, coastglobe's start view. With KANVO_UPDATE_PICTURES=1
// it is made anew, otherwise it must be the committed one.
const BrowserShot = 'coastglobe';
const BrowserShotFile = path.join(images, 'browser.png');

async function checkBrowserShot(p, work, outcomes) {
  const made = path.join(work, 'browser.png');
  await p.page.screenshot({path: made});
  if (process.env.KANVO_UPDATE_PICTURES == '1') {
    require('child_process').execFileSync('convert', [made, '-strip', BrowserShotFile]);
    console.log(`made: docs/images/browser.png`);
    return;
  }
  const d = fs.existsSync(BrowserShotFile) ? b.differing(made, BrowserShotFile) : 'missing';
  outcomes.check(d === '0', `the page with ${BrowserShot}: docs/images/browser.png (${d} pixels differ)`);
}

async function main() {
  const outcomes = new b.Outcomes();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kanvo-web-pictures-'));
  const keep = path.join(b.build, 'web-pictures');
  const table = readTable();
  const index = fs.readFileSync(path.join(webFolder, 'index.html'), 'utf8');
  for (const {name} of table) {
    outcomes.check(index.includes(`href="${name}.html"`), `index.html links ${name}`);
  }
  const session = await b.start(webFolder);
  try {
    for (const entry of table) {
      const {name, kind, frame, title, mark} = entry;
      if (only.length && !only.includes(name)) continue;
      const query = kind == 'page' || kind == 'hold' ? `?KANVO_PICTURE_FRAME=${frame}` : '';
      const p = await b.open(session, name, query);
      try {
        if (!(await b.waitWindow(p, title))) {
          outcomes.fail(`${name}: no window titled "${title}" (${p.errors.join('; ')})`);
          continue;
        }
        if (drive[name]) await drive[name](p);
        // the turning globe is caught a second after its window opens
        const shot = mark == 'moving' ? (await b.sleep(1000), await b.pixels(p)) : await b.still(p);
        const made = path.join(work, `${name}.png`);
        b.savePng(shot, made);
        if (name == BrowserShot) await checkBrowserShot(p, work, outcomes);
        const exit = await end(p, name);
        if (b.lit(shot) < 1000) {
          outcomes.fail(`${name}: the picture is (nearly) black`);
        } else if (mark == 'moving') {
          outcomes.ok(`${name}: runs to a picture of ${shot.width}x${shot.height} ` +
                      `(it moves, so it is not compared)`);
        } else {
          const masks = mark == 'time' ? entry.masks : [];
          const committed = path.join(images, `${name}.png`);
          const d = b.differing(made, committed, masks);
          const allowed = name == 'cube' ? Math.round(shot.width * shot.height * CubeEdgeAllowance) : 0;
          if (/^\d+$/.test(d) && Number(d) <= allowed) {
            outcomes.ok(`${name}: the committed picture` +
                        (masks.length ? ' outside the clock\'s hands' : '') +
                        (allowed ? `, ${d} edge pixels apart (at most ${allowed})` : ', pixel for pixel'));
          } else {
            fs.mkdirSync(keep, {recursive: true});
            fs.copyFileSync(made, path.join(keep, `${name}-web.png`));
            outcomes.fail(`${name}: ${d} pixels differ from docs/images/${name}.png; ` +
                          `the picture made is ${keep}/${name}-web.png`);
          }
        }
        outcomes.check(exit === '0', `${name}: exit code ${exit} after its key`);
      } finally {
        await p.page.close().catch(() => {});
      }
    }
  } finally {
    await session.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
  outcomes.finish();
}

b.run(main);
