// The web build played in Debian's chromium, headless, through puppeteer-core: the page loads,
// the start-up scene is drawn like the desktop's (with the same ad settings), taps (mouse and
// touch) through the introduction reach the main menu with 500 cash, both a reload and a
// browser restart keep the cash and go straight to the menu (the store lives on IndexedDB),
// and the autoplay player serves an order.
//   node tests/web/browser_e2e.cjs BUILD_DIR SCREEN_COMPARE REFERENCE_DIR
// CHROMIUM names the browser (default: chromium on the PATH); NODE_PATH must reach puppeteer-core.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.cjs');

const [buildDir, screenCompare, referenceDir] = process.argv.slice(2);
if (!buildDir || !screenCompare || !referenceDir) {
  console.error('usage: node tests/web/browser_e2e.cjs BUILD_DIR SCREEN_COMPARE REFERENCE_DIR');
  process.exit(2);
}
const width = 540, height = 960;  // the desktop's headless frame, so the pictures compare

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const probe = (page, question) =>
  page.evaluate((q) => (window.Module && Module.calledRun ? Module.ccall('foodstall_probe', 'string', ['string'], [q]) : ''), question);

async function waitFor(what, seconds, check) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await sleep(100);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

async function waitForScene(page, scene, seconds = 20) {
  let seen = '';
  try {
    await waitFor(`scene "${scene}"`, seconds, async () => (seen = await probe(page, 'scene')) === scene);
  } catch (error) {
    throw new Error(`${error.message} (the game shows "${seen}")`);
  }
}

async function tap(page, name, how) {
  const answer = await waitFor(`an object named ${name}`, 10, () => probe(page, 'point ' + name));
  const [fx, fy] = answer.split(' ').map(Number);
  const box = await (await page.$('#canvas')).boundingBox();
  const x = box.x + fx * box.width, y = box.y + fy * box.height;
  if (how === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

async function open(browser, url, problems) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  // The game's own log lines ("error: ..." included) are its debug log, not faults of the page;
  // anything else the browser calls an error (a file that did not load, a script fault) is.
  page.on('console', (message) => {
    if (message.type() === 'error' && !/^error: /.test(message.text())) problems.push(`console error: ${message.text()}`);
  });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || 'chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${width},${height}`],
  });
}

// Until every change has reached IndexedDB: a write is durable once flushed.
const waitForFlush = (page) =>
  waitFor('the store to reach IndexedDB', 10, () => page.evaluate(() => Module.foodstallFlushes > 0 && !Module.foodstallFlushBusy()));

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'foodstall-web-'));
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/?seed=7`;
  const problems = [];
  let browser;
  try {
    browser = await launch(path.join(work, 'profile'));
    let page = await open(browser, url, problems);

    // The pictures are of the game itself: as on the desktop, no ad over them. The ad settings
    // go into the data folder the way a player's would, and the page starts again with them.
    await waitForScene(page, '#0');
    await page.evaluate((settings) => {
      Module.FS.writeFile('/data/ads.json', settings);
      Module.foodstallFlush();
    }, JSON.stringify({ fill: { banner: false, mediumRectangle: false, interstitial: false, appOpen: false },
                        secondNetwork: { supported: false } }));
    await waitForFlush(page);
    await page.reload({ waitUntil: 'load' });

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

    await waitForScene(page, '7_Starting Tutorial');
    for (const how of ['mouse', 'touch', 'mouse', 'touch']) {
      await sleep(3000);
      await tap(page, 'NextBtn', how);
    }
    await waitForScene(page, '2_Main Menu');
    const cash = await probe(page, 'int TotalCash');
    if (cash !== '500') throw new Error(`TotalCash is ${cash} after the introduction, not 500`);
    console.log('web: the introduction reached the main menu with 500 cash');

    // The pointer tutorial: the first order, a food onto the tray and off again. Only then does
    // the next start skip the introduction.
    await sleep(2000);
    await tap(page, 'Open_Oder', 'mouse');
    await sleep(1500);
    await tap(page, 'SwitchScene', 'touch');
    await sleep(2000);
    if (await probe(page, 'point Close_Requirement')) {
      await tap(page, 'Close_Requirement', 'mouse');
      await sleep(1500);
    }
    await tap(page, 'GenerateFood1', 'touch');
    await sleep(1800);
    await tap(page, 'DeleteFood1', 'mouse');
    await waitFor('the pointer tutorial to end', 10, async () => (await probe(page, 'int firstentry')) === '0');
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

main().then(() => console.log('browser e2e: ok'), (error) => {
  console.error(`browser e2e: ${error.message}`);
  process.exit(1);
});
