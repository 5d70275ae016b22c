// scripts/run --web NAME serves the browser build on 127.0.0.1, prints the
// page's address, and the page found there runs: its window opens in
// Chromium, whose shared memory the served headers allow.
//
// Usage: node run_script.cjs
'use strict';
const path = require('path');
const b = require('./browser.cjs');

process.env.KANVO_WEB_PORT = '0';
b.run(() => b.withSession(['', [path.join(b.root, 'scripts', 'run'), '--web', 'hello']],
                          async (session, outcomes) => {
  outcomes.check(/^http:\/\/127\.0\.0\.1:\d+\/hello\.html$/.test(session.url),
                 `the address printed: ${session.url}`);
  const page = await session.browser.newPage();
  const response = await page.goto(session.url);
  const headers = response.headers();
  outcomes.check(headers['cross-origin-opener-policy'] == 'same-origin' &&
                     headers['cross-origin-embedder-policy'] == 'require-corp',
                 'the page comes with the cross-origin isolation headers');
  outcomes.check(await page.evaluate(() => self.crossOriginIsolated), 'the page has shared memory');
  const opened = await b.until(() => page.evaluate(() => document.title == 'Hello kanvo'), 30);
  outcomes.check(opened, "the program's window opens");
}));
