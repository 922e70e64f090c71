// Two tabs of one browser profile: one plays. The second shows the closed stall and starts no
// game while the first holds the store; "play here" takes over after the first has copied its
// last changes, with every coin; the tab that let go, hidden and left, writes nothing more; an
// untouched tab copies nothing when hidden; the desktop's lock file never reaches IndexedDB.
// Then "Bye bye!" closes the stall over the stopped game and "play again" carries on.
//   node tests/web/one_tab_e2e.cjs BUILD_DIR
const fs = require('fs');
const os = require('os');
const path = require('path');
const { sleep, probe, waitFor, waitForScene, tap, open, launch, waitForFlush, withoutAds, playIntroduction,
  playPointerTutorial, shows, run } = require('./lib.cjs');
const { serve } = require('./serve.cjs');

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node tests/web/one_tab_e2e.cjs BUILD_DIR');
  process.exit(2);
}

// The calendar greets a player back on the main menu with a present waiting.
async function closeCalendar(page) {
  await waitFor('the calendar', 10, () => probe(page, 'point close'));
  await sleep(1500);  // its opening
  await tap(page, 'close', 'mouse');
  await waitFor('the calendar to close', 10, async () => !(await probe(page, 'point close')));
  await sleep(500);
}
const flushes = (page) => page.evaluate(() => Module.foodstallFlushes || 0);
// What a tab switch and a closing tab tell the page.
const hideAndLeave = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
  window.dispatchEvent(new Event('pagehide'));
});
// The names of the files kept in IndexedDB.
const keptFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('/data');
  request.onerror = () => reject(new Error('cannot open IndexedDB'));
  request.onsuccess = () => {
    const keys = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => resolve(keys.result);
  };
}));
// Frames the game draws from now on.
const countFrames = (page) => page.evaluate(() => {
  window.framesDrawn = 0;
  Module.postMainLoop = () => { window.framesDrawn += 1; };
});
const framesDrawn = (page) => page.evaluate(() => window.framesDrawn);

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'foodstall-one-tab-'));
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/?seed=7`;
  const problems = [];
  const browser = await launch(path.join(work, 'profile'));
  try {
    const first = await open(browser, url, problems);
    await withoutAds(first);
    await playIntroduction(first);
    await playPointerTutorial(first);
    await waitForFlush(first);

    // An untouched tab copies nothing when it is hidden.
    await sleep(1500);
    const before = await flushes(first);
    await hideAndLeave(first);
    await sleep(500);
    if ((await flushes(first)) !== before) throw new Error('a tab with no change copied the store when hidden');
    console.log('one tab: an untouched tab copies nothing when hidden');

    const second = await open(browser, url, problems);
    await waitFor('the closed stall in the second tab', 10, () => shows(second, 'elsewhere'));
    await sleep(3000);
    if (await second.evaluate(() => Boolean(Module.calledRun))) throw new Error('the second tab started a game of its own');
    if ((await probe(first, 'scene')) !== '2_Main Menu') throw new Error('the first tab stopped while the second waited');
    console.log('one tab: the second tab waits with the closed stall');

    // A child taps twice.
    await second.evaluate(() => { const button = document.getElementById('play-here'); button.click(); button.click(); });
    await waitFor('the first tab to let go', 10, () => shows(first, 'elsewhere'));
    await waitForScene(second, '2_Main Menu');
    if ((await probe(second, 'int TotalCash')) !== '500') throw new Error('taking over lost the cash of the first tab');
    console.log('one tab: taking over keeps every coin of the first');

    await closeCalendar(second);

    // The new tab plays on (the music turned off); the one that let go is stale and must never
    // write again, hidden or closed.
    await tap(second, 'Open_Setting', 'mouse');
    await sleep(1000);
    await tap(second, 'BtnMusic', 'touch');
    await waitFor('the music to be off', 10, async () => (await probe(second, 'text MusicVoul')) === 'off');
    await tap(second, 'Close_Setting', 'mouse');
    await waitForFlush(second);
    const stale = await flushes(first);
    await hideAndLeave(first);
    await sleep(500);
    if ((await flushes(first)) !== stale) throw new Error('the tab that let go copied its stale store');
    await first.close({ runBeforeUnload: true });
    await sleep(1000);
    await second.reload({ waitUntil: 'load' });
    await waitForScene(second, '2_Main Menu');
    if ((await probe(second, 'text MusicVoul')) !== 'off') throw new Error('the stale tab overwrote the store');
    if ((await probe(second, 'int TotalCash')) !== '500') throw new Error('the cash is gone after the stale tab left');
    const kept = await keptFiles(second);
    if (kept.some((name) => /foodstall\.lock$/.test(name))) throw new Error(`IndexedDB keeps the lock file (${kept.join(', ')})`);
    console.log('one tab: the stale tab left without writing; no lock file in IndexedDB');

    // "Bye bye!": the stall closes over the stopped game, and "play again" carries on.
    await closeCalendar(second);
    await second.keyboard.press('Escape');
    await sleep(1000);  // the popup's opening
    await tap(second, 'Quit', 'mouse');
    await waitFor('the closed stall after "Bye bye!"', 10, () => shows(second, 'bye'));
    await countFrames(second);
    await sleep(1000);
    if ((await framesDrawn(second)) !== 0) throw new Error('the game kept running behind the closed stall');
    await second.click('#play-again');
    await waitFor('the game to carry on', 10, async () => !(await shows(second, 'bye')) && (await framesDrawn(second)) > 10);
    await waitFor('the exit popup to close', 10, async () => !(await probe(second, 'point Quit')));
    await second.keyboard.press('Escape');
    await waitFor('the exit popup again after "play again"', 10, () => probe(second, 'point Quit'));
    if ((await probe(second, 'scene')) !== '2_Main Menu') throw new Error('"play again" left the main menu');
    console.log('one tab: "Bye bye!" closes the stall and "play again" carries on without a reload');
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run('one tab e2e', main);
