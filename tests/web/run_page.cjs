// Runs one program page in headless Chromium to its end and passes on what
// it printed and its exit code: how CTest runs the public-API tests
// (tests/api) in the browser.
//
// Usage: node run_page.cjs WEB-FOLDER PAGE [QUERY] [SECONDS]
//   PAGE is the page's path under WEB-FOLDER without ".html"; QUERY, such
//   as "?KANVO_BACKEND=headless", sets the program's KANVO_* environment.
'use strict';
const b = require('./browser.cjs');

async function main() {
  const [webFolder, name, query = '', seconds = '120'] = process.argv.slice(2);
  const session = await b.start(webFolder);
  let code = 1;
  try {
    const program = await b.open(session, name, query);
    const exit = await b.waitExit(program, Number(seconds));
    for (const line of program.output) console.log(line);
    for (const error of program.errors) console.log(`page error: ${error}`);
    if (exit === null) {
      console.log(`FAIL: ${name} still running after ${seconds} s`);
    } else if (exit === 'abort') {
      console.log(`FAIL: ${name} stopped on an error`);
    } else {
      code = Number(exit);
    }
  } finally {
    await session.stop();
  }
  process.exit(code);
}

b.run(main);
