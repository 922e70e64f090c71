// What the browser tests share: headless chromium through puppeteer-core, the game's probe
// (foodstall_probe: scene, stored ints, where an object is on the page), taps by mouse and touch.
// CHROMIUM names the browser (default: chromium on the PATH); NODE_PATH must reach puppeteer-core.
const puppeteer = require('puppeteer-core');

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

// A new tab on `url` (or on nothing yet); faults of the page land in `problems`.
async function open(browser, url, problems) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  // The game's own log lines ("error: ..." included) are its debug log, not faults of the page;
  // anything else the browser calls an error (a file that did not load, a script fault) is.
  page.on('console', (message) => {
    if (message.type() === 'error' && !/^error: /.test(message.text())) problems.push(`console error: ${message.text()}`);
  });
  if (url) await page.goto(url, { waitUntil: 'load' });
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

// As on the desktop's tests, no ad over the game: the ad settings go into the data folder the
// way a player's would, and the page starts again with them.
async function withoutAds(page) {
  await waitForScene(page, '#0');
  await page.evaluate((settings) => {
    Module.FS.writeFile('/data/ads.json', settings);
    Module.foodstallFlush();
  }, JSON.stringify({ fill: { banner: false, mediumRectangle: false, interstitial: false, appOpen: false },
                      secondNetwork: { supported: false } }));
  await waitForFlush(page);
  await page.reload({ waitUntil: 'load' });
}

// The introduction of a fresh install, tapped through by mouse and touch: the main menu with 500 cash.
async function playIntroduction(page) {
  await waitForScene(page, '7_Starting Tutorial');
  for (const how of ['mouse', 'touch', 'mouse', 'touch']) {
    await sleep(3000);
    await tap(page, 'NextBtn', how);
  }
  await waitForScene(page, '2_Main Menu');
  const cash = await probe(page, 'int TotalCash');
  if (cash !== '500') throw new Error(`TotalCash is ${cash} after the introduction, not 500`);
}

// The pointer tutorial: the first order, a food onto the tray and off again. Only then does
// the next start skip the introduction ("firstentry" 0).
async function playPointerTutorial(page) {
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
}

// Whether the page's element is shown (the loading bar, the closed stall's pictures).
const shows = (page, id) => page.evaluate((name) => {
  const element = document.getElementById(name);
  return Boolean(element && !element.hidden && element.getClientRects().length);
}, id);

// A test's main: prints "NAME: ok" or the fault and exits 1.
function run(name, main) {
  main().then(() => console.log(`${name}: ok`), (error) => {
    console.error(`${name}: ${error.message}`);
    process.exit(1);
  });
}

module.exports = { width, height, sleep, probe, waitFor, waitForScene, tap, open, launch, waitForFlush, withoutAds, playIntroduction,
  playPointerTutorial, shows, run };
