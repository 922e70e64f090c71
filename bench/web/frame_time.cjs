// Frame time and time to the first frame in the browser: the game's page beside an empty SDL
// loop, both in Debian's chromium (headless, software WebGL), each watched for a few seconds
// through emscripten's main-loop hooks, and each loaded a few times from the browser's cache
// until its first frame. Reported, not asserted: a busy machine or a GPU changes the numbers.
//   node bench/web/frame_time.cjs BUILD_DIR [SECONDS]
// CHROMIUM names the browser; NODE_PATH must reach puppeteer-core (scripts/web-deps.sh --env).
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tests/web/serve.cjs');

const [buildDir, secondsText] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node bench/web/frame_time.cjs BUILD_DIR [SECONDS]');
  process.exit(2);
}
const seconds = Number(secondsText || 5);

// Milliseconds spent inside each frame callback, and between the starts of two callbacks.
async function measure(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
  await new Promise((resolve) => setTimeout(resolve, 1000));  // past the first frames' uploads
  await page.evaluate(() => {
    window.frameTimes = { work: [], interval: [] };
    let started = 0, previous = 0;
    Module.preMainLoop = () => {
      started = performance.now();
      if (previous) frameTimes.interval.push(started - previous);
      previous = started;
    };
    Module.postMainLoop = () => frameTimes.work.push(performance.now() - started);
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const times = await page.evaluate(() => frameTimes);
  await page.close();
  return times;
}

// Milliseconds from the start of the page's load to the end of its first frame, loaded from the
// browser's cache (one load first fills it).
async function firstFrame(browser, url, loads) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  // The page's own `var Module = {...}` passes through this setter, which adds the hook.
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        value.postMainLoop = () => { if (!value.firstFrameAt) value.firstFrameAt = performance.now(); };
      },
    });
  });
  const times = [];
  for (let load = 0; load <= loads; ++load) {
    await page.goto(url, { waitUntil: 'load' });
    const at = await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 60000 });
    if (load > 0) times.push(await at.jsonValue());
  }
  await page.close();
  return times;
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] || 0;
  return `median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms`;
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'foodstall-bench-'));
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || 'chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    for (const [name, url] of [['empty SDL loop', base + 'empty_loop.html'], ['game (start-up scene and introduction)', base + 'index.html?seed=1']]) {
      const times = await measure(browser, url);
      console.log(`${name}: ${times.work.length} frames in ${seconds} s; work ${summary(times.work)}; frame interval ${summary(times.interval)}`);
      console.log(`${name}: time to the first frame ${summary(await firstFrame(browser, url, 5))}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`frame time: ${error.message}`);
  process.exit(1);
});
