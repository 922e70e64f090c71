// The web build played in Debian's chromium, headless, through puppeteer-core: the page loads,
// the start-up scene is drawn like the desktop's (with the same ad settings), taps (mouse and
// touch) through the introduction reach the main menu with 500 cash, both a reload and a
// browser restart keep the cash and go straight to the menu (the store lives on IndexedDB),
// and the autoplay player serves an order.
//   node tests/web/browser_e2e.cjs BUILD_DIR SCREEN_COMPARE REFERENCE_DIR
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { sleep, probe, waitFor, waitForScene, open, launch, waitForFlush, withoutAds, playIntroduction, playPointerTutorial, run } = require('./lib.cjs');
const { serve } = require('./serve.cjs');

const [buildDir, screenCompare, referenceDir] = process.argv.slice(2);
if (!buildDir || !screenCompare || !referenceDir) {
  console.error('usage: node tests/web/browser_e2e.cjs BUILD_DIR SCREEN_COMPARE REFERENCE_DIR');
  process.exit(2);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'foodstall-web-'));
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/?seed=7`;
  const problems = [];
  let browser;
  try {
    browser = await launch(path.join(work, 'profile'));
    let page = await open(browser, url, problems);

    // The pictures are of the game itself: as on the desktop, no ad over them.
    await withoutAds(page);

    await waitForScene(page, '#0');
    await sleep(1000);
    const shot = path.join(work, 'startup.png');
    await (await page.$('#canvas')).screenshot({ path: shot });
    try {
      execFileSync(screenCompare, [path.join(referenceDir, 'startup.png'), shot], { stdio: 'inherit' });
    } catch {
      fs.copyFileSync(shot, path.join(os.tmpdir(), 'foodstall-web-startup.png'));
      throw new Error(`the start-up scene does not look like the desktop's (kept in ${os.tmpdir()}/foodstall-web-startup.png)`);
    }
    console.log('web: start-up scene drawn');

    await playIntroduction(page);
    console.log('web: the introduction reached the main menu with 500 cash');

    await playPointerTutorial(page);
    console.log('web: the pointer tutorial ended');

    await waitForFlush(page);
    await page.reload({ waitUntil: 'load' });
    await waitForScene(page, '2_Main Menu');
    if ((await probe(page, 'int TotalCash')) !== '500') throw new Error('a reload lost the cash');
    if ((await probe(page, 'int firstentry')) !== '0') throw new Error('a reload went back to the introduction');
    console.log('web: a reload kept the cash and went straight to the menu');

    await waitForFlush(page);
    await browser.close();
    browser = await launch(path.join(work, 'profile'));
    page = await open(browser, url, problems);
    await waitForScene(page, '2_Main Menu');
    if ((await probe(page, 'int TotalCash')) !== '500') throw new Error('a browser restart lost the cash');
    console.log('web: a browser restart kept the cash');
    await browser.close();

    // The autoplay player, as CI plays the desktop: one whole order from a fresh install, at the
    // browser's own frame times.
    browser = await launch(path.join(work, 'autoplay-profile'));
    page = await open(browser, `http://127.0.0.1:${server.address().port}/?autoplay=1&seed=3`, problems);
    const ended = await waitFor('the autoplay player to finish an order', 240, () => probe(page, 'ended'));
    if (ended !== '0') throw new Error(`the autoplay player ended with ${ended}`);
    if ((await probe(page, 'int TotalOders')) !== '1') throw new Error('the autoplay player served no order');
    console.log('web: the autoplay player served an order');
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run('browser e2e', main);
